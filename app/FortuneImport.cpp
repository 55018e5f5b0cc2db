#include "FortuneImport.h"

#include "CommandLine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view QuoteSeparator = "%%";
constexpr std::string_view LineEnd = "\r\n";
// The bytes of a quotation that the viewer shows, and the byte that ends its file.
constexpr std::size_t ShownQuotationBytes = 255;
constexpr char CtrlZ = '\x1a';

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The lines of one fortune entry, each followed by a LF, as the quotation the viewer reads: every
// line ended by CR LF. A fortune has no access-key marks, and the label takes a lone "&" for one:
// doubled, every "&" shows as the fortune has it.
std::string QuotationOf(std::string_view entry)
{
    std::string quotation;
    while (!entry.empty()) {
        const std::size_t end = entry.find('\n');
        for (const char c : entry.substr(0, end)) {
            if (c == '&')
                quotation += '&';
            quotation += c;
        }
        quotation += LineEnd;
        entry.remove_prefix(end + 1);
    }
    return quotation;
}

// Why the viewer would not show a quotation whole.
enum class Fault { None, Long, Large, Separator, EndOfFile };

// How the viewer takes a quotation written as QuotationOf writes it: lines end at each CR, and a LF
// right after a CR belongs to the line end; each line keeps its first 255 bytes and is followed by
// a CR, and the whole is cut at 255 bytes. The count takes a line for a separator after blanks too.
Fault FaultOf(std::string_view quotation, const FortuneImportOptions& options)
{
    if (quotation.find(CtrlZ) != std::string_view::npos)
        return Fault::EndOfFile;
    std::string gathered;
    std::size_t gatheredBytes = 0;
    while (!quotation.empty()) {
        const std::size_t end = quotation.find('\r');
        const std::string_view line = quotation.substr(0, end);
        const auto text = std::ranges::find_if(line, [](char c) { return static_cast<unsigned char>(c) > ' '; });
        if (std::string_view(text, line.end()) == QuoteSeparator)
            return Fault::Separator;
        gathered.append(line.substr(0, ShownQuotationBytes));
        gathered += '\r';
        gatheredBytes += std::min(line.size(), ShownQuotationBytes) + 1;
        quotation.remove_prefix(std::min(quotation.size(), end + 1));
        if (quotation.starts_with('\n'))
            quotation.remove_prefix(1);
    }
    if (gatheredBytes > ShownQuotationBytes)
        return Fault::Long;
    return options.showsWhole && !options.showsWhole(gathered) ? Fault::Large : Fault::None;
}

// Splits the bytes of one fortune file, taken in pieces of any size, into lines and entries, and
// keeps each entry that is not blank as it ends. It holds the current line and entry alone, each at most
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

    // The entries ended so far, each line followed by a LF; the caller takes them and clears them.
    std::vector<std::string>& Entries() { return entries_; }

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
        if (!dropping_ && !std::ranges::all_of(entry_, IsBlank))
            entries_.push_back(entry_);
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
    std::vector<std::string> entries_;
};

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<std::FILE, CloseFile>;

