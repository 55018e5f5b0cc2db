#include "support/LayoutStandIns.h"
#include "support/TableRows.h"

#include "quolmes/toolkit/base/ColorNames.h"
#include "quolmes/toolkit/base/ComponentClasses.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// Small published classes that stand in for the toolkit's controls. Every setter records itself in
// one shared log, so the tests can see the order in which a layout reached the objects.
std::vector<std::string>& SetterLog()
{
    static std::vector<std::string> log;
    return log;
}

void Record(const QObject* object, const char* property, const std::string& value)
{
    SetterLog().push_back(object->objectName().toStdString() + "." + property + "=" + value);
}

class TTestControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(short Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(unsigned char Depth READ Depth WRITE SetDepth)
    Q_PROPERTY(TEffectStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(QByteArray Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QByteArray Data READ Data WRITE SetData)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_PROPERTY(TTestFont* Font READ Font)
    Q_PROPERTY(QObject* Nothing READ Nothing)
    Q_PROPERTY(int Measured READ Measured)
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)

public:
    enum TAlign { alNone, alLeft, alRight };
    Q_ENUM(TAlign)
    enum TEffectStyle { esRaised, esSunken, esCustom };
    Q_ENUM(TEffectStyle)

    explicit TTestControl(QObject* owner = nullptr)
        : QObject(owner)
        , font_(new TTestFont(this))
    {
    }

    short Left() const { return left_; }
    void SetLeft(short left)
    {
        left_ = left;
        Record(this, "Left", std::to_string(left));
    }
    int Color() const { return color_; }
    void SetColor(int color)
    {
        color_ = color;
        Record(this, "Color", std::to_string(color));
    }
    // Setting a depth by hand leaves the predefined styles, as the effect label does.
    unsigned char Depth() const { return depth_; }
    void SetDepth(unsigned char depth)
    {
        if (depth == depth_)
            return;
        depth_ = depth;
        Record(this, "Depth", std::to_string(depth));
        if (!applyingStyle_)
            SetStyle(esCustom);
    }
    // A predefined style brings its own depth.
    TEffectStyle Style() const { return style_; }
    void SetStyle(TEffectStyle style)
    {
        if (style == style_)
            return;
        style_ = style;
        Record(this, "Style", std::to_string(style));
        applyingStyle_ = true;
        if (style == esRaised || style == esSunken)
            SetDepth(1);
        applyingStyle_ = false;
    }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align) { align_ = align; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    QByteArray Caption() const { return caption_; }
    void SetCaption(const QByteArray& caption)
    {
        caption_ = caption;
        Record(this, "Caption", caption.toStdString());
    }
    QByteArray Data() const { return data_; }
    void SetData(const QByteArray& data) { data_ = data; }
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }
    qint64 Tag() const { return tag_; }
    void SetTag(qint64 tag) { tag_ = tag; }
    TTestFont* Font() const { return font_; }
    QObject* Nothing() const { return nullptr; }
    int Measured() const { return 0; }
    double Ratio() const { return 0; }
    void SetRatio(double) { }

    void Click() { emit OnClick(this); }
    void Change() { emit OnChange(1); }

signals:
    void OnClick(QObject* Sender);
    void OnChange(int Amount);

private:
    short left_ = 0;
    int color_ = clBtnFace;
    unsigned char depth_ = 1;
    TEffectStyle style_ = esRaised;
    bool applyingStyle_ = false;
    TAlign align_ = alNone;
    bool visible_ = true;
    QByteArray caption_;
    QByteArray data_;
    QString hint_;
    qint64 tag_ = 0;
    TTestFont* font_;
};

class TTestPanel : public TTestControl {
    Q_OBJECT

public:
    using TTestControl::TTestControl;
};

class TTestForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(TBorderIcons BorderIcons READ BorderIcons WRITE SetBorderIcons)
    Q_PROPERTY(TTestPanel* Panel1 MEMBER Panel1)
    Q_PROPERTY(TTestControl* btnClose MEMBER btnClose)
    Q_PROPERTY(TTestPanel* Wrong MEMBER Wrong)
    Q_PROPERTY(int Number MEMBER Number)

