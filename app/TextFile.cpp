#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfFileMark = '\x1a';
constexpr int HighestBlank = 32;

// The first CR or Ctrl-Z in [begin, end), or end when there is none.
const char* FindLineEnd(const char* begin, const char* end)
{
    const auto* carriageReturn =
        static_cast<const char*>(std::memchr(begin, CarriageReturn, static_cast<std::size_t>(end - begin)));
    const char* limit = carriageReturn != nullptr ? carriageReturn : end;
    const auto* endMark =
        static_cast<const char*>(std::memchr(begin, EndOfFileMark, static_cast<std::size_t>(limit - begin)));
    return endMark != nullptr ? endMark : limit;
}

} // namespace

TTextFile::TTextFile(std::filesystem::path folder)
    : folder_(std::move(folder))
{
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
    position_ = 0;
    length_ = 0;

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

void TTextFile::ReadLine(ShortString& line)
{
    line.clear();
    if (failed_)
        return;
    if (descriptor_ < 0) {
        Fail();
        return;
    }

    // Everything up to the line end is consumed; the string keeps the first 255 bytes of it.
    for (;;) {
        if (position_ == length_ && !FillBuffer())
            return;
        const char* begin = buffer_.data() + position_;
        const char* end = buffer_.data() + length_;
        const char* stop = FindLineEnd(begin, end);
        line += std::string_view(begin, static_cast<std::size_t>(stop - begin));
        position_ += static_cast<std::size_t>(stop - begin);
        if (stop != end)
            break;
    }

    // A Ctrl-Z stays where it is, so that every later read stops at it too.
    if (buffer_[position_] == EndOfFileMark)
        return;
    ++position_;
    if (PeekByte() == LineFeed)
        ++position_;
}

bool TTextFile::OnlyBlanksLeft()
{
    if (failed_)
        return true;
    if (descriptor_ < 0) {
        Fail();
        return true;
    }
    for (;;) {
        if (position_ == length_ && !FillBuffer())
            return true;
        const char* begin = buffer_.data() + position_;
        const char* end = buffer_.data() + length_;
        const char* stop = std::find_if(begin, end,
            [](char byte) { return byte == EndOfFileMark || static_cast<unsigned char>(byte) > HighestBlank; });
        position_ += static_cast<std::size_t>(stop - begin);
        if (stop != end)
            return *stop == EndOfFileMark;
    }
}

bool TTextFile::AtEnd()
{
    if (failed_ || descriptor_ < 0)
        return true;
    const int next = PeekByte();
    return next < 0 || next == EndOfFileMark;
}

void TTextFile::Close()
{
    if (descriptor_ < 0) {
        Fail();
        return;
    }
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    position_ = 0;
    length_ = 0;
    if (result != 0)
        Fail();
}

int TTextFile::PeekByte()
{
    if (position_ == length_ && !FillBuffer())
        return -1;
    return static_cast<unsigned char>(buffer_[position_]);
}

bool TTextFile::FillBuffer()
{
    for (;;) {
        const ssize_t received = ::read(descriptor_, buffer_.data(), buffer_.size());
        if (received > 0) {
            position_ = 0;
            length_ = static_cast<std::size_t>(received);
            return true;
        }
        if (received == 0)
            return false;
        if (errno != EINTR) {
            Fail();
            return false;
        }
    }
}

void TTextFile::Fail()
{
    failed_ = true;
}
