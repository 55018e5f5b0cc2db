#include "support/TableRows.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

constexpr int Size = 32;

QByteArray ReadFile(const QString& name)
{
    QFile file(QString(QUOLMES_ICON_DIR) + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::uint32_t Little(const QByteArray& bytes, int offset, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// The drawing's rows from the top, without the key and comment lines.
QList<QByteArray> GridRows()
{
    QFile file(QUOLMES_ICON_GRID);
    QList<QByteArray> rows;
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith('#'))
            rows.append(line.trimmed());
    }
    return rows;
}

// The colour index and the mask bit of a pixel, counted from the top, in a 766-byte icon file.
struct IconPixel {
    int index;
    bool masked;
};

IconPixel PixelOf(const QByteArray& icon, int x, int y)
{
    constexpr int ColorBitmap = 22 + 40 + 64;
    constexpr int Mask = ColorBitmap + 512;
    const int row = Size - 1 - y;
    const auto colorByte = static_cast<unsigned char>(icon[ColorBitmap + row * 16 + x / 2]);
    const auto maskByte = static_cast<unsigned char>(icon[Mask + row * 4 + x / 8]);
    return {x % 2 == 0 ? colorByte >> 4 : colorByte & 0x0F, (maskByte & (0x80 >> (x % 8))) != 0};
}

class IconFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(program.size(), 766);
        ASSERT_EQ(panel.size(), 766);
        ASSERT_EQ(rows.size(), Size);
        for (const QByteArray& row : rows)
            ASSERT_EQ(row.size(), Size);
    }

    const QByteArray program = ReadFile("ProgramIcon.ico");
    const QByteArray panel = ReadFile("PanelIcon.ico");
    const QList<QByteArray> rows = GridRows();
};

struct HeaderField {
    const char* name;
    int offset;
    int width;
    std::uint32_t value;
};

TEST_F(IconFilesTest, HeadersDescribeOne32By32ImageOf16Colours)
{
    const std::array<HeaderField, 22> fields = {{
        {"reserved", 0, 2, 0},
        {"type", 2, 2, 1},
        {"count", 4, 2, 1},
        {"entry width", 6, 1, 32},
        {"entry height", 7, 1, 32},
        {"entry colours", 8, 1, 16},
        {"entry reserved", 9, 1, 0},
        {"entry planes", 10, 2, 0},
        {"entry bit count", 12, 2, 0},
        {"entry image size", 14, 4, 744},
        {"entry image offset", 18, 4, 22},
        {"header size", 22, 4, 40},
        {"bitmap width", 26, 4, 32},
        {"bitmap height", 30, 4, 64},
        {"bitmap planes", 34, 2, 1},
        {"bitmap bit count", 36, 2, 4},
        {"bitmap compression", 38, 4, 0},
        {"bitmap image size", 42, 4, 640},
        {"bitmap x resolution", 46, 4, 0},
        {"bitmap y resolution", 50, 4, 0},
        {"bitmap colours used", 54, 4, 0},
        {"bitmap colours important", 58, 4, 0},
    }};
    for (const QByteArray* icon : {&program, &panel}) {
        for (const HeaderField& field : fields) {
            EXPECT_EQ(Little(*icon, field.offset, field.width), field.value)
                << (icon == &program ? "ProgramIcon.ico " : "PanelIcon.ico ") << field.name;
        }
    }
}

TEST_F(IconFilesTest, ColourTableHoldsTheVgaColoursAsBlueGreenRed)
{
    const std::array<std::uint32_t, 16> rgb = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
        0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        const int entry = 62 + 4 * i;
        EXPECT_EQ(Little(program, entry, 4), rgb[std::size_t(i)]) << "colour " << i;
        EXPECT_EQ(program.mid(entry, 4), panel.mid(entry, 4)) << "colour " << i;
    }
}

TEST_F(IconFilesTest, PictureDataIsTheClassNameThenTheIcon)
{
    const QByteArray programData = ReadFile("ProgramIcon.data");
    const QByteArray panelData = ReadFile("PanelIcon.data");
    ASSERT_EQ(programData.size(), 772);
    ASSERT_EQ(panelData.size(), 772);
    EXPECT_EQ(programData.left(6), QByteArray("\x05TIcon"));
    EXPECT_EQ(programData.mid(6), program);
    EXPECT_EQ(panelData.left(6), QByteArray("\x05TIcon"));
    EXPECT_EQ(panelData.mid(6), panel);
}

TEST_F(IconFilesTest, ProgramIconMasksExactlyTheBackground)
{
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const char cell = rows[y][x];
            const IconPixel pixel = PixelOf(program, x, y);
            const int expected = cell == '.' ? 0 : QByteArray(1, cell).toInt(nullptr, 16);
            EXPECT_EQ(pixel.masked, cell == '.') << "at " << x << ", " << y;
            EXPECT_EQ(pixel.index, expected) << "at " << x << ", " << y;
        }
    }
}

TEST_F(IconFilesTest, PanelIconIsOpaqueOnWhite)
{
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const char cell = rows[y][x];
            const IconPixel pixel = PixelOf(panel, x, y);
            const int expected = cell == '.' ? 15 : QByteArray(1, cell).toInt(nullptr, 16);
            EXPECT_FALSE(pixel.masked) << "at " << x << ", " << y;
            EXPECT_EQ(pixel.index, expected) << "at " << x << ", " << y;
        }
    }
}

// The first background pixel and the first drawn pixel of the grid, from the top left.
struct Probe {
    int backgroundX = -1;
    int backgroundY = -1;
    int drawnX = -1;
    int drawnY = -1;
};

