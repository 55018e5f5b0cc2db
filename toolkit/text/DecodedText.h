#pragma once

#include <QString>

#include <string_view>

namespace quolmes {

// The characters that program text stands for, read as the toolkit reads it wherever it shows
// text: UTF-8 when the bytes are valid UTF-8 (an incomplete sequence at the very end of 255 bytes,
// left by a cut, is dropped), Windows-1252 otherwise. For what hands program text to Qt.
QString DecodedText(std::string_view bytes);

} // namespace quolmes
