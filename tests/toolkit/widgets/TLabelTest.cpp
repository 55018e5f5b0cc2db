#include "quolmes/toolkit/widgets/TLabel.h"
#include "support/ImageCanvas.h"
#include "support/TableRows.h"

#include "quolmes/toolkit/base/ComponentClasses.h"
#include "quolmes/toolkit/graphics/ScreenSurface_p.h"
#include "quolmes/toolkit/kernel/TWinControl.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"
#include "quolmes/toolkit/testing/RecordingSurface.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <QImage>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// A label that counts its redraw requests and paints on demand.
class CountingLabel : public TLabel {
public:
    explicit CountingLabel(QObject* owner = nullptr)
        : TLabel(owner)
    {
    }

    void Invalidate() override
    {
        ++invalidations;
        TLabel::Invalidate();
    }

    int invalidations = 0;
};

// Puts a recording surface in place of the screen for measuring, 10 x 20 pixels a character.
class ScopedScreenSurface {
public:
    ScopedScreenSurface()
        : previous_(SetScreenSurface(&surface))
    {
    }
    ~ScopedScreenSurface() { SetScreenSurface(previous_); }
    ScopedScreenSurface(const ScopedScreenSurface&) = delete;
    ScopedScreenSurface& operator=(const ScopedScreenSurface&) = delete;

    RecordingSurface surface;

private:
    Surface* previous_;
};

std::vector<SurfaceOp> DrawingOps(const RecordingSurface& surface)
{
    std::vector<SurfaceOp> drawing;
    for (const SurfaceOp& op : surface.Operations()) {
        if (!std::holds_alternative<IntersectClipRectOp>(op) && !std::holds_alternative<TextExtentOp>(op))
            drawing.push_back(op);
    }
    return drawing;
}

TEST(TLabelTest, StartsWithTheDeclaredDefaults)
{
    const TLabel label(nullptr);
    EXPECT_EQ(label.Width(), 65);
    EXPECT_EQ(label.Height(), 17);
    EXPECT_TRUE(label.AutoSize());
    EXPECT_FALSE(label.Transparent());
    EXPECT_TRUE(label.Opaque());
    EXPECT_FALSE(label.WordWrap());
    EXPECT_TRUE(label.ShowAccelChar());
    EXPECT_EQ(label.Alignment(), TCustomLabel::taLeftJustify);
    EXPECT_TRUE(label.ParentColor());
    EXPECT_TRUE(label.ParentFont());
    EXPECT_EQ(label.FocusControl(), nullptr);
    EXPECT_TRUE(label.Caption().empty());
}

TEST(TLabelTest, ACaptionReadsBackAsItsFirst255Bytes)
{
    TLabel label(nullptr);
    label.SetAutoSize(false);
    const std::string text(300, 'q');
    label.SetCaption(text);
    EXPECT_EQ(label.Caption().str(), text.substr(0, 255));
    EXPECT_EQ(label.property("Caption").toByteArray().size(), 255);
}

TEST(TLabelTest, SettingAPropertyToItsValueRequestsNoRedraw)
{
    CountingLabel label;
    label.SetCaption("Recently overheard...");
    label.SetTransparent(true);
    label.SetAlignment(TCustomLabel::taCenter);
    label.Font()->SetName("MS Sans Serif");
    label.invalidations = 0;
    label.SetCaption("Recently overheard...");
    label.SetTransparent(true);
    label.SetAlignment(TCustomLabel::taCenter);
    label.SetAutoSize(true);
    label.SetWordWrap(false);
    label.SetShowAccelChar(true);
    label.Font()->SetName("MS Sans Serif");
    EXPECT_EQ(label.invalidations, 0);
    label.SetAlignment(static_cast<TCustomLabel::TAlignment>(3));
    EXPECT_EQ(label.Alignment(), TCustomLabel::taCenter) << "a value outside the enumeration is ignored";
    EXPECT_EQ(label.invalidations, 0);
}

TEST(TLabelTest, EveryVisibleChangeRequestsARedraw)
{
    CountingLabel label;
    label.SetAutoSize(false);
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"Caption", [&] { label.SetCaption("x"); }},
        {"Transparent", [&] { label.SetTransparent(true); }},
        {"Alignment", [&] { label.SetAlignment(TCustomLabel::taRightJustify); }},
        {"WordWrap", [&] { label.SetWordWrap(true); }},
        {"ShowAccelChar", [&] { label.SetShowAccelChar(false); }},
        {"Font", [&] { label.Font()->SetColor(clRed); }},
        {"Color", [&] { label.SetColor(clWhite); }},
    };
    for (const auto& [name, change] : changes) {
        label.invalidations = 0;
        change();
        EXPECT_GE(label.invalidations, 1) << name;
    }
}

