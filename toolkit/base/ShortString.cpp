#include "quolmes/toolkit/base/ShortString.h"

namespace quolmes {

ShortString::ShortString(std::string_view text)
    : bytes_(text.substr(0, MaxLength))
{
}

ShortString::ShortString(const char* text)
    : ShortString(std::string_view(text))
{
}

ShortString::ShortString(const std::string& text)
    : ShortString(std::string_view(text))
{
}

ShortString& ShortString::operator=(std::string_view text)
{
    bytes_.assign(text.substr(0, MaxLength));
    return *this;
}

ShortString& ShortString::operator+=(std::string_view text)
{
    bytes_.append(text.substr(0, MaxLength - bytes_.size()));
    return *this;
}

ShortString& ShortString::operator+=(char byte)
{
    if (bytes_.size() < MaxLength)
        bytes_.push_back(byte);
    return *this;
}

ShortString operator+(const ShortString& left, std::string_view right)
{
    ShortString result = left;
    result += right;
    return result;
}

} // namespace quolmes
