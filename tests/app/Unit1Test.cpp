#include "Unit1.h"
#include "LayoutClasses.h"
#include "ProgramFixture.h"
#include "QuoteFixtures.h"
#include "Unit2.h"
#include "support/TableRows.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TApplication.h"
#include "quolmes/toolkit/kernel/TForm_p.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"
#include "quolmes/toolkit/platform/TClipboard.h"
#include "quolmes/toolkit/testing/RecordingSurface.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

const QString LayoutResource = ":/layouts/Unit1.layout";

// The main window as the program makes it, started in a folder of the test's own with the given
// arguments; error boxes are recorded instead of shown.
class MainWindowTest : public testing::Test, protected ProgramFixture {
protected:
    explicit MainWindowTest(std::vector<std::string> arguments = {})
        : ProgramFixture(std::move(arguments))
    {
    }

    void Start() { StartForms(); }
};

// In stored order.
const std::vector<Placement> Placements = {
    {"FountainFill1", "TFountainFill", "Form1", 304, 0, 182, 211},
    {"Bevel1", "TBevel", "Form1", 360, 160, 113, 2},
    {"FountainFill2", "TFountainFill", "Form1", 0, 0, 182, 211},
    {"Label1", "TLabel", "Form1", 20, 3, 329, 23},
    {"Panel1", "TPanel", "Form1", 16, 30, 329, 165},
    {"Image1", "TImage", "Panel1", 10, 2, 32, 32},
    {"lblQuote", "TLabel", "Panel1", 40, 32, 265, 129},
    {"lblCaption", "TLabel", "Panel1", 56, 16, 257, 16},
    {"btnClose", "TButton", "Form1", 360, 170, 113, 23},
    {"btnAgain", "TButton", "Form1", 360, 30, 113, 23},
    {"btnAbout", "TButton", "Form1", 360, 60, 113, 23},
    {"btnClipbrd", "TButton", "Form1", 360, 90, 113, 23},
};

class PlacementTest : public MainWindowTest, public testing::WithParamInterface<Placement> { };

