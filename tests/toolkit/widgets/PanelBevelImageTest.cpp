#include "support/ImageCanvas.h"
#include "support/TableRows.h"

#include "quolmes/toolkit/graphics/EInvalidGraphic.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TPicture.h"
#include "quolmes/toolkit/testing/RecordingSurface.h"
#include "quolmes/toolkit/widgets/TBevel.h"
#include "quolmes/toolkit/widgets/TImage.h"
#include "quolmes/toolkit/widgets/TPanel.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

FillRectOp Fill(int left, int top, int right, int bottom, TColor color)
{
    return FillRectOp{{left, top, right, bottom}, {color, bsSolid}};
}

std::vector<FillRectOp> FillsOf(TControl& control)
{
    RecordingSurface surface;
    control.PaintTo(surface);
    return surface.OperationsOf<FillRectOp>();
}

// One ring of a frame: the left column and top row in the first colour, the right column and
// bottom row in the second; the top-right pixel belongs to the right, the bottom-left to the left.
std::vector<FillRectOp> Ring(int left, int top, int right, int bottom, TColor topLeft, TColor bottomRight)
{
    return {Fill(left, top, left + 1, bottom, topLeft), Fill(left + 1, top, right - 1, top + 1, topLeft),
        Fill(right - 1, top, right, bottom - 1, bottomRight), Fill(left + 1, bottom - 1, right, bottom, bottomRight)};
}

