#include "support/TableRows.h"

#include "quolmes/toolkit/graphics/EInvalidGraphic.h"
#include "quolmes/toolkit/graphics/IconImage_p.h"
#include "quolmes/toolkit/graphics/TPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// What the icon plugin makes of a file, as the picture read it before it had a reader of its own.
QImage PluginImage(const QByteArray& file)
{
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "ICO");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage PictureImage(const QByteArray& file)
{
    TPicture picture;
    picture.SetData(QByteArray("\x05TIcon") + file);
    return picture.Image();
}

void Put(QByteArray& bytes, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.append(static_cast<char>(value >> (8 * i)));
}

using PixelRule = std::function<std::uint32_t(int x, int y)>;
using MaskRule = std::function<bool(int x, int y)>;

// The shape of a generated one-entry icon file of a bitmap with its mask.
struct IconShape {
    int width;
    int height;
    int bitsPerPixel;
    // The colours the header claims: 0 means as many as the depth allows.
    std::uint32_t colorsUsed = 0;
    // The colour table's index of a pixel, or its RGB at 24 bits per pixel.
    PixelRule pixel;
    // True for a transparent pixel.
    MaskRule masked;
    int headerWidth = -1;
    int entryCount = 1;
};

std::uint32_t TableSize(const IconShape& shape)
{
    if (shape.bitsPerPixel > 8)
        return shape.colorsUsed;
    return shape.colorsUsed != 0 ? shape.colorsUsed : 1u << shape.bitsPerPixel;
}

// Rows bottom-up, each padded to 32 bits, as the format stores them.
void PutRows(QByteArray& file, int width, int height, int bits, const std::function<std::uint32_t(int, int)>& value)
{
    const int rowBytes = (width * bits + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = value(x, y);
            if (bits == 24) {
                row[3 * x] = static_cast<char>(v);
                row[3 * x + 1] = static_cast<char>(v >> 8);
                row[3 * x + 2] = static_cast<char>(v >> 16);
            } else {
                const int perByte = 8 / bits;
                const int shift = 8 - bits * (x % perByte + 1);
                row[x / perByte] = static_cast<char>(static_cast<unsigned char>(row[x / perByte]) | v << shift);
            }
        }
        file.append(row);
    }
}

QByteArray IconFile(const IconShape& shape)
{
    const std::uint32_t colors = TableSize(shape);
    const int headerWidth = shape.headerWidth >= 0 ? shape.headerWidth : shape.width;
    QByteArray bitmap;
    Put(bitmap, 40, 4);
    Put(bitmap, headerWidth, 4);
    Put(bitmap, 2 * shape.height, 4);
    Put(bitmap, 1, 2);
    Put(bitmap, shape.bitsPerPixel, 2);
    Put(bitmap, 0, 4);
    Put(bitmap, 0, 4);
    Put(bitmap, 0, 4);
    Put(bitmap, 0, 4);
    Put(bitmap, shape.colorsUsed, 4);
    Put(bitmap, 0, 4);
    // Colours that differ in each channel, with a fourth byte the reader is to ignore.
    for (std::uint32_t i = 0; i < colors; ++i)
        Put(bitmap, (i * 37 + 5) % 256 | (i * 101 + 9) % 256 << 8 | (i * 59 + 200) % 256 << 16 | 0x7Fu << 24, 4);
    PutRows(bitmap, headerWidth, shape.height, shape.bitsPerPixel, shape.pixel);
    PutRows(bitmap, headerWidth, shape.height, 1, [&](int x, int y) { return shape.masked(x, y) ? 1u : 0u; });

    QByteArray file;
    Put(file, 0, 2);
    Put(file, 1, 2);
    Put(file, shape.entryCount, 2);
    const int firstBitmap = 6 + 16 * shape.entryCount;
    for (int entry = 0; entry < shape.entryCount; ++entry) {
        file.append(static_cast<char>(shape.width));
        file.append(static_cast<char>(shape.height));
        file.append(static_cast<char>(colors < 256 ? colors : 0));
        file.append('\0');
        Put(file, 1, 2);
        Put(file, shape.bitsPerPixel, 2);
        Put(file, bitmap.size(), 4);
        Put(file, firstBitmap + entry * bitmap.size(), 4);
    }
    for (int entry = 0; entry < shape.entryCount; ++entry)
        file.append(bitmap);
    return file;
}

PixelRule Indices(std::uint32_t count)
{
    return [count](int x, int y) { return std::uint32_t(x * 7 + y * 3) % count; };
}

std::uint32_t Rgb(int x, int y)
{
    return std::uint32_t(x * 41 + y) % 256 | std::uint32_t(y * 23 + 3) % 256 << 8 | std::uint32_t(x ^ y) % 256 << 16;
}

bool NoMask(int, int)
{
    return false;
}

bool Checker(int x, int y)
{
    return (x + y) % 2 == 1;
}

bool CornerAndColumn(int x, int y)
{
    return (x < 5 && y < 3) || x % 9 == 8;
}

// The part of a file the picture reads itself, and what it is to leave to the plugin.
struct IconCase {
    const char* name;
    IconShape shape;
    bool readWithoutPlugin;
};

class IconImageTest : public testing::TestWithParam<IconCase> { };

