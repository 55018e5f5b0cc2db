#include "LabelEffectFixtures.h"
#include "support/TableRows.h"

#include "quolmes/toolkit/base/ComponentClasses.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"

#include <QMetaProperty>
#include <QVariant>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

using L = TLabelEffect;

TEST(LabelEffectConstructionTest, StartsWithTheValuesOfTheConstructionTable)
{
    const CountingLabelEffect label;
    EXPECT_EQ(StateOf(label), LabelEffectState{});
    EXPECT_EQ(label.Angle(), 0);
    EXPECT_EQ(label.AngleCos(), 1.0);
    EXPECT_EQ(label.AngleSin(), 0.0);
    EXPECT_FALSE(label.AutoSize());
    EXPECT_TRUE(label.Transparent());
    EXPECT_FALSE(label.Opaque());
    EXPECT_FALSE(label.ParentFont());
    EXPECT_EQ(label.Alignment(), TCustomLabel::taLeftJustify);
    EXPECT_EQ(label.Width(), 65);
    EXPECT_EQ(label.Height(), 17);
    EXPECT_EQ(label.Font()->Name(), "Times New Roman");
    EXPECT_EQ(label.Font()->Size(), 20);
    EXPECT_EQ(label.Font()->Height(), -27);
    EXPECT_EQ(BrokenInvariants(label), "");
}

TEST(LabelEffectConstructionTest, FillsTheSchemeTableWithTheCustomRowCopiedFromWindows)
{
    const TLabelEffect label(nullptr);
    using Row = L::TSchemeRow;
    EXPECT_EQ(label.SchemeColours(L::csText), (Row{clWhite, clGray, clBlack}));
    EXPECT_EQ(label.SchemeColours(L::csWindows), (Row{clWhite, clBlack, clGray}));
    EXPECT_EQ(label.SchemeColours(L::csEmbossed), (Row{clWhite, clBlack, clSilver}));
    EXPECT_EQ(label.SchemeColours(L::csGold), (Row{clYellow, clBlack, clOlive}));
    EXPECT_EQ(label.SchemeColours(L::csSteel), (Row{clAqua, clNavy, clTeal}));
    EXPECT_EQ(label.SchemeColours(L::csCustom), label.SchemeColours(L::csWindows));
}

TEST(LabelEffectConstructionTest, PublishesItsOwnPropertiesInTheirOrderBeforeTheLabels)
{
    const TLabelEffect label(nullptr);
    const QMetaObject* meta = label.metaObject();
    std::vector<std::string> own;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        own.emplace_back(meta->property(i).name());
    EXPECT_EQ(own,
        (std::vector<std::string>{"DepthHighlight", "DepthShadow", "DirectionHighlight", "DirectionShadow",
            "ColourHighlight", "ColourShadow", "EffectStyle", "ColourScheme", "AsButton", "Angle", "Align", "Alignment",
            "AutoSize", "Caption", "Color", "DragCursor", "DragMode", "Enabled", "FocusControl", "Font", "ParentColor",
            "ParentFont", "ParentShowHint", "ShowAccelChar", "ShowHint", "Transparent", "Visible", "WordWrap"}));
    EXPECT_EQ(meta->indexOfProperty("PopupMenu"), -1) << "unlike the plain label it publishes no PopupMenu";
}

// Reading every published property and writing it back must change nothing and redraw nothing.
TEST(LabelEffectCompareFirstTest, WritingBackEveryPropertyRunsNoCascadeAndNoRedraw)
{
    CountingLabelEffect label;
    label.SetEffectStyle(L::esFlying);
    label.SetColourScheme(L::csGold);
    label.SetAngle(30);
    label.SetCaption("What would your Quolmes say?");
    label.SetAsButton(true);
    label.repaints = 0;
    label.invalidations = 0;
    const LabelEffectState before = StateOf(label);

    const QMetaObject* meta = label.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable())
            continue;
        const QVariant value = property.read(&label);
        EXPECT_TRUE(property.write(&label, value)) << property.name();
        EXPECT_EQ(label.repaints, 0) << property.name();
        EXPECT_EQ(label.invalidations, 0) << property.name();
    }
    EXPECT_EQ(StateOf(label), before);
    EXPECT_EQ(label.Angle(), 30);
}

