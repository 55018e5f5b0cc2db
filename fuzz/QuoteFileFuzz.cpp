// Feeds arbitrary bytes to the quote logic as "quotes.txt": counts them once, then draws at many
// readings of the clock, with whole reads and with small ones. Every draw must end with the file
// closed and hand the label the quotation that a plain in-memory reading of the same bytes finds,
// never more than 255 bytes of it. Then the same with a read that fails in the middle of the file,
// during the count or a draw, and with the file cut short or grown between the count and the draws.

#include "QuoteSource.h"
#include "support/FailingReads.h"
#include "support/FuzzRule.h"
#include "support/TempFolder.h"
#include "quolmes/toolkit/base/ShortString.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

using namespace quolmes;

namespace {

// Small reads put the reader's buffer edges all through an input: every 61 bytes in a short one,
// and every 509 in a long one, whose reads would otherwise cost a system call for every few dozen
// bytes of it. Both sizes are odd, so that the edges fall on every position of a line end in turn.
constexpr std::size_t SmallReads = 61;
constexpr std::size_t SmallReadsOfALongInput = 509;
constexpr std::size_t LongInput = 8 * 1024;
// What one line and one quotation keep, written here rather than taken from the string class the
// reader uses, so that the class's own cut is checked too.
constexpr std::size_t MostBytes = 255;

// Appends bytes to text as a 255-byte string appends them: what does not fit is dropped.
void AppendCut(std::string& text, std::string_view bytes)
{
    text.append(bytes.substr(0, MostBytes - std::min(MostBytes, text.size())));
}

std::string_view Cut(std::string_view bytes)
{
    return bytes.substr(0, MostBytes);
}

// The file's bytes read straight from memory by the rules of the quote file, without buffering,
// system calls or a failure flag: the measure the real reader is held against.
class ModelFile {
public:
    // A byte-order mark at the very start is no part of the text, and nothing after a Ctrl-Z is
    // ever read, so the model's file simply ends there. The first CR or LF decides how lines end.
    explicit ModelFile(std::string_view bytes)
        : bytes_(WithoutMark(bytes.substr(0, bytes.find('\x1a'))))
        , lineFeeds_(
              bytes_.find_first_of("\r\n") != std::string_view::npos && bytes_[bytes_.find_first_of("\r\n")] == '\n')
    {
    }

    void Rewind() { position_ = 0; }
    bool AtEnd() const { return position_ == bytes_.size(); }

    std::string_view ReadLine() { return Cut(lineFeeds_ ? ReadLfLine() : ReadCrLine()); }

    bool OnlyBlanksLeft()
    {
        while (position_ < bytes_.size() && static_cast<unsigned char>(bytes_[position_]) <= ' ')
            ++position_;
        return AtEnd();
    }

private:
    static std::string_view WithoutMark(std::string_view bytes)
    {
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        return bytes.starts_with(mark) ? bytes.substr(mark.size()) : bytes;
    }

    // A CR ends the line and takes one LF right after it along; a lone LF is an ordinary byte.
    std::string_view ReadCrLine()
    {
        const std::size_t end = std::min(bytes_.find('\r', position_), bytes_.size());
        const std::string_view line = bytes_.substr(position_, end - position_);
        position_ = end;
        if (position_ < bytes_.size()) {
            ++position_;
            if (position_ < bytes_.size() && bytes_[position_] == '\n')
                ++position_;
        }
        return line;
    }

    // A LF ends the line, and a CR right before it belongs to the line end; a lone CR is ordinary.
    std::string_view ReadLfLine()
    {
        const std::size_t lineFeed = bytes_.find('\n', position_);
        const std::size_t end = std::min(lineFeed, bytes_.size());
        std::string_view line = bytes_.substr(position_, end - position_);
        if (lineFeed != std::string_view::npos && line.ends_with('\r'))
            line.remove_suffix(1);
        position_ = lineFeed != std::string_view::npos ? end + 1 : end;
        return line;
    }

    std::string_view bytes_;
    bool lineFeeds_;
    std::size_t position_ = 0;
};

struct ModelCount {
    std::string separator;
    std::int32_t quoteCount = 1;
};

ModelCount CountInModel(std::string_view bytes)
{
    ModelFile file(bytes);
    ModelCount result;
    result.separator = std::string(file.ReadLine());
    do {
        if (file.ReadLine() == "%%")
            ++result.quoteCount;
    } while (!file.OnlyBlanksLeft());
    return result;
}

// The quotations of one version of the file as a draw reads them, for the separator found by the
// count: its lines, cut, are found once, so that each draw costs only its own quotation. The
// bytes must outlive it.
class ModelQuotes {
public:
    ModelQuotes(std::string_view bytes, const std::string& separator)
        : separator_(separator)
    {
        ModelFile file(bytes);
        while (!file.AtEnd()) {
            lines_.push_back(file.ReadLine());
            if (lines_.back() == separator_)
                separatorLines_.push_back(lines_.size() - 1);
        }
    }

