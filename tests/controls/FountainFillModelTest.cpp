#include "FountainFixtures.h"
#include "support/TableRows.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

struct ColourCase {
    const char* name;
    std::uint32_t from, to;
    std::int16_t steps, index;
    std::uint32_t expected;
};

class FountainColorTest : public testing::TestWithParam<ColourCase> { };

TEST_P(FountainColorTest, GivesTheColourOfTheBand)
{
    const ColourCase& row = GetParam();
    EXPECT_EQ(FountainColor(row.from, row.to, row.steps, row.index), row.expected);
}

ColourCase RedRamp(const char* name, std::int16_t index, std::uint32_t red)
{
    return ColourCase{name, 0xC0, 0x00, 66, index, red};
}

INSTANTIATE_TEST_SUITE_P(Rows, FountainColorTest,
    testing::Values(ColourCase{"BlackToWhiteFirst", 0x000000, 0xFFFFFF, 3, 0, 0x000000},
        ColourCase{"BlackToWhiteMiddle", 0x000000, 0xFFFFFF, 3, 1, 0x808080},
        ColourCase{"BlackToWhiteLast", 0x000000, 0xFFFFFF, 3, 2, 0xFFFFFF},
        ColourCase{"WhiteToBlackFirst", 0xFFFFFF, 0x000000, 3, 0, 0xFFFFFF},
        ColourCase{"WhiteToBlackMiddle", 0xFFFFFF, 0x000000, 3, 1, 0x7F7F7F},
        ColourCase{"WhiteToBlackLast", 0xFFFFFF, 0x000000, 3, 2, 0x000000}, RedRamp("SilverRedToBlackBand0", 0, 192),
        RedRamp("SilverRedToBlackBand1", 1, 189), RedRamp("SilverRedToBlackBand2", 2, 186),
        RedRamp("SilverRedToBlackBand3", 3, 183), RedRamp("SilverRedToBlackBand4", 4, 180),
        RedRamp("SilverRedToBlackBand5", 5, 177), RedRamp("SilverRedToBlackBand6", 6, 174),
        RedRamp("SilverRedToBlackBand7", 7, 171), RedRamp("SilverRedToBlackBand8", 8, 168),
        RedRamp("SilverRedToBlackBand9", 9, 165), RedRamp("SilverRedToBlackBand10", 10, 162),
        RedRamp("SilverRedToBlackBand11", 11, 160), RedRamp("SilverRedToBlackBand12", 12, 157),
        RedRamp("SilverRedToBlackBand63", 63, 6), RedRamp("SilverRedToBlackBand64", 64, 3),
        RedRamp("SilverRedToBlackBand65", 65, 0),
        // Each channel runs on its own.
        ColourCase{"GreenChannel", 0x00C000, 0x000000, 66, 12, 0x009D00},
        ColourCase{"BlueChannel", 0xC00000, 0x000000, 66, 11, 0xA00000},
        ColourCase{"ChannelsInOppositeDirections", 0x0000FF, 0xFF0000, 3, 1, 0x80007F},
        // The top bytes play no part and the result's is 0.
        ColourCase{"TopBytesIgnored", 0x02FFFFFF, 0x03000000, 3, 1, 0x7F7F7F}),
    RowName());

class CreateFountainPaletteTest : public testing::Test {
protected:
    void SetUp() override { ResetSystemColors(); }
    void TearDown() override { ResetSystemColors(); }
};

TEST_F(CreateFountainPaletteTest, HoldsEveryBandColourWithFlagsZero)
{
    const int before = LivePaletteCount();
    const HPALETTE palette = CreateFountainPalette(clBtnFace, clBlack, 66);
    ASSERT_NE(palette, 0);
    EXPECT_EQ(LivePaletteCount(), before + 1);
    const std::vector<TPaletteEntry> entries = GetPaletteEntries(palette);
    ASSERT_EQ(entries.size(), 66u);
    EXPECT_EQ(entries[0], (TPaletteEntry{0xC0, 0xC0, 0xC0, 0}));
    EXPECT_EQ(entries[65], (TPaletteEntry{0, 0, 0, 0}));
    // Each channel of entry k falls from 192 by 192 k / 65, rounded to the nearest integer with
    // halves away from zero: 189 for entry 1, 160 for entry 11, 6 for entry 63.
    for (int k = 0; k < 66; ++k) {
        const auto grey = static_cast<std::uint8_t>(192 - (192 * k + 32) / 65);
        EXPECT_EQ(entries[static_cast<std::size_t>(k)], (TPaletteEntry{grey, grey, grey, 0})) << "entry " << k;
    }
    DeleteObject(palette);
}