TEST(LabelEffectCompareFirstTest, EachSetterOfTheModelRepaintsOrInvalidatesOnAChange)
{
    const std::vector<std::pair<std::string, std::function<void(L&)>>> changes = {
        {"DepthHighlight", [](L& l) { l.SetDepthHighlight(3); }},
        {"DepthShadow", [](L& l) { l.SetDepthShadow(3); }},
        {"DirectionHighlight", [](L& l) { l.SetDirectionHighlight(L::edUp); }},
        {"DirectionShadow", [](L& l) { l.SetDirectionShadow(L::edUp); }},
        {"ColourHighlight", [](L& l) { l.SetColourHighlight(clRed); }},
        {"ColourShadow", [](L& l) { l.SetColourShadow(clRed); }},
        {"EffectStyle", [](L& l) { l.SetEffectStyle(L::esSunken); }},
        {"ColourScheme", [](L& l) { l.SetColourScheme(L::csSteel); }},
    };
    for (const auto& [name, change] : changes) {
        CountingLabelEffect label;
        change(label);
        EXPECT_GE(label.repaints, 1) << name;
    }
    CountingLabelEffect turned;
    turned.SetAngle(45);
    EXPECT_EQ(turned.repaints, 0) << "the angle asks for a later redraw";
    EXPECT_GE(turned.invalidations, 1);
}

// A scenario: the steps applied to a fresh control and the state they must end in.
struct CascadeCase {
    const char* name;
    std::function<void(L&)> steps;
    LabelEffectState expected;
};

class LabelEffectCascadeTest : public testing::TestWithParam<CascadeCase> { };

TEST_P(LabelEffectCascadeTest, EndsInTheExpectedStateWithTheInvariantsHolding)
{
    CountingLabelEffect label;
    GetParam().steps(label);
    EXPECT_EQ(StateOf(label), GetParam().expected);
    EXPECT_EQ(BrokenInvariants(label), "");
}

LabelEffectState Flying()
{
    LabelEffectState state;
    state.DirectionHighlight = L::edDownRight;
    state.DirectionShadow = L::edDownRight;
    state.DepthHighlight = 1;
    state.DepthShadow = 5;
    state.ColourHighlight = clBlack;
    state.CustomRow.Highlight = clBlack;
    state.EffectStyle = L::esFlying;
    return state;
}

template <typename Change>
LabelEffectState With(LabelEffectState state, Change change)
{
    change(state);
    return state;
}