// The file opened for reading with its status, or nullptr with the reason in errno.
File OpenFortuneFile(const std::string& name, struct stat& status)
{
    File file(std::fopen(name.c_str(), "rb"));
    if (!file)
        return nullptr;
    if (fstat(fileno(file.get()), &status) != 0)
        return nullptr;
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

std::uint32_t BigEndianWord(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
        static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Whether the first bytes of a file are the header of strfile's index of a fortune file: five
// big-endian words (version 1 or 2, the number of entries, the longest and the shortest entry's
// length, flags of which only the four lowest are known), then the separator character and three
// zero bytes; a regular file holds an offset after that for every entry and one more.
bool IsFortuneIndex(std::string_view start, const struct stat& status)
{
    constexpr std::size_t HeaderBytes = 24;
    if (start.size() < HeaderBytes)
        return false;
    const auto* header = reinterpret_cast<const unsigned char*>(start.data());
    const std::uint32_t version = BigEndianWord(header);
    const std::uint64_t entries = BigEndianWord(header + 4);
    const bool shaped = (version == 1 || version == 2) && BigEndianWord(header + 8) >= BigEndianWord(header + 12) &&
        BigEndianWord(header + 16) < 16 && header[21] == 0 && header[22] == 0 && header[23] == 0;
    return shaped &&
        (!S_ISREG(status.st_mode) || static_cast<std::uint64_t>(status.st_size) == HeaderBytes + 4 * (entries + 1));
}

bool Write(std::FILE* out, std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

const char* Reason()
{
    return std::strerror(errno != 0 ? errno : EIO);
}

// How many entries the import met, and how many it left out for each reason.
struct Tally {
    std::uint64_t Entries = 0;
    std::uint64_t Written = 0;
    std::uint64_t Long = 0;
    std::uint64_t Large = 0;
    std::uint64_t Separator = 0;
    std::uint64_t EndOfFile = 0;

    std::uint64_t LeftOut() const { return Entries - Written; }

    // What was left out, and why: "3 longer than ..., 1 with ...".
    std::string Reasons(bool keepLong) const
    {
        std::string said;
        const auto add = [&said](std::uint64_t count, const char* why) {
            if (count == 0)
                return;
            said += (said.empty() ? "" : ", ") + std::to_string(count) + " " + why;
        };
        add(Long, "longer than the 255 bytes a quotation shows");
        add(Large, "too large for the window's panel");
        add(Separator, "holding a line \"%%\", which would end the quotation");
        add(EndOfFile, "holding a Ctrl-Z, which would end the quotation file");
        if (!keepLong && Long + Large > 0)
            said += " (--keep-long writes the long and the large ones, to be shown cut)";
        return said;
    }
};

// Converts the entries ended so far to quotations in the temporary file, leaving out those the
// viewer would not show whole; false when a write fails.
bool TakeEntries(std::vector<std::string>& entries, const FortuneImportOptions& options, Tally& tally, std::FILE* to)
{
    for (const std::string& entry : entries) {
        ++tally.Entries;
        const std::string quotation = QuotationOf(entry);
        const Fault fault = FaultOf(quotation, options);
        const bool kept = fault == Fault::None || (options.keepLong && (fault == Fault::Long || fault == Fault::Large));
        if (!kept) {
            switch (fault) {
            case Fault::Long:
                ++tally.Long;
                break;
            case Fault::Large:
                ++tally.Large;
                break;
            case Fault::Separator:
                ++tally.Separator;
                break;
            case Fault::EndOfFile:
            case Fault::None:
                ++tally.EndOfFile;
                break;
            }
            continue;
        }
        ++tally.Written;
        if (!Write(to, quotation) || !Write(to, std::string(QuoteSeparator) + std::string(LineEnd)))
            return false;
    }
    entries.clear();
    return true;
}

} // namespace

int ImportFortunes(const std::vector<std::string>& files, const FortuneImportOptions& options, std::string_view program,
    std::FILE* out, std::FILE* err)
{
    const std::string name(program);
    const auto refuse = [&](const std::string& file, const std::string& why) {
        std::fprintf(err, "%s: the fortune file \"%s\" %s\n", name.c_str(), NameForMessage(file).c_str(), why.c_str());
        return 1;
    };
    const auto unreadable = [&](const std::string& file) {
        std::fprintf(
            err, "%s: cannot read the fortune file \"%s\": %s\n", name.c_str(), NameForMessage(file).c_str(), Reason());
        return 1;
    };
    const auto writeFailed = [&] {
        std::fprintf(err, "%s: cannot write the quotations: %s\n", name.c_str(), Reason());
        return 1;
    };

    // Writing into a file while reading it would take in the output as it grows, or, truncated by
    // the shell, lose the input. A terminal may well be read and written at once.
    struct stat output { };
    const bool outputKnown = fstat(fileno(out), &output) == 0 && !S_ISCHR(output.st_mode);
    for (const std::string& file : files) {
        errno = 0;
        struct stat status { };
        if (!OpenFortuneFile(file, status))
            return unreadable(file);
        if (outputKnown && status.st_dev == output.st_dev && status.st_ino == output.st_ino)
            return refuse(file, "is the output too: write the quotations to another file");
    }

    // The quotations wait in a temporary file, so that a file refused halfway leaves out empty.
    errno = 0;
    const File quotations(std::tmpfile());
    if (!quotations || !Write(quotations.get(), std::string(QuoteSeparator) + std::string(LineEnd)))
        return writeFailed();
    Tally tally;
    std::string buffer(64 * 1024, '\0');
    for (const std::string& file : files) {
        errno = 0;
        struct stat status { };
        const File fortunes = OpenFortuneFile(file, status);
        if (!fortunes)
            return unreadable(file);
        const std::uint64_t entriesBefore = tally.Entries;
        EntryConverter converter;
        std::uint64_t offset = 0;
        std::size_t got = 0;
        bool withinBound = true;
        errno = 0;
        while (withinBound && (got = std::fread(buffer.data(), 1, buffer.size(), fortunes.get())) > 0) {
            const std::string_view bytes(buffer.data(), got);
            if (offset == 0 && IsFortuneIndex(bytes, status))
                return refuse(file, "is the index that strfile makes of a fortune file: name the fortune file itself");
            if (const std::size_t zero = bytes.find('\0'); zero != std::string_view::npos)
                return refuse(file, "is not text: it holds a zero byte at offset " + std::to_string(offset + zero));
            offset += got;
            withinBound = converter.Take(bytes);
            if (!TakeEntries(converter.Entries(), options, tally, quotations.get()))
                return writeFailed();
        }
        if (withinBound && std::ferror(fortunes.get()))
            return unreadable(file);
        withinBound = withinBound && converter.Finish();
        if (!withinBound)
            return refuse(file,
                "has an entry longer than " + std::to_string(MostFortuneEntryBytes) + " bytes, from its line " +
                    std::to_string(converter.EntryLine()));
        if (!TakeEntries(converter.Entries(), options, tally, quotations.get()))
            return writeFailed();
        if (tally.Entries == entriesBefore)
            return refuse(file, "holds no entry (entries are separated by lines of \"%\" alone)");
    }
    if (tally.Written == 0) {
        std::fprintf(err, "%s: left out every one of the %ju entries: %s\n", name.c_str(),
            static_cast<std::uintmax_t>(tally.Entries), tally.Reasons(options.keepLong).c_str());
        return 1;
    }

    errno = 0;
    std::rewind(quotations.get());
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), quotations.get())) > 0) {
        if (!Write(out, std::string_view(buffer.data(), got)))
            return writeFailed();
    }
    if (std::ferror(quotations.get()) || std::fflush(out) != 0)
        return writeFailed();
    if (tally.LeftOut() > 0)
        std::fprintf(err, "%s: left out %ju of %ju entries: %s\n", name.c_str(),
            static_cast<std::uintmax_t>(tally.LeftOut()), static_cast<std::uintmax_t>(tally.Entries),
            tally.Reasons(options.keepLong).c_str());
    return 0;
}
