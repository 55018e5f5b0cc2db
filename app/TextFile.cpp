#include "TextFile.h"
#include "SeparatorScan.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfFileMark = '\x1a';
constexpr unsigned char HighestBlank = 32;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t MaxLength = quolmes::ShortString::MaxLength;
// Bytes kept in front of the read position when the buffer moves on, so that a search can tell
// whether the byte it found starts a line (after CR, CR LF or LF).
constexpr std::size_t History = 2;
// The bytes a line is read from in place: its first 255, one more that is cut off again, and a
// CR LF after them.
constexpr std::size_t LineWindow = MaxLength + 3;
// A line start no position in the buffer has.
constexpr std::size_t NoLineStart = static_cast<std::size_t>(-1);

bool IsBlank(char byte)
{
    return static_cast<unsigned char>(byte) <= HighestBlank;
}

const char* Find(const char* begin, const char* end, char byte)
{
    return static_cast<const char*>(std::memchr(begin, byte, static_cast<std::size_t>(end - begin)));
}

} // namespace

TTextFile::TTextFile(std::filesystem::path folder, std::size_t readSize)
    : folder_(std::move(folder))
    , readSize_(std::max<std::size_t>(readSize, 1))
    , storageSize_(ReadAlignment + History + LineWindow + readSize_)
    , storage_(std::make_unique_for_overwrite<char[]>(storageSize_))
{
    Reset();
}

TTextFile::~TTextFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void TTextFile::Open(std::string_view name)
{
    // Opening a file that is still open starts it again from its first byte.
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    Reset();
    bytesRead_ = 0;

    const std::filesystem::path path = folder_ / std::string(name);
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        Fail();
        return;
    }
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        Fail();
        return;
    }
    descriptor_ = descriptor;
}

void TTextFile::ReadLine(quolmes::ShortString& line)
{
    line = NextLine();
}

std::string_view TTextFile::NextLine()
{
    lineCut_ = false;
    if (!Ready())
        return {};
    Fill(LineWindow);
    const char* begin = buffer_ + position_;
    const std::size_t available = limit_ - position_;
    // A line end right after the first 255 bytes still ends the line in place.
    const std::size_t window = std::min(available, MaxLength + 2);
    const char* end = FindLineEnd(begin, begin + window);
    if (end != nullptr) {
        auto size = static_cast<std::size_t>(end - begin);
        if (lineEnds_ == LineEnds::LineFeed && size > 0 && end[-1] == CarriageReturn)
            --size;
        position_ = static_cast<std::size_t>(end - buffer_);
        ConsumeLineEnd();
        return {begin, std::min(size, MaxLength)};
    }
    position_ += window;
    if (window == available) {
        lineCut_ = failed_;
        return {begin, std::min(window, MaxLength)};
    }
    // The rest of an over-long line moves through the buffer, so its kept bytes go aside first.
    std::copy_n(begin, MaxLength, longLine_.begin());
    SkipRestOfLine();
    return {longLine_.data(), MaxLength};
}

bool TTextFile::OnlyBlanksLeft()
{
    if (!Ready())
        return true;
    for (;;) {
        const char* begin = buffer_ + position_;
        const char* end = buffer_ + limit_;
        const char* stop = std::find_if_not(begin, end, IsBlank);
        // Blanks include CR and LF, so the first line end of the file may be among them.
        if (lineEnds_ == LineEnds::Undecided)
            FindLineEnd(begin, stop);
        position_ = static_cast<std::size_t>(stop - buffer_);
        if (stop != end)
            return false;
        if (!Fill(1))
            return true;
    }
}

std::int64_t TTextFile::SkipLines(std::string_view line, std::int64_t count)
{
    const bool searchable = Searchable(line);
    std::int64_t passed = 0;
    while (passed < count && !AtEnd()) {
        if (lineEnds_ != LineEnds::Undecided && searchable)
            return passed + FindLines(line, count - passed, false, nullptr);
        if (NextLine() == line && !lineCut_)
            ++passed;
    }
    return passed;
}

std::int64_t TTextFile::CountLinesAfterBlanks(std::string_view line, TLineIndex* index)
{
    // OnlyBlanksLeft leaves every line at its first byte above the blank, so only a line that
    // starts with such a byte can be found that way.
    const bool searchable = Searchable(line) && !IsBlank(line.front());
    std::int64_t counted = 0;
    while (!OnlyBlanksLeft()) {
        if (lineEnds_ != LineEnds::Undecided && searchable)
            return counted + FindLines(line, std::numeric_limits<std::int64_t>::max(), true, index);
        // A line read whole here is not told apart from one reached across blanks.
        if (index != nullptr) {
            index->Clear();
            index = nullptr;
        }
        if (NextLine() == line && !lineCut_)
            ++counted;
    }
    return counted;
}

