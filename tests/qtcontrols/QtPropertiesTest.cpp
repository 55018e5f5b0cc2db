#include "QtControlsFixtures.h"
#include "support/TableRows.h"

#include "quolmes/qtcontrols/QuolmesFountainFill.h"
#include "quolmes/qtcontrols/QuolmesLabelEffect.h"

#include <QFont>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using tablerows::PrintTo;

struct DefaultCase {
    const char* name;
    Kind kind;
    const char* property;
    QVariant expected;
};

class QtDefaultTest : public testing::TestWithParam<DefaultCase> { };

TEST_P(QtDefaultTest, ANewWidgetReadsTheControlsValue)
{
    const DefaultCase& row = GetParam();
    const std::unique_ptr<QuolmesControl> widget = Make(row.kind);
    const QVariant value = widget->property(row.property);
    ASSERT_TRUE(value.isValid()) << "no property " << row.property;
    EXPECT_TRUE(Same(value, row.expected))
        << row.property << " reads " << Describe(value) << ", not " << Describe(row.expected);
}

const QFont TimesNewRoman20 = [] {
    QFont font("Times New Roman");
    font.setPointSize(20);
    return font;
}();

INSTANTIATE_TEST_SUITE_P(Defaults, QtDefaultTest,
    testing::Values(DefaultCase{"FillDrawOnScreen", Kind::Fill, "DrawOnScreen", false},
        DefaultCase{"FillFromColor", Kind::Fill, "FromColor", QColor(0x00, 0xFF, 0xFF)},
        DefaultCase{"FillSteps", Kind::Fill, "Steps", 20},
        DefaultCase{"FillStyle", Kind::Fill, "Style", int{TFountainFill::fsHorizontal}},
        DefaultCase{"FillToColor", Kind::Fill, "ToColor", QColor(0x00, 0x00, 0x00)},
        DefaultCase{"FillUsePalette", Kind::Fill, "UsePalette", true}, DefaultCase{"FillTag", Kind::Fill, "Tag", 0},
        DefaultCase{"FillDragCursor", Kind::Fill, "DragCursor", int{TControl::crDrag}},
        DefaultCase{"FillDragMode", Kind::Fill, "DragMode", int{TControl::dmManual}},
        DefaultCase{"LabelDepthHighlight", Kind::Label, "DepthHighlight", 1},
        DefaultCase{"LabelDepthShadow", Kind::Label, "DepthShadow", 1},
        DefaultCase{"LabelDirectionHighlight", Kind::Label, "DirectionHighlight", int{TLabelEffect::edUpLeft}},
        DefaultCase{"LabelDirectionShadow", Kind::Label, "DirectionShadow", int{TLabelEffect::edDownRight}},
        DefaultCase{"LabelColourHighlight", Kind::Label, "ColourHighlight", QColor(0xFF, 0xFF, 0xFF)},
        DefaultCase{"LabelColourShadow", Kind::Label, "ColourShadow", QColor(0x00, 0x00, 0x00)},
        DefaultCase{"LabelEffectStyle", Kind::Label, "EffectStyle", int{TLabelEffect::esRaised}},
        DefaultCase{"LabelColourScheme", Kind::Label, "ColourScheme", int{TLabelEffect::csWindows}},
        DefaultCase{"LabelAsButton", Kind::Label, "AsButton", false},
        DefaultCase{"LabelAngle", Kind::Label, "Angle", 0},
        DefaultCase{"LabelAlignment", Kind::Label, "Alignment", int{TCustomLabel::taLeftJustify}},
        DefaultCase{"LabelAutoSize", Kind::Label, "AutoSize", false},
        DefaultCase{"LabelCaption", Kind::Label, "Caption", QString()},
        // A label without a parent keeps the window colour, which the classic colours make white.
        DefaultCase{"LabelColor", Kind::Label, "Color", QColor(0xFF, 0xFF, 0xFF)},
        DefaultCase{"LabelFocusControl", Kind::Label, "FocusControl", QVariant::fromValue<QWidget*>(nullptr)},
        DefaultCase{"LabelFont", Kind::Label, "Font", TimesNewRoman20},
        DefaultCase{"LabelFontColor", Kind::Label, "FontColor", QColor(0x80, 0x80, 0x80)},
        DefaultCase{"LabelParentColor", Kind::Label, "ParentColor", true},
        DefaultCase{"LabelParentFont", Kind::Label, "ParentFont", false},
        DefaultCase{"LabelShowAccelChar", Kind::Label, "ShowAccelChar", true},
        DefaultCase{"LabelTransparent", Kind::Label, "Transparent", true},
        DefaultCase{"LabelWordWrap", Kind::Label, "WordWrap", false}, DefaultCase{"LabelTag", Kind::Label, "Tag", 0}),
    RowName());