TEST(TLabelTest, TransparentClearsTheOpaqueFlag)
{
    TLabel label(nullptr);
    label.SetTransparent(true);
    EXPECT_FALSE(label.Opaque());
    label.SetTransparent(false);
    EXPECT_TRUE(label.Opaque());
}

TEST(TLabelTest, TakesThePanelsColourUntilItGetsOneOfItsOwn)
{
    TWinControl panel(nullptr);
    panel.SetColor(clWhite);
    TLabel label(nullptr);
    label.SetParent(&panel);
    EXPECT_EQ(label.Color(), clWhite);
    EXPECT_TRUE(label.ParentColor());

    panel.SetColor(clSilver);
    EXPECT_EQ(label.Color(), clSilver) << "it follows the parent's later changes";

    label.SetColor(clRed);
    EXPECT_FALSE(label.ParentColor());
    panel.SetColor(clWhite);
    EXPECT_EQ(label.Color(), clRed);

    label.SetParentColor(true);
    EXPECT_EQ(label.Color(), clWhite);
}

TEST(TLabelTest, TakesTheParentsFontUntilItsOwnFontChanges)
{
    TWinControl form(nullptr);
    form.Font()->SetName("System");
    form.Font()->SetHeight(-13);
    TLabel label(nullptr);
    label.Font()->SetName("Arial");
    label.SetParentFont(true);
    label.SetParent(&form);
    EXPECT_EQ(label.Font()->Name(), "System");
    EXPECT_TRUE(label.ParentFont());

    form.Font()->SetColor(clBlue);
    EXPECT_EQ(label.Font()->Color(), clBlue);

    label.Font()->SetName("MS Sans Serif");
    EXPECT_FALSE(label.ParentFont());
    form.Font()->SetName("Times New Roman");
    EXPECT_EQ(label.Font()->Name(), "MS Sans Serif");
}

TEST(TLabelTest, AnOpaqueLabelFillsItsRectangleThenDrawsItsText)
{
    TLabel label(nullptr);
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 265, 129);
    label.SetColor(clWhite);
    label.Font()->SetColor(clBlack);
    label.SetCaption("Quoted");
    RecordingSurface surface;
    label.PaintTo(surface);
    const std::vector<SurfaceOp> drawing = DrawingOps(surface);
    ASSERT_EQ(drawing.size(), 2u);
    EXPECT_EQ(std::get<FillRectOp>(drawing[0]), (FillRectOp{TRect{0, 0, 265, 129}, TBrush{clWhite, bsSolid}}));
    const auto& text = std::get<DrawTextOp>(drawing[1]);
    EXPECT_EQ(text.rect, (TRect{0, 0, 265, 129}));
    EXPECT_EQ(text.text, "Quoted");
    EXPECT_EQ(text.brush.Style, bsClear);
    EXPECT_EQ(text.fontColor, clBlack);
}

// A label whose canvas the test can look at.
class CanvasLabel : public TLabel {
public:
    using TLabel::TLabel;
    TCanvas& ControlCanvas() { return Canvas(); }
};

TEST(TLabelTest, APaintLeavesTheCanvasAsItFoundIt)
{
    CanvasLabel label(nullptr);
    label.SetColor(clWhite);
    label.Font()->SetColor(clNavy);
    label.SetCaption("Quoted");
    TCanvas& canvas = label.ControlCanvas();
    canvas.Brush() = TBrush{clRed, bsSolid};
    canvas.Font().SetColor(clLime);
    RecordingSurface surface;
    label.PaintTo(surface);
    EXPECT_EQ(canvas.Brush(), (TBrush{clRed, bsSolid}));
    EXPECT_EQ(canvas.Font().Color(), clLime);
}

TEST(TLabelTest, ATransparentLabelDrawsOnlyItsText)
{
    TLabel label(nullptr);
    label.SetTransparent(true);
    label.SetCaption("What would your Quolmes say?");
    RecordingSurface surface;
    label.PaintTo(surface);
    const std::vector<SurfaceOp> drawing = DrawingOps(surface);
    ASSERT_EQ(drawing.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<DrawTextOp>(drawing[0]));
}