INSTANTIATE_TEST_SUITE_P(Rows, LabelEffectCascadeTest,
    testing::Values(CascadeCase{"GoldScheme", [](L& l) { l.SetColourScheme(L::csGold); },
                        With(LabelEffectState{},
                            [](LabelEffectState& s) {
                                s.ColourHighlight = clYellow;
                                s.FontColour = clOlive;
                                s.ColourScheme = L::csGold;
                                s.CustomRow = {clYellow, clBlack, clOlive};
                            })},
        CascadeCase{"GoldThenRedShadow",
            [](L& l) {
                l.SetColourScheme(L::csGold);
                l.SetColourShadow(clRed);
            },
            With(LabelEffectState{},
                [](LabelEffectState& s) {
                    s.ColourHighlight = clYellow;
                    s.ColourShadow = clRed;
                    s.FontColour = clOlive;
                    s.ColourScheme = L::csCustom;
                    s.CustomRow = {clYellow, clRed, clOlive};
                })},
        CascadeCase{"FontColourUnderGoldThenCustom",
            [](L& l) {
                l.SetColourScheme(L::csGold);
                l.Font()->SetColor(clRed);
                l.SetColourScheme(L::csCustom);
            },
            With(LabelEffectState{},
                [](LabelEffectState& s) {
                    s.ColourHighlight = clYellow;
                    s.FontColour = clOlive;
                    s.ColourScheme = L::csCustom;
                    s.CustomRow = {clYellow, clBlack, clOlive};
                })},
        CascadeCase{"Flying", [](L& l) { l.SetEffectStyle(L::esFlying); }, Flying()},
        CascadeCase{"FlyingThenRaised",
            [](L& l) {
                l.SetEffectStyle(L::esFlying);
                l.SetEffectStyle(L::esRaised);
            },
            LabelEffectState{}},
        CascadeCase{"FlyingUnderCustomKeepsTheShadowColourForGood",
            [](L& l) {
                l.SetColourHighlight(clRed);
                l.SetEffectStyle(L::esFlying);
                l.SetEffectStyle(L::esRaised);
            },
            With(LabelEffectState{},
                [](LabelEffectState& s) {
                    s.ColourHighlight = clBlack;
                    s.ColourScheme = L::csCustom;
                    s.CustomRow = {clBlack, clBlack, clGray};
                })},
        CascadeCase{"SteelUnderFlying",
            [](L& l) {
                l.SetEffectStyle(L::esFlying);
                l.SetColourScheme(L::csSteel);
            },
            With(Flying(),
                [](LabelEffectState& s) {
                    s.ColourHighlight = clAqua;
                    s.ColourShadow = clNavy;
                    s.FontColour = clTeal;
                    s.ColourScheme = L::csSteel;
                    s.CustomRow = {clAqua, clNavy, clTeal};
                })},
        CascadeCase{"DepthUnderFlying",
            [](L& l) {
                l.SetEffectStyle(L::esFlying);
                l.SetDepthShadow(3);
            },
            With(Flying(),
                [](LabelEffectState& s) {
                    s.DepthShadow = 3;
                    s.ColourHighlight = clWhite;
                    s.CustomRow.Highlight = clWhite;
                    s.EffectStyle = L::esCustom;
                })},
        CascadeCase{"DirectionUnderFlying",
            [](L& l) {
                l.SetEffectStyle(L::esFlying);
                l.SetDirectionHighlight(L::edUp);
            },
            With(Flying(),
                [](LabelEffectState& s) {
                    s.DirectionHighlight = L::edUp;
                    s.ColourHighlight = clWhite;
                    s.CustomRow.Highlight = clWhite;
                    s.EffectStyle = L::esCustom;
                })},
        CascadeCase{"ShadowStyle", [](L& l) { l.SetEffectStyle(L::esShadow); },
            With(LabelEffectState{},
                [](LabelEffectState& s) {
                    s.DirectionHighlight = L::edNone;
                    s.DepthHighlight = 0;
                    s.DepthShadow = 2;
                    s.EffectStyle = L::esShadow;
                })},
        CascadeCase{"NoStyle", [](L& l) { l.SetEffectStyle(L::esNone); },
            With(LabelEffectState{},
                [](LabelEffectState& s) {
                    s.DirectionHighlight = L::edNone;
                    s.DirectionShadow = L::edNone;
                    s.DepthHighlight = 0;
                    s.DepthShadow = 0;
                    s.EffectStyle = L::esNone;
                })},
        CascadeCase{"AsButtonChangesNothingElse", [](L& l) { l.SetAsButton(true); },
            With(LabelEffectState{}, [](LabelEffectState& s) { s.AsButton = true; })},
        CascadeCase{"ADepthEndsTheButton",
            [](L& l) {
                l.SetAsButton(true);
                l.SetDepthHighlight(3);
            },
            With(LabelEffectState{},
                [](LabelEffectState& s) {
                    s.DepthHighlight = 3;
                    s.EffectStyle = L::esCustom;
                })},
        CascadeCase{"AButtonSunkenByHandStaysAButton",
            [](L& l) {
                l.SetAsButton(true);
                l.SetEffectStyle(L::esSunken);
            },
            With(LabelEffectState{},
                [](LabelEffectState& s) {
                    s.DirectionHighlight = L::edDownRight;
                    s.DirectionShadow = L::edUpLeft;
                    s.EffectStyle = L::esSunken;
                    s.AsButton = true;
                })},
        CascadeCase{"FlyingEndsTheButton",
            [](L& l) {
                l.SetAsButton(true);
                l.SetEffectStyle(L::esFlying);
            },
            Flying()}),
    RowName());

TEST(LabelEffectAngleTest, ATurnedCaptionIsLeftAlignedAndStaysSoWhenStraightenedAgain)
{
    TLabelEffect label(nullptr);
    label.SetAlignment(TCustomLabel::taCenter);
    label.SetAngle(30);
    EXPECT_EQ(label.Alignment(), TCustomLabel::taLeftJustify);
    label.SetAngle(0);
    EXPECT_EQ(label.AngleCos(), 1.0);
    EXPECT_EQ(label.AngleSin(), 0.0);
    EXPECT_EQ(label.Alignment(), TCustomLabel::taLeftJustify);
    label.SetAlignment(TCustomLabel::taRightJustify);
    label.SetAngle(0);
    EXPECT_EQ(label.Alignment(), TCustomLabel::taRightJustify);
}

