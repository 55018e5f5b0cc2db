#include "quolmes/toolkit/graphics/IconImage_p.h"

#include <QColor>

#include <array>
#include <cstdint>
#include <optional>

namespace quolmes {

namespace {

constexpr qsizetype DirectorySize = 6;
constexpr qsizetype EntrySize = 16;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t Uncompressed = 0;

// Where the fields are: of the entry, from the start of the file; of the bitmap's header, from
// the bitmap's start.
enum Field : qsizetype {
    EntryWidth = DirectorySize,
    EntryHeight = DirectorySize + 1,
    EntryBytes = DirectorySize + 8,
    EntryOffset = DirectorySize + 12,
    HeaderSize = 0,
    HeaderWidth = 4,
    HeaderHeight = 8,
    HeaderPlanes = 12,
    HeaderBitsPerPixel = 14,
    HeaderCompression = 16,
    HeaderColorsUsed = 32,
};

std::uint32_t Little(const QByteArray& file, qsizetype offset, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(file[offset + i]);
    return value;
}

// Rows are stored bottom-up, each padded to 32 bits.
qsizetype RowBytes(int width, int bitsPerPixel)
{
    return (qsizetype(width) * bitsPerPixel + 31) / 32 * 4;
}

// Where the parts of a plain icon lie in its file, and how its pixels are stored.
struct PlainIcon {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::uint32_t colorCount = 0;
    qsizetype colorTable = 0;
    qsizetype colorRow = 0;
    qsizetype pixels = 0;
    qsizetype mask = 0;
    qsizetype maskRow = 0;
};

// Whether the bitmap at offset bitmap has the plain header of an icon of width x height: the
// header's own size, the height of the colours and the mask together, one plane, no compression.
bool PlainHeader(const QByteArray& file, qsizetype bitmap, int width, int height)
{
    return Little(file, bitmap + HeaderSize, 4) == InfoHeaderSize &&
        Little(file, bitmap + HeaderWidth, 4) == std::uint32_t(width) &&
        Little(file, bitmap + HeaderHeight, 4) == std::uint32_t(2 * height) &&
        Little(file, bitmap + HeaderPlanes, 2) == 1 && Little(file, bitmap + HeaderCompression, 4) == Uncompressed;
}

// The entries of the colour table of a bitmap of bitsPerPixel (none for 24 bits); nothing for a
// table the plugin reads otherwise.
std::optional<std::uint32_t> ColorCount(int bitsPerPixel, std::uint32_t colorsUsed)
{
    switch (bitsPerPixel) {
    case 1:
        // The plugin reads a table of other than two colours into another format.
        if (colorsUsed != 0 && colorsUsed != 2)
            return std::nullopt;
        return 2;
    case 4:
    case 8:
        if (colorsUsed > (1u << bitsPerPixel))
            return std::nullopt;
        return colorsUsed != 0 ? colorsUsed : 1u << bitsPerPixel;
    case 24:
        if (colorsUsed != 0)
            return std::nullopt;
        return 0;
    default:
        return std::nullopt;
    }
}

// The file's one icon, from its directory entry and its bitmap's header; nothing when the file
// holds another kind of icon, or more than one.
std::optional<PlainIcon> ReadLayout(const QByteArray& file)
{
    if (file.size() < DirectorySize + EntrySize)
        return std::nullopt;
    const bool oneIcon = Little(file, 0, 2) == 0 && Little(file, 2, 2) == 1 && Little(file, 4, 2) == 1;
    if (!oneIcon)
        return std::nullopt;
    PlainIcon icon;
    // A width or height of 0 in the entry stands for 256, which the plugin reads from the
    // bitmap's own header; such icons are left to it.
    icon.width = static_cast<unsigned char>(file[EntryWidth]);
    icon.height = static_cast<unsigned char>(file[EntryHeight]);
    const qsizetype bitmap = Little(file, EntryOffset, 4);
    if (icon.width == 0 || icon.height == 0 || bitmap > file.size() - qsizetype(InfoHeaderSize))
        return std::nullopt;
    if (!PlainHeader(file, bitmap, icon.width, icon.height))
        return std::nullopt;
    icon.bitsPerPixel = static_cast<int>(Little(file, bitmap + HeaderBitsPerPixel, 2));
    const std::optional<std::uint32_t> colorCount =
        ColorCount(icon.bitsPerPixel, Little(file, bitmap + HeaderColorsUsed, 4));
    if (!colorCount)
        return std::nullopt;
    icon.colorCount = *colorCount;
    icon.colorTable = bitmap + InfoHeaderSize;
    icon.colorRow = RowBytes(icon.width, icon.bitsPerPixel);
    icon.pixels = icon.colorTable + qsizetype(icon.colorCount) * 4;
    icon.mask = icon.pixels + icon.colorRow * icon.height;
    icon.maskRow = RowBytes(icon.width, 1);
    // A cut file is the plugin's to refuse, with its message; it refuses a 24-bit bitmap without its
    // mask too, though it shows such a bitmap whole and never applies the mask.
    const qsizetype declaredEnd = bitmap + qsizetype(Little(file, EntryBytes, 4));
    if (icon.mask + icon.maskRow * icon.height > file.size() || declaredEnd > file.size())
        return std::nullopt;
    return icon;
}

// The plugin keeps the colours and drops the fourth byte of each table entry.
std::array<QRgb, 256> ReadColors(const QByteArray& file, const PlainIcon& icon)
{
    std::array<QRgb, 256> colors{};
    for (std::uint32_t i = 0; i < icon.colorCount; ++i) {
        const qsizetype entry = icon.colorTable + qsizetype(i) * 4;
        colors[i] = qRgb(static_cast<unsigned char>(file[entry + 2]), static_cast<unsigned char>(file[entry + 1]),
            static_cast<unsigned char>(file[entry]));
    }
    return colors;
}

// The colour index of pixel x in a row of indices of bitsPerPixel each, the first in the high bits.
unsigned ColorIndex(const unsigned char* bits, int x, int bitsPerPixel)
{
    const int perByte = 8 / bitsPerPixel;
    const int shift = 8 - bitsPerPixel * (x % perByte + 1);
    return (bits[x / perByte] >> shift) & ((1u << bitsPerPixel) - 1);
}

// Writes row y of the icon from the file's bytes; false when an index lies past the colour table,
// where the plugin's colour is a matter of its conversions.
bool ReadRow(const unsigned char* bytes, const PlainIcon& icon, const std::array<QRgb, 256>& colors, int y, QRgb* out)
{
    const unsigned char* colorBits = bytes + icon.pixels + icon.colorRow * (icon.height - 1 - y);
    const unsigned char* maskBits = bytes + icon.mask + icon.maskRow * (icon.height - 1 - y);
    // The plugin shows a 24-bit bitmap whole.
    const bool masked = icon.bitsPerPixel != 24;
    for (int x = 0; x < icon.width; ++x) {
        QRgb color = 0;
        if (icon.bitsPerPixel == 24) {
            const unsigned char* bgr = colorBits + 3 * x;
            color = qRgb(bgr[2], bgr[1], bgr[0]);
        } else {
            const unsigned index = ColorIndex(colorBits, x, icon.bitsPerPixel);
            if (index >= icon.colorCount)
                return false;
            color = colors[index];
        }
        const bool transparent = masked && ((maskBits[x / 8] >> (7 - x % 8)) & 1);
        out[x] = transparent ? 0 : color;
    }
    return true;
}

} // namespace

std::optional<QImage> ReadPlainIcon(const QByteArray& file)
{
    const std::optional<PlainIcon> icon = ReadLayout(file);
    if (!icon)
        return std::nullopt;
    const std::array<QRgb, 256> colors = ReadColors(file, *icon);
    QImage image(icon->width, icon->height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData());
    for (int y = 0; y < icon->height; ++y) {
        if (!ReadRow(bytes, *icon, colors, y, reinterpret_cast<QRgb*>(image.scanLine(y))))
            return std::nullopt;
    }
    return image;
}

} // namespace quolmes