TEST(TLabelTest, ADisabledLabelDrawsItsTextGreyed)
{
    TLabel label(nullptr);
    label.SetCaption("Close");
    label.SetEnabled(false);
    RecordingSurface surface;
    label.PaintTo(surface);
    EXPECT_EQ(surface.OperationsOf<DrawTextOp>().at(0).fontColor, clGrayText);
    EXPECT_EQ(label.Font()->Color(), clWindowText) << "the label's own font stays";
}

struct FlagsCase {
    const char* name;
    TCustomLabel::TAlignment alignment;
    bool wordWrap;
    bool showAccelChar;
    unsigned expected;
};

class LabelFlagsTest : public testing::TestWithParam<FlagsCase> { };

TEST_P(LabelFlagsTest, DrawsWithItsAlignmentAndAlwaysBreaksBetweenWords)
{
    const FlagsCase& row = GetParam();
    TLabel label(nullptr);
    label.SetAlignment(row.alignment);
    label.SetWordWrap(row.wordWrap);
    label.SetShowAccelChar(row.showAccelChar);
    label.SetCaption("x");
    RecordingSurface surface;
    label.PaintTo(surface);
    EXPECT_EQ(surface.OperationsOf<DrawTextOp>().at(0).flags, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, LabelFlagsTest,
    testing::Values(FlagsCase{"Left", TCustomLabel::taLeftJustify, false, true, DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK},
        FlagsCase{"Right", TCustomLabel::taRightJustify, false, true, DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK},
        FlagsCase{"Centre", TCustomLabel::taCenter, true, true, DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK},
        FlagsCase{"NoAccelChar", TCustomLabel::taLeftJustify, false, false,
            DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX}),
    RowName());

TEST(TLabelTest, TheQuotationWrapsBetweenWordsAndBreaksAtEachReturn)
{
    TLabel label(nullptr);
    label.SetAutoSize(false);
    label.SetBounds(40, 32, 265, 129);
    // 26 characters of 10 pixels fit the 265 pixels.
    label.SetCaption("Elementary, my dear Watson, said he, never once.\rA second line\r");
    RecordingSurface surface;
    label.PaintTo(surface);
    const DrawTextOp text = surface.OperationsOf<DrawTextOp>().at(0);
    ASSERT_EQ(text.lines.size(), 4u) << "a return at the very end starts no further line";
    EXPECT_EQ(text.lines[0], (RecordedLine{TPoint{0, 0}, "Elementary, my dear", -1}));
    EXPECT_EQ(text.lines[1], (RecordedLine{TPoint{0, 20}, "Watson, said he, never", -1}));
    EXPECT_EQ(text.lines[2], (RecordedLine{TPoint{0, 40}, "once.", -1}));
    EXPECT_EQ(text.lines[3], (RecordedLine{TPoint{0, 60}, "A second line", -1}));
}

class LabelAutoSizeTest : public testing::Test {
protected:
    ScopedScreenSurface screen;
};

TEST_F(LabelAutoSizeTest, SizesItselfToTheLongestLineWithoutWordWrap)
{
    TLabel label(nullptr);
    label.SetBounds(100, 5, 30, 30);
    label.SetCaption("Version 1.0\rab");
    EXPECT_EQ(label.Left(), 100);
    EXPECT_EQ(label.Width(), 110);
    EXPECT_EQ(label.Height(), 40);
    EXPECT_EQ(screen.surface.OperationsOf<DrawTextOp>().back().flags, DT_EXPANDTABS | DT_CALCRECT);
}

TEST_F(LabelAutoSizeTest, KeepsItsWidthAndGrowsDownwardsWithWordWrap)
{
    TLabel label(nullptr);
    label.SetWordWrap(true);
    label.SetBounds(0, 0, 75, 17);
    label.SetCaption("Version 1.0");
    EXPECT_EQ(label.Width(), 70) << "the widest wrapped line";
    EXPECT_EQ(label.Height(), 40);
}

TEST_F(LabelAutoSizeTest, ARightAlignedLabelKeepsItsRightEdge)
{
    TLabel label(nullptr);
    label.SetAlignment(TCustomLabel::taRightJustify);
    label.SetBounds(100, 0, 65, 17);
    label.SetCaption("abc");
    EXPECT_EQ(label.Left(), 135);
    EXPECT_EQ(label.Width(), 30);
}

TEST_F(LabelAutoSizeTest, AnEmptyLabelKeepsTheSizeOfOneBlank)
{
    TLabel label(nullptr);
    label.SetCaption("abc");
    label.SetCaption("");
    EXPECT_EQ(label.Width(), 10);
    EXPECT_EQ(label.Height(), 20);
}

TEST_F(LabelAutoSizeTest, AFontChangeResizesAndTurningAutoSizeOffKeepsTheSize)
{
    TLabel label(nullptr);
    label.SetCaption("abc");
    screen.surface.SetTextMetrics(5, 8);
    label.Font()->SetHeight(-8);
    EXPECT_EQ(label.Width(), 15);
    EXPECT_EQ(label.Height(), 8);
    label.SetAutoSize(false);
    label.SetCaption("abcdef");
    EXPECT_EQ(label.Width(), 15);
}

// A form with the labels of the About box, as its stored layout names them.
class TLabelForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(TLabel* Version MEMBER Version)

public:
    TLabel* Version = nullptr;
};