std::vector<FillRectOp> Join(std::vector<std::vector<FillRectOp>> parts)
{
    std::vector<FillRectOp> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(PanelTest, DefaultsToARaisedButtonFacePanel)
{
    TPanel panel(nullptr);
    EXPECT_EQ(panel.BevelOuter(), TPanel::bvRaised);
    EXPECT_EQ(panel.BevelInner(), TPanel::bvNone);
    EXPECT_EQ(panel.BevelWidth(), 1);
    EXPECT_EQ(panel.Color(), clBtnFace);
    EXPECT_FALSE(panel.ParentColor());
    EXPECT_FALSE(panel.TabStop());
    EXPECT_TRUE(panel.Opaque());
}

TEST(PanelTest, TheMainWindowsPanelHasTwoLoweredRingsAroundWhite)
{
    TPanel panel(nullptr);
    panel.SetBounds(16, 30, 329, 165);
    panel.SetBevelInner(TPanel::bvLowered);
    panel.SetBevelOuter(TPanel::bvLowered);
    panel.SetColor(clWhite);
    EXPECT_EQ(FillsOf(panel),
        Join({Ring(0, 0, 329, 165, clBtnShadow, clBtnHighlight), Ring(1, 1, 328, 164, clBtnShadow, clBtnHighlight),
            {Fill(2, 2, 327, 163, clWhite)}}));
}

TEST(PanelTest, ARaisedBevelOfWidthTwoTurnsTheColoursRound)
{
    TPanel panel(nullptr);
    panel.SetBounds(0, 0, 20, 10);
    panel.SetBevelWidth(2);
    EXPECT_EQ(FillsOf(panel),
        Join({Ring(0, 0, 20, 10, clBtnHighlight, clBtnShadow), Ring(1, 1, 19, 9, clBtnHighlight, clBtnShadow),
            {Fill(2, 2, 18, 8, clBtnFace)}}));
    panel.SetBevelWidth(0);
    EXPECT_EQ(panel.BevelWidth(), 1) << "a bevel is at least one pixel wide";
}

TEST(PanelTest, ChildrenTakeThePanelsColour)
{
    TPanel panel(nullptr);
    TPanel child(nullptr);
    child.SetParentColor(true);
    child.SetParent(&panel);
    panel.SetColor(clWhite);
    EXPECT_EQ(child.Color(), clWhite);
}

// The bevel's shapes, lowered and raised, on a 10 x 4 bevel.
struct BevelCase {
    const char* name;
    TBevel::TBevelShape shape;
    TBevel::TBevelStyle style;
    std::vector<FillRectOp> fills;
};

class BevelTest : public testing::TestWithParam<BevelCase> { };

TEST_P(BevelTest, PaintsItsShapeInShadowAndHighlight)
{
    const BevelCase& row = GetParam();
    TBevel bevel(nullptr);
    bevel.SetBounds(0, 0, 10, 4);
    bevel.SetShape(row.shape);
    bevel.SetStyle(row.style);
    EXPECT_EQ(FillsOf(bevel), row.fills);
}

INSTANTIATE_TEST_SUITE_P(Rows, BevelTest,
    testing::Values(
        BevelCase{"LoweredBox", TBevel::bsBox, TBevel::bsLowered, Ring(0, 0, 10, 4, clBtnShadow, clBtnHighlight)},
        BevelCase{"RaisedBox", TBevel::bsBox, TBevel::bsRaised, Ring(0, 0, 10, 4, clBtnHighlight, clBtnShadow)},
        BevelCase{"LoweredFrame", TBevel::bsFrame, TBevel::bsLowered,
            Join({Ring(1, 1, 10, 4, clBtnHighlight, clBtnHighlight), Ring(0, 0, 9, 3, clBtnShadow, clBtnShadow)})},
        BevelCase{"TopLine", TBevel::bsTopLine, TBevel::bsLowered,
            {Fill(0, 0, 10, 1, clBtnShadow), Fill(0, 1, 10, 2, clBtnHighlight)}},
        BevelCase{"BottomLine", TBevel::bsBottomLine, TBevel::bsRaised,
            {Fill(0, 2, 10, 3, clBtnHighlight), Fill(0, 3, 10, 4, clBtnShadow)}},
        BevelCase{"LeftLine", TBevel::bsLeftLine, TBevel::bsLowered,
            {Fill(0, 0, 1, 4, clBtnShadow), Fill(1, 0, 2, 4, clBtnHighlight)}},
        BevelCase{"RightLine", TBevel::bsRightLine, TBevel::bsLowered,
            {Fill(8, 0, 9, 4, clBtnShadow), Fill(9, 0, 10, 4, clBtnHighlight)}}),
    RowName());

TEST(BevelLineTest, TheMainWindowsBevelIsAGreyLineOverAWhiteLine)
{
    TBevel bevel(nullptr);
    bevel.SetBounds(360, 160, 113, 2);
    ImageCanvas target(113, 2, qRgb(0, 0, 0));
    target.Paint(bevel);
    const QImage& image = target.image;
    const QRgb shadow = QtSurface::DeviceColor(clBtnShadow).rgb();
    const QRgb highlight = QtSurface::DeviceColor(clBtnHighlight).rgb();
    for (int x = 0; x < 112; ++x)
        EXPECT_EQ(image.pixel(x, 0), shadow) << "top row at " << x;
    for (int x = 1; x < 113; ++x)
        EXPECT_EQ(image.pixel(x, 1), highlight) << "bottom row at " << x;
}

// A 32 x 32 icon file: red with a transparent square in the top-left corner.
QByteArray IconFile()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ICO");
    writer.write(image);
    return file;
}

QByteArray IconData()
{
    return QByteArray("\x05TIcon") + IconFile();
}

TEST(PictureTest, ReadsAnIconWithItsTransparency)
{
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    picture.SetData(IconData());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Width(), 32);
    EXPECT_EQ(picture.Height(), 32);
    EXPECT_EQ(qAlpha(picture.Image().pixel(2, 2)), 0) << "masked pixels are transparent";
    EXPECT_EQ(picture.Image().pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(picture.Data(), IconData());
    picture.SetData(IconData());
    EXPECT_EQ(changes, 1) << "the same data is no change";
    picture.SetData({});
    EXPECT_TRUE(picture.Empty());
}

