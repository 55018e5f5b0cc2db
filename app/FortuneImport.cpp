#include "FortuneImport.h"

#include "CommandLine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr std::string_view QuoteSeparator = "%%";
constexpr std::string_view LineEnd = "\r\n";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The quotation of one fortune entry, given as its lines each followed by a LF: every line ended by
// CR LF, then the "%%" line; nothing for an entry of blanks alone.
void AppendEntry(std::string& quotes, std::string_view entry)
{
    if (std::ranges::all_of(entry, IsBlank))
        return;
    // A fortune has no access-key marks, and the label takes a lone "&" for one: doubled, every
    // "&" shows as the fortune has it.
    while (!entry.empty()) {
        const std::size_t end = entry.find('\n');
        for (const char c : entry.substr(0, end)) {
            if (c == '&')
                quotes += '&';
            quotes += c;
        }
        quotes += LineEnd;
        entry.remove_prefix(end + 1);
    }
    quotes += QuoteSeparator;
    quotes += LineEnd;
}

// Splits the bytes of one fortune file, taken in pieces of any size, into lines and entries, and
// converts each entry as it ends. It holds the current line and entry alone, each at most
// MostFortuneEntryBytes, and of an entry that has grown past that while blank only the fact that
// it is blank.
class EntryConverter {
public:
    // Takes the next bytes of the file; false once an entry is too long.
    bool Take(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const std::size_t end = bytes.find('\n');
            if (!AddToLine(bytes.substr(0, end)))
                return false;
            if (end == std::string_view::npos)
                break;
            if (!EndLine(true))
                return false;
            bytes.remove_prefix(end + 1);
        }
        return true;
    }

    // The end of the file, which ends a last line without a line end and the last entry; false
    // when that line makes its entry too long.
    bool Finish()
    {
        if (lineBytes_ > 0 && !EndLine(false))
            return false;
        EndEntry();
        return true;
    }

    // The quotations converted so far; the caller writes them out and clears them.
    std::string& Quotes() { return quotes_; }

    // The line of the file on which the current entry starts.
    std::uint64_t EntryLine() const { return entryLine_; }

private:
    // Only a line of one or two bytes can be the separator, "%" or "%" CR.
    static constexpr std::size_t SeparatorBytes = 2;

    bool AddToLine(std::string_view piece)
    {
        if (piece.empty())
            return true;
        lineBlank_ = lineBlank_ && std::ranges::all_of(piece, IsBlank);
        lineBytes_ += piece.size();
        if (dropping_)
            line_.append(piece.substr(0, SeparatorBytes - std::min(SeparatorBytes, line_.size())));
        else
            line_ += piece;
        return lineBytes_ <= SeparatorBytes || WithinBound(entryBytes_ + lineBytes_);
    }

    bool EndLine(bool endedByLineFeed)
    {
        const bool separator = lineBytes_ <= SeparatorBytes && (line_ == "%" || (endedByLineFeed && line_ == "%\r"));
        if (separator) {
            EndEntry();
            entryLine_ = lineNumber_ + 1;
        } else {
            entryBytes_ += lineBytes_ + 1;
            entryBlank_ = entryBlank_ && lineBlank_;
            if (!WithinBound(entryBytes_))
                return false;
            if (!dropping_) {
                if (endedByLineFeed && line_.ends_with('\r'))
                    line_.pop_back();
                entry_ += line_;
                entry_ += '\n';
            }
        }
        line_.clear();
        lineBytes_ = 0;
        lineBlank_ = true;
        ++lineNumber_;
        return true;
    }

    // Whether an entry of this many bytes may go on. One of blanks alone may, as nothing of it
    // will be written; from then on it is not held any more.
    bool WithinBound(std::uint64_t bytes)
    {
        if (bytes <= MostFortuneEntryBytes)
            return true;
        if (!entryBlank_ || !lineBlank_)
            return false;
        if (!dropping_) {
            dropping_ = true;
            std::string().swap(entry_);
            line_.clear();
        }
        return true;
    }

    void EndEntry()
    {
        if (!dropping_)
            AppendEntry(quotes_, entry_);
        entry_.clear();
        entryBytes_ = 0;
        entryBlank_ = true;
        dropping_ = false;
    }

    std::string line_;
    std::uint64_t lineBytes_ = 0;
    bool lineBlank_ = true;
    std::string entry_;
    std::uint64_t entryBytes_ = 0;
    bool entryBlank_ = true;
    bool dropping_ = false;
    std::uint64_t lineNumber_ = 1;
    std::uint64_t entryLine_ = 1;
    std::string quotes_;
};

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<std::FILE, CloseFile>;

// The file opened for reading, or nullptr with the reason in errno.
File OpenFortuneFile(const std::string& name)
{
    File file(std::fopen(name.c_str(), "rb"));
    if (!file)
        return nullptr;
    struct stat status {};
    if (fstat(fileno(file.get()), &status) != 0)
        return nullptr;
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

bool Write(std::FILE* out, std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

const char* Reason()
{
    return std::strerror(errno != 0 ? errno : EIO);
}

} // namespace

int ImportFortunes(const std::vector<std::string>& files, std::string_view program, std::FILE* out, std::FILE* err)
{
    const std::string name(program);
    std::vector<File> opened;
    for (const std::string& file : files) {
        errno = 0;
        File fortunes = OpenFortuneFile(file);
        if (!fortunes) {
            std::fprintf(err, "%s: cannot read the fortune file \"%s\": %s\n", name.c_str(),
                NameForMessage(file).c_str(), Reason());
            return 1;
        }
        opened.push_back(std::move(fortunes));
    }

    const auto writeFailed = [&] {
        std::fprintf(err, "%s: cannot write the quotations: %s\n", name.c_str(), Reason());
        return 1;
    };
    errno = 0;
    if (!Write(out, std::string(QuoteSeparator) + std::string(LineEnd)))
        return writeFailed();
    std::string buffer(64 * 1024, '\0');
    for (std::size_t i = 0; i < opened.size(); ++i) {
        const std::string shown = NameForMessage(files[i]);
        EntryConverter converter;
        bool withinBound = true;
        std::size_t got = 0;
        errno = 0;
        while (withinBound && (got = std::fread(buffer.data(), 1, buffer.size(), opened[i].get())) > 0) {
            withinBound = converter.Take(std::string_view(buffer.data(), got));
            if (!Write(out, converter.Quotes()))
                return writeFailed();
            converter.Quotes().clear();
        }
        if (withinBound && std::ferror(opened[i].get())) {
            std::fprintf(err, "%s: cannot read the fortune file \"%s\": %s\n", name.c_str(), shown.c_str(), Reason());
            return 1;
        }
        withinBound = withinBound && converter.Finish();
        if (!withinBound) {
            std::fprintf(err, "%s: the fortune file \"%s\" has an entry longer than %zu bytes, from its line %ju\n",
                name.c_str(), shown.c_str(), MostFortuneEntryBytes, static_cast<std::uintmax_t>(converter.EntryLine()));
            return 1;
        }
        if (!Write(out, converter.Quotes()))
            return writeFailed();
        opened[i].reset();
    }
    errno = 0;
    if (std::fflush(out) != 0)
        return writeFailed();
    return 0;
}