TEST_F(LabelAutoSizeTest, KeepsTheStoredSizeWhileALayoutIsRead)
{
    ComponentClasses::Register<TLabel>("TLabel");
    TLabelForm form;
    LayoutReader().ReadBytes(&form,
        "object AboutBox: TLabelForm\n"
        "  object Version: TLabel\n"
        "    Left = 11\n"
        "    Top = 48\n"
        "    Width = 41\n"
        "    Height = 25\n"
        "    Caption = \"Version 1.0\"\n"
        "    Font.Color = clBlack\n"
        "    Font.Height = -11\n"
        "    Font.Name = \"MS Sans Serif\"\n"
        "    Font.Style = []\n"
        "    ParentFont = False\n"
        "    Alignment = taRightJustify\n"
        "    WordWrap = True\n"
        "    ShowAccelChar = False\n"
        "    IsControl = True\n"
        "  end\n"
        "end\n",
        "Unit2.layout");
    ASSERT_NE(form.Version, nullptr);
    EXPECT_EQ(form.Version->Width(), 41);
    EXPECT_EQ(form.Version->Height(), 25);
    EXPECT_EQ(form.Version->Caption().str(), "Version 1.0");
    EXPECT_EQ(form.Version->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(form.Version->Font()->Height(), -11);
    EXPECT_FALSE(form.Version->ParentFont());
    EXPECT_TRUE(form.Version->AutoSize());
    EXPECT_EQ(form.Version->Alignment(), TCustomLabel::taRightJustify);
    EXPECT_TRUE(form.Version->WordWrap());
    EXPECT_FALSE(form.Version->ShowAccelChar());

    // After loading, a new caption sizes it again: wrapped within its 41 pixels, the longer word
    // sets the width, and the right edge stays.
    form.Version->SetCaption("Version 2.0");
    EXPECT_EQ(form.Version->Width(), 70);
    EXPECT_EQ(form.Version->Height(), 40);
    EXPECT_EQ(form.Version->Left(), 11 + 41 - 70);
}

constexpr QRgb Blue = 0xFF0000FF;

TEST(TLabelOnQtTest, AnOpaqueLabelOnAWhitePanelPaintsWhiteWithBlackText)
{
    TWinControl panel(nullptr);
    panel.SetColor(clWhite);
    TLabel label(nullptr);
    label.SetParent(&panel);
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 120, 40);
    label.Font()->SetName("MS Sans Serif");
    label.Font()->SetHeight(-13);
    label.Font()->SetColor(clBlack);
    label.SetCaption("Recently overheard...");

    ImageCanvas target(140, 50, Blue);
    target.Paint(label);
    const QImage& image = target.image;
    // The glyphs are smoothed, so their pixels are counted as dark rather than exactly black.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (x >= 120 || y >= 40) {
                ASSERT_EQ(pixel, Blue) << "outside the label at " << x << ", " << y;
                continue;
            }
            ASSERT_NE(pixel, Blue) << "the background covers the label at " << x << ", " << y;
            dark += qGray(pixel) < 96 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 50);
    EXPECT_EQ(image.pixel(0, 39), 0xFFFFFFFF);
}

} // namespace

#include "TLabelTest.moc"