TEST_P(IconImageTest, GivesThePluginsImage)
{
    const IconCase& row = GetParam();
    const QByteArray file = IconFile(row.shape);
    const QImage plugin = PluginImage(file);
    EXPECT_EQ(ReadPlainIcon(file).has_value(), row.readWithoutPlugin);
    if (plugin.isNull()) {
        EXPECT_THROW(PictureImage(file), EInvalidGraphic) << "a file the plugin refuses is refused";
        return;
    }
    const QImage image = PictureImage(file);
    EXPECT_EQ(image.format(), plugin.format());
    ASSERT_EQ(image.size(), plugin.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), plugin.pixel(x, y)) << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Rows, IconImageTest,
    testing::Values(IconCase{"Mono32", {32, 32, 1, 0, Indices(2), Checker}, true},
        IconCase{"MonoOnePixel", {1, 1, 1, 0, Indices(2), NoMask}, true},
        IconCase{"MonoWidth17", {17, 5, 1, 2, Indices(2), CornerAndColumn}, true},
        IconCase{"Nibbles32", {32, 32, 4, 0, Indices(16), CornerAndColumn}, true},
        IconCase{"NibblesWidth1", {1, 4, 4, 0, Indices(16), Checker}, true},
        IconCase{"NibblesWidth3", {3, 2, 4, 0, Indices(16), Checker}, true},
        IconCase{"NibblesWidth17Unmasked", {17, 9, 4, 0, Indices(16), NoMask}, true},
        IconCase{"NibblesShortTable", {17, 6, 4, 5, Indices(5), Checker}, true},
        IconCase{"Bytes32", {32, 32, 8, 0, Indices(256), Checker}, true},
        IconCase{"BytesWidth3", {3, 7, 8, 0, Indices(256), CornerAndColumn}, true},
        IconCase{"BytesShortTable", {17, 4, 8, 20, Indices(20), CornerAndColumn}, true},
        IconCase{"TrueColor32", {32, 32, 24, 0, Rgb, CornerAndColumn}, true},
        IconCase{"TrueColorWidth1", {1, 3, 24, 0, Rgb, Checker}, true},
        IconCase{"TrueColorWidth17", {17, 2, 24, 0, Rgb, NoMask}, true},
        IconCase{"EveryPixelMasked", {3, 3, 4, 0, Indices(16), [](int, int) { return true; }}, true},
        IconCase{"IndexPastTheTable", {8, 8, 4, 3, Indices(16), Checker}, false},
        IconCase{"MonoOfOneColour", {8, 8, 1, 1, Indices(1), Checker}, false},
        IconCase{"TrueColorWithTable", {4, 4, 24, 2, Rgb, Checker}, false},
        IconCase{"TwoEntries", {16, 16, 4, 0, Indices(16), Checker, -1, 2}, false},
        IconCase{"HeaderWiderThanEntry", {8, 8, 4, 0, Indices(16), Checker, 16}, false}),
    RowName());

QByteArray LayoutIcon(const char* name)
{
    QFile file(QString(QUOLMES_ICON_DIR) + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(IconImageTest, ReadsTheLayoutsOwnPicturesAsThePluginDoes)
{
    for (const char* name : {"ProgramIcon.ico", "PanelIcon.ico"}) {
        const QByteArray file = LayoutIcon(name);
        ASSERT_FALSE(file.isEmpty()) << name;
        ASSERT_TRUE(ReadPlainIcon(file).has_value()) << name << " is read without the plugin";
        const QImage image = PictureImage(file);
        const QImage plugin = PluginImage(file);
        EXPECT_EQ(image.format(), plugin.format()) << name;
        EXPECT_EQ(image, plugin) << name;
    }
}

// What Qt writes for an image with an alpha channel: an entry the plugin reads in its own way.
TEST(IconImageTest, LeavesTheFilesQtWritesToThePlugin)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 30, 128));
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "ICO").write(picture));
    EXPECT_FALSE(ReadPlainIcon(file).has_value());
    EXPECT_EQ(PictureImage(file), PluginImage(file));
}

// A cut file is refused with the plugin's own words, whichever part the cut falls in.
struct CutCase {
    const char* name;
    IconShape shape;
    // Bytes kept from the start, or if negative, cut from the end.
    qsizetype keep;
};

class CutIconTest : public testing::TestWithParam<CutCase> { };

TEST_P(CutIconTest, IsRefusedAsThePluginRefusesIt)
{
    const CutCase& row = GetParam();
    const QByteArray whole = IconFile(row.shape);
    const QByteArray file = whole.left(row.keep < 0 ? whole.size() + row.keep : row.keep);
    EXPECT_FALSE(ReadPlainIcon(file).has_value());
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "ICO");
    reader.setAutoDetectImageFormat(false);
    ASSERT_TRUE(reader.read().isNull());
    TPicture picture;
    try {
        picture.SetData(QByteArray("\x05TIcon") + file);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "the icon cannot be read: " + reader.errorString().toStdString());
    }
    EXPECT_TRUE(picture.Empty());
}

const IconShape CutNibbles{17, 6, 4, 0, Indices(16), Checker};

INSTANTIATE_TEST_SUITE_P(Rows, CutIconTest,
    testing::Values(CutCase{"InTheDirectory", CutNibbles, 10}, CutCase{"InTheHeader", CutNibbles, 30},
        CutCase{"InTheColourTable", CutNibbles, 80}, CutCase{"InTheColours", CutNibbles, 140},
        CutCase{"InTheMask", CutNibbles, -3},
        // The plugin does not apply a 24-bit bitmap's mask, yet refuses the file without it.
        CutCase{"InATrueColourMask", {17, 4, 24, 0, Rgb, Checker}, -1}),
    RowName());

} // namespace