bool TTextFile::ResumeAt(std::uint64_t offset, bool lineFeeds, std::string_view lineBefore)
{
    if (failed_ || descriptor_ < 0 || started_ || lineBefore.size() < History || lineBefore.size() > LineWindow ||
        offset < lineBefore.size())
        return false;
    // The bytes before the position, and the one after them.
    std::array<char, LineWindow + 1> bytes{};
    const std::size_t wanted = lineBefore.size() + 1;
    const auto start = static_cast<off_t>(offset - lineBefore.size());
    const ssize_t got = ::pread(descriptor_, bytes.data(), wanted, start);
    if (got < static_cast<ssize_t>(lineBefore.size()))
        return false;
    bytesRead_ += static_cast<std::uint64_t>(got);
    if (std::string_view(bytes.data(), lineBefore.size()) != lineBefore)
        return false;
    const bool joinsLineEnd = !lineFeeds && lineBefore.back() == CarriageReturn &&
        got == static_cast<ssize_t>(wanted) && bytes[lineBefore.size()] == LineFeed;
    if (joinsLineEnd || ::lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(offset))
        return false;
    // The history in front of the position is the file's own, ending in the line end recorded.
    std::copy(lineBefore.end() - History, lineBefore.end(), buffer_);
    started_ = true;
    lineEnds_ = lineFeeds ? LineEnds::LineFeed : LineEnds::CarriageReturn;
    base_ = static_cast<std::int64_t>(offset - History);
    return true;
}

bool TTextFile::AtEnd()
{
    if (descriptor_ < 0 || !Ready())
        return true;
    return !Fill(1);
}

void TTextFile::Close()
{
    if (descriptor_ < 0) {
        Fail();
        return;
    }
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    Reset();
    if (result != 0)
        Fail();
}

bool TTextFile::Ready()
{
    if (failed_)
        return false;
    if (descriptor_ < 0) {
        Fail();
        return false;
    }
    if (!started_) {
        started_ = true;
        if (Fill(ByteOrderMark.size()) && std::string_view(buffer_ + position_, ByteOrderMark.size()) == ByteOrderMark)
            position_ += ByteOrderMark.size();
    }
    return !failed_;
}

bool TTextFile::Fill(std::size_t count)
{
    while (limit_ - position_ < count) {
        if (finished_)
            return false;
        // Only unread bytes and the history before them are kept, moved so that the read after
        // them lands on an aligned address.
        const std::size_t dropped = position_ - History;
        const std::size_t kept = length_ - dropped;
        char* const moved = StartFor(kept);
        if (moved != buffer_ + dropped) {
            base_ += static_cast<std::int64_t>(dropped);
            std::memmove(moved, buffer_ + dropped, kept);
            buffer_ = moved;
            position_ = History;
            length_ = kept;
            limit_ = length_;
        }
        char* fresh = buffer_ + length_;
        const auto room = static_cast<std::size_t>(storage_.get() + storageSize_ - fresh);
        const ssize_t received = ::read(descriptor_, fresh, std::min(room, readSize_));
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0) {
            if (received < 0)
                Fail();
            finished_ = true;
            return false;
        }
        length_ += static_cast<std::size_t>(received);
        bytesRead_ += static_cast<std::uint64_t>(received);
        // The Ctrl-Z is searched for once per read: nothing at or after it exists for the reader.
        const char* mark = Find(fresh, buffer_ + length_, EndOfFileMark);
        if (mark != nullptr) {
            limit_ = static_cast<std::size_t>(mark - buffer_);
            finished_ = true;
        } else {
            limit_ = length_;
        }
    }
    return true;
}

const char* TTextFile::FindLineEnd(const char* begin, const char* end)
{
    switch (lineEnds_) {
    case LineEnds::CarriageReturn:
        return Find(begin, end, CarriageReturn);
    case LineEnds::LineFeed:
        return Find(begin, end, LineFeed);
    case LineEnds::Undecided:
        break;
    }
    const char* carriageReturn = Find(begin, end, CarriageReturn);
    const char* lineFeed = Find(begin, carriageReturn != nullptr ? carriageReturn : end, LineFeed);
    const char* first = lineFeed != nullptr ? lineFeed : carriageReturn;
    if (first != nullptr)
        lineEnds_ = *first == LineFeed ? LineEnds::LineFeed : LineEnds::CarriageReturn;
    return first;
}

