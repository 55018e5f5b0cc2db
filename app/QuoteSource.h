#pragma once

#include "TextFile.h"
#include "quolmes/toolkit/base/ShortString.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A local time of day: hour 0 to 23, minute and second 0 to 59, hundredths 0 to 99.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

// The source of the time of day that seeds every draw.
class QuoteClock {
public:
    virtual ~QuoteClock() = default;
    virtual TimeOfDay CurrentTime() = 0;
};

// The local time of day of this machine, to the hundredth of a second.
class LocalClock : public QuoteClock {
public:
    TimeOfDay CurrentTime() override;
};

// Everything the quote logic needs from outside besides the file: the clock, the command line and
// the two texts it writes, the caption of the quotation label and the caption of the main window.
class QuoteHost : public QuoteClock {
public:
    // The program's arguments after its own name and the options it took for itself, each as given.
    virtual std::vector<std::string> CommandLineArguments() = 0;
    virtual void SetQuoteCaption(const quolmes::ShortString& caption) = 0;
    virtual void SetFormCaption(const quolmes::ShortString& caption) = 0;
};

// How a quote source reads its file. The program takes the defaults; tests change them to reach
// every path through small files.
struct QuoteReading {
    // A file changed this recently may have changed again within the same tick of the file
    // system's clock, unseen by its stamp; the draws do not trust an index of it.
    static constexpr std::chrono::nanoseconds SettledAfter = std::chrono::seconds(2);
    // A smaller file is read from its first byte at every draw, which costs about two milliseconds
    // or less; only a larger one is worth an index, which a change that no stamp shows can mislead.
    static constexpr std::uint64_t IndexedFrom = std::uint64_t{16} << 20;

    // Bytes asked of the system per read.
    std::size_t readSize = TTextFile::BufferSize;
    // The age a file's last change must have at the count for its index to be kept.
    std::chrono::nanoseconds settledAfter = SettledAfter;
    // The smallest file the count indexes.
    std::uint64_t indexedFrom = IndexedFrom;
};

// Counts the quotations of "quotes.txt" once and draws one of them at random on every request.
class TQuoteSource {
public:
    // The file is looked up in this folder at every operation; the program passes ".".
    TQuoteSource(QuoteHost& host, std::filesystem::path folder, QuoteReading reading = {});

    // Reads the whole file once and sets Separator and QuoteCount. When the first line is the
    // counted "%%" and the file is large, it also keeps an index of where the separator lines end,
    // which lets a draw on the same unchanged file start near its quotation.
    void CountQuotes();
    // Draws a number from the clock, writes it into the form's caption in debug mode, reads that
    // quotation into QuoteText and hands it to the quotation label. QuoteText must be empty on
    // entry. The text is the same whether the draw reads from the first byte or from the index.
    void ShowRandomQuote();

    quolmes::ShortString QuoteText;
    // The last line read into the logic; the search for a quotation's start compares the lines
    // it passes in the reader's buffer instead.
    quolmes::ShortString CurrentLine;
    quolmes::ShortString Separator;
    // One more than the number of "%%" lines found by CountQuotes.
    std::int32_t QuoteCount = 0;
    TTextFile QuoteFile;

private:
    // Reads up to the end of separator line n; false when the file gives out before it.
    bool FindQuoteStart(std::int32_t n);
    // Appends the lines up to the next separator line to QuoteText.
    void GatherQuote();

    QuoteHost& host_;
    std::chrono::nanoseconds settledAfter_;
    std::uint64_t indexedFrom_;
    TLineIndex index_;
};

// The generator state seeded from a time of day.
std::uint32_t SeedFromClock(const TimeOfDay& time);
// One step of the generator.
std::uint32_t AdvanceSeed(std::uint32_t state);
// The quotation number for an advanced state: 1 to quoteCount - 1, where quotation 1 also answers
// the draw of 0; 1 whenever quoteCount is below 2.
std::int32_t DrawQuoteNumber(std::uint32_t state, std::int32_t quoteCount);

// True when the first argument reads "DEBUG" with its letters a to z made capitals. An empty first
// argument is an argument all the same, so "DEBUG" after it does not count.
bool FirstArgumentIsDebug(const std::vector<std::string>& arguments);
// The window caption that shows a drawn number in debug mode.
quolmes::ShortString DebugCaption(std::int32_t n);
