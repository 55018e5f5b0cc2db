#include "quolmes/toolkit/graphics/IconImage_p.h"

#include <QColor>

#include <array>
#include <cstdint>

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

} // namespace

std::optional<QImage> ReadPlainIcon(const QByteArray& file)
{
    if (file.size() < DirectorySize + EntrySize)
        return std::nullopt;
    const bool oneIcon = Little(file, 0, 2) == 0 && Little(file, 2, 2) == 1 && Little(file, 4, 2) == 1;
    if (!oneIcon)
        return std::nullopt;
    // A width or height of 0 in the entry stands for 256, which the plugin reads from the
    // bitmap's own header; such icons are left to it.
    const int width = static_cast<unsigned char>(file[EntryWidth]);
    const int height = static_cast<unsigned char>(file[EntryHeight]);
    const qsizetype bitmap = Little(file, EntryOffset, 4);
    if (width == 0 || height == 0 || bitmap > file.size() - qsizetype(InfoHeaderSize))
        return std::nullopt;

    const int bitsPerPixel = static_cast<int>(Little(file, bitmap + HeaderBitsPerPixel, 2));
    const std::uint32_t colorsUsed = Little(file, bitmap + HeaderColorsUsed, 4);
    const bool plainHeader = Little(file, bitmap + HeaderSize, 4) == InfoHeaderSize &&
        Little(file, bitmap + HeaderWidth, 4) == std::uint32_t(width) &&
        Little(file, bitmap + HeaderHeight, 4) == std::uint32_t(2 * height) &&
        Little(file, bitmap + HeaderPlanes, 2) == 1 && Little(file, bitmap + HeaderCompression, 4) == Uncompressed;
    if (!plainHeader)
        return std::nullopt;
    std::uint32_t colorCount = 0;
    switch (bitsPerPixel) {
    case 1:
        // The plugin reads a table of other than two colours into another format.
        if (colorsUsed != 0 && colorsUsed != 2)
            return std::nullopt;
        colorCount = 2;
        break;
    case 4:
    case 8:
        if (colorsUsed > (1u << bitsPerPixel))
            return std::nullopt;
        colorCount = colorsUsed != 0 ? colorsUsed : 1u << bitsPerPixel;
        break;
    case 24:
        if (colorsUsed != 0)
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }

    const qsizetype colorTable = bitmap + InfoHeaderSize;
    const qsizetype colorRow = RowBytes(width, bitsPerPixel);
    const qsizetype pixels = colorTable + qsizetype(colorCount) * 4;
    const qsizetype mask = pixels + colorRow * height;
    const qsizetype maskRow = RowBytes(width, 1);
    // A cut file is the plugin's to refuse, with its message; it refuses a 24-bit bitmap without its
    // mask too, though it shows such a bitmap whole and never applies the mask.
    const qsizetype declaredEnd = bitmap + qsizetype(Little(file, EntryBytes, 4));
    if (mask + maskRow * height > file.size() || declaredEnd > file.size())
        return std::nullopt;
    const bool masked = bitsPerPixel != 24;

    // The plugin keeps the colours and drops the fourth byte of each table entry.
    std::array<QRgb, 256> colors{};
    for (std::uint32_t i = 0; i < colorCount; ++i) {
        const qsizetype entry = colorTable + qsizetype(i) * 4;
        colors[i] = qRgb(static_cast<unsigned char>(file[entry + 2]), static_cast<unsigned char>(file[entry + 1]),
            static_cast<unsigned char>(file[entry]));
    }

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData());
    for (int y = 0; y < height; ++y) {
        const unsigned char* colorBits = bytes + pixels + colorRow * (height - 1 - y);
        const unsigned char* maskBits = bytes + mask + maskRow * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb color = 0;
            if (bitsPerPixel == 24) {
                const unsigned char* bgr = colorBits + 3 * x;
                color = qRgb(bgr[2], bgr[1], bgr[0]);
            } else {
                const int perByte = 8 / bitsPerPixel;
                const int shift = 8 - bitsPerPixel * (x % perByte + 1);
                const unsigned index = (colorBits[x / perByte] >> shift) & ((1u << bitsPerPixel) - 1);
                // Past the table the plugin's colour is a matter of its conversions.
                if (index >= colorCount)
                    return std::nullopt;
                color = colors[index];
            }
            const bool transparent = masked && ((maskBits[x / 8] >> (7 - x % 8)) & 1);
            out[x] = transparent ? 0 : color;
        }
    }
    return image;
}
