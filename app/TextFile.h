#pragma once

#include "LineIndex.h"
#include "quolmes/toolkit/base/ShortString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

// A read-only text file, read sequentially from its first byte. A UTF-8 byte-order mark at the very
// start is skipped. The first line end of the file decides how lines end: when it is a LF, every LF
// ends a line and a CR right before it belongs to the line end; otherwise lines end at CR, a LF
// right after that CR belongs to the line end and a lone LF is an ordinary character. A Ctrl-Z ends
// the file. Lines are cut at 255 bytes, the rest of an over-long line is skipped. Nothing is ever
// raised: every failure of open, read or close sets a failure flag that is never cleared, and while
// it is set the reader yields only empty lines.
class TTextFile {
public:
    // Bytes asked of the system per read: few calls for a file of a few megabytes, and a buffer
    // that stays in the processor's nearest caches while it is searched.
    static constexpr std::size_t BufferSize = 65536;
    static constexpr std::size_t ReadAlignment = 64;

    // readSize bounds every read; tests make it small to move the buffer's edges through a file.
    explicit TTextFile(std::filesystem::path folder, std::size_t readSize = BufferSize);
    ~TTextFile();
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    // Opens the file of this name in the folder given at construction, also when the failure flag
    // is already set. Only regular files are opened, so that no pipe or device can block or feed
    // the reader without end.
    void Open(std::string_view name);
    // Reads the next line into line.
    void ReadLine(quolmes::ShortString& line);
    // Reads the next line and answers it in place: valid until the next call on this file.
    std::string_view NextLine();
    // Whether the line read last stopped where a read failed, before its line end: its bytes are
    // only the start of a line, which may have been any line.
    bool LineCut() const { return lineCut_; }
    // Skips bytes 0 to 32 other than Ctrl-Z and answers whether the file holds nothing else.
    bool OnlyBlanksLeft();
    // Reads lines until count of them have equalled line, or the file gives out; answers how many
    // did. Lines that do not equal it are passed over in the buffer, never copied.
    std::int64_t SkipLines(std::string_view line, std::int64_t count);
    // Runs OnlyBlanksLeft and NextLine in turn up to the end of the file and answers how many of
    // the lines read equalled line. With an index begun for this file, every one of them that
    // SkipLines would take for a line equal to line too (one that follows its line end directly)
    // passes through the index; the index is cleared when the lines cannot be told apart that way.
    std::int64_t CountLinesAfterBlanks(std::string_view line, TLineIndex* index = nullptr);
    // Moves a file just opened to offset, a position right after a line end that a count of this
    // file recorded, as if every line before it had been read; lineFeeds tells how lines end.
    // lineBefore holds the bytes the count passed last before offset: it resumes only where the
    // file still holds exactly those, and no LF right after a lone CR among them would move the
    // line end. Answers false and leaves the file at its first byte otherwise.
    bool ResumeAt(std::uint64_t offset, bool lineFeeds, std::string_view lineBefore);
    // The open file's stamp, or nothing.
    std::optional<FileStamp> Stamp() const { return StampOf(descriptor_); }
    // Bytes received from the system since the last Open.
    std::uint64_t BytesRead() const { return bytesRead_; }
    // True when no further line can bring anything but the empty line: at the end of the file,
    // at a Ctrl-Z, while the failure flag is set, or with no file open.
    bool AtEnd();
    void Close();

    bool Failed() const { return failed_; }
    bool IsOpen() const { return descriptor_ >= 0; }

private:
    enum class LineEnds { Undecided, CarriageReturn, LineFeed };

    // False while the failure flag is set or no file is open; skips the byte-order mark first.
    bool Ready();
    // Reads until count bytes from position_ on are in the buffer; false when the file ends first.
    bool Fill(std::size_t count);
    // The first byte of [begin, end) that ends a line, or nullptr; the first one met decides how
    // the file's lines end.
    const char* FindLineEnd(const char* begin, const char* end);
    // Consumes everything up to and including the next line end.
    void SkipRestOfLine();
    // Consumes the line end at position_, which holds either a line end or the end of the file.
    void ConsumeLineEnd();
    // The bytes that the line starting at at takes with its line end when it reads line, 0 when
    // it does not; only 255 for a line of 255 bytes, whose rest is unknown. Needs line.size() + 2
    // bytes there, or the end of the file.
    std::size_t LineAt(std::size_t at, std::string_view line) const;
    // Whether a line end comes before at, reading backwards over blanks; beforeBuffer answers for
    // the bytes already dropped from the buffer.
    bool LineEndAmongBlanksBefore(std::size_t at, bool beforeBuffer) const;
    // Passes up to count lines equal to line, from the one at position_ on, and answers how many;
    // fewer only at the end of the file. With afterBlanks the lines are taken from their first byte
    // above the blank, as OnlyBlanksLeft leaves them. Needs a decided line end and a line of 1 to
    // 255 bytes without CR or LF.
    // An index, when given, learns of every line found that follows its line end directly.
    std::int64_t FindLines(std::string_view line, std::int64_t count, bool afterBlanks, TLineIndex* index);
    // The steps of FindLines. The count's plain separators from the search's place on, a vector at
    // a time: answers how many, and moves the search to where the scan stopped.
    struct LineSearch;
    std::int64_t ScanPlainLines(LineSearch& search);
    // Moves the search past the end of the buffer into the next bytes; false once the file gives out.
    bool NextBuffer(LineSearch& search);
    // The place of the byte at hit once the bytes after it that LineAt needs are in the buffer (or
    // the file ends before them); nothing when a read fails on the way.
    std::optional<std::size_t> WithBytesAfter(const char* hit, LineSearch& search);
    // The buffer is about to drop everything before position_'s history; the search remembers
    // what it needs of it.
    void MoveOn(LineSearch& search) const;
    // Whether the byte at at starts a line as the search takes lines.
    bool StartsLine(std::size_t at, const LineSearch& search) const;
    // Whether the byte at at follows a line end directly, as a draw, which takes no blanks in front
    // of a line, sees a line start.
    bool FollowsLineEnd(std::size_t at) const;
    // Passes the line found at at, taken bytes with its line end, and tells the index.
    void TakeLine(std::size_t at, std::size_t taken, LineSearch& search);
    // Where in the buffer the index wants its next checkpoint, or the end of the readable bytes.
    const char* DueIn(const TLineIndex* index) const;
    // Where in the storage the buffer starts when it holds kept bytes before its next read: a
    // copy from the system to an address off the cache line's start costs a fifth more.
    char* StartFor(std::size_t kept) const;
    bool Searchable(std::string_view line) const;
    void Reset();
    void Fail();

    std::filesystem::path folder_;
    std::size_t readSize_;
    std::size_t storageSize_;
    std::unique_ptr<char[]> storage_;
    // The buffer's first byte, within the first ReadAlignment bytes of the storage.
    char* buffer_ = nullptr;
    int descriptor_ = -1;
    bool failed_ = false;
    bool started_ = false;
    // The file holds no more than what is in the buffer: a Ctrl-Z was seen or the file ended.
    bool finished_ = false;
    bool lineCut_ = false;
    LineEnds lineEnds_ = LineEnds::Undecided;
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    // The end of the readable bytes: length_, or the first Ctrl-Z.
    std::size_t limit_ = 0;
    // The file offset of the buffer's first byte; negative while it holds the empty history.
    std::int64_t base_ = 0;
    std::uint64_t bytesRead_ = 0;
    // An over-long line's first 255 bytes, kept while its rest is skipped through the buffer.
    std::array<char, quolmes::ShortString::MaxLength> longLine_{};
};
