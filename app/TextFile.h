#pragma once

#include "quolmes/toolkit/base/ShortString.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>

// A read-only text file, read sequentially from its first byte. Lines end at CR, and a LF right
// after that CR belongs to the line end; a lone LF is an ordinary character. A Ctrl-Z ends the
// file. Nothing is ever raised: every failure of open, read or close sets a failure flag that is
// never cleared, and while it is set the reader yields only empty lines.
class TTextFile {
public:
    // Large enough that a pass over a file of a few megabytes costs few system calls, small
    // enough that a draw reads little past the end of its quotation.
    static constexpr std::size_t BufferSize = 16384;

    explicit TTextFile(std::filesystem::path folder);
    ~TTextFile();
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    // Opens the file of this name in the folder given at construction, also when the failure flag
    // is already set. Only regular files are opened, so that no pipe or device can block or feed
    // the reader without end.
    void Open(std::string_view name);
    // Reads the next line, cut at 255 bytes; the rest of an over-long line is skipped.
    void ReadLine(ShortString& line);
    // Skips bytes 0 to 32 other than Ctrl-Z and answers whether the file holds nothing else.
    bool OnlyBlanksLeft();
    // True when no further line can bring anything but the empty line: at the end of the file,
    // at a Ctrl-Z, while the failure flag is set, or with no file open.
    bool AtEnd();
    void Close();

    bool Failed() const { return failed_; }
    bool IsOpen() const { return descriptor_ >= 0; }

private:
    // The next byte as 0 to 255, or -1 when the file holds no more (end of file or read error).
    int PeekByte();
    bool FillBuffer();
    void Fail();

    std::filesystem::path folder_;
    int descriptor_ = -1;
    bool failed_ = false;
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    std::array<char, BufferSize> buffer_{};
};