struct AngleCase {
    const char* name;
    int angle;
    double cosine;
    double sine;
};

// The cosine and sine of each angle in extended precision, rounded to the nearest double.
const std::vector<AngleCase> AngleCases = {
    {"Angle30", 30, 0.8660254037844386, 0.5},
    {"Angle45", 45, 0.7071067811865476, 0.7071067811865475},
    {"Angle60", 60, 0.5, 0.8660254037844386},
    {"Angle90", 90, 2.6537870437831518e-17, 1.0},
    {"Angle180", 180, -1.0, 5.3075740875663037e-17},
    {"Angle210", 210, -0.8660254037844387, -0.49999999999999994},
};

class LabelEffectAngleBitsTest : public testing::TestWithParam<AngleCase> { };

TEST_P(LabelEffectAngleBitsTest, KeepsTheExtendedPrecisionResultsRoundedToDoubles)
{
    TLabelEffect label(nullptr);
    label.SetAngle(GetParam().angle);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(label.AngleCos()), std::bit_cast<std::uint64_t>(GetParam().cosine))
        << label.AngleCos();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(label.AngleSin()), std::bit_cast<std::uint64_t>(GetParam().sine))
        << label.AngleSin();
}

INSTANTIATE_TEST_SUITE_P(Rows, LabelEffectAngleBitsTest, testing::ValuesIn(AngleCases), RowName());

TEST(LabelEffectAngleTest, ThirtyDegreesGiveASineOfExactlyOneHalfUnlikeDoublePrecision)
{
    TLabelEffect label(nullptr);
    label.SetAngle(30);
    EXPECT_EQ(label.AngleSin(), 0.5);
    EXPECT_EQ(std::sin(30 * 0.017453292519943295), 0.49999999999999994) << "what double precision would give";
}

// Values outside the declared ranges, from code and from the meta-object system alike.
struct RangeCase {
    const char* name;
    const char* property;
    QVariant value;
    std::function<bool(const L&)> holds;
};

class LabelEffectRangeTest : public testing::TestWithParam<RangeCase> { };

TEST_P(LabelEffectRangeTest, RefusesOrClampsTheValueBeforeItReachesTheModel)
{
    CountingLabelEffect label;
    label.setProperty(GetParam().property, GetParam().value);
    EXPECT_TRUE(GetParam().holds(label)) << "state: " << testing::PrintToString(StateOf(label));
    EXPECT_EQ(BrokenInvariants(label), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, LabelEffectRangeTest,
    testing::Values(RangeCase{"DepthElevenIsTen", "DepthShadow", 11, [](const L& l) { return l.DepthShadow() == 10; }},
        RangeCase{"NegativeDepthIsZero", "DepthHighlight", -4, [](const L& l) { return l.DepthHighlight() == 0; }},
        RangeCase{"DirectionNineIsIgnored", "DirectionShadow", 9,
            [](const L& l) { return l.DirectionShadow() == L::edDownRight && l.EffectStyle() == L::esRaised; }},
        RangeCase{"StyleSixIsIgnored", "EffectStyle", 6, [](const L& l) { return l.EffectStyle() == L::esRaised; }},
        RangeCase{"SchemeSixIsIgnored", "ColourScheme", 6,
            [](const L& l) { return l.ColourScheme() == L::csWindows && l.ColourHighlight() == clWhite; }},
        RangeCase{"Angle360IsZero", "Angle", 360, [](const L& l) { return l.Angle() == 0 && l.AngleCos() == 1.0; }},
        RangeCase{"AngleMinusOneIs359", "Angle", -1, [](const L& l) { return l.Angle() == 359; }},
        RangeCase{"Angle750Is30", "Angle", 750, [](const L& l) { return l.Angle() == 30 && l.AngleSin() == 0.5; }}),
    RowName());

TEST(LabelEffectRangeFromCodeTest, TheSettersRefuseAndClampLikeTheProperties)
{
    TLabelEffect label(nullptr);
    label.SetDepthHighlight(1000);
    EXPECT_EQ(label.DepthHighlight(), 10);
    label.SetDirectionHighlight(static_cast<TEffectDirection>(200));
    EXPECT_EQ(label.DirectionHighlight(), L::edUpLeft);
    label.SetEffectStyle(static_cast<TEffectStyle>(255));
    EXPECT_EQ(label.EffectStyle(), L::esCustom) << "the clamped depth made it custom, nothing else did";
    label.SetColourScheme(static_cast<TColourScheme>(7));
    EXPECT_EQ(label.ColourScheme(), L::csWindows);
    label.SetAngle(-721);
    EXPECT_EQ(label.Angle(), 359);
}

// The About box's form, as far as its effect label goes.
class TEffectForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(TLabelEffect* LabelEffect1 MEMBER LabelEffect1)

public:
    TLabelEffect* LabelEffect1 = nullptr;
};