void TTextFile::SkipRestOfLine()
{
    for (;;) {
        const char* end = FindLineEnd(buffer_ + position_, buffer_ + limit_);
        if (end != nullptr) {
            position_ = static_cast<std::size_t>(end - buffer_);
            ConsumeLineEnd();
            return;
        }
        position_ = limit_;
        if (!Fill(1))
            return;
    }
}

void TTextFile::ConsumeLineEnd()
{
    if (position_ == limit_)
        return;
    const char byte = buffer_[position_++];
    if (byte != CarriageReturn)
        return;
    // A CR before its LF is part of a LF line end; a CR line end takes a LF right after it along.
    if (lineEnds_ == LineEnds::LineFeed)
        ++position_;
    else if ((position_ < limit_ || Fill(1)) && buffer_[position_] == LineFeed)
        ++position_;
}

inline std::size_t TTextFile::LineAt(std::size_t at, std::string_view line) const
{
    const std::size_t size = line.size();
    if (limit_ - at < size)
        return 0;
    // Separators are short: a plain loop beats a call to memcmp for each one found.
    const char* bytes = buffer_ + at;
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != line[i])
            return 0;
    // Both sides are cut to the same 255 bytes, whatever follows them.
    if (size == MaxLength)
        return size;
    const std::size_t next = at + size;
    if (next == limit_)
        return size;
    const bool lineEndFollows = next + 1 < limit_ && bytes[size + 1] == LineFeed;
    if (lineEnds_ == LineEnds::CarriageReturn)
        return bytes[size] != CarriageReturn ? 0 : lineEndFollows ? size + 2 : size + 1;
    if (bytes[size] == LineFeed)
        return size + 1;
    return bytes[size] == CarriageReturn && lineEndFollows ? size + 2 : 0;
}

bool TTextFile::LineEndAmongBlanksBefore(std::size_t at, bool beforeBuffer) const
{
    const char lineEnd = lineEnds_ == LineEnds::LineFeed ? LineFeed : CarriageReturn;
    for (std::size_t i = at; i > 0; --i) {
        const char byte = buffer_[i - 1];
        if (byte == lineEnd)
            return true;
        if (!IsBlank(byte))
            return false;
    }
    return beforeBuffer;
}

// The state of one FindLines, handed from step to step.
struct TTextFile::LineSearch {
    std::string_view line;
    bool afterBlanks = false;
    TLineIndex* index = nullptr;
    // The line at the read position counts whatever comes before it; later ones must follow a
    // line end, directly or (after blanks) across the blanks in between. NoLineStart once the
    // buffer has moved past it.
    std::size_t lineStart = 0;
    // Where the search for the line's first byte goes on.
    std::size_t from = 0;
    // Whether the bytes the buffer dropped end in a line end and blanks.
    bool lineEndBeforeBuffer = false;
};

std::int64_t TTextFile::FindLines(std::string_view line, std::int64_t count, bool afterBlanks, TLineIndex* index)
{
    LineSearch search{line, afterBlanks, index, position_, position_};
    // The count's separators in their plain shape go a vector at a time; everything else, and the
    // bytes near the buffer's end, byte by byte below.
    const bool scanPlain = afterBlanks && line == "%%";
    std::int64_t found = 0;
    while (found < count) {
        if (scanPlain)
            found += ScanPlainLines(search);
        const char* hit = Find(buffer_ + search.from, buffer_ + limit_, line.front());
        if (hit == nullptr) {
            if (!NextBuffer(search))
                break;
            continue;
        }
        const std::optional<std::size_t> at = WithBytesAfter(hit, search);
        if (!at)
            break;
        const std::size_t taken = StartsLine(*at, search) ? LineAt(*at, line) : 0;
        if (taken == 0) {
            search.from = *at + 1;
            continue;
        }
        ++found;
        TakeLine(*at, taken, search);
    }
    return found;
}

std::int64_t TTextFile::ScanPlainLines(LineSearch& search)
{
    const SeparatorScan scan = ScanPlainSeparators(
        buffer_ + search.from, buffer_ + limit_, DueIn(search.index), lineEnds_ == LineEnds::LineFeed);
    if (search.index != nullptr)
        search.index->PassedBefore(scan.counted);
    search.from = static_cast<std::size_t>(scan.stop - buffer_);
    return scan.counted;
}

