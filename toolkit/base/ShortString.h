#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quolmes {

// A byte string of at most 255 bytes. Every assignment and concatenation keeps the first 255 bytes
// and drops the rest without notice, which the quote file and the labels rely on.
class ShortString {
public:
    static constexpr std::size_t MaxLength = 255;

    ShortString() = default;
    ShortString(std::string_view text);
    ShortString(const char* text);
    ShortString(const std::string& text);

    ShortString& operator=(std::string_view text);
    ShortString& operator+=(std::string_view text);
    ShortString& operator+=(char byte);

    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    void clear() { bytes_.clear(); }
    const char* data() const { return bytes_.data(); }
    const std::string& str() const { return bytes_; }
    std::string_view view() const { return bytes_; }
    operator std::string_view() const { return bytes_; }

    friend bool operator==(const ShortString&, const ShortString&) = default;
    friend ShortString operator+(const ShortString& left, std::string_view right);

private:
    std::string bytes_;
};

} // namespace quolmes
