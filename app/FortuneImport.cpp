#include "FortuneImport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view EntrySeparator = "%";
constexpr std::string_view QuoteSeparator = "%%";
constexpr std::string_view LineEnd = "\r\n";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The lines of a text without their line ends; a last line without one counts as well.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

void AppendEntry(std::string& quotes, const std::vector<std::string_view>& entry)
{
    const bool blank =
        std::ranges::all_of(entry, [](std::string_view line) { return std::ranges::all_of(line, IsBlank); });
    if (blank)
        return;
    // A fortune has no access-key marks, and the label takes a lone "&" for one: doubled, every
    // "&" shows as the fortune has it.
    for (const std::string_view line : entry) {
        for (const char c : line) {
            if (c == '&')
                quotes += '&';
            quotes += c;
        }
        quotes += LineEnd;
    }
    quotes += QuoteSeparator;
    quotes += LineEnd;
}

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole content of a file, or the reason it cannot be read in errno.
std::optional<std::string> ReadWhole(const std::string& name)
{
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(name.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    std::string content;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        content.append(buffer, got);
    if (std::ferror(file.get()))
        return std::nullopt;
    return content;
}

} // namespace

std::string QuotesFromFortunes(const std::vector<std::string>& databases)
{
    std::string quotes(QuoteSeparator);
    quotes += LineEnd;
    for (const std::string& database : databases) {
        std::vector<std::string_view> entry;
        for (const std::string_view line : Lines(database)) {
            if (line == EntrySeparator) {
                AppendEntry(quotes, entry);
                entry.clear();
            } else {
                entry.push_back(line);
            }
        }
        AppendEntry(quotes, entry);
    }
    return quotes;
}

int ImportFortunes(const std::vector<std::string>& files, std::string_view program, std::FILE* out, std::FILE* err)
{
    const std::string name(program);
    std::vector<std::string> databases;
    for (const std::string& file : files) {
        errno = 0;
        std::optional<std::string> content = ReadWhole(file);
        if (!content) {
            std::fprintf(err, "%s: cannot read the fortune file \"%s\": %s\n", name.c_str(), file.c_str(),
                std::strerror(errno != 0 ? errno : EIO));
            return 1;
        }
        databases.push_back(std::move(*content));
    }
    const std::string quotes = QuotesFromFortunes(databases);
    errno = 0;
    if (std::fwrite(quotes.data(), 1, quotes.size(), out) != quotes.size() || std::fflush(out) != 0) {
        std::fprintf(
            err, "%s: cannot write the quotations: %s\n", name.c_str(), std::strerror(errno != 0 ? errno : EIO));
        return 1;
    }
    return 0;
}