public:
    enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
    Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
    Q_FLAG(TBorderIcons)

    int ClientWidth() const { return clientWidth_; }
    void SetClientWidth(int width)
    {
        clientWidth_ = width;
        Record(this, "ClientWidth", std::to_string(width));
    }
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons) { borderIcons_ = icons; }

    void Create() { emit OnCreate(this); }

    Q_INVOKABLE void FormCreate(QObject* Sender) { handled.emplace_back("FormCreate", Sender); }

    TTestPanel* Panel1 = nullptr;
    TTestControl* btnClose = nullptr;
    TTestPanel* Wrong = nullptr;
    int Number = 0;
    std::vector<std::pair<std::string, QObject*>> handled;

signals:
    void OnCreate(QObject* Sender);

public slots:
    void btnCloseClick(QObject* Sender) { handled.emplace_back("btnCloseClick", Sender); }
    void CountClick(int Amount) { handled.emplace_back("CountClick " + std::to_string(Amount), nullptr); }

private:
    int clientWidth_ = 0;
    TBorderIcons borderIcons_ = {biSystemMenu, biMinimize, biMaximize};
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TTestForm::TBorderIcons)

QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray text;
    for (const char* line : lines)
        text.append(line).append('\n');
    return text;
}

// A layout of `levels` objects, each nested in the one before.
QByteArray Nested(int levels)
{
    QByteArray text;
    for (int i = 0; i < levels; ++i)
        text.append("object P" + QByteArray::number(i) + ": TTestPanel\n");
    for (int i = 0; i < levels; ++i)
        text.append("end\n");
    return text;
}

std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ELayoutError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ColorNamesTest, NamesEveryNamedAndSystemColour)
{
    EXPECT_EQ(IdentToColor("clBlack"), clBlack);
    EXPECT_EQ(IdentToColor("clWhite"), clWhite);
    EXPECT_EQ(IdentToColor("clFuchsia"), clFuchsia);
    EXPECT_EQ(IdentToColor("clScrollBar"), clScrollBar);
    EXPECT_EQ(IdentToColor("clBtnFace"), clBtnFace);
    EXPECT_EQ(IdentToColor("clWindowText"), clWindowText);
    EXPECT_EQ(IdentToColor("clBtnHighlight"), clBtnHighlight);
    EXPECT_EQ(IdentToColor("clbtnface"), std::nullopt) << "names are compared exactly";
    EXPECT_EQ(IdentToColor("clGrey"), std::nullopt);
    EXPECT_EQ(IdentToColor(""), std::nullopt);
}

TEST(ParseLayoutTest, BuildsTheOrderedTreeWithLinesAndValues)
{
    const QByteArray text = Lines({
        "# A comment and a blank line are skipped.",
        "",
        "object Form1: TTestForm",
        "  Left = -290",
        "  Mask = 0xFF",
        "  BorderStyle = bsDialog",
        "  Caption = \"Say \\\"hi\\\" \\\\ \\x0D\\xe9.\"",
        "  BorderIcons = [biSystemMenu, biHelp]",
        "  Font.Style = []",
        "  object Panel1 : TTestPanel",
        "    Picture.Data = {",
        "      0554 4963",
        "      6F6E",
        "    }",
        "    object Image1:TTestControl",
        "    end",
        "  end",
        "  object btnClose: TTestControl",
        "    Data = { 00ff }",
        "  end",
        "end",
    });
    const LayoutObject root = ParseLayout(text, "Test.layout");

    EXPECT_EQ(root.name, "Form1");
    EXPECT_EQ(root.className, "TTestForm");
    EXPECT_EQ(root.line, 3);
    ASSERT_EQ(root.entries.size(), 6u);
    EXPECT_EQ(root.entries[0].path, "Left");
    EXPECT_EQ(root.entries[0].line, 4);
    EXPECT_EQ(root.entries[0].value.kind, LayoutValue::Kind::Integer);
    EXPECT_EQ(root.entries[0].value.integer, -290);
    EXPECT_EQ(root.entries[1].value.integer, 255);
    EXPECT_EQ(root.entries[2].value.kind, LayoutValue::Kind::Identifier);
    EXPECT_EQ(root.entries[2].value.bytes, "bsDialog");
    EXPECT_EQ(root.entries[3].value.kind, LayoutValue::Kind::String);
    EXPECT_EQ(root.entries[3].value.bytes, QByteArray("Say \"hi\" \\ \r\xe9."));
    EXPECT_EQ(root.entries[4].value.kind, LayoutValue::Kind::Set);
    EXPECT_EQ(root.entries[4].value.members, (QList<QByteArray>{"biSystemMenu", "biHelp"}));
    EXPECT_EQ(root.entries[5].path, "Font.Style");
    EXPECT_EQ(root.entries[5].value.kind, LayoutValue::Kind::Set);
    EXPECT_TRUE(root.entries[5].value.members.isEmpty());

    ASSERT_EQ(root.children.size(), 2u);
    const LayoutObject& panel = root.children[0];
    EXPECT_EQ(panel.name, "Panel1");
    EXPECT_EQ(panel.className, "TTestPanel");
    EXPECT_EQ(panel.line, 10);
    ASSERT_EQ(panel.entries.size(), 1u);
    EXPECT_EQ(panel.entries[0].path, "Picture.Data");
    EXPECT_EQ(panel.entries[0].line, 11);
    EXPECT_EQ(panel.entries[0].value.kind, LayoutValue::Kind::Binary);
    EXPECT_EQ(panel.entries[0].value.bytes, QByteArray("\x05TIcon"));
    ASSERT_EQ(panel.children.size(), 1u);
    EXPECT_EQ(panel.children[0].name, "Image1");
    EXPECT_EQ(panel.children[0].line, 15);
    EXPECT_EQ(root.children[1].name, "btnClose");
    EXPECT_EQ(root.children[1].entries[0].value.bytes, QByteArray("\x00\xff", 2));
}