class LabelEffectLayoutTest : public testing::Test {
protected:
    void SetUp() override { ComponentClasses::Register<TLabelEffect>("TLabelEffect"); }

    void Read(const QByteArray& entries)
    {
        LayoutReader().ReadBytes(&form,
            "object AboutBox: TEffectForm\n  object LabelEffect1: TLabelEffect\n" + entries + "  end\nend\n",
            "Unit2.layout");
        ASSERT_NE(form.LabelEffect1, nullptr);
    }

    TEffectForm form;
};

TEST_F(LabelEffectLayoutTest, TheAboutBoxTitleLoadsInStoredOrderToTheWorkedOutcome)
{
    Read("    Left = 72\n"
         "    Top = 8\n"
         "    Width = 121\n"
         "    Height = 78\n"
         "    DepthShadow = 5\n"
         "    DirectionHighlight = edDownRight\n"
         "    ColourHighlight = clBlack\n"
         "    ColourShadow = clGray\n"
         "    EffectStyle = esCustom\n"
         "    ColourScheme = csCustom\n"
         "    Caption = \"What would your Quolmes say?\"\n"
         "    Font.Color = clYellow\n"
         "    Font.Height = -21\n"
         "    Font.Name = \"Times New Roman\"\n"
         "    Font.Style = []\n"
         "    ParentFont = False\n"
         "    Transparent = True\n");
    const TLabelEffect& label = *form.LabelEffect1;
    LabelEffectState expected;
    expected.DepthHighlight = 1;
    expected.DepthShadow = 5;
    expected.DirectionHighlight = L::edDownRight;
    expected.DirectionShadow = L::edDownRight;
    expected.ColourHighlight = clBlack;
    expected.ColourShadow = clGray;
    expected.EffectStyle = L::esCustom;
    expected.ColourScheme = L::csCustom;
    expected.AsButton = false;
    expected.FontColour = clYellow;
    expected.CustomRow = {clBlack, clGray, clGray};
    EXPECT_EQ(StateOf(label), expected);
    EXPECT_EQ(label.Angle(), 0);
    EXPECT_EQ(label.Left(), 72);
    EXPECT_EQ(label.Top(), 8);
    EXPECT_EQ(label.Width(), 121);
    EXPECT_EQ(label.Height(), 78);
    EXPECT_EQ(label.Caption().str(), "What would your Quolmes say?");
    EXPECT_EQ(label.Font()->Height(), -21);
    EXPECT_EQ(label.Font()->Name(), "Times New Roman");
    EXPECT_FALSE(label.ParentFont());
    EXPECT_TRUE(label.Transparent());
    EXPECT_EQ(BrokenInvariants(label), "");
}

TEST_F(LabelEffectLayoutTest, TheOrderOfTheEntriesDecidesTheOutcome)
{
    // The scheme first, then a colour by hand: the scheme ends custom.
    Read("    ColourScheme = csGold\n    ColourShadow = clRed\n");
    EXPECT_EQ(form.LabelEffect1->ColourScheme(), L::csCustom);
    EXPECT_EQ(form.LabelEffect1->ColourHighlight(), clYellow);
}

TEST_F(LabelEffectLayoutTest, StoredValuesOutOfRangeAreClampedOrRefused)
{
    Read("    DepthShadow = 11\n    Angle = 360\n");
    EXPECT_EQ(form.LabelEffect1->DepthShadow(), 10);
    EXPECT_EQ(form.LabelEffect1->Angle(), 0);
    EXPECT_THROW(Read("    DirectionShadow = edSideways\n"), ELayoutError);
}

} // namespace

#include "LabelEffectModelTest.moc"
