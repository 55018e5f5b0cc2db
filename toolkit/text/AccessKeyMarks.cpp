#include "quolmes/toolkit/text/AccessKeyMarks.h"

#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QString>

namespace quolmes {

std::string ShownCaption(std::string_view caption)
{
    std::string bytes;
    bytes.reserve(caption.size());
    ForEachShownUnit(caption, [&bytes](char byte, bool) { bytes += byte; });

    // Dropping a mark can change how the bytes read: two bytes of Windows-1252 around it may join
    // into UTF-8, and a text cut at 255 bytes is no longer cut. Such a caption is handed on as the
    // UTF-8 of the characters it shows.
    const QString characters = DecodeProgramText(caption);
    QString shown;
    shown.reserve(characters.size());
    const std::u16string_view units(
        reinterpret_cast<const char16_t*>(characters.utf16()), static_cast<std::size_t>(characters.size()));
    ForEachShownUnit(units, [&shown](char16_t unit, bool) { shown.append(QChar(unit)); });
    if (DecodeProgramText(bytes) == shown)
        return bytes;
    return shown.toUtf8().toStdString();
}

} // namespace quolmes
