#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace quolmes {

// Program text is bytes. This unit is where they become characters: UTF-8 when the bytes are valid
// UTF-8, Windows-1252 otherwise. A text of exactly 255 bytes may have been cut by a short string in
// the middle of a UTF-8 sequence; such an incomplete sequence at its very end is dropped rather
// than turning the whole text into Windows-1252.
QString DecodeProgramText(std::string_view bytes);
QString DecodeProgramText(const QByteArray& bytes);

// The Windows-1252 reading of the bytes, every byte one character.
QString DecodeWindows1252(std::string_view bytes);

} // namespace quolmes