TEST_F(CreateFountainPaletteTest, ResolvesSystemColoursWhenItIsBuilt)
{
    SystemColorTable dark = ClassicSystemColors();
    dark[15] = 0x303030;
    SetSystemColors(dark);
    const HPALETTE palette = CreateFountainPalette(clBtnFace, clWhite, 2);
    EXPECT_EQ(GetPaletteEntries(palette).at(0), (TPaletteEntry{0x30, 0x30, 0x30, 0}));
    DeleteObject(palette);
}

struct NoPaletteCase {
    const char* name;
    TColor from, to;
    std::int16_t steps;
};

class NoFountainPaletteTest : public testing::TestWithParam<NoPaletteCase> { };

TEST_P(NoFountainPaletteTest, BuildsNothingForASingleColour)
{
    const int before = LivePaletteCount();
    EXPECT_EQ(CreateFountainPalette(GetParam().from, GetParam().to, GetParam().steps), 0);
    EXPECT_EQ(LivePaletteCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, NoFountainPaletteTest,
    testing::Values(NoPaletteCase{"OneStep", clBlack, clWhite, 1}, NoPaletteCase{"NoSteps", clBlack, clWhite, 0},
        NoPaletteCase{"NegativeSteps", clBlack, clWhite, -4},
        NoPaletteCase{"ButtonFaceAndItsOwnRGB", clBtnFace, 0xC0C0C0, 66},
        NoPaletteCase{"SameColour", clNavy, clNavy, 20}),
    RowName());

TEST_F(CreateFountainPaletteTest, ARefusedPaletteGivesNone)
{
    const ScopedPaletteLimit limit(LivePaletteCount());
    EXPECT_EQ(CreateFountainPalette(clBlack, clWhite, 20), 0);
}

TEST(TFountainFillTest, StartsWithTheDeclaredDefaults)
{
    const TFountainFill fill(nullptr);
    EXPECT_EQ(fill.DrawOnScreen(), false);
    EXPECT_EQ(fill.FromColor(), 0x00FFFF00);
    EXPECT_EQ(fill.Steps(), 20);
    EXPECT_EQ(fill.Style(), TFountainFill::fsHorizontal);
    EXPECT_EQ(fill.ToColor(), 0);
    EXPECT_EQ(fill.UsePalette(), true);
    EXPECT_EQ(fill.PaletteHandle(), 0);
    EXPECT_EQ(fill.Width(), 50);
    EXPECT_EQ(fill.Height(), 50);
    EXPECT_TRUE(fill.Opaque());

    EXPECT_EQ(fill.DrawOnScreen(), TFountainFill::DefaultDrawOnScreen);
    EXPECT_EQ(fill.FromColor(), TFountainFill::DefaultFromColor);
    EXPECT_EQ(fill.Steps(), TFountainFill::DefaultSteps);
    EXPECT_EQ(fill.Style(), TFountainFill::DefaultStyle);
    EXPECT_EQ(fill.ToColor(), TFountainFill::DefaultToColor);
    EXPECT_EQ(fill.UsePalette(), TFountainFill::DefaultUsePalette);
}

TEST(TFountainFillTest, ConstructionAsksForNoRepaint)
{
    const CountingFountain fill;
    EXPECT_EQ(fill.repaints, 0);
}

TEST(TFountainFillTest, PublishesItsPropertiesForStoredLayouts)
{
    TFountainFill fill(nullptr);
    EXPECT_EQ(fill.property("Style").toString(), "fsHorizontal");
    EXPECT_TRUE(fill.setProperty("Align", "alRight"));
    EXPECT_TRUE(fill.setProperty("FromColor", int{clBtnFace}));
    EXPECT_TRUE(fill.setProperty("Steps", 66));
    EXPECT_TRUE(fill.setProperty("Style", "fsVertical"));
    EXPECT_TRUE(fill.setProperty("ToColor", int{clWhite}));
    EXPECT_TRUE(fill.setProperty("UsePalette", false));
    EXPECT_TRUE(fill.setProperty("DrawOnScreen", true));
    EXPECT_EQ(fill.Align(), TControl::alRight);
    EXPECT_EQ(fill.FromColor(), clBtnFace);
    EXPECT_EQ(fill.Steps(), 66);
    EXPECT_EQ(fill.Style(), TFountainFill::fsVertical);
    EXPECT_EQ(fill.ToColor(), clWhite);
    EXPECT_FALSE(fill.UsePalette());
    EXPECT_TRUE(fill.DrawOnScreen());
    EXPECT_FALSE(fill.setProperty("Style", "fsDiagonal")) << "an unknown name is refused";
    EXPECT_EQ(fill.Style(), TFountainFill::fsVertical);
}

TEST(TFountainFillTest, IgnoresAStyleOutsideTheEnumeration)
{
    CountingFountain fill;
    fill.SetStyle(static_cast<TFountainStyle>(3));
    EXPECT_EQ(fill.Style(), TFountainFill::fsHorizontal);
    EXPECT_EQ(fill.repaints, 0);
}

struct ClampCase {
    const char* name;
    int written;
    int stored;
};

// Steps keeps 1 to 255.
const std::vector<ClampCase> ClampCases = {
    {"Written0", 0, 1},
    {"WrittenMinus1", -1, 1},
    {"WrittenMinus40000", -40000, 1},
    {"Written1", 1, 1},
    {"Written66", 66, 66},
    {"Written255", 255, 255},
    {"Written256", 256, 255},
    {"Written300", 300, 255},
    {"Written70000", 70000, 255},
};

class StepsClampTest : public testing::TestWithParam<ClampCase> { };

TEST_P(StepsClampTest, ClampsToOneTo255)
{
    TFountainFill fill(nullptr);
    fill.SetSteps(GetParam().written);
    EXPECT_EQ(fill.Steps(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Rows, StepsClampTest, testing::ValuesIn(ClampCases), RowName());

// A control whose palette was built by a first paint, so that a setter's effect on it shows.
class FountainSetterTest : public testing::Test {
protected:
    FountainSetterTest()
    {
        fill.PaintTo(surface);
        built = fill.PaletteHandle();
        live = LivePaletteCount();
    }

    RecordingSurface surface;
    CountingFountain fill;
    HPALETTE built = 0;
    int live = 0;
};

struct SetterCase {
    const char* name;
    const char* property;
    QVariant value;
    int repaints;
    bool dropsPalette;
};

class FountainSetterRuleTest : public FountainSetterTest, public testing::WithParamInterface<SetterCase> { };

TEST_P(FountainSetterRuleTest, ComparesFirstThenDropsThePaletteAndRepaints)
{
    const SetterCase& row = GetParam();
    ASSERT_NE(built, 0);
    ASSERT_TRUE(fill.setProperty(row.property, row.value));
    EXPECT_EQ(fill.repaints, row.repaints);
    if (row.dropsPalette) {
        EXPECT_EQ(fill.PaletteHandle(), 0);
        EXPECT_EQ(LivePaletteCount(), live - 1) << "the palette is deleted, not forgotten";
    } else {
        EXPECT_EQ(fill.PaletteHandle(), built);
        EXPECT_EQ(LivePaletteCount(), live);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FountainSetterRuleTest,
    testing::Values(SetterCase{"EqualDrawOnScreen", "DrawOnScreen", false, 0, false},
        SetterCase{"EqualFromColor", "FromColor", int{clAqua}, 0, false},
        SetterCase{"EqualSteps", "Steps", 20, 0, false}, SetterCase{"EqualStyle", "Style", "fsHorizontal", 0, false},
        SetterCase{"EqualToColor", "ToColor", int{clBlack}, 0, false},
        SetterCase{"EqualUsePalette", "UsePalette", true, 0, false},
        SetterCase{"NewDrawOnScreen", "DrawOnScreen", true, 0, false},
        SetterCase{"NewFromColor", "FromColor", int{clRed}, 1, true}, SetterCase{"NewSteps", "Steps", 66, 1, true},
        SetterCase{"NewStyle", "Style", "fsCircular", 1, false},
        SetterCase{"NewToColor", "ToColor", int{clWhite}, 1, true},
        SetterCase{"NewUsePalette", "UsePalette", false, 1, true}),
    RowName());

TEST_F(FountainSetterTest, WritingTheHeldStepsAgainAfterClampingDoesNothing)
{
    fill.SetSteps(255);
    fill.PaintTo(surface);
    const HPALETTE palette = fill.PaletteHandle();
    const int repaints = fill.repaints;
    fill.SetSteps(255);
    fill.SetSteps(300);
    EXPECT_EQ(fill.repaints, repaints);
    EXPECT_EQ(fill.PaletteHandle(), palette);
}

TEST_F(FountainSetterTest, ComparesStoredColoursNotTheirRGBValues)
{
    fill.SetFromColor(0xC0C0C0);
    fill.PaintTo(surface);
    const int repaints = fill.repaints;
    fill.SetFromColor(clBtnFace);
    EXPECT_EQ(fill.repaints, repaints + 1) << "the button face counts as a new colour";
    EXPECT_EQ(fill.FromColor(), clBtnFace);
}

TEST_F(FountainSetterTest, FromColorDropsThePaletteBeforeTheRepaintBuildsANewOne)
{
    fill.paintOnRepaint = &surface;
    fill.SetFromColor(clRed);
    ASSERT_EQ(fill.paletteAtRepaint.size(), 1u);
    EXPECT_EQ(fill.paletteAtRepaint[0], 0);
    EXPECT_NE(fill.PaletteHandle(), 0);
    EXPECT_NE(fill.PaletteHandle(), built);
    EXPECT_EQ(GetPaletteEntries(fill.PaletteHandle()).at(0), (TPaletteEntry{0xFF, 0, 0, 0}));
    EXPECT_EQ(LivePaletteCount(), live);
}

TEST_F(FountainSetterTest, StyleKeepsThePaletteThroughTheRepaint)
{
    fill.paintOnRepaint = &surface;
    fill.SetStyle(TFountainFill::fsVertical);
    ASSERT_EQ(fill.paletteAtRepaint.size(), 1u);
    EXPECT_EQ(fill.paletteAtRepaint[0], built);
    EXPECT_EQ(fill.PaletteHandle(), built);
}

TEST(FountainPaletteTest, IsBuiltByTheFirstPaintAndKeptForTheNext)
{
    CountingFountain fill;
    EXPECT_EQ(fill.PaletteHandle(), 0) << "construction builds nothing";
    RecordingSurface surface;
    fill.PaintTo(surface);
    const HPALETTE palette = fill.PaletteHandle();
    EXPECT_NE(palette, 0);
    fill.PaintTo(surface);
    EXPECT_EQ(fill.PaletteHandle(), palette);
}

TEST(FountainPaletteTest, IsNeverBuiltWithoutUsePalette)
{
    const int before = LivePaletteCount();
    CountingFountain fill;
    fill.SetUsePalette(false);
    RecordingSurface surface;
    fill.PaintTo(surface);
    fill.SetStyle(TFountainFill::fsCircular);
    fill.SetDrawOnScreen(true);
    fill.PaintTo(surface);
    EXPECT_EQ(fill.PaletteHandle(), 0);
    EXPECT_EQ(LivePaletteCount(), before);
    EXPECT_TRUE(surface.OperationsOf<SelectPaletteOp>().empty());
    ASSERT_EQ(BandCount(surface), 20u);
    for (const TColor colour : BandColours(surface))
        EXPECT_EQ(colour & PaletteRelativeFlag, 0) << "plain RGB without a palette";
}

TEST(FountainPaletteTest, ARefusedPaletteIsTriedAgainByTheNextPaint)
{
    CountingFountain fill;
    fill.SetDrawOnScreen(true);
    {
        const ScopedPaletteLimit limit(LivePaletteCount());
        RecordingSurface surface;
        fill.PaintTo(surface);
        EXPECT_EQ(fill.PaletteHandle(), 0);
        for (const TColor colour : BandColours(surface))
            EXPECT_EQ(colour & PaletteRelativeFlag, 0) << "plain RGB without a palette";
    }
    RecordingSurface surface;
    fill.PaintTo(surface);
    EXPECT_NE(fill.PaletteHandle(), 0);
}

TEST(FountainPaletteTest, TheDestructorFreesThePalette)
{
    const int before = LivePaletteCount();
    {
        TFountainFill fill(nullptr);
        RecordingSurface surface;
        fill.PaintTo(surface);
        EXPECT_EQ(LivePaletteCount(), before + 1);
    }
    EXPECT_EQ(LivePaletteCount(), before);
}

TEST(FountainPaletteTest, NoPaletteOutlivesItsControlWhateverHappened)
{
    // Two controls under random setter calls and paints: each holds at most one palette, never a
    // stale handle, and none is left once both are gone.
    const int before = LivePaletteCount();
    std::mt19937 random(20240611);
    {
        CountingFountain first;
        CountingFountain second;
        RecordingSurface surface;
        second.paintOnRepaint = &surface;
        CountingFountain* const fills[] = {&first, &second};
        const TColor colours[] = {clBlack, clWhite, clBtnFace, 0xC0C0C0, clNavy};
        for (int step = 0; step < 2000; ++step) {
            CountingFountain& fill = *fills[random() % 2];
            switch (random() % 7) {
            case 0:
                fill.SetFromColor(colours[random() % 5]);
                break;
            case 1:
                fill.SetToColor(colours[random() % 5]);
                break;
            case 2:
                fill.SetSteps(static_cast<int>(random() % 300) - 20);
                break;
            case 3:
                fill.SetStyle(static_cast<TFountainStyle>(random() % 3));
                break;
            case 4:
                fill.SetUsePalette(random() % 2 == 0);
                break;
            case 5:
                fill.SetDrawOnScreen(random() % 2 == 0);
                break;
            default:
                surface.Clear();
                fill.PaintTo(surface);
                break;
            }
            const int held = (first.PaletteHandle() != 0) + (second.PaletteHandle() != 0);
            ASSERT_EQ(LivePaletteCount(), before + held) << "after step " << step;
            for (const CountingFountain* each : fills) {
                if (each->PaletteHandle() != 0) {
                    ASSERT_EQ(GetPaletteEntries(each->PaletteHandle()).size(), static_cast<std::size_t>(each->Steps()));
                }
            }
        }
    }
    EXPECT_EQ(LivePaletteCount(), before);
}

} // namespace
