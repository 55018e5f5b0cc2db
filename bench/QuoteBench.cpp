// The cost of counting the quotations and of drawing the last one, on a file of 32766 two-line
// quotations (about 5 MB, small enough to be read from its first byte at every draw), and of
// drawing the last of 65534 quotations of 4 KB (about 264 MB, made only when that benchmark runs,
// which a draw reads from the checkpoint before its quotation), each beside its anchor, timed in
// the same iteration: for the count a plain sequential read of the file through a 64 KiB buffer,
// for the draw opening the file and reading the drawn quotation's own bytes. The rows print the
// median of the paired ratios and the goal for it, so that a loaded machine slows both sides of a
// pair alike.
#include "QuoteSource.h"
#include "SeparatorScan.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace quolmes;

namespace {

constexpr std::int32_t Quotations = 32766;
// The most quotations a draw can reach: its number is drawn below a 16-bit count.
constexpr std::int32_t LargeQuotations = 65534;
constexpr std::size_t LargeFiller = 3900;
constexpr std::size_t AnchorBuffer = 65536;
constexpr double Goal = 1.5;

class BenchHost : public QuoteHost {
public:
    TimeOfDay CurrentTime() override { return Time; }
    std::vector<std::string> CommandLineArguments() override { return {}; }
    void SetQuoteCaption(const ShortString& caption) override { Caption = caption; }
    void SetFormCaption(const ShortString&) override { }

    TimeOfDay Time;
    ShortString Caption;
};

// A generated quotes.txt, in a temporary folder that lives as long as the program.
class GeneratedQuotes {
public:
    static const GeneratedQuotes& Get()
    {
        static const GeneratedQuotes quotes(Quotations, {});
        return quotes;
    }

    // Large enough that a draw reading the file up to its quotation would take a tenth of a second.
    static const GeneratedQuotes& Large()
    {
        static const GeneratedQuotes quotes(LargeQuotations, std::string(LargeFiller, 'x'));
        return quotes;
    }