    // Quotation n as the label shows it. A file that gives out early yields the text gathered so far.
    std::string Quote(std::int32_t n) const
    {
        if (n < 1 || static_cast<std::size_t>(n) > separatorLines_.size())
            return {};
        std::string text;
        for (std::size_t i = separatorLines_[static_cast<std::size_t>(n) - 1] + 1;
             i < lines_.size() && lines_[i] != separator_; ++i) {
            AppendCut(text, lines_[i]);
            AppendCut(text, "\r");
        }
        return text;
    }

private:
    std::string separator_;
    std::vector<std::string_view> lines_;
    std::vector<std::size_t> separatorLines_;
};

// A clock that reads whatever the loop set last, and a record of every caption it is handed.
class SteppedHost : public QuoteHost {
public:
    TimeOfDay CurrentTime() override { return Time; }
    std::vector<std::string> CommandLineArguments() override { return Arguments; }
    void SetQuoteCaption(const ShortString& caption) override
    {
        Check(caption.size() <= MostBytes, "the quotation caption holds at most 255 bytes");
        QuoteCaptions.push_back(caption.str());
    }
    void SetFormCaption(const ShortString& caption) override
    {
        Check(caption.size() <= MostBytes, "the form caption holds at most 255 bytes");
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

// A private folder for the input as quotes.txt, removed when the run ends.
const std::filesystem::path& Folder()
{
    static const TempFolder folder;
    return folder.Path();
}

// Writes over the bytes in place and then sets the length: a file emptied by O_TRUNC would be
// flushed to the disk at its close on some file systems, which would cost more than all the draws.
void WriteQuoteFile(std::string_view bytes)
{
    const std::string path = (Folder() / "quotes.txt").string();
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    Check(file >= 0, "the input can be written as quotes.txt");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t sent = pwrite(file, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
        Check(sent > 0, "the input can be written as quotes.txt");
        written += static_cast<std::size_t>(sent);
    }
    Check(ftruncate(file, static_cast<off_t>(bytes.size())) == 0 && close(file) == 0,
        "the input can be written as quotes.txt");
}

const std::vector<TimeOfDay>& Readings()
{
    static const std::vector<TimeOfDay> readings = ClockReadings();
    return readings;
}

// Some of the readings, spread over the day, with the ones known by heart: each input is drawn
// from at a few of them only, as a draw reads up to half the file, and a long run tries them all
// on many inputs.
std::vector<TimeOfDay> SomeReadings(std::size_t count)
{
    const std::vector<TimeOfDay>& all = Readings();
    constexpr std::size_t KnownByHeart = 3;
    std::vector<TimeOfDay> some(all.end() - KnownByHeart, all.end());
    for (std::size_t i = 0; some.size() < count; ++i)
        some.push_back(all[(i * 17 + 3) % (all.size() - KnownByHeart)]);
    return some;
}

// One reader of the file, counted and then drawn from, with the rules every operation keeps.
class Session {
public:
    // Every input is written just before its count, so a source that waits for the file to
    // settle would never keep an index, and none is large enough for one; this one indexes any
    // file at once, and the draws go through the checkpoints too. Each changed version of a file
    // here differs in size, which the stamp sees.
    explicit Session(std::size_t readSize)
        : source_(
              host_, Folder(), {.readSize = readSize, .settledAfter = std::chrono::nanoseconds(0), .indexedFrom = 0})
    {
    }

    // The session of this read size, kept from input to input with its reader's buffer. A failed
    // read leaves the reader's flag set for good, so a session that has met one is made afresh.
    static Session& Kept(std::size_t readSize)
    {
        static std::map<std::size_t, std::unique_ptr<Session>> kept;
        std::unique_ptr<Session>& session = kept[readSize];
        if (!session || session->Failed())
            session = std::make_unique<Session>(readSize);
        session->host_.QuoteCaptions.clear();
        session->host_.FormCaptions.clear();
        return *session;
    }

    // Counts the file as it is now; false when the count met a read failure.
    bool Count(const ModelCount& expected)
    {
        source_.CountQuotes();
        Check(!source_.QuoteFile.IsOpen(), "the count closes the file");
        Check(source_.Separator.size() <= MostBytes && source_.QuoteCount >= 1, "the count is sound");
        if (source_.QuoteFile.Failed()) {
            Check(source_.QuoteCount <= expected.quoteCount, "a failed count counts no line it did not read");
            return false;
        }
        Check(source_.Separator.str() == expected.separator, "the separator is the first line, cut at 255 bytes");
        Check(source_.QuoteCount == expected.quoteCount, "the count is 1 plus the number of \"%%\" lines");
        return true;
    }

    // Draws once at the reading and answers the number drawn, with the label's text in shown.
    std::int32_t Draw(const TimeOfDay& reading, bool debug, std::string& shown)
    {
        host_.Time = reading;
        host_.Arguments = debug ? std::vector<std::string>{"debug"} : std::vector<std::string>{};
        const std::size_t quoteCaptions = host_.QuoteCaptions.size();
        const std::size_t formCaptions = host_.FormCaptions.size();
        source_.QuoteText.clear();
        source_.ShowRandomQuote();

        Check(!source_.QuoteFile.IsOpen(), "every draw closes the file");
        Check(source_.QuoteText.size() <= MostBytes, "QuoteText holds at most 255 bytes");
        Check(source_.CurrentLine.size() <= MostBytes, "CurrentLine holds at most 255 bytes");
        Check(host_.QuoteCaptions.size() == quoteCaptions + 1, "every draw sets the quotation caption once");
        Check(host_.QuoteCaptions.back() == source_.QuoteText.str(), "the label gets QuoteText");
        Check(host_.FormCaptions.size() == formCaptions + (debug ? 1 : 0), "only debug draws set the form caption");

        const std::int32_t n = debug ? NumberInCaption(host_.FormCaptions.back())
                                     : DrawQuoteNumber(AdvanceSeed(SeedFromClock(host_.Time)), source_.QuoteCount);
        Check(n >= 1 && n <= std::max(1, source_.QuoteCount - 1), "the number drawn is 1 to QuoteCount - 1");
        shown = host_.QuoteCaptions.back();
        return n;
    }

    // Draws at every reading from a file that reads well, held against the model.
    void DrawAll(const std::vector<TimeOfDay>& readings, const ModelQuotes& model)
    {
        std::string shown;
        for (std::size_t i = 0; i < readings.size(); ++i) {
            // Every other draw runs in debug mode, so that its caption tells the number drawn.
            const std::int32_t n = Draw(readings[i], i % 2 == 0, shown);
            Check(!Failed(), "a draw never sets the failure flag on a readable file");
            Check(shown == model.Quote(n), "the label shows the quotation drawn");
        }
    }

    bool Failed() const { return source_.QuoteFile.Failed(); }

private:
    SteppedHost host_;
    TQuoteSource source_;
};

// Once a read has failed, the reader's flag stays set and every draw shows nothing.
void CheckFailureStays(Session& session, const std::vector<TimeOfDay>& readings)
{
    std::string shown;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        session.Draw(readings[i], i % 2 == 0, shown);
        Check(session.Failed(), "the failure flag stays set");
        Check(shown.empty(), "after a failed read every draw shows nothing");
    }
}

// The offset at which a read fails, anywhere from the first byte to the end, steered by the
// input's first and last bytes.
off_t FailureOffset(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    const auto first = static_cast<unsigned char>(bytes.front());
    const auto last = static_cast<unsigned char>(bytes.back());
    return static_cast<off_t>((first * 256u + last) * (bytes.size() + 1) / 65536u);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Folder();
    Readings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<TimeOfDay> many = SomeReadings(16);
    static const std::vector<TimeOfDay> few = SomeReadings(4);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WriteQuoteFile(bytes);
    const ModelCount expected = CountInModel(bytes);
    const ModelQuotes model(bytes, expected.separator);

    // Whole reads, and small reads, at fewer readings as they cost more system calls.
    const std::size_t smallReads = size > LongInput ? SmallReadsOfALongInput : SmallReads;
    Session& whole = Session::Kept(TTextFile::BufferSize);
    Check(whole.Count(expected), "a readable file never sets the failure flag");
    whole.DrawAll(many, model);
    Session& small = Session::Kept(smallReads);
    Check(small.Count(expected), "a readable file never sets the failure flag");
    small.DrawAll(few, model);

    // A read fails in the middle of the file: during the count, or during a draw after a good
    // count. A draw that read well shows the quotation; one that failed shows whole lines from the
    // start of it, and never the line that the failure cut short.
    const off_t failAt = FailureOffset(bytes);
    {
        Session& counted = Session::Kept(TTextFile::BufferSize);
        bool read = false;
        {
            const ReadsFailingFrom failing(failAt);
            read = counted.Count(expected);
        }
        if (read)
            counted.DrawAll(few, model);
        else
            CheckFailureStays(counted, few);
    }
    {
        Session& drawn = Session::Kept(smallReads);
        Check(drawn.Count(expected), "a readable file never sets the failure flag");
        std::string shown;
        std::int32_t n = 0;
        {
            const ReadsFailingFrom failing(failAt);
            n = drawn.Draw(few.front(), true, shown);
        }
        const std::string quote = model.Quote(n);
        if (drawn.Failed()) {
            const bool wholeLines = shown.empty() || shown.ends_with('\r') || shown.size() == MostBytes;
            Check(wholeLines && quote.starts_with(shown),
                "a failed draw shows whole lines from the start of the quotation");
            CheckFailureStays(drawn, few);
        } else {
            Check(shown == quote, "the label shows the quotation drawn");
        }
    }

    // The file changes between the count and the draws: it is cut short, or it grows. The draws
    // keep the count's separator and number of quotations and read the file as it is now.
    const std::size_t cut = static_cast<std::size_t>(FailureOffset(bytes));
    const std::string grown = std::string(bytes) + std::string(bytes.substr(cut));
    for (const std::string_view changed : {bytes.substr(0, cut), std::string_view(grown)}) {
        Session& session = Session::Kept(TTextFile::BufferSize);
        WriteQuoteFile(bytes);
        Check(session.Count(expected), "a readable file never sets the failure flag");
        WriteQuoteFile(changed);
        session.DrawAll(few, ModelQuotes(changed, expected.separator));
    }
    return 0;
}
