// The cost of counting the quotations and of drawing the last one, beside the cost of merely
// reading the same bytes, on a file of 32766 two-line quotations (about 5 MB).
#include "QuoteSource.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::int32_t Quotations = 32766;

class BenchHost : public QuoteHost {
public:
    TimeOfDay CurrentTime() override { return Time; }
    std::vector<std::string> CommandLineArguments() override { return {}; }
    void SetQuoteCaption(const ShortString& caption) override { Caption = caption; }
    void SetFormCaption(const ShortString&) override { }

    TimeOfDay Time;
    ShortString Caption;
};

// The generated quotes.txt, in a temporary folder that lives as long as the program.
class GeneratedQuotes {
public:
    static const GeneratedQuotes& Get()
    {
        static const GeneratedQuotes quotes;
        return quotes;
    }

    ~GeneratedQuotes()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::int64_t size = 0;

private:
    GeneratedQuotes()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quote-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        folder = pattern;
        std::ofstream out(folder / "quotes.txt", std::ios::binary);
        out << "%%\r\n";
        for (std::int32_t k = 1; k <= Quotations; ++k)
            out << "Saying number " << k << " of many: a line of ordinary words that fills the label.\r\n"
                << "A second line, so that it holds two lines as many sayings do.\r\n%%\r\n";
        out.close();
        size = static_cast<std::int64_t>(std::filesystem::file_size(folder / "quotes.txt"));
    }
};

std::optional<TimeOfDay> ReadingFor(std::int32_t n, std::int32_t quoteCount)
{
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = 0; minute < 60; ++minute)
            for (int second = 0; second < 60; ++second)
                for (int hundredths = 0; hundredths < 100; ++hundredths) {
                    const TimeOfDay time{hour, minute, second, hundredths};
                    if (DrawQuoteNumber(AdvanceSeed(SeedFromClock(time)), quoteCount) == n)
                        return time;
                }
    return std::nullopt;
}

void CountQuotes(benchmark::State& state)
{
    const GeneratedQuotes& quotes = GeneratedQuotes::Get();
    BenchHost host;
    TQuoteSource source(host, quotes.folder);
    for (auto _ : state) {
        source.CountQuotes();
        benchmark::DoNotOptimize(source.QuoteCount);
    }
    if (source.QuoteCount != Quotations + 1)
        state.SkipWithError("wrong count");
    state.SetBytesProcessed(state.iterations() * quotes.size);
}
BENCHMARK(CountQuotes)->Unit(benchmark::kMillisecond);

void DrawLastQuote(benchmark::State& state)
{
    const GeneratedQuotes& quotes = GeneratedQuotes::Get();
    BenchHost host;
    TQuoteSource source(host, quotes.folder);
    source.CountQuotes();
    const std::optional<TimeOfDay> reading = ReadingFor(Quotations, source.QuoteCount);
    if (!reading) {
        state.SkipWithError("no time of day draws the last quotation");
        return;
    }
    host.Time = *reading;
    for (auto _ : state) {
        source.QuoteText.clear();
        source.ShowRandomQuote();
    }
    if (!host.Caption.view().starts_with("Saying number " + std::to_string(Quotations) + " "))
        state.SkipWithError("drew the wrong quotation");
    state.SetBytesProcessed(state.iterations() * quotes.size);
}
BENCHMARK(DrawLastQuote)->Unit(benchmark::kMillisecond);

// Every byte of the file through read() into a buffer of the given size, and nothing else.
void PlainRead(benchmark::State& state)
{
    const GeneratedQuotes& quotes = GeneratedQuotes::Get();
    const std::string path = (quotes.folder / "quotes.txt").string();
    std::vector<char> buffer(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::int64_t total = 0;
        for (ssize_t got; (got = ::read(descriptor, buffer.data(), buffer.size())) > 0;)
            total += got;
        ::close(descriptor);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * quotes.size);
}
BENCHMARK(PlainRead)->Arg(TTextFile::BufferSize)->Arg(1 << 16)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