// Data that holds no readable graphic.
struct BadPictureCase {
    const char* name;
    QByteArray data;
    std::string message;
};

class BadPictureTest : public testing::TestWithParam<BadPictureCase> { };

TEST_P(BadPictureTest, IsRefusedAndThePictureKeepsWhatItHad)
{
    const BadPictureCase& row = GetParam();
    TPicture picture;
    picture.SetData(IconData());
    try {
        picture.SetData(row.data);
        FAIL() << "no error";
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(std::string(error.what()).substr(0, row.message.size()), row.message);
    }
    EXPECT_EQ(picture.Data(), IconData());
    EXPECT_EQ(picture.Width(), 32);
}

INSTANTIATE_TEST_SUITE_P(Rows, BadPictureTest,
    testing::Values(BadPictureCase{"OtherClass", QByteArray("\x07TBitmapBM", 10), "unknown graphic class \"TBitmap\""},
        BadPictureCase{"UnprintableClassName", QByteArray("\x05TIc\x7Fn", 6), "unknown graphic class \"TIc\\x7Fn\""},
        BadPictureCase{
            "NameCutShort", QByteArray("\x09TIcon", 6), "the picture data end inside the graphic's class name"},
        BadPictureCase{"NoIcon", QByteArray("\x05TIconnot an icon"), "the icon cannot be read"},
        BadPictureCase{"IconCutShort", IconData().left(40), "the icon cannot be read"}),
    RowName());

TEST(ImageTest, AutoSizeTakesThePicturesSize)
{
    TImage image(nullptr);
    image.SetBounds(10, 2, 50, 60);
    image.SetAutoSize(true);
    EXPECT_EQ(image.Width(), 50) << "no picture, no size to take";
    image.Picture()->SetData(IconData());
    EXPECT_EQ(image.Width(), 32);
    EXPECT_EQ(image.Height(), 32);
    EXPECT_EQ(image.Left(), 10);
}

// Where the picture goes in a 64 x 48 image control.
struct PlacementCase {
    const char* name;
    bool stretch;
    bool center;
    TRect target;
};

class ImagePlacementTest : public testing::TestWithParam<PlacementCase> { };

TEST_P(ImagePlacementTest, DrawsThePictureIntoItsPlace)
{
    const PlacementCase& row = GetParam();
    TImage image(nullptr);
    image.SetBounds(0, 0, 64, 48);
    image.Picture()->SetData(IconData());
    image.SetStretch(row.stretch);
    image.SetCenter(row.center);
    RecordingSurface surface;
    image.PaintTo(surface);
    EXPECT_EQ(surface.OperationsOf<DrawImageOp>(), (std::vector<DrawImageOp>{{row.target, 32, 32}}));
}

INSTANTIATE_TEST_SUITE_P(Rows, ImagePlacementTest,
    testing::Values(PlacementCase{"NaturalSize", false, false, {0, 0, 32, 32}},
        PlacementCase{"Centred", false, true, {16, 8, 48, 40}}, PlacementCase{"Stretched", true, false, {0, 0, 64, 48}},
        PlacementCase{"StretchWins", true, true, {0, 0, 64, 48}}),
    RowName());

TEST(ImageTest, AnEmptyImageDrawsNothing)
{
    TImage image(nullptr);
    RecordingSurface surface;
    image.PaintTo(surface);
    EXPECT_TRUE(surface.OperationsOf<DrawImageOp>().empty());
}

TEST(ImageTest, TheTransparentPartsLetTheBackgroundShow)
{
    TImage image(nullptr);
    image.SetBounds(0, 0, 32, 32);
    image.Picture()->SetData(IconData());
    QImage target(32, 32, QImage::Format_RGB32);
    target.fill(QColor(0, 0, 255));
    QtSurface surface(target);
    image.PaintTo(surface);
    EXPECT_EQ(target.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(20, 20), qRgb(255, 0, 0));
}

} // namespace
