// Feeds arbitrary bytes to the quote logic as "quotes.txt": counts them once, then draws at many
// readings of the clock. Every draw must end with the file closed and hand the label the quotation
// that a plain in-memory reading of the same bytes finds, never more than 255 bytes of it.

#include "QuoteSource.h"
#include "quolmes/toolkit/base/ShortString.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Stops the run, so that libFuzzer keeps the input that broke the rule.
void Check(bool holds, const char* rule)
{
    if (holds)
        return;
    std::fprintf(stderr, "quote_fuzz: broken rule: %s\n", rule);
    std::abort();
}

// The file's bytes read straight from memory by the rules of the quote file, without buffering,
// system calls or a failure flag: the measure the real reader is held against.
class ModelFile {
public:
    // Nothing after a Ctrl-Z is ever read, so the model's file simply ends there.
    explicit ModelFile(std::string_view bytes)
        : bytes_(bytes.substr(0, bytes.find('\x1a')))
    {
    }

    void Rewind() { position_ = 0; }
    bool AtEnd() const { return position_ == bytes_.size(); }

    ShortString ReadLine()
    {
        const std::size_t end = std::min(bytes_.find('\r', position_), bytes_.size());
        const ShortString line(bytes_.substr(position_, end - position_));
        position_ = end;
        if (position_ < bytes_.size()) {
            ++position_;
            if (position_ < bytes_.size() && bytes_[position_] == '\n')
                ++position_;
        }
        return line;
    }

    bool OnlyBlanksLeft()
    {
        while (position_ < bytes_.size() && static_cast<unsigned char>(bytes_[position_]) <= ' ')
            ++position_;
        return AtEnd();
    }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

struct ModelCount {
    ShortString separator;
    std::int32_t quoteCount = 1;
};

ModelCount CountInModel(ModelFile& file)
{
    ModelCount result;
    file.Rewind();
    result.separator = file.ReadLine();
    do {
        if (file.ReadLine().view() == "%%")
            ++result.quoteCount;
    } while (!file.OnlyBlanksLeft());
    return result;
}

// Quotation n as the label shows it. A file that gives out early yields the text gathered so far.
std::string QuoteInModel(ModelFile& file, const ShortString& separator, std::int32_t n)
{
    file.Rewind();
    for (std::int32_t passed = 0; passed < n;) {
        if (file.AtEnd())
            return {};
        if (file.ReadLine() == separator)
            ++passed;
    }
    ShortString text;
    while (!file.AtEnd()) {
        const ShortString line = file.ReadLine();
        if (line == separator)
            break;
        text += line;
        text += '\r';
    }
    return text.str();
}

// A clock that reads whatever the loop set last, and a record of every caption it is handed.
class SteppedHost : public QuoteHost {
public:
    TimeOfDay CurrentTime() override { return Time; }
    std::vector<std::string> CommandLineArguments() override { return Arguments; }
    void SetQuoteCaption(const ShortString& caption) override
    {
        Check(caption.size() <= ShortString::MaxLength, "the quotation caption holds at most 255 bytes");
        QuoteCaptions.push_back(caption.str());
    }
    void SetFormCaption(const ShortString& caption) override
    {
        Check(caption.size() <= ShortString::MaxLength, "the form caption holds at most 255 bytes");
        FormCaptions.push_back(caption.str());
    }

    TimeOfDay Time;
    std::vector<std::string> Arguments;
    std::vector<std::string> QuoteCaptions;
    std::vector<std::string> FormCaptions;
};

// 64 readings spread over the day, each a little off the even grid so that the hundredths and
// seconds vary too, then the readings whose draws are known by heart.
std::vector<TimeOfDay> ClockReadings()
{
    constexpr int HundredthsPerDay = 24 * 60 * 60 * 100;
    constexpr int Readings = 64;
    std::vector<TimeOfDay> readings;
    for (int i = 0; i < Readings; ++i) {
        const int stamp = (i * (HundredthsPerDay / Readings) + i * 4099) % HundredthsPerDay;
        readings.push_back(TimeOfDay{stamp / 360000, stamp / 6000 % 60, stamp / 100 % 60, stamp % 100});
    }
    readings.push_back(TimeOfDay{10, 20, 30, 40});
    readings.push_back(TimeOfDay{23, 59, 59, 99});
    readings.push_back(TimeOfDay{0, 0, 0, 0});
    return readings;
}

// The number a debug caption shows, or 0 when it is not a debug caption.
std::int32_t NumberInCaption(std::string_view caption)
{
    constexpr std::string_view prefix = "Quote number: ";
    if (caption.substr(0, prefix.size()) != prefix)
        return 0;
    const std::string_view digits = caption.substr(prefix.size());
    std::int32_t n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || digits.front() == '0')
        return 0;
    return n;
}

std::filesystem::path& Folder()
{
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

void WriteQuoteFile(const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(Folder() / "quotes.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    Check(static_cast<bool>(out), "the input can be written as quotes.txt");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quote-fuzz-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "a private temporary folder can be made");
    Folder() = pattern;
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<TimeOfDay> readings = ClockReadings();
    WriteQuoteFile(data, size);
    ModelFile model(std::string_view(reinterpret_cast<const char*>(data), size));

    SteppedHost host;
    TQuoteSource source(host, Folder());
    source.CountQuotes();
    Check(!source.QuoteFile.IsOpen(), "the count closes the file");
    Check(!source.QuoteFile.Failed(), "a readable file never sets the failure flag");
    const ModelCount expected = CountInModel(model);
    Check(source.Separator == expected.separator, "the separator is the first line, cut at 255 bytes");
    Check(source.QuoteCount == expected.quoteCount, "the count is 1 plus the number of \"%%\" lines");

    for (std::size_t i = 0; i < readings.size(); ++i) {
        // Every other draw runs in debug mode, so that its caption tells the number drawn.
        const bool debug = i % 2 == 0;
        host.Time = readings[i];
        host.Arguments = debug ? std::vector<std::string>{"debug"} : std::vector<std::string>{};
        const std::size_t formCaptions = host.FormCaptions.size();
        source.QuoteText.clear();
        source.ShowRandomQuote();

        Check(!source.QuoteFile.IsOpen(), "every draw closes the file");
        Check(!source.QuoteFile.Failed(), "a draw never sets the failure flag on a readable file");
        Check(source.QuoteText.size() <= ShortString::MaxLength, "QuoteText holds at most 255 bytes");
        Check(source.CurrentLine.size() <= ShortString::MaxLength, "CurrentLine holds at most 255 bytes");
        Check(host.QuoteCaptions.size() == i + 1, "every draw sets the quotation caption once");
        Check(host.QuoteCaptions.back() == source.QuoteText.str(), "the label gets QuoteText");
        Check(host.FormCaptions.size() == formCaptions + (debug ? 1 : 0), "only debug draws set the form caption");

        const std::int32_t n = debug ? NumberInCaption(host.FormCaptions.back())
                                     : DrawQuoteNumber(AdvanceSeed(SeedFromClock(host.Time)), source.QuoteCount);
        Check(n >= 1 && n <= std::max(1, source.QuoteCount - 1), "the number drawn is 1 to QuoteCount - 1");
        Check(host.QuoteCaptions.back() == QuoteInModel(model, expected.separator, n),
            "the label shows the quotation drawn");
    }
    return 0;
}