TEST(ParseLayoutTest, KeepsBlanksAndBytesOfStringsExactly)
{
    const LayoutObject root = ParseLayout(Lines({
                                              "object A: T",
                                              "  Caption = \"QUOLMES.          Second\"",
                                              "  Text = \"\\x00\\x7F\xC3\xA9\"",
                                              "  Empty = \"\"",
                                              "end",
                                          }),
        "Test.layout");
    EXPECT_EQ(root.entries[0].value.bytes, "QUOLMES." + QByteArray(10, ' ') + "Second");
    EXPECT_EQ(root.entries[1].value.bytes, QByteArray("\x00\x7F\xC3\xA9", 4));
    EXPECT_TRUE(root.entries[2].value.bytes.isEmpty());
}

TEST(ParseLayoutTest, AcceptsWindowsLineEndsAndTheExtremeIntegers)
{
    const LayoutObject root = ParseLayout(
        "object A: T\r\n  Low = -9223372036854775808\r\n  High = 9223372036854775807\r\nend\r\n", "Test.layout");
    EXPECT_EQ(root.entries[0].value.integer, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(root.entries[1].value.integer, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(root.entries[1].line, 3);
}

TEST(ParseLayoutTest, NestsUpToTheDepthLimit)
{
    LayoutObject root = ParseLayout(Nested(MaxLayoutDepth), "Deep.layout");
    int depth = 1;
    for (const LayoutObject* object = &root; !object->children.empty(); object = &object->children[0])
        ++depth;
    EXPECT_EQ(depth, MaxLayoutDepth);
}

TEST(ParseLayoutTest, DeepNestingStopsWithAnErrorInsteadOfExhaustingTheStack)
{
    EXPECT_EQ(ErrorOf([] { ParseLayout(Nested(MaxLayoutDepth + 1), "Deep.layout"); }),
        "Deep.layout:65: objects nested more than 64 levels deep");
    EXPECT_EQ(ErrorOf([] { ParseLayout(Nested(200000), "Deep.layout"); }),
        "Deep.layout:65: objects nested more than 64 levels deep");
}

TEST(ParseLayoutTest, TakesLongInput)
{
    QByteArray text = "object A: T\n  Caption = \"" + QByteArray(1 << 20, 'x') + "\"\n";
    for (int i = 0; i < 100000; ++i)
        text.append("  Tag = " + QByteArray::number(i) + "\n");
    text.append("end\n");
    const LayoutObject root = ParseLayout(text, "Long.layout");
    EXPECT_EQ(root.entries.front().value.bytes.size(), 1 << 20);
    EXPECT_EQ(root.entries.size(), 100001u);
    EXPECT_EQ(root.entries.back().line, 100002);
}

struct LayoutErrorCase {
    const char* name;
    QByteArray text;
    std::string message;
};

class MalformedLayoutTest : public testing::TestWithParam<LayoutErrorCase> { };

TEST_P(MalformedLayoutTest, StopsWithTheLineAndWhatWasWrong)
{
    EXPECT_EQ(ErrorOf([] { ParseLayout(GetParam().text, "Unit1.layout"); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Rows, MalformedLayoutTest,
    testing::Values(LayoutErrorCase{"Empty", "\n\n", "Unit1.layout:1: the layout holds no object"},
        LayoutErrorCase{"EntryBeforeObject", "Left = 1\n", "Unit1.layout:1: expected \"object\" to begin the layout"},
        LayoutErrorCase{
            "NoObjectName", "object : T\nend\n", "Unit1.layout:1: expected an object name after \"object\""},
        LayoutErrorCase{"NoColon", "object A T\nend\n", "Unit1.layout:1: expected ':' after the object name \"A\""},
        LayoutErrorCase{"NoClassName", "object A:\nend\n", "Unit1.layout:1: expected a class name after \"A\":"},
        LayoutErrorCase{
            "TextAfterHeader", "object A: T x\nend\n", "Unit1.layout:1: unexpected 'x' at the end of the line"},
        LayoutErrorCase{"NotClosed", Lines({"object A: T", "  object B: T", "  end", "  object C: T", "end"}),
            "Unit1.layout:1: object \"A\" not closed by \"end\""},
        LayoutErrorCase{"SecondRoot", Lines({"object A: T", "end", "object B: T", "end"}),
            "Unit1.layout:3: text after the end of the root object"},
        LayoutErrorCase{
            "NoEquals", Lines({"object A: T", "  Left 1", "end"}), "Unit1.layout:2: expected '=' after \"Left\""},
        LayoutErrorCase{"BadName", Lines({"object A: T", "  1Left = 1", "end"}),
            "Unit1.layout:2: expected a property name, not '1'"},
        LayoutErrorCase{"EmptyPathPart", Lines({"object A: T", "  Font. = 1", "end"}),
            "Unit1.layout:2: expected a property name, not ' '"},
        LayoutErrorCase{
            "NoValue", Lines({"object A: T", "  Left =", "end"}), "Unit1.layout:2: expected a value after '='"},
        LayoutErrorCase{
            "BadValue", Lines({"object A: T", "  Left = 'x'", "end"}), "Unit1.layout:2: expected a value, not '''"},
        LayoutErrorCase{"TwoValues", Lines({"object A: T", "  Left = 5 6", "end"}),
            "Unit1.layout:2: unexpected '6' at the end of the line"},
        LayoutErrorCase{"IntegerTooLarge", Lines({"object A: T", "  Tag = 9223372036854775808", "end"}),
            "Unit1.layout:2: integer out of range"},
        LayoutErrorCase{
            "IntegerWithLetters", Lines({"object A: T", "  Tag = 12ab", "end"}), "Unit1.layout:2: malformed integer"},
        LayoutErrorCase{"MinusAlone", Lines({"object A: T", "  Tag = -", "end"}), "Unit1.layout:2: malformed integer"},
        LayoutErrorCase{
            "HexWithoutDigits", Lines({"object A: T", "  Tag = 0x", "end"}), "Unit1.layout:2: malformed integer"},
        LayoutErrorCase{"StringNotClosed", Lines({"object A: T", "  Caption = \"abc", "end"}),
            "Unit1.layout:2: string not closed by '\"'"},
        LayoutErrorCase{"StringEndsInBackslash", Lines({"object A: T", "  Caption = \"abc\\", "end"}),
            "Unit1.layout:2: string not closed by '\"'"},
        LayoutErrorCase{"UnknownEscape", Lines({"object A: T", "  Caption = \"a\\nb\"", "end"}),
            "Unit1.layout:2: unknown escape \\n in a string"},
        LayoutErrorCase{"ShortHexEscape", Lines({"object A: T", "  Caption = \"a\\x4\"", "end"}),
            "Unit1.layout:2: \\x in a string needs two hex digits"},
        LayoutErrorCase{"TabInString", Lines({"object A: T", "  Caption = \"a\tb\"", "end"}),
            "Unit1.layout:2: control character \\x09 in a string; write it as \\xNN"},
        // Messages stay printable, whatever byte follows a backslash.
        LayoutErrorCase{"ControlCharacterAfterBackslash",
            Lines({"object A: T",
                "  Caption = \"a\\\x11"
                "b\"",
                "end"}),
            "Unit1.layout:2: control character \\x11 in a string; write it as \\xNN"},
        LayoutErrorCase{"HighByteAfterBackslash",
            Lines({"object A: T",
                "  Caption = \"a\\\xE9"
                "b\"",
                "end"}),
            "Unit1.layout:2: unknown escape: \\ followed by \\xE9 in a string"},
        LayoutErrorCase{"SetNotClosed", Lines({"object A: T", "  Style = [fsBold", "end"}),
            "Unit1.layout:2: set not closed by ']'"},
        LayoutErrorCase{"SetWithoutComma", Lines({"object A: T", "  Style = [fsBold fsItalic]", "end"}),
            "Unit1.layout:2: expected ',' or ']' in the set, not 'f'"},
        LayoutErrorCase{"SetWithEmptyMember", Lines({"object A: T", "  Style = [fsBold, ]", "end"}),
            "Unit1.layout:2: expected a name in the set"},
        LayoutErrorCase{"BinaryBadDigit", Lines({"object A: T", "  Data = {", "    00GG", "  }", "end"}),
            "Unit1.layout:3: expected hex digits or '}' in binary data, not 'G'"},
        LayoutErrorCase{"BinaryOddDigits", Lines({"object A: T", "  Data = {", "    001", "  }", "end"}),
            "Unit1.layout:4: odd number of hex digits in binary data"},
        LayoutErrorCase{"BinaryNotClosed", Lines({"object A: T", "  Data = {", "    0011", "end"}),
            "Unit1.layout:4: expected hex digits or '}' in binary data, not 'n'"},
        LayoutErrorCase{"BinaryAtEndOfText", Lines({"object A: T", "  Data = {", "    0011"}),
            "Unit1.layout:2: binary data not closed by '}'"},
        LayoutErrorCase{"EntryAfterChild", Lines({"object A: T", "  object B: T", "  end", "  Left = 1", "end"}),
            "Unit1.layout:4: entry \"Left\" after a nested object; entries come first"}),
    RowName());

// Applies layouts to a TTestForm, with the test classes registered.
class LayoutReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ComponentClasses::Register<TTestControl>("TTestControl");
        ComponentClasses::Register<TTestPanel>("TTestPanel");
        SetterLog().clear();
    }

    void Read(const QByteArray& text) { LayoutReader().ReadBytes(&form, text, "Unit1.layout"); }

    template <typename T>
    T* Find(const char* name)
    {
        return form.findChild<T*>(name);
    }

    TTestForm form;
};

TEST_F(LayoutReaderTest, ConvertsEachKindOfValueToItsProperty)
{
    Read(Lines({
        "object Form1: TTestForm",
        "  ClientWidth = 486",
        "  BorderIcons = [biSystemMenu, biMaximize]",
        "  object Panel1: TTestPanel",
        "    Left = -32768",
        "    Color = clWhite",
        "    Depth = 255",
        "    Align = alRight",
        "    Visible = False",
        "    Caption = \"&More \\xE9\"",
        "    Data = { 00 FF 7f }",
        "    Hint = \"caf\xC3\xA9\"",
        "    Tag = -9223372036854775808",
        "    Font.Name = \"Times New Roman\"",
        "    Font.Height = -21",
        "    Font.Color = 0x00FFFF",
        "    Font.Style = [fsBold, fsUnderline]",
        "  end",
        "end",
    }));
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.ClientWidth(), 486);
    EXPECT_EQ(form.BorderIcons(), TTestForm::TBorderIcons(TTestForm::biSystemMenu | TTestForm::biMaximize));

    TTestPanel* panel = Find<TTestPanel>("Panel1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Left(), -32768);
    EXPECT_EQ(panel->Color(), clWhite);
    EXPECT_EQ(panel->Depth(), 255);
    EXPECT_EQ(panel->Align(), TTestControl::alRight);
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(panel->Caption(), QByteArray("&More \xE9"));
    EXPECT_EQ(panel->Data(), QByteArray("\x00\xFF\x7F", 3));
    EXPECT_EQ(panel->Hint(), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(panel->Tag(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(panel->Font()->Name(), "Times New Roman");
    EXPECT_EQ(panel->Font()->Height(), -21);
    EXPECT_EQ(panel->Font()->Color(), clYellow);
    EXPECT_EQ(panel->Font()->Style(), TTestFont::TFontStyles(TTestFont::fsBold | TTestFont::fsUnderline));
}

TEST_F(LayoutReaderTest, AnEmptySetClearsEveryFlag)
{
    Read(Lines({"object Form1: TTestForm", "  BorderIcons = []", "end"}));
    EXPECT_EQ(form.BorderIcons(), TTestForm::TBorderIcons());
}

TEST_F(LayoutReaderTest, TenBlanksInACaptionSurvive)
{
    const QByteArray caption = "Say it with QUOLMES." + QByteArray(10, ' ') + "Then smile.";
    Read(Lines({"object Form1: TTestForm", "  object btnClose: TTestControl",
        "    Caption = \"Say it with QUOLMES.          Then smile.\"", "  end", "end"}));
    EXPECT_EQ(form.btnClose->Caption(), caption);
}

TEST_F(LayoutReaderTest, SettersRunInStoredOrderSoTheirCascadesDecideTheOutcome)
{
    Read(Lines({
        "object Form1: TTestForm",
        "  object Panel1: TTestPanel",
        "    Depth = 5",
        "    Style = esRaised",
        "  end",
        "  object btnClose: TTestControl",
        "    Style = esRaised",
        "    Depth = 5",
        "  end",
        "end",
    }));
    // The style's cascade undoes the depth stored before it ...
    EXPECT_EQ(form.Panel1->Depth(), 1);
    EXPECT_EQ(form.Panel1->Style(), TTestControl::esRaised);
    // ... while a depth stored after an unchanged style keeps its value and leaves the style.
    EXPECT_EQ(form.btnClose->Depth(), 5);
    EXPECT_EQ(form.btnClose->Style(), TTestControl::esCustom);
}

TEST_F(LayoutReaderTest, AppliesEntriesBeforeChildrenAndChildrenInStoredOrder)
{
    Read(Lines({
        "object Form1: TTestForm",
        "  ClientWidth = 227",
        "  object Panel1: TTestPanel",
        "    Left = 8",
        "    object Inner: TTestControl",
        "      Caption = \"inner\"",
        "    end",
        "  end",
        "  object btnClose: TTestControl",
        "    Caption = \"OK\"",
        "    Left = 77",
        "  end",
        "end",
    }));
    EXPECT_EQ(SetterLog(),
        (std::vector<std::string>{"Form1.ClientWidth=227", "Panel1.Left=8", "Inner.Caption=inner",
            "btnClose.Caption=OK", "btnClose.Left=77"}));
}

TEST_F(LayoutReaderTest, ComponentsAreOwnedByTheRootAndInsertedIntoTheirParent)
{
    std::vector<std::pair<QObject*, QObject*>> owners;
    ComponentClasses::Register("TTestControl", [&owners](QObject* owner, QObject* parent) -> QObject* {
        owners.emplace_back(owner, parent);
        return new TTestControl(owner);
    });
    std::vector<std::pair<QObject*, QObject*>> inserted;
    const LayoutReader reader([&inserted](QObject* child, QObject* parent) {
        inserted.emplace_back(child, parent);
        child->setParent(parent);
    });
    reader.ReadBytes(&form,
        Lines({"object Form1: TTestForm", "  object Panel1: TTestPanel", "    object Image1: TTestControl", "    end",
            "  end", "end"}),
        "Unit1.layout");

    TTestPanel* panel = Find<TTestPanel>("Panel1");
    TTestControl* image = Find<TTestControl>("Image1");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(owners, (std::vector<std::pair<QObject*, QObject*>>{{&form, panel}}));
    EXPECT_EQ(inserted, (std::vector<std::pair<QObject*, QObject*>>{{panel, &form}, {image, panel}}));
    EXPECT_EQ(image->parent(), panel);
}

TEST_F(LayoutReaderTest, WithoutAHookAComponentBecomesAQObjectChildOfItsParent)
{
    Read(Lines({"object Form1: TTestForm", "  object Panel1: TTestPanel", "    object Image1: TTestControl", "    end",
        "  end", "end"}));
    TTestControl* image = Find<TTestControl>("Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->parent(), form.Panel1);
    EXPECT_EQ(form.Panel1->parent(), &form);
}

TEST_F(LayoutReaderTest, SetsTheRootsFieldsNamedAfterItsComponents)
{
    Read(Lines({"object Form1: TTestForm", "  object Panel1: TTestPanel", "    object btnClose: TTestControl",
        "    end", "  end", "  object Unnamed: TTestControl", "  end", "end"}));
    EXPECT_EQ(form.Panel1, Find<TTestPanel>("Panel1"));
    EXPECT_EQ(form.btnClose, Find<TTestControl>("btnClose"));
    EXPECT_NE(form.btnClose, nullptr);
    EXPECT_EQ(form.Wrong, nullptr);
    EXPECT_NE(Find<TTestControl>("Unnamed"), nullptr) << "a component without a field is still made";
}

TEST_F(LayoutReaderTest, EventsConnectToTheFormsHandlers)
{
    Read(Lines({"object Form1: TTestForm", "  OnCreate = FormCreate", "  object btnClose: TTestControl",
        "    OnClick = btnCloseClick", "    OnChange = CountClick", "  end", "end"}));
    EXPECT_TRUE(form.handled.empty()) << "loading connects but raises nothing";

    form.Create();
    form.btnClose->Click();
    form.btnClose->Change();
    using Call = std::pair<std::string, QObject*>;
    EXPECT_EQ(form.handled,
        (std::vector<Call>{{"FormCreate", &form}, {"btnCloseClick", form.btnClose}, {"CountClick 1", nullptr}}));
}

TEST_F(LayoutReaderTest, TheDesignersIsControlFlagIsIgnoredEverywhere)
{
    Read(Lines({"object Form1: TTestForm", "  IsControl = True", "  object Panel1: TTestPanel", "    IsControl = True",
        "    Left = 3", "  end", "end"}));
    EXPECT_EQ(form.Panel1->Left(), 3);
}

TEST_F(LayoutReaderTest, ComponentsMadeBeforeAnErrorBelongToTheRoot)
{
    EXPECT_THROW(
        Read(Lines({"object Form1: TTestForm", "  object Panel1: TTestPanel", "    Colour = clRed", "  end", "end"})),
        ELayoutError);
    EXPECT_EQ(Find<TTestPanel>("Panel1"), form.Panel1);
    EXPECT_NE(form.Panel1, nullptr);
}

TEST_F(LayoutReaderTest, ReadsAFileAndNamesItInErrors)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath("Unit2.layout");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Lines({"object AboutBox: TTestForm", "  ClientWidth = 227", "  Width = 1", "end"}));
    file.close();

    EXPECT_EQ(ErrorOf([&] { LayoutReader().ReadResource(&form, path); }),
        "Unit2.layout:3: unknown property \"Width\" of TTestForm");
    EXPECT_EQ(form.ClientWidth(), 227);
    EXPECT_EQ(ErrorOf([&] {
        LayoutReader().ReadResource(&form, QDir(folder.path()).filePath("Missing.layout"));
    }).rfind("Missing.layout: cannot open the layout", 0),
        0u);
}

class WrongLayoutTest : public LayoutReaderTest, public testing::WithParamInterface<LayoutErrorCase> { };

TEST_P(WrongLayoutTest, StopsWithTheLineAndWhatWasWrong)
{
    EXPECT_EQ(ErrorOf([this] { Read(GetParam().text); }), GetParam().message);
}

// Each row is the body of a control inside Form1, so its line 3 is the offending entry.
LayoutErrorCase Entry(const char* name, const char* entry, std::string message)
{
    return {name, Lines({"object Form1: TTestForm", "  object btnClose: TTestControl", entry, "  end", "end"}),
        "Unit1.layout:3: " + std::move(message)};
}

INSTANTIATE_TEST_SUITE_P(Rows, WrongLayoutTest,
    testing::Values(LayoutErrorCase{"RootClass", Lines({"object Form1: TForm1", "end"}),
                        "Unit1.layout:1: the layout is for class \"TForm1\", not \"TTestForm\""},
        LayoutErrorCase{"UnknownClass", Lines({"object Form1: TTestForm", "  object Panel1: TPanel", "  end", "end"}),
            "Unit1.layout:2: unknown class \"TPanel\""},
        LayoutErrorCase{"DuplicateName",
            Lines({"object Form1: TTestForm", "  object A: TTestControl", "  end", "  object A: TTestControl", "  end",
                "end"}),
            "Unit1.layout:4: a second object named \"A\""},
        LayoutErrorCase{"FieldOfAnotherClass",
            Lines({"object Form1: TTestForm", "  object Wrong: TTestControl", "  end", "end"}),
            "Unit1.layout:2: field \"Wrong\" of TTestForm cannot hold a TTestControl"},
        LayoutErrorCase{"FieldNotAPointer",
            Lines({"object Form1: TTestForm", "  object Number: TTestControl", "  end", "end"}),
            "Unit1.layout:2: field \"Number\" of TTestForm cannot hold a TTestControl"},
        Entry("UnknownProperty", "    Colour = clRed", "unknown property \"Colour\" of TTestControl"),
        Entry("UnknownSubProperty", "    Font.Size = 8", "unknown property \"Size\" of TTestFont"),
        Entry("UnknownObjectInPath", "    Fnt.Size = 8", "unknown property \"Fnt\" of TTestControl"),
        Entry(
            "PathThroughAValue", "    Left.Size = 8", "property \"Left\" of TTestControl has no properties of its own"),
        Entry("PathThroughNull", "    Nothing.Size = 8", "property \"Nothing\" of TTestControl holds no object"),
        Entry("ReadOnly", "    Measured = 3", "property \"Measured\" of TTestControl cannot be written"),
        Entry("WholeObject", "    Font = 3", "property \"Font\" of TTestControl cannot be written"),
        Entry("UnsupportedType", "    Ratio = 3",
            "\"Ratio\" of TTestControl is of type \"double\", which a layout cannot set"),
        Entry("StringForInteger", "    Left = \"3\"", "\"Left\" of TTestControl takes an integer, not a string"),
        Entry("IntegerForString", "    Caption = 3",
            "\"Caption\" of TTestControl takes a string or binary data, not an integer"),
        Entry("BinaryForText", "    Hint = { 41 }", "\"Hint\" of TTestControl takes a string, not binary data"),
        Entry("TextNotUtf8", "    Hint = \"\\xE9\"", "\"Hint\" of TTestControl takes text in UTF-8"),
        Entry("ShortTooLarge", "    Left = 32768",
            "value 32768 out of range for \"Left\" of TTestControl (-32768 to 32767)"),
        Entry("ByteNegative", "    Depth = -1", "value -1 out of range for \"Depth\" of TTestControl (0 to 255)"),
        Entry("IntTooLarge", "    Color = 0x100000000",
            "value 4294967296 out of range for \"Color\" of TTestControl (-2147483648 to 2147483647)"),
        Entry("UnknownColour", "    Color = clGrey", "unknown colour \"clGrey\" for \"Color\" of TTestControl"),
        Entry("SetForColour", "    Color = [clRed]",
            "\"Color\" of TTestControl takes an integer or a colour name, not a set"),
        Entry("NameForShort", "    Left = clRed", "\"Left\" of TTestControl takes an integer, not a name"),
        Entry("UnknownEnumKey", "    Align = alTop", "unknown value \"alTop\" for \"Align\" of TTestControl"),
        Entry("IntegerForEnum", "    Align = 1", "\"Align\" of TTestControl takes a name, not an integer"),
        Entry("UnknownSetMember", "    Font.Style = [fsBold, fsStrike]",
            "unknown member \"fsStrike\" in the set for \"Style\" of TTestFont"),
        Entry("NameForSet", "    Font.Style = fsBold", "\"Style\" of TTestFont takes a set, not a name"),
        Entry("BoolSpelledWrong", "    Visible = true", "\"Visible\" of TTestControl takes True or False"),
        Entry("UnknownHandler", "    OnClick = btnOKClick", "unknown event handler \"btnOKClick\" of TTestForm"),
        Entry("HandlerDoesNotFit", "    OnClick = CountClick",
            "event handler \"CountClick\" of TTestForm does not fit OnClick(QObject*)"),
        Entry("HandlerAsString", "    OnClick = \"btnCloseClick\"",
            "event \"OnClick\" of TTestControl takes the name of a handler, not a string")),
    RowName());

} // namespace

#include "LayoutReaderTest.moc"