bool TTextFile::NextBuffer(LineSearch& search)
{
    position_ = limit_;
    MoveOn(search);
    if (!Fill(1))
        return false;
    search.lineStart = NoLineStart;
    search.from = position_;
    return true;
}

std::optional<std::size_t> TTextFile::WithBytesAfter(const char* hit, LineSearch& search)
{
    const auto at = static_cast<std::size_t>(hit - buffer_);
    if (limit_ - at >= search.line.size() + 2 || finished_)
        return at;
    const bool isLineStart = at == search.lineStart;
    position_ = at;
    MoveOn(search);
    Fill(search.line.size() + 2);
    if (failed_)
        return std::nullopt;
    search.lineStart = isLineStart ? position_ : NoLineStart;
    return position_;
}

void TTextFile::MoveOn(LineSearch& search) const
{
    if (search.afterBlanks)
        search.lineEndBeforeBuffer = LineEndAmongBlanksBefore(position_ - History, search.lineEndBeforeBuffer);
}

bool TTextFile::StartsLine(std::size_t at, const LineSearch& search) const
{
    if (at == search.lineStart)
        return true;
    if (!search.afterBlanks)
        return FollowsLineEnd(at);
    // Most lines follow their line end directly, or a CR LF in a CR file; only longer runs of
    // blanks take the walk back.
    const char lineEnd = lineEnds_ == LineEnds::LineFeed ? LineFeed : CarriageReturn;
    const char before = buffer_[at - 1];
    const char further = buffer_[at - 2];
    return before == lineEnd ||
        (IsBlank(before) &&
            (further == lineEnd || (IsBlank(further) && LineEndAmongBlanksBefore(at - 2, search.lineEndBeforeBuffer))));
}

bool TTextFile::FollowsLineEnd(std::size_t at) const
{
    return buffer_[at - 1] == LineFeed ? lineEnds_ == LineEnds::LineFeed || buffer_[at - 2] == CarriageReturn
                                       : buffer_[at - 1] == CarriageReturn && lineEnds_ == LineEnds::CarriageReturn;
}

void TTextFile::TakeLine(std::size_t at, std::size_t taken, LineSearch& search)
{
    if (search.index != nullptr && FollowsLineEnd(at)) {
        const TLineIndex::LineEndsAround lineEnds{
            lineEnds_ == LineEnds::CarriageReturn && buffer_[at - 1] == LineFeed, taken == search.line.size() + 2};
        search.index->Passed(static_cast<std::uint64_t>(base_ + static_cast<std::int64_t>(at + taken)),
            lineEnds_ == LineEnds::LineFeed, lineEnds);
    }
    position_ = at + taken;
    if (search.line.size() == MaxLength)
        SkipRestOfLine();
    search.lineStart = position_;
    search.from = position_;
}

const char* TTextFile::DueIn(const TLineIndex* index) const
{
    const char* const end = buffer_ + limit_;
    if (index == nullptr)
        return end;
    const std::uint64_t next = index->NextOffset();
    const auto bufferEnd = static_cast<std::uint64_t>(base_ + static_cast<std::int64_t>(limit_));
    if (next >= bufferEnd)
        return end;
    // A checkpoint is due within the buffer; the scan stops short of it.
    const std::int64_t at = static_cast<std::int64_t>(next) - base_;
    return buffer_ + std::max<std::int64_t>(at, 0);
}

char* TTextFile::StartFor(std::size_t kept) const
{
    const auto end = reinterpret_cast<std::uintptr_t>(storage_.get()) + kept;
    return storage_.get() + (ReadAlignment - end % ReadAlignment) % ReadAlignment;
}

bool TTextFile::Searchable(std::string_view line) const
{
    return !line.empty() && line.size() <= MaxLength && line.find_first_of("\r\n") == std::string_view::npos;
}

void TTextFile::Reset()
{
    // The history in front of the first byte holds no line end.
    buffer_ = StartFor(History);
    buffer_[0] = '\0';
    buffer_[1] = '\0';
    position_ = History;
    length_ = History;
    limit_ = History;
    base_ = -static_cast<std::int64_t>(History);
    started_ = false;
    finished_ = false;
    lineEnds_ = LineEnds::Undecided;
}

void TTextFile::Fail()
{
    failed_ = true;
}
