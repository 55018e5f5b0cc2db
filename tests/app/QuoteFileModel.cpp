#include "QuoteFileModel.h"

#include <algorithm>

namespace {

constexpr std::size_t MaxLength = 255;

class ModelReader {
public:
    // Nothing after a Ctrl-Z exists, a byte-order mark at the start is no text, and the first CR
    // or LF decides how lines end.
    explicit ModelReader(std::string_view bytes)
        : bytes_(bytes.substr(0, bytes.find('\x1a')))
    {
        if (bytes_.starts_with("\xEF\xBB\xBF"))
            bytes_.remove_prefix(3);
        const std::size_t first = bytes_.find_first_of("\r\n");
        lineFeeds_ = first != std::string_view::npos && bytes_[first] == '\n';
    }

    bool AtEnd() const { return position_ == bytes_.size(); }

    std::string ReadLine()
    {
        const char lineEnd = lineFeeds_ ? '\n' : '\r';
        const std::size_t end = std::min(bytes_.find(lineEnd, position_), bytes_.size());
        std::string_view line = bytes_.substr(position_, end - position_);
        position_ = end;
        if (position_ < bytes_.size()) {
            ++position_;
            if (!lineFeeds_ && position_ < bytes_.size() && bytes_[position_] == '\n')
                ++position_;
            else if (lineFeeds_ && line.ends_with('\r'))
                line.remove_suffix(1);
        }
        return std::string(line.substr(0, MaxLength));
    }

    bool OnlyBlanksLeft()
    {
        while (!AtEnd() && static_cast<unsigned char>(bytes_[position_]) <= ' ')
            ++position_;
        return AtEnd();
    }

private:
    std::string_view bytes_;
    bool lineFeeds_ = false;
    std::size_t position_ = 0;
};

} // namespace

ModelCount CountInModel(std::string_view bytes)
{
    ModelReader file(bytes);
    ModelCount result;
    result.separator = file.ReadLine();
    do {
        if (file.ReadLine() == "%%")
            ++result.quoteCount;
    } while (!file.OnlyBlanksLeft());
    return result;
}

std::string QuoteInModel(std::string_view bytes, const std::string& separator, std::int32_t n)
{
    ModelReader file(bytes);
    for (std::int32_t passed = 0; passed < n;) {
        if (file.AtEnd())
            return {};
        if (file.ReadLine() == separator)
            ++passed;
    }
    std::string text;
    while (!file.AtEnd()) {
        const std::string line = file.ReadLine();
        if (line == separator)
            break;
        text += line + '\r';
    }
    return text.substr(0, MaxLength);
}