TEST_P(PlacementTest, EveryControlSitsWhereTheLayoutPutsIt)
{
    Start();
    ExpectPlacement(*Form1, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, PlacementTest, testing::ValuesIn(Placements), RowName());

TEST_F(MainWindowTest, TheControlsAreCreatedInStoredOrder)
{
    Start();
    EXPECT_EQ(ControlNamesInCreationOrder(*Form1), PlacementNames(Placements));
}

TEST_F(MainWindowTest, TheFormAndItsControlsHaveTheStoredValues)
{
    Start();
    EXPECT_EQ(Form1->objectName(), "Form1");
    EXPECT_EQ(Form1->ClientWidth(), 486);
    EXPECT_EQ(Form1->ClientHeight(), 211);
    EXPECT_EQ(Form1->BorderStyle(), TForm::bsDialog);
    EXPECT_EQ(Form1->BorderIcons(), TForm::TBorderIcons(TForm::biSystemMenu));
    EXPECT_EQ(Form1->Position(), TForm::poScreenCenter);
    EXPECT_EQ(Form1->PixelsPerInch(), 96);
    EXPECT_EQ(Form1->TextHeight(), 16);
    EXPECT_EQ(Form1->Color(), clBtnFace);
    ExpectFont(*Form1->Font(), "System", -13, clWindowText, {});

    EXPECT_EQ(Form1->FountainFill1->Align(), TControl::alRight);
    EXPECT_EQ(Form1->FountainFill1->FromColor(), clBtnFace);
    EXPECT_EQ(Form1->FountainFill1->ToColor(), clBlack);
    EXPECT_EQ(Form1->FountainFill1->Steps(), 66);
    EXPECT_EQ(Form1->FountainFill1->Style(), TFountainFill::fsVertical);
    EXPECT_EQ(Form1->FountainFill2->Align(), TControl::alLeft);
    EXPECT_EQ(Form1->FountainFill2->FromColor(), clBlack);
    EXPECT_EQ(Form1->FountainFill2->ToColor(), clBtnFace);
    EXPECT_EQ(Form1->FountainFill2->Steps(), 66);
    EXPECT_EQ(Form1->FountainFill2->Style(), TFountainFill::fsVertical);

    EXPECT_EQ(Form1->Bevel1->Shape(), TBevel::bsBox);
    EXPECT_EQ(Form1->Bevel1->Style(), TBevel::bsLowered);

    EXPECT_FALSE(Form1->Label1->AutoSize());
    EXPECT_EQ(Form1->Label1->Caption().str(), "What would your Quolmes say?");
    ExpectFont(*Form1->Label1->Font(), "Times New Roman", -21, clWhite, {});
    EXPECT_FALSE(Form1->Label1->ParentFont());
    EXPECT_TRUE(Form1->Label1->Transparent());

    EXPECT_EQ(Form1->Panel1->BevelInner(), TPanel::bvLowered);
    EXPECT_EQ(Form1->Panel1->BevelOuter(), TPanel::bvLowered);
    EXPECT_EQ(Form1->Panel1->Color(), clWhite);
    EXPECT_EQ(Form1->Panel1->TabOrder(), 0);
    EXPECT_FALSE(Form1->Panel1->TabStop());

    EXPECT_TRUE(Form1->Image1->AutoSize());
    EXPECT_FALSE(Form1->Image1->ShowHint());
    EXPECT_FALSE(Form1->Image1->ParentShowHint());

    EXPECT_FALSE(Form1->lblQuote->AutoSize());
    ExpectFont(*Form1->lblQuote->Font(), "MS Sans Serif", -13, clBlack, {});
    EXPECT_FALSE(Form1->lblQuote->Transparent());
    EXPECT_EQ(Form1->lblQuote->Color(), clWhite) << "the labels take the panel's colour";
    EXPECT_FALSE(Form1->lblCaption->AutoSize());
    EXPECT_EQ(Form1->lblCaption->Caption().str(), "Recently overheard...");
    ExpectFont(*Form1->lblCaption->Font(), "MS Sans Serif", -11, clBlack, TFont::fsBold);
    EXPECT_EQ(Form1->lblCaption->Color(), clWhite);

    const std::vector<std::pair<TButton*, std::string>> buttons = {{Form1->btnClose, "Close"},
        {Form1->btnAgain, "&More"}, {Form1->btnAbout, "&About..."}, {Form1->btnClipbrd, "&Copy to the Clipboard"}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        TButton& button = *buttons[i].first;
        EXPECT_EQ(button.Caption().str(), buttons[i].second);
        EXPECT_TRUE(button.Default()) << buttons[i].second;
        EXPECT_FALSE(button.Cancel()) << buttons[i].second;
        EXPECT_EQ(button.TabOrder(), static_cast<int>(i) + 1) << buttons[i].second;
        ExpectFont(*button.Font(), "MS Sans Serif", -11, clBlack, {});
        EXPECT_FALSE(button.ParentFont());
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, ThePictureIsThePanelIconOfTheIconGenerator)
{
    Start();
    const QByteArray generated = ReadFile(QUOLMES_ICON_DIR "/PanelIcon.data");
    ASSERT_EQ(generated.size(), 772);
    EXPECT_EQ(Form1->Image1->Picture()->Data(), generated);
    EXPECT_EQ(Form1->Image1->Picture()->Width(), 32);

    // The stored entry itself, as the layout file holds it.
    const LayoutObject layout = ParseLayout(ReadFile(LayoutResource), "Unit1.layout");
    const LayoutObject* panel = nullptr;
    for (const LayoutObject& child : layout.children) {
        if (child.name == "Panel1")
            panel = &child;
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->children.empty());
    const LayoutObject& image = panel->children.front();
    EXPECT_EQ(image.name, "Image1");
    bool found = false;
    for (const LayoutEntry& entry : image.entries) {
        if (entry.path == "Picture.Data") {
            found = true;
            EXPECT_EQ(entry.value.bytes, generated);
        }
    }
    EXPECT_TRUE(found);
}

// A change to one line of the real layout, and the error that stops the start-up.
struct BrokenLayoutCase {
    const char* name;
    const char* line;
    const char* replacement;
    std::string detail;
};

class BrokenLayoutTest : public MainWindowTest, public testing::WithParamInterface<BrokenLayoutCase> { };

TEST_P(BrokenLayoutTest, NamesTheLayoutTheLineAndWhatWasWrong)
{
    const BrokenLayoutCase& row = GetParam();
    QByteArray text = ReadFile(LayoutResource);
    const qsizetype at = text.indexOf(row.line);
    ASSERT_GE(at, 0) << row.line;
    const int line = static_cast<int>(text.left(at).count('\n')) + 1;
    text.replace(at, qsizetype(std::strlen(row.line)), row.replacement);

    TForm1 form(nullptr);
    try {
        FormLayoutText::Construct(form, text, "Unit1.layout");
        FAIL() << "no error";
    } catch (const ELayoutError& error) {
        EXPECT_EQ(std::string(error.what()), "Unit1.layout:" + std::to_string(line) + ": " + row.detail);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BrokenLayoutTest,
    testing::Values(BrokenLayoutCase{"UnknownClass", "Bevel1: TBevel", "Bevel1: TBevil", "unknown class \"TBevil\""},
        BrokenLayoutCase{"UnknownProperty", "    Steps = 66\n    Style = fsVertical\n    ToColor",
            "    Stepz = 66\n    Style = fsVertical\n    ToColor", "unknown property \"Stepz\" of TFountainFill"},
        BrokenLayoutCase{"UnknownValue", "BevelInner = bvLowered", "BevelInner = bvSunken",
            "unknown value \"bvSunken\" for \"BevelInner\" of TPanel"},
        BrokenLayoutCase{"UnknownHandler", "OnClick = btnAboutClick", "OnClick = btnAboutClicked",
            "unknown event handler \"btnAboutClicked\" of TForm1"},
        BrokenLayoutCase{"MalformedLine", "TabOrder = 3", "TabOrder 3", "expected '=' after \"TabOrder\""}),
    RowName());

const char TwoQuotes[] = "%%\r\nFirst line\r\nsecond line\r\n%%\r\n";

TEST_F(MainWindowTest, FormCreateShowsTheFirstQuotationAndLeavesTheTitleEmpty)
{
    folder.Write("quotes.txt", TwoQuotes);
    Start();
    EXPECT_EQ(Form1->lblQuote->Caption().str(), "First line\rsecond line\r");
    EXPECT_EQ(Form1->Caption().str(), "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, TheStartUpTitlesTheProgramAndMakesTheMainWindowItsMainForm)
{
    folder.Write("quotes.txt", TwoQuotes);
    Start();
    EXPECT_EQ(Application->Title(), "What would your QUOLMES say?");
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_TRUE(Form1->Widget()->windowTitle().isEmpty());
}

class DebugMainWindowTest : public MainWindowTest {
protected:
    DebugMainWindowTest()
        : MainWindowTest({"debug"})
    {
    }
};

TEST_F(DebugMainWindowTest, EveryDrawWritesItsNumberIntoTheCaption)
{
    folder.Write("quotes.txt", TwoQuotes);
    Start();
    EXPECT_EQ(Form1->Caption().str(), "Quote number: 1");
    Form1->SetCaption("");
    Form1->btnAgain->Click();
    EXPECT_EQ(Form1->Caption().str(), "Quote number: 1");
}

TEST_F(MainWindowTest, MoreDrawsAgainAndCopyHandsOverTheQuotationWithCrLineEndsBetweenItsLines)
{
    folder.Write("quotes.txt", TwoQuotes);
    Start();
    Form1->lblQuote->SetCaption("stale");
    Form1->btnAgain->Click();
    EXPECT_EQ(Form1->lblQuote->Caption().str(), "First line\rsecond line\r");

    Form1->btnClipbrd->Click();
    EXPECT_EQ(Clipboard().LastTextBuf(), "First line\rsecond line");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "First line\nsecond line");
}

// A zero byte in a quotation ends its text: the label draws what the copy holds, and no more.
TEST_F(MainWindowTest, AZeroByteEndsTheQuotationShownAndCopiedAlike)
{
    folder.Write("quotes.txt", std::string("%%\r\nab\0cd\r\nnext\r\n%%\r\n", 21));
    Start();
    ASSERT_EQ(Form1->lblQuote->Caption().str(), std::string("ab\0cd\rnext\r", 11));
    RecordingSurface surface;
    Form1->lblQuote->PaintTo(surface);
    EXPECT_EQ(surface.OperationsOf<DrawTextOp>().at(0).text, "ab");
    Form1->btnClipbrd->Click();
    EXPECT_EQ(Clipboard().LastTextBuf(), "ab");
}

// The copy is the quotation as the label shows it, with the line ends between its lines and none
// after the last: "&&" shows one "&", and a lone "&" is an access-key mark that is not shown.
struct ShownCopyCase {
    const char* name;
    std::string quotation;
    std::string copied;
};

// A quotation cut at 255 bytes right after an "&": its caption ends in the mark.
const std::string CutAfterAMark = std::string(254, 'x') + "&";

class ShownCopyTest : public MainWindowTest, public testing::WithParamInterface<ShownCopyCase> { };

TEST_P(ShownCopyTest, CopiesTheQuotationAsTheLabelShowsIt)
{
    folder.Write("quotes.txt", "%%\r\n" + GetParam().quotation + "\r\n%%\r\n");
    Start();
    Form1->btnClipbrd->Click();
    EXPECT_EQ(Clipboard().LastTextBuf(), GetParam().copied);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShownCopyTest,
    testing::Values(ShownCopyCase{"NoMark", "Tom and Jerry\r\nsecond line", "Tom and Jerry\rsecond line"},
        ShownCopyCase{"DoubledMark", "Tom && Jerry", "Tom & Jerry"},
        ShownCopyCase{"MarksInARow", "a&&&&b&&&c", "a&&b&c"}, ShownCopyCase{"LoneMarkBeforeALetter", "AT&T", "ATT"},
        ShownCopyCase{"LoneMarkBeforeABlank", "this & that", "this  that"},
        ShownCopyCase{"LoneMarkBeforeALineEnd", "end&\r\nnext", "end\rnext"},
        ShownCopyCase{"LoneMarkAtTheEnd", CutAfterAMark, std::string(254, 'x')},
        ShownCopyCase{"MarkBeforeAUtf8Letter", "caf&\xc3\xa9", "caf\xc3\xa9"},
        ShownCopyCase{"BlankLinesBetweenKept", "top\r\n\r\n\r\nbottom", "top\r\r\rbottom"},
        ShownCopyCase{"BlankLinesAtTheEndDropped", "last words\r\n\r\n", "last words"}),
    RowName());

TEST_F(MainWindowTest, WithoutAccessKeyMarksTheCopyKeepsEveryAmpersand)
{
    folder.Write("quotes.txt", "%%\r\nAT&T && more\r\n%%\r\n");
    Start();
    Form1->lblQuote->SetShowAccelChar(false);
    Form1->btnClipbrd->Click();
    EXPECT_EQ(Clipboard().LastTextBuf(), "AT&T && more");
}

TEST_F(MainWindowTest, WithoutTheFileThePanelIsEmptyAndEveryButtonWorks)
{
    Start();
    EXPECT_EQ(Form1->lblQuote->Caption().str(), "");
    Form1->btnAgain->Click();
    EXPECT_EQ(Form1->lblQuote->Caption().str(), "");
    Form1->btnClipbrd->Click();
    EXPECT_EQ(Clipboard().LastTextBuf(), "");
    QTimer::singleShot(0, [] { AboutBox->btnOK->Click(); });
    Form1->btnAbout->Click();
    EXPECT_FALSE(AboutBox->Visible());
    EXPECT_FALSE(Application->Terminated());
    Form1->btnClose->Click();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, TheFocusStartsOnCloseAndTabRunsThroughTheButtonsInOrder)
{
    Start();
    Form1->Show();
    const auto target = [](TButton* button) -> const QWidget* { return button->Widget()->focusProxy(); };
    const QWidget* focus = Form1->Widget()->focusWidget();
    EXPECT_EQ(focus, target(Form1->btnClose));
    std::vector<const QWidget*> order;
    for (const QWidget* next = focus->nextInFocusChain(); next != focus; next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            order.push_back(next);
    }
    EXPECT_EQ(order,
        (std::vector<const QWidget*>{target(Form1->btnAgain), target(Form1->btnAbout), target(Form1->btnClipbrd)}));
}

// The window drawn at 96 pixels per inch: the pixels where the layout puts the controls.
TEST_F(MainWindowTest, TheWindowIsDrawnWhereTheLayoutPutsEveryControl)
{
    Start();
    const QImage image = Form1->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(486, 211));
    const auto rgb = [](TColor color) { return QtSurface::DeviceColor(color).rgb(); };
    EXPECT_EQ(image.pixel(0, 100), rgb(clBlack)) << "the left gradient starts black";
    EXPECT_EQ(image.pixel(485, 100), rgb(clBlack)) << "the right gradient ends black";
    EXPECT_EQ(image.pixel(240, 205), rgb(clBtnFace)) << "the middle strip";
    EXPECT_EQ(image.pixel(16, 100), rgb(clBtnShadow)) << "the panel's outer bevel";
    EXPECT_EQ(image.pixel(17, 100), rgb(clBtnShadow)) << "the panel's inner bevel";
    EXPECT_EQ(image.pixel(18, 100), rgb(clWhite)) << "inside the panel";
    EXPECT_EQ(image.pixel(344, 100), rgb(clBtnHighlight)) << "the panel's right edge";
    EXPECT_EQ(image.pixel(400, 160), rgb(clBtnShadow)) << "the bevel's grey line";
    EXPECT_EQ(image.pixel(400, 161), rgb(clBtnHighlight)) << "the bevel's white line";
    int drawn = 0;
    for (int y = 32; y < 64; ++y)
        for (int x = 26; x < 58; ++x)
            drawn += image.pixel(x, y) != rgb(clWhite) ? 1 : 0;
    EXPECT_GT(drawn, 100) << "the picture at (26, 32)";
    int white = 0;
    for (int y = 3; y < 26; ++y)
        for (int x = 20; x < 120; ++x)
            white += image.pixel(x, y) == rgb(clWhite) ? 1 : 0;
    EXPECT_GT(white, 20) << "the white heading over the left gradient";
}

} // namespace