Probe FindProbe(const QList<QByteArray>& rows)
{
    Probe probe;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (rows[y][x] == '.' && probe.backgroundX < 0) {
                probe.backgroundX = x;
                probe.backgroundY = y;
            } else if (rows[y][x] != '.' && probe.drawnX < 0) {
                probe.drawnX = x;
                probe.drawnY = y;
            }
        }
    }
    return probe;
}

QImage ReadImage(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    return reader.read();
}

TEST_F(IconFilesTest, QtReadsBothIconsWithTheirTransparency)
{
    const Probe probe = FindProbe(rows);
    ASSERT_GE(probe.backgroundX, 0);
    ASSERT_GE(probe.drawnX, 0);
    const QRgb drawnColour = ReadImage(panel, "ico").pixel(probe.drawnX, probe.drawnY);

    const QImage transparent = ReadImage(program, "ico");
    ASSERT_EQ(transparent.size(), QSize(Size, Size));
    EXPECT_EQ(qAlpha(transparent.pixel(probe.backgroundX, probe.backgroundY)), 0);
    EXPECT_EQ(qAlpha(transparent.pixel(probe.drawnX, probe.drawnY)), 255);
    EXPECT_EQ(transparent.pixel(probe.drawnX, probe.drawnY), drawnColour);

    const QImage opaque = ReadImage(panel, "ico");
    ASSERT_EQ(opaque.size(), QSize(Size, Size));
    EXPECT_EQ(opaque.pixel(probe.backgroundX, probe.backgroundY), qRgba(255, 255, 255, 255));
    EXPECT_EQ(qAlpha(drawnColour), 255);
}

// The window's picture and the icon theme's 32-pixel icon are the grid itself, pixel for pixel.
TEST(IconPngTest, TheThirtyTwoPixelIconIsTheGrid)
{
    const QImage icon = ReadImage(ReadFile("ProgramIcon.ico"), "ico").convertToFormat(QImage::Format_ARGB32);
    const QImage png = ReadImage(ReadFile("quolmes-32.png"), "png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(Size, Size));
    ASSERT_EQ(png.size(), QSize(Size, Size));
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            ASSERT_EQ(qAlpha(png.pixel(x, y)), qAlpha(icon.pixel(x, y))) << "at " << x << ", " << y;
            if (qAlpha(icon.pixel(x, y)) != 0) {
                ASSERT_EQ(png.pixel(x, y), icon.pixel(x, y)) << "at " << x << ", " << y;
            }
        }
    }
}

struct DrawnSize {
    const char* name;
    int side;
};

using tablerows::PrintTo;

class DrawnIconTest : public testing::TestWithParam<DrawnSize> {
protected:
    // The pixel at a point of the design, which is laid out on 32 units like the grid.
    QRgb At(double x, double y) const
    {
        const double unit = GetParam().side / 32.0;
        return png.pixel(static_cast<int>(x * unit), static_cast<int>(y * unit));
    }

    const QImage png = ReadImage(ReadFile(QString("quolmes-%1.png").arg(GetParam().side)), "png")
                           .convertToFormat(QImage::Format_ARGB32);
};

// Each size shows the grid's design where the grid has it: the yellow bubble on a transparent
// ground, two navy quotation marks, a black outline above the bubble.
TEST_P(DrawnIconTest, ShowsTheDesignOfTheGridAtItsSize)
{
    const int side = GetParam().side;
    ASSERT_EQ(png.size(), QSize(side, side));
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(png.pixel(side - 1, 0)), 0);
    EXPECT_EQ(qAlpha(png.pixel(side - 1, side - 1)), 0);
    EXPECT_EQ(At(24, 12), qRgb(0xFF, 0xFF, 0x00));
    EXPECT_EQ(At(11.5, 13), qRgb(0x00, 0x00, 0x80));
    EXPECT_EQ(At(18.5, 13), qRgb(0x00, 0x00, 0x80));
    // The bubble's top edge lies on a whole pixel, and the outline fills the pixel above it.
    const int top = static_cast<int>(std::lround(3 * side / 32.0));
    const QRgb outline = png.pixel(side * 15 / 32, top - 1);
    EXPECT_EQ(qAlpha(outline), 255);
    EXPECT_LT(qGray(outline), 64);
}

// Drawn for its size rather than scaled from the grid: the edges are smoothed, so some pixels are
// partly covered, which no picture scaled by whole pixels has.
TEST_P(DrawnIconTest, HasSmoothEdges)
{
    int partlyCovered = 0;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const int alpha = qAlpha(png.pixel(x, y));
            partlyCovered += alpha > 0 && alpha < 255;
        }
    }
    EXPECT_GT(partlyCovered, png.width() / 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawnIconTest,
    testing::Values(DrawnSize{"Menu16", 16}, DrawnSize{"Toolbar22", 22}, DrawnSize{"Panel24", 24},
        DrawnSize{"Dock48", 48}, DrawnSize{"Software64", 64}, DrawnSize{"Software128", 128},
        DrawnSize{"Large256", 256}),
    RowName());

// The scalable icon is a picture of the design's 32 units with the same layers, bubble and marks.
TEST(ScalableIconTest, IsAnSvgOfThirtyTwoUnits)
{
    QXmlStreamReader svg(ReadFile("quolmes.svg"));
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), QStringLiteral("svg"));
    EXPECT_EQ(svg.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    EXPECT_EQ(svg.attributes().value("viewBox"), QStringLiteral("0 0 32 32"));
    int ellipses = 0;
    int paths = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement) {
            ellipses += svg.name() == QStringLiteral("ellipse");
            paths += svg.name() == QStringLiteral("path");
        }
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    // The bubble three times (shadow, outline, fill) and the two marks' balls; the tail three
    // times, the highlight and the two marks' tails.
    EXPECT_EQ(ellipses, 5);
    EXPECT_EQ(paths, 6);
}

} // namespace
