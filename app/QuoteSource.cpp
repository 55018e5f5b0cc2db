#include "QuoteSource.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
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

TQuoteSource::TQuoteSource(QuoteHost& host, std::filesystem::path folder, QuoteReading reading)
    : QuoteFile(std::move(folder), reading.readSize)
    , host_(host)
    , settledAfter_(reading.settledAfter)
    , indexedFrom_(reading.indexedFrom)
{
}

void TQuoteSource::CountQuotes()
{
    QuoteFile.Open(QuoteFileName);
    QuoteFile.ReadLine(CurrentLine);
    Separator = CurrentLine;
    // The second line is read as it stands; every later one is reached through the blanks that
    // OnlyBlanksLeft skips, and only those are searched for in the reader's buffer.
    QuoteFile.ReadLine(CurrentLine);
    // A read that fails in the line hands back what it got; the count takes no separator that a
    // failure may have cut short, as the search below takes none either.
    std::int64_t found = CurrentLine.view() == CountedSeparator && !QuoteFile.LineCut() ? 1 : 0;
    CurrentLine.clear();
    // Only where the draws divide at the lines counted can the count say where quotations start.
    index_.Clear();
    const std::optional<FileStamp> stamp = QuoteFile.Stamp();
    const bool indexed = stamp && static_cast<std::uint64_t>(stamp->size) >= indexedFrom_ &&
        Separator.view() == CountedSeparator && !QuoteFile.Failed();
    if (indexed)
        index_.Begin(*stamp, 1 + found);
    found += QuoteFile.CountLinesAfterBlanks(CountedSeparator, indexed ? &index_ : nullptr);
    if (indexed)
        index_.Finish(QuoteFile.Failed() ? std::nullopt : QuoteFile.Stamp(), settledAfter_);
    // The count stops at the largest value it can hold rather than turn negative.
    QuoteCount = static_cast<std::int32_t>(std::min<std::int64_t>(1 + found, std::numeric_limits<std::int32_t>::max()));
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
    std::int64_t passed = 0;
    const std::optional<TLineIndex::Checkpoint> checkpoint = index_.Before(n, QuoteFile.Stamp());
    if (checkpoint &&
        QuoteFile.ResumeAt(checkpoint->offset, index_.LineFeeds(), index_.LineBefore(*checkpoint, Separator.view())))
        passed = checkpoint->linesPassed;
    return passed + QuoteFile.SkipLines(Separator, n - passed) == n;
}

void TQuoteSource::GatherQuote()
{
    while (!QuoteFile.AtEnd()) {
        QuoteFile.ReadLine(CurrentLine);
        // A line that a failed read cut short is neither a line of the quotation nor the
        // separator after it: a failed draw shows the whole lines it read, and nothing more.
        if (QuoteFile.LineCut() || CurrentLine == Separator)
            return;
        QuoteText += CurrentLine;
        QuoteText += CarriageReturn;
    }
}

std::uint32_t SeedFromClock(const TimeOfDay& time)
{
    const auto hourMinute = static_cast<std::uint32_t>(time.hour * 256 + time.minute);
    const auto secondHundredths = static_cast<std::uint32_t>(time.second * 256 + time.hundredths);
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

quolmes::ShortString DebugCaption(std::int32_t n)
{
    return quolmes::ShortString("Quote number: " + std::to_string(n));
}
