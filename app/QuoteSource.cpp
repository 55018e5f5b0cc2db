#include "QuoteSource.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <utility>

namespace {

constexpr std::string_view QuoteFileName = "quotes.txt";
constexpr std::string_view CountedSeparator = "%%";
constexpr std::string_view DebugArgument = "DEBUG";
constexpr char CarriageReturn = '\r';
constexpr std::uint32_t Multiplier = 134775813u;

char ToUpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

TimeOfDay LocalClock::CurrentTime()
{
    const auto now = std::chrono::system_clock::now();
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(now);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(now - wholeSeconds).count() / 10;
    // A leap second reads as the last second of its minute.
    return TimeOfDay{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(hundredths)};
}

TQuoteSource::TQuoteSource(QuoteHost& host, std::filesystem::path folder)
    : QuoteFile(std::move(folder))
    , host_(host)
{
}

void TQuoteSource::CountQuotes()
{
    std::int32_t count = 1;
    QuoteFile.Open(QuoteFileName);
    QuoteFile.ReadLine(CurrentLine);
    Separator = CurrentLine;
    do {
        QuoteFile.ReadLine(CurrentLine);
        // The count stops at the largest value it can hold rather than turn negative.
        if (CurrentLine.view() == CountedSeparator && count < std::numeric_limits<std::int32_t>::max())
            ++count;
        CurrentLine.clear();
    } while (!QuoteFile.OnlyBlanksLeft());
    QuoteCount = count;
    QuoteFile.Close();
}

void TQuoteSource::ShowRandomQuote()
{
    const std::int32_t n = DrawQuoteNumber(AdvanceSeed(SeedFromClock(host_.CurrentTime())), QuoteCount);
    if (FirstArgumentIsDebug(host_.CommandLineArguments()))
        host_.SetFormCaption(DebugCaption(n));

    QuoteFile.Open(QuoteFileName);
    if (FindQuoteStart(n))
        GatherQuote();
    QuoteFile.Close();
    host_.SetQuoteCaption(QuoteText);
}

// Once the file gives out, every further line is the empty line. Reading on would then either end
// at once (an empty separator matches every such line) or never end (any other separator matches
// none), so both loops stop there and the label gets the text gathered so far.
bool TQuoteSource::FindQuoteStart(std::int32_t n)
{
    std::int32_t passed = 0;
    while (passed < n) {
        if (QuoteFile.AtEnd())
            return false;
        QuoteFile.ReadLine(CurrentLine);
        if (CurrentLine == Separator)
            ++passed;
    }
    return true;
}

void TQuoteSource::GatherQuote()
{
    while (!QuoteFile.AtEnd()) {
        QuoteFile.ReadLine(CurrentLine);
        if (CurrentLine == Separator)
            return;
        QuoteText += CurrentLine;
        QuoteText += CarriageReturn;
    }
}

std::uint32_t SeedFromClock(const TimeOfDay& time)
{
    const auto hourMinute = static_cast<std::uint32_t>(time.Hour * 256 + time.Minute);
    const auto secondHundredths = static_cast<std::uint32_t>(time.Second * 256 + time.Hundredths);
    return hourMinute + secondHundredths * 65536u;
}

std::uint32_t AdvanceSeed(std::uint32_t state)
{
    return state * Multiplier + 1u;
}

std::int32_t DrawQuoteNumber(std::uint32_t state, std::int32_t quoteCount)
{
    // The product of a 32-bit state and a 31-bit count needs 64 bits.
    const auto count = static_cast<std::uint64_t>(std::max(quoteCount, 0));
    const auto r = static_cast<std::int32_t>((state * count) >> 32);
    return r == 0 ? 1 : r;
}

bool FirstArgumentIsDebug(const std::vector<std::string>& arguments)
{
    return !arguments.empty() && std::ranges::equal(arguments.front(), DebugArgument, {}, ToUpperAscii);
}

ShortString DebugCaption(std::int32_t n)
{
    return ShortString("Quote number: " + std::to_string(n));
}