    TempFolder folder;
    std::string path;
    std::int32_t quotations = 0;
    std::int64_t size = 0;
    off_t lastQuotationOffset = 0;
    std::size_t lastQuotationSize = 0;

private:
    GeneratedQuotes(std::int32_t count, const std::string& filler)
        : quotations(count)
    {
        path = (folder.Path() / "quotes.txt").string();
        std::ofstream out(path, std::ios::binary);
        out << "%%\r\n";
        for (std::int32_t k = 1; k <= quotations; ++k) {
            lastQuotationOffset = static_cast<off_t>(out.tellp());
            out << "Saying number " << k << " of many: a line of ordinary words that fills the label." << filler
                << "\r\nA second line, so that it holds two lines as many sayings do.\r\n";
            lastQuotationSize = static_cast<std::size_t>(static_cast<off_t>(out.tellp()) - lastQuotationOffset);
            out << "%%\r\n";
        }
        out.close();
        size = static_cast<std::int64_t>(std::filesystem::file_size(path));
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

// The anchor: every byte of the file through read() into the buffer, and nothing else.
std::int64_t PlainRead(const std::string& path, std::vector<char>& buffer)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::int64_t total = 0;
    for (ssize_t got; (got = ::read(descriptor, buffer.data(), buffer.size())) > 0;)
        total += got;
    ::close(descriptor);
    return total;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The anchor of a draw: the bytes of one quotation, at its offset, from the file opened afresh.
std::int64_t ReadQuotation(const std::string& path, std::vector<char>& buffer, off_t offset, std::size_t size)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = ::pread(descriptor, buffer.data(), size, offset);
    ::close(descriptor);
    return got;
}

// Times operation and the anchor back to back in every iteration, in alternating order, and reports
// the operation's time, the anchor's median and the median ratio of the pairs.
void RunPaired(benchmark::State& state, const GeneratedQuotes& quotes, const std::function<void()>& operation,
    const std::function<std::int64_t(std::vector<char>&)>& anchor, double goal)
{
    using Clock = std::chrono::steady_clock;
    std::vector<char> buffer(AnchorBuffer);
    std::vector<double> anchors;
    std::vector<double> ratios;
    bool operationFirst = true;
    for (auto _ : state) {
        double operationTime = 0.0;
        double anchorTime = 0.0;
        for (int half = 0; half < 2; ++half) {
            const bool runOperation = (half == 0) == operationFirst;
            const auto start = Clock::now();
            if (runOperation)
                operation();
            else
                benchmark::DoNotOptimize(anchor(buffer));
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            (runOperation ? operationTime : anchorTime) = seconds;
        }
        operationFirst = !operationFirst;
        state.SetIterationTime(operationTime);
        anchors.push_back(anchorTime);
        ratios.push_back(operationTime / anchorTime);
    }
    state.SetBytesProcessed(state.iterations() * quotes.size);
    state.counters["anchor_ms"] = Median(anchors) * 1e3;
    state.counters["ratio"] = Median(ratios);
    state.counters["goal"] = goal;
}

void CountQuotes(benchmark::State& state)
{
    BenchHost host;
    TQuoteSource source(host, GeneratedQuotes::Get().folder.Path());
    const std::string& path = GeneratedQuotes::Get().path;
    RunPaired(
        state, GeneratedQuotes::Get(),
        [&] {
            source.CountQuotes();
            benchmark::DoNotOptimize(source.QuoteCount);
        },
        [&](std::vector<char>& buffer) { return PlainRead(path, buffer); }, Goal);
    if (source.QuoteCount != Quotations + 1)
        state.SkipWithError("wrong count");
}
BENCHMARK(CountQuotes)->UseManualTime()->Unit(benchmark::kMillisecond);

void DrawLastQuote(benchmark::State& state, const GeneratedQuotes& quotes)
{
    BenchHost host;
    // The file was written just now; the draws may trust the count's index of it all the same.
    TQuoteSource source(host, quotes.folder.Path(), {.settledAfter = std::chrono::nanoseconds(0)});
    source.CountQuotes();
    const std::optional<TimeOfDay> reading = ReadingFor(quotes.quotations, source.QuoteCount);
    if (!reading) {
        state.SkipWithError("no time of day draws the last quotation");
        return;
    }
    host.Time = *reading;
    RunPaired(
        state, quotes,
        [&] {
            source.QuoteText.clear();
            source.ShowRandomQuote();
        },
        [&](std::vector<char>& buffer) {
            return ReadQuotation(quotes.path, buffer, quotes.lastQuotationOffset, quotes.lastQuotationSize);
        },
        0);
    state.counters["bytes_read"] = static_cast<double>(source.QuoteFile.BytesRead());
    if (!host.Caption.view().starts_with("Saying number " + std::to_string(quotes.quotations) + " "))
        state.SkipWithError("drew the wrong quotation");
}

void DrawLastQuote(benchmark::State& state)
{
    DrawLastQuote(state, GeneratedQuotes::Get());
}
BENCHMARK(DrawLastQuote)->UseManualTime()->Unit(benchmark::kMicrosecond);

void DrawLastQuoteOfALargeFile(benchmark::State& state)
{
    DrawLastQuote(state, GeneratedQuotes::Large());
}
BENCHMARK(DrawLastQuoteOfALargeFile)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The separator scan alone, over the first 64 KiB of the generated file held in memory: the part
// of the count that is the program's own, without the reads that dominate it.
void ScanSeparators(benchmark::State& state)
{
    const GeneratedQuotes& quotes = GeneratedQuotes::Get();
    std::vector<char> bytes(AnchorBuffer);
    const int descriptor = ::open(quotes.path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = ::read(descriptor, bytes.data(), bytes.size());
    ::close(descriptor);
    if (got != static_cast<ssize_t>(bytes.size())) {
        state.SkipWithError("file too short");
        return;
    }
    const char* begin = bytes.data() + 2;
    const char* end = bytes.data() + bytes.size();
    for (auto _ : state) {
        const SeparatorScan scan = ScanPlainSeparators(begin, end, end, false);
        benchmark::DoNotOptimize(scan);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(ScanSeparators)->Unit(benchmark::kMicrosecond);

// The anchor alone, for its absolute figure.
void PlainRead(benchmark::State& state)
{
    const GeneratedQuotes& quotes = GeneratedQuotes::Get();
    std::vector<char> buffer(AnchorBuffer);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRead(quotes.path, buffer));
    state.SetBytesProcessed(state.iterations() * quotes.size);
}
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