struct SizeCase {
    const char* name;
    Kind kind;
    QSize expected;
};

class QtDefaultSizeTest : public testing::TestWithParam<SizeCase> { };

TEST_P(QtDefaultSizeTest, IsTheControlsAndTheSizeHint)
{
    const std::unique_ptr<QuolmesControl> widget = Make(GetParam().kind);
    EXPECT_EQ(widget->size(), GetParam().expected);
    EXPECT_EQ(widget->sizeHint(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, QtDefaultSizeTest,
    testing::Values(SizeCase{"Fill", Kind::Fill, QSize(50, 50)}, SizeCase{"Label", Kind::Label, QSize(65, 17)}),
    RowName());

// The properties of the control that a QWidget has a form of its own for.
const std::set<std::string> WidgetsOwn = {"Left", "Top", "Width", "Height", "Cursor", "Hint", "ShowHint",
    "ParentShowHint", "Visible", "Enabled", "Align", "PopupMenu"};

struct PublishedCase {
    const char* name;
    Kind kind;
    const QMetaObject* control;
    // What the widget adds to the control's properties.
    std::set<std::string> added;
};

class QtPublishedTest : public testing::TestWithParam<PublishedCase> { };

TEST_P(QtPublishedTest, EveryPropertyOfTheControlIsTheWidgetsUnderItsNameOrOneOfItsOwn)
{
    const PublishedCase& row = GetParam();
    const std::unique_ptr<QuolmesControl> widget = Make(row.kind);
    const QMetaObject* meta = widget->metaObject();
    std::set<std::string> published;
    for (int i = QObject::staticMetaObject.propertyCount(); i < row.control->propertyCount(); ++i) {
        const std::string name = row.control->property(i).name();
        if (WidgetsOwn.count(name) != 0) {
            EXPECT_EQ(meta->indexOfProperty(name.c_str()), -1) << name << " is the QWidget's own";
            continue;
        }
        published.insert(name);
        const int index = meta->indexOfProperty(name.c_str());
        ASSERT_GE(index, QWidget::staticMetaObject.propertyCount()) << name << " is not published";
        const QMetaProperty property = meta->property(index);
        EXPECT_TRUE(property.isWritable() && property.hasNotifySignal()) << name;
        EXPECT_TRUE(property.isDesignable() || name == "FocusControl") << name << " is not shown in Designer";
    }
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const std::string name = meta->property(i).name();
        EXPECT_TRUE(published.count(name) != 0 || row.added.count(name) != 0)
            << name << " is no property of the control";
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, QtPublishedTest,
    testing::Values(PublishedCase{"Fill", Kind::Fill, &TFountainFill::staticMetaObject, {}},
        PublishedCase{"Label", Kind::Label, &TLabelEffect::staticMetaObject, {"FontColor"}}),
    RowName());

struct EnumCase {
    const char* name;
    Kind kind;
    const char* property;
    QStringList keys;
};

class QtEnumTest : public testing::TestWithParam<EnumCase> { };

TEST_P(QtEnumTest, OffersTheSystemsValueNames)
{
    const EnumCase& row = GetParam();
    const std::unique_ptr<QuolmesControl> widget = Make(row.kind);
    const QMetaProperty property = widget->metaObject()->property(widget->metaObject()->indexOfProperty(row.property));
    ASSERT_TRUE(property.isEnumType()) << row.property;
    QStringList keys;
    for (int i = 0; i < property.enumerator().keyCount(); ++i)
        keys.append(property.enumerator().key(i));
    EXPECT_EQ(keys, row.keys);
}

INSTANTIATE_TEST_SUITE_P(Enumerations, QtEnumTest,
    testing::Values(EnumCase{"Style", Kind::Fill, "Style", {"fsHorizontal", "fsVertical", "fsCircular"}},
        EnumCase{"Direction", Kind::Label, "DirectionShadow",
            {"edNone", "edUp", "edUpRight", "edRight", "edDownRight", "edDown", "edDownLeft", "edLeft", "edUpLeft"}},
        EnumCase{"EffectStyle", Kind::Label, "EffectStyle",
            {"esNone", "esCustom", "esRaised", "esSunken", "esShadow", "esFlying"}},
        EnumCase{"ColourScheme", Kind::Label, "ColourScheme",
            {"csCustom", "csText", "csWindows", "csEmbossed", "csGold", "csSteel"}},
        EnumCase{"Alignment", Kind::Label, "Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}},
        EnumCase{"DragMode", Kind::Fill, "DragMode", {"dmManual", "dmAutomatic"}}),
    RowName());

struct WriteCase {
    const char* name;
    Kind kind;
    // Written first, without looking.
    std::vector<Assignment> before;
    Assignment write;
    // What the properties read afterwards.
    std::vector<Assignment> reads;
    // The properties that told of a change, each once; every other stayed silent.
    std::set<std::string> notified;
};

class QtWriteTest : public testing::TestWithParam<WriteCase> { };

TEST_P(QtWriteTest, GoesThroughTheControlsSetterAndTellsOfEveryChange)
{
    const WriteCase& row = GetParam();
    const std::unique_ptr<QuolmesControl> widget = Make(row.kind);
    for (const Assignment& assignment : row.before)
        ASSERT_TRUE(widget->setProperty(assignment.property, assignment.value)) << assignment.property;
    const QMetaObject* meta = widget->metaObject();
    std::map<std::string, std::unique_ptr<QSignalSpy>> spies;
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        spies[property.name()] = std::make_unique<QSignalSpy>(widget.get(), property.notifySignal());
    }

    ASSERT_TRUE(widget->setProperty(row.write.property, row.write.value));

    for (const Assignment& read : row.reads) {
        const QVariant value = widget->property(read.property);
        EXPECT_TRUE(Same(value, read.value))
            << read.property << " reads " << Describe(value) << ", not " << Describe(read.value);
    }
    for (const auto& [name, spy] : spies) {
        const bool expected = row.notified.count(name) != 0;
        ASSERT_EQ(spy->count(), expected ? 1 : 0) << name;
        if (expected) {
            EXPECT_TRUE(Same(spy->at(0).at(0), widget->property(name.c_str()))) << name << " told another value";
        }
    }
}

const QString Accents130 = QString(130, QChar(0xE9));
const QString Accents127 = QString(127, QChar(0xE9));

const QFont SansBold12 = [] {
    QFont font("Liberation Sans");
    font.setPointSize(12);
    font.setBold(true);
    return font;
}();

using F = TFountainFill;
using L = TLabelEffect;

INSTANTIATE_TEST_SUITE_P(Writes, QtWriteTest,
    testing::Values(WriteCase{"StepsZeroReadsOne", Kind::Fill, {}, {"Steps", 0}, {{"Steps", 1}}, {"Steps"}},
        WriteCase{"StepsAboveTheMostReads255", Kind::Fill, {}, {"Steps", 300}, {{"Steps", 255}}, {"Steps"}},
        WriteCase{"StepsClampedToTheHeldValueTellNothing", Kind::Fill, {{"Steps", 255}}, {"Steps", 300},
            {{"Steps", 255}}, {}},
        WriteCase{"TheHeldValueTellsNothing", Kind::Fill, {}, {"Steps", 20}, {{"Steps", 20}}, {}},
        WriteCase{
            "StyleCircular", Kind::Fill, {}, {"Style", int{F::fsCircular}}, {{"Style", int{F::fsCircular}}}, {"Style"}},
        WriteCase{
            "StyleOutOfTheEnumerationIsIgnored", Kind::Fill, {}, {"Style", 7}, {{"Style", int{F::fsHorizontal}}}, {}},
        WriteCase{"FromColorDropsItsAlpha", Kind::Fill, {}, {"FromColor", QColor(0xFF, 0x00, 0x00, 0x80)},
            {{"FromColor", QColor(0xFF, 0x00, 0x00)}, {"ToColor", QColor(0x00, 0x00, 0x00)}}, {"FromColor"}},
        WriteCase{"ToColor", Kind::Fill, {}, {"ToColor", QColor(0x12, 0x34, 0x56)},
            {{"ToColor", QColor(0x12, 0x34, 0x56)}}, {"ToColor"}},
        WriteCase{"DrawOnScreen", Kind::Fill, {}, {"DrawOnScreen", true}, {{"DrawOnScreen", true}}, {"DrawOnScreen"}},
        WriteCase{"UsePalette", Kind::Fill, {}, {"UsePalette", false}, {{"UsePalette", false}}, {"UsePalette"}},
        WriteCase{"Tag", Kind::Fill, {}, {"Tag", 7}, {{"Tag", 7}}, {"Tag"}},
        WriteCase{"DragMode", Kind::Fill, {}, {"DragMode", int{TControl::dmAutomatic}},
            {{"DragMode", int{TControl::dmAutomatic}}}, {"DragMode"}},
        WriteCase{"EffectStyleSunkenSetsItsDirections", Kind::Label, {}, {"EffectStyle", int{L::esSunken}},
            {{"DirectionHighlight", int{L::edDownRight}}, {"DirectionShadow", int{L::edUpLeft}}, {"DepthHighlight", 1},
                {"DepthShadow", 1}},
            {"EffectStyle", "DirectionHighlight", "DirectionShadow"}},
        WriteCase{"EffectStyleFlyingSetsItsDepthsAndTheHighlight", Kind::Label, {}, {"EffectStyle", int{L::esFlying}},
            {{"DirectionHighlight", int{L::edDownRight}}, {"DirectionShadow", int{L::edDownRight}},
                {"DepthHighlight", 1}, {"DepthShadow", 5}, {"ColourHighlight", QColor(0x00, 0x00, 0x00)},
                {"ColourScheme", int{L::csWindows}}},
            {"EffectStyle", "DirectionHighlight", "DepthShadow", "ColourHighlight"}},
        WriteCase{"ColourSchemeGoldSetsItsColours", Kind::Label, {}, {"ColourScheme", int{L::csGold}},
            {{"ColourHighlight", QColor(0xFF, 0xFF, 0x00)}, {"ColourShadow", QColor(0x00, 0x00, 0x00)},
                {"FontColor", QColor(0x80, 0x80, 0x00)}, {"EffectStyle", int{L::esRaised}}},
            {"ColourScheme", "ColourHighlight", "FontColor"}},
        WriteCase{"AShadowColourByHandMakesTheSchemeCustom", Kind::Label, {{"ColourScheme", int{L::csGold}}},
            {"ColourShadow", QColor(0xFF, 0x00, 0x00)},
            {{"ColourScheme", int{L::csCustom}}, {"FontColor", QColor(0x80, 0x80, 0x00)}},
            {"ColourShadow", "ColourScheme"}},
        WriteCase{"ADepthByHandEndsTheButton", Kind::Label, {{"AsButton", true}}, {"DepthHighlight", 3},
            {{"EffectStyle", int{L::esCustom}}, {"AsButton", false}}, {"DepthHighlight", "EffectStyle", "AsButton"}},
        WriteCase{"DepthsAreClampedToTen", Kind::Label, {}, {"DepthShadow", 12},
            {{"DepthShadow", 10}, {"EffectStyle", int{L::esCustom}}}, {"DepthShadow", "EffectStyle"}},
        WriteCase{"AsButtonOnANewLabelKeepsItRaised", Kind::Label, {}, {"AsButton", true},
            {{"EffectStyle", int{L::esRaised}}}, {"AsButton"}},
        WriteCase{"AnAngleIsReducedAndAlignsLeft", Kind::Label, {{"Alignment", int{TCustomLabel::taCenter}}},
            {"Angle", 390}, {{"Angle", 30}, {"Alignment", int{TCustomLabel::taLeftJustify}}}, {"Angle", "Alignment"}},
        WriteCase{"TheCaptionKeepsItsFirst255Bytes", Kind::Label, {}, {"Caption", Accents130},
            {{"Caption", Accents127}}, {"Caption"}},
        WriteCase{
            "Font", Kind::Label, {}, {"Font", SansBold12}, {{"Font", SansBold12}, {"ParentFont", false}}, {"Font"}},
        WriteCase{"AFontClearsParentFont", Kind::Label, {{"ParentFont", true}}, {"Font", SansBold12},
            {{"ParentFont", false}}, {"Font", "ParentFont"}},
        WriteCase{"FontColorLeavesTheScheme", Kind::Label, {}, {"FontColor", QColor(0xFF, 0x00, 0x00)},
            {{"FontColor", QColor(0xFF, 0x00, 0x00)}, {"ColourScheme", int{L::csWindows}}}, {"FontColor"}},
        WriteCase{"AColourClearsParentColor", Kind::Label, {}, {"Color", QColor(0xC0, 0xC0, 0xC0)},
            {{"Color", QColor(0xC0, 0xC0, 0xC0)}, {"ParentColor", false}}, {"Color", "ParentColor"}},
        WriteCase{"Transparent", Kind::Label, {}, {"Transparent", false}, {{"Transparent", false}}, {"Transparent"}},
        WriteCase{"WordWrap", Kind::Label, {}, {"WordWrap", true}, {{"WordWrap", true}}, {"WordWrap"}},
        WriteCase{
            "ShowAccelChar", Kind::Label, {}, {"ShowAccelChar", false}, {{"ShowAccelChar", false}}, {"ShowAccelChar"}},
        WriteCase{"AutoSize", Kind::Label, {}, {"AutoSize", true}, {{"AutoSize", true}}, {"AutoSize"}}),
    RowName());

TEST(QtFontTest, TheWidgetsOwnFontIsTheCaptionsAndAnInheritedOneIsNot)
{
    QWidget parent;
    QuolmesLabelEffect label(&parent);
    QSignalSpy told(&label, &QuolmesLabelEffect::FontChanged);
    EXPECT_EQ(label.font().family(), "Times New Roman") << "the widget starts with the caption's font";

    label.setFont(SansBold12);
    EXPECT_TRUE(Same(label.property("Font"), SansBold12));
    EXPECT_EQ(told.count(), 1);

    QFont inherited("Liberation Mono");
    inherited.setPointSize(9);
    parent.setFont(inherited);
    EXPECT_TRUE(Same(label.property("Font"), SansBold12)) << "a font taken from the parent leaves the caption's";
    EXPECT_EQ(told.count(), 1);
}

struct ColourCase {
    const char* name;
    TColor colour;
    QColor expected;
};

class QtColourTest : public testing::TestWithParam<ColourCase> { };

TEST_P(QtColourTest, ResolvesAsTheControlResolvesIt)
{
    EXPECT_EQ(QuolmesControl::ToQColor(GetParam().colour), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Colours, QtColourTest,
    testing::Values(ColourCase{"Rgb", 0x563412, QColor(0x12, 0x34, 0x56)},
        ColourCase{"ButtonFace", clBtnFace, QColor(0xC0, 0xC0, 0xC0)},
        ColourCase{"WindowText", clWindowText, QColor(0x00, 0x00, 0x00)},
        ColourCase{"PaletteRelative", 0x020000FF, QColor(0xFF, 0x00, 0x00)}),
    RowName());

TEST(QtAutoSizeTest, TheWidgetTakesTheSizeTheLabelGivesItself)
{
    QuolmesLabelEffect label;
    label.setCaption("What would your Quolmes say?");
    ASSERT_EQ(label.size(), QSize(65, 17)) << "without AutoSize the label keeps its size";
    label.setAutoSize(true);
    EXPECT_GT(label.width(), 200);
    EXPECT_EQ(label.size(), QSize(label.Label().Width(), label.Label().Height()));
    EXPECT_EQ(label.sizeHint(), label.size());

    label.show();
    label.resize(300, 90);
    EXPECT_EQ(QSize(label.Label().Width(), label.Label().Height()), QSize(300, 90)) << "the label follows the widget";
}

} // namespace
