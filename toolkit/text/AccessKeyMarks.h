#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quolmes {

// The access-key marks of a caption: an "&" is not shown and marks the character after it as the
// access key, drawn underlined; "&&" shows one "&"; an "&" at the very end shows nothing. Text
// laid out with prefixes follows this rule, and so does whatever hands a caption on as it is seen.

// Calls show(unit, marked) for every code unit of text that is shown, in order; marked is true for
// the unit right after a lone "&".
template <typename Unit, typename Show>
void ForEachShownUnit(std::basic_string_view<Unit> text, Show&& show)
{
    constexpr Unit Mark = Unit('&');
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != Mark)
            show(text[i], false);
        else if (++i < text.size())
            show(text[i], text[i] != Mark);
    }
}

// The bytes of a caption as it is shown, without its marks, read as program text as the caption
// is. "&" is one byte in UTF-8 and in Windows-1252 alike and never part of another character, so
// the rule runs on the bytes; where their reading would change, the result is the UTF-8 of the
// characters shown.
std::string ShownCaption(std::string_view caption);

} // namespace quolmes
