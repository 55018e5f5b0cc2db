#include "Unit2.h"
#include "LayoutClasses.h"
#include "ProgramFixture.h"
#include "QuoteFixtures.h"
#include "Unit1.h"
#include "support/TableRows.h"
#include "quolmes/toolkit/graphics/ScreenSurface_p.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TApplication.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

const QString LayoutResource = ":/layouts/Unit2.layout";

// The program after its start-up, in a folder of the test's own with one quotation; error boxes
// are recorded instead of shown.
class AboutBoxTest : public testing::Test, protected ProgramFixture {
protected:
    AboutBoxTest()
    {
        folder.Write("quotes.txt", "%%\r\nThe only quotation\r\n%%\r\n");
        StartForms();
    }

    void SetUp() override
    {
        ASSERT_NE(Form1, nullptr);
        ASSERT_NE(AboutBox, nullptr);
    }

    // Presses "&About..." on the main window; the code runs inside the box's modal loop and must
    // close the box.
    static void ShowAboutBox(std::function<void()> inside)
    {
        QTimer::singleShot(0, std::move(inside));
        Form1->btnAbout->Click();
    }

    static QPushButton& Native(TButton* button) { return *static_cast<QPushButton*>(button->Widget()->focusProxy()); }

    static QImage Picture(TForm& form) { return form.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// In stored order.
const std::vector<Placement> Placements = {
    {"Panel1", "TPanel", "AboutBox", 8, 8, 209, 169},
    {"ProgramIcon", "TImage", "Panel1", 11, 8, 32, 32},
    {"Version", "TLabel", "Panel1", 11, 48, 41, 25},
    {"Copyright", "TLabel", "Panel1", 19, 88, 170, 13},
    {"Comments", "TLabel", "Panel1", 11, 108, 186, 39},
    {"LabelEffect1", "TLabelEffect", "Panel1", 72, 8, 121, 78},
    {"btnOK", "TButton", "AboutBox", 77, 180, 73, 23},
};

class AboutBoxPlacementTest : public AboutBoxTest, public testing::WithParamInterface<Placement> { };

TEST_P(AboutBoxPlacementTest, EveryControlSitsWhereTheLayoutPutsIt)
{
    ExpectPlacement(*AboutBox, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, AboutBoxPlacementTest, testing::ValuesIn(Placements), RowName());

TEST_F(AboutBoxTest, TheControlsAreCreatedInStoredOrder)
{
    EXPECT_EQ(ControlNamesInCreationOrder(*AboutBox), PlacementNames(Placements));
}

TEST_F(AboutBoxTest, IsCreatedHiddenAfterTheMainWindowWithTheStoredValues)
{
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_EQ(AboutBox->parent(), Application);
    EXPECT_FALSE(AboutBox->Visible());
    EXPECT_EQ(AboutBox->objectName(), "AboutBox");
    EXPECT_EQ(AboutBox->Caption().str(), "About");
    EXPECT_EQ(AboutBox->Widget()->windowTitle(), "About");
    EXPECT_EQ(AboutBox->ClientWidth(), 227);
    EXPECT_EQ(AboutBox->ClientHeight(), 206);
    EXPECT_EQ(AboutBox->BorderStyle(), TForm::bsDialog);
    const Qt::WindowFlags flags = AboutBox->Widget()->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(AboutBox->Widget()->minimumSize(), AboutBox->Widget()->maximumSize());
    EXPECT_EQ(AboutBox->Position(), TForm::poScreenCenter);
    EXPECT_EQ(AboutBox->Color(), clBtnFace);
    ExpectFont(*AboutBox->Font(), "System", -13, clWindowText, {});

    EXPECT_EQ(AboutBox->Panel1->BevelInner(), TPanel::bvRaised);
    EXPECT_EQ(AboutBox->Panel1->BevelOuter(), TPanel::bvLowered);
    EXPECT_EQ(AboutBox->Panel1->Color(), clBtnFace);
    EXPECT_FALSE(AboutBox->Panel1->TabStop());

    EXPECT_TRUE(AboutBox->ProgramIcon->AutoSize());
    EXPECT_TRUE(AboutBox->ProgramIcon->Stretch());
    EXPECT_FALSE(AboutBox->ProgramIcon->ShowHint());
    EXPECT_FALSE(AboutBox->ProgramIcon->ParentShowHint());

    for (TLabel* label : {AboutBox->Version, AboutBox->Copyright, AboutBox->Comments}) {
        EXPECT_TRUE(label->AutoSize()) << label->objectName().toStdString();
        EXPECT_FALSE(label->ParentFont()) << label->objectName().toStdString();
        EXPECT_FALSE(label->Transparent()) << label->objectName().toStdString();
        EXPECT_EQ(label->Color(), clBtnFace) << label->objectName().toStdString();
    }
    EXPECT_EQ(AboutBox->Version->Caption().str(), "Version 1.0");
    ExpectFont(*AboutBox->Version->Font(), "MS Sans Serif", -11, clBlack, {});
    ExpectFont(*AboutBox->Copyright->Font(), "MS Sans Serif", -11, clBlack, TFont::fsBold);
    ExpectFont(*AboutBox->Comments->Font(), "MS Sans Serif", -11, clBlack, {});

    EXPECT_EQ(AboutBox->btnOK->Caption().str(), "OK");
    EXPECT_EQ(AboutBox->btnOK->TabOrder(), 1);
    EXPECT_FALSE(AboutBox->btnOK->Default());
    EXPECT_FALSE(AboutBox->btnOK->Cancel()) << "no button answers Esc";
    ExpectFont(*AboutBox->btnOK->Font(), "MS Sans Serif", -11, clBlack, {});
    EXPECT_TRUE(errors.empty());
}

TEST_F(AboutBoxTest, TheTitleEndsItsLoadingAsTheCascadesLeaveIt)
{
    const TLabelEffect& title = *AboutBox->LabelEffect1;
    EXPECT_EQ(title.DepthHighlight(), 1);
    EXPECT_EQ(title.DepthShadow(), 5);
    EXPECT_EQ(title.DirectionHighlight(), TLabelEffect::edDownRight);
    EXPECT_EQ(title.DirectionShadow(), TLabelEffect::edDownRight);
    EXPECT_EQ(title.ColourHighlight(), clBlack);
    EXPECT_EQ(title.ColourShadow(), clGray);
    EXPECT_EQ(title.EffectStyle(), TLabelEffect::esCustom);
    EXPECT_EQ(title.ColourScheme(), TLabelEffect::csCustom);
    EXPECT_FALSE(title.AsButton());
    EXPECT_EQ(title.Angle(), 0);
    EXPECT_FALSE(title.AutoSize());
    EXPECT_TRUE(title.Transparent());
    EXPECT_FALSE(title.ParentFont());
    EXPECT_EQ(title.Caption().str(), "What would your Quolmes say?");
    ExpectFont(*title.Font(), "Times New Roman", -21, clYellow, {});
    EXPECT_EQ(title.SchemeColours(TLabelEffect::csCustom), (TLabelEffect::TSchemeRow{clBlack, clGray, clGray}));
}

const LayoutObject* FindObject(const LayoutObject& parent, const std::string& name)
{
    for (const LayoutObject& child : parent.children) {
        if (child.name.toStdString() == name)
            return &child;
        if (const LayoutObject* found = FindObject(child, name))
            return found;
    }
    return nullptr;
}

std::vector<std::string> EntryPaths(const LayoutObject& object)
{
    std::vector<std::string> paths;
    for (const LayoutEntry& entry : object.entries)
        paths.push_back(entry.path.toStdString());
    return paths;
}

TEST_F(AboutBoxTest, TheStoredLayoutKeepsTheTitlesOrderAndTheDesignersFlags)
{
    const LayoutObject layout = ParseLayout(ReadFile(LayoutResource), "Unit2.layout");
    const LayoutObject* title = FindObject(layout, "LabelEffect1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(EntryPaths(*title),
        (std::vector<std::string>{"Left", "Top", "Width", "Height", "DepthShadow", "DirectionHighlight",
            "ColourHighlight", "ColourShadow", "EffectStyle", "ColourScheme", "Caption", "Font.Color", "Font.Height",
            "Font.Name", "Font.Style", "ParentFont", "Transparent"}));
    for (const char* name : {"ProgramIcon", "Version", "Copyright", "Comments"}) {
        const LayoutObject* object = FindObject(layout, name);
        ASSERT_NE(object, nullptr) << name;
        const std::vector<std::string> paths = EntryPaths(*object);
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "IsControl"), 1) << name;
    }
    for (const char* name : {"Panel1", "LabelEffect1", "btnOK"}) {
        const std::vector<std::string> paths = EntryPaths(*FindObject(layout, name));
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "IsControl"), 0) << name;
    }
    const std::vector<std::string> form = EntryPaths(layout);
    EXPECT_EQ(std::count(form.begin(), form.end(), "BorderIcons"), 0) << "the dialog frame decides the icons";
    EXPECT_EQ(std::count(form.begin(), form.end(), "Color"), 0);
}

TEST_F(AboutBoxTest, ThePictureIsTheTransparentProgramIconOfTheIconGenerator)
{
    const QByteArray generated = ReadFile(QUOLMES_ICON_DIR "/ProgramIcon.data");
    ASSERT_EQ(generated.size(), 772);
    EXPECT_EQ(AboutBox->ProgramIcon->Picture()->Data(), generated);
    EXPECT_EQ(AboutBox->ProgramIcon->Picture()->Width(), 32);

    // The panel's face shows through the icon's background: its top-left pixel is background.
    const QImage image = Picture(*AboutBox);
    EXPECT_EQ(image.pixel(8 + 11, 8 + 8), Picture(*AboutBox).pixel(8 + 60, 8 + 150));
    int drawn = 0;
    for (int y = 16; y < 48; ++y)
        for (int x = 19; x < 51; ++x)
            drawn += image.pixel(x, y) != image.pixel(19, 16) ? 1 : 0;
    EXPECT_GT(drawn, 300) << "the drawing at (19, 16)";
}

// How much room a label's text takes in its own font: lines broken at words within the width.
TRect TextExtent(const TLabel& label, int width, bool wrap)
{
    TCanvas canvas;
    canvas.SetSurface(&ScreenSurface());
    canvas.Font().Assign(*label.Font());
    TRect rect{0, 0, width, 0};
    canvas.DrawText(rect, label.Caption().view(), DT_EXPANDTABS | DT_CALCRECT | (wrap ? DT_WORDBREAK : 0u));
    return rect;
}

TEST_F(AboutBoxTest, TheTextsFitTheirLabels)
{
    const TRect version = TextExtent(*AboutBox->Version, 41, true);
    EXPECT_EQ(version.Bottom, 2 * TextExtent(*AboutBox->Version, 41, false).Bottom) << "the number on a second line";
    EXPECT_LE(version.Bottom, 25);

    const std::string author = AboutBox->Copyright->Caption().str();
    EXPECT_FALSE(author.empty());
    const TRect authorLine = TextExtent(*AboutBox->Copyright, 170, false);
    EXPECT_LE(authorLine.Right, 170) << author;
    EXPECT_EQ(TextExtent(*AboutBox->Copyright, 170, true).Bottom, authorLine.Bottom) << "one line";
    EXPECT_LE(authorLine.Bottom, 13);

    const std::string comment = AboutBox->Comments->Caption().str();
    EXPECT_EQ(comment.size(), 107u);
    const std::size_t end = comment.find("QUOLMES.");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(comment.substr(end + 8, 11), std::string(10, ' ') + comment[end + 18]);
    EXPECT_NE(comment[end + 18], ' ');
    const TRect lines = TextExtent(*AboutBox->Comments, 186, true);
    const int lineHeight = TextExtent(*AboutBox->Comments, 186, false).Bottom;
    EXPECT_EQ(lines.Bottom, 3 * lineHeight) << comment;
    EXPECT_LE(lines.Right, 186);
    EXPECT_LE(lines.Bottom, 39);
}

TEST_F(AboutBoxTest, AboutShowsTheBoxModallyCentredWithTheFocusOnOk)
{
    Form1->Show();
    Form1->lblQuote->SetCaption("shown before");
    bool modal = false;
    bool mainEnabled = true;
    QWidget* focus = nullptr;
    QRect geometry;
    ShowAboutBox([&] {
        modal = AboutBox->Visible() && AboutBox->Modal();
        mainEnabled = Form1->Widget()->isEnabled();
        focus = AboutBox->Widget()->focusWidget();
        geometry = AboutBox->Widget()->geometry();
        // The main window takes no input, and Esc closes nothing.
        QTest::mouseClick(&Native(Form1->btnAgain), Qt::LeftButton);
        QTest::keyClick(Form1->Widget(), Qt::Key_M, Qt::AltModifier);
        QTest::keyClick(&Native(AboutBox->btnOK), Qt::Key_Escape);
        if (!AboutBox->Visible())
            return;
        QTest::keyClick(&Native(AboutBox->btnOK), Qt::Key_Return);
    });
    EXPECT_TRUE(modal);
    EXPECT_FALSE(mainEnabled);
    EXPECT_EQ(focus, &Native(AboutBox->btnOK));
    const QRect screen = AboutBox->Widget()->screen()->geometry();
    EXPECT_EQ(geometry.size(), QSize(227, 206));
    EXPECT_EQ(geometry.x(), screen.x() + (screen.width() - 227) / 2);
    EXPECT_EQ(geometry.y(), screen.y() + (screen.height() - 206) / 2);
    EXPECT_FALSE(AboutBox->Visible()) << "Enter on OK closed the box, Esc did not";
    EXPECT_EQ(AboutBox->ModalResult(), TForm::mrCancel);
    EXPECT_TRUE(Form1->Widget()->isEnabled());
    EXPECT_EQ(Form1->lblQuote->Caption().str(), "shown before") << "the main window drew nothing meanwhile";
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(errors.empty());
}

TEST_F(AboutBoxTest, OkClosesTheBoxThroughTheProgramWideReferenceWhateverTheSender)
{
    Form1->Show();
    ShowAboutBox([] { AboutBox->btnOKClick(Form1); });
    EXPECT_FALSE(AboutBox->Visible());
    EXPECT_EQ(AboutBox->ModalResult(), TForm::mrCancel);
    EXPECT_FALSE(Application->Terminated()) << "the main form was not closed";
}

TEST_F(AboutBoxTest, ASecondShowingLooksExactlyLikeTheFirstAndTheTitleIgnoresTheMouse)
{
    // The box is asked for from the active main window, as the user asks for it.
    Form1->Show();
    QCoreApplication::processEvents();
    std::vector<QImage> pictures;
    QWidget* panel = AboutBox->Panel1->Widget();
    const QPoint inTitle(72 + 40, 8 + 30);
    const auto showing = [&](bool playWithTheTitle) {
        ShowAboutBox([&, playWithTheTitle] {
            QCoreApplication::processEvents();
            pictures.push_back(Picture(*AboutBox));
            if (playWithTheTitle) {
                QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, inTitle);
                QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, inTitle);
                QTest::mouseMove(panel, inTitle + QPoint(30, 20));
                QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, inTitle + QPoint(30, 20));
                QCoreApplication::processEvents();
                pictures.push_back(Picture(*AboutBox));
            }
            AboutBox->btnOK->Click();
        });
    };
    showing(true);
    // The main window is active again before it can ask for the box a second time.
    QCoreApplication::processEvents();
    showing(false);
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0].size(), QSize(227, 206));
    EXPECT_TRUE(pictures[1] == pictures[0]) << "clicking or dragging on the title changed the box";
    EXPECT_TRUE(pictures[2] == pictures[0]) << "the second showing differs from the first";
    EXPECT_EQ(AboutBox->LabelEffect1->EffectStyle(), TLabelEffect::esCustom);
    EXPECT_EQ(AboutBox->LabelEffect1->DirectionHighlight(), TLabelEffect::edDownRight);
}

// A button of the main window that holds the focus when Alt+A opens the box, and a way of closing
// the box: every button with every way.
struct FocusedButtonCase {
    const char* name;
    TButton* TForm1::*focused;
};

struct ClosingCase {
    const char* name;
    std::function<void()> close;
};

class FocusAfterBoxTest : public AboutBoxTest,
                          public testing::WithParamInterface<std::tuple<FocusedButtonCase, ClosingCase>> { };

TEST_P(FocusAfterBoxTest, TheFocusIsBackOnTheButtonThatHadItBeforeTheBox)
{
    // Named one by one: Clang 14 cannot yet capture a structured binding in a lambda.
    const FocusedButtonCase& button = std::get<0>(GetParam());
    const ClosingCase& closing = std::get<1>(GetParam());
    Form1->Show();
    QCoreApplication::processEvents();
    QPushButton& focused = Native(Form1->*button.focused);
    focused.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Form1->Widget()->focusWidget(), &focused);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QCoreApplication::processEvents();
        shown = AboutBox->Visible() && AboutBox->Modal();
        closing.close();
    });
    QTest::keyClick(Form1->Widget(), Qt::Key_A, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown) << "Alt+A showed the box";
    EXPECT_FALSE(AboutBox->Visible());
    EXPECT_EQ(Form1->Widget()->focusWidget(), &focused);
    if (QApplication::activeWindow() == Form1->Widget()) {
        EXPECT_EQ(QApplication::focusWidget(), &focused);
    }
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(errors.empty());
}

const FocusedButtonCase FocusedButtons[] = {{"Close", &TForm1::btnClose}, {"More", &TForm1::btnAgain},
    {"About", &TForm1::btnAbout}, {"Copy", &TForm1::btnClipbrd}};

const ClosingCase Closings[] = {
    {"Enter", [] { QTest::keyClick(AboutBox->Widget()->focusWidget(), Qt::Key_Return); }},
    {"ClickOnOk",
        [] { QTest::mouseClick(static_cast<QPushButton*>(AboutBox->btnOK->Widget()->focusProxy()), Qt::LeftButton); }},
    {"WindowManagerClose", [] { AboutBox->Widget()->close(); }},
};

INSTANTIATE_TEST_SUITE_P(Rows, FocusAfterBoxTest,
    testing::Combine(testing::ValuesIn(FocusedButtons), testing::ValuesIn(Closings)),
    [](const auto& row) { return std::string(std::get<0>(row.param).name) + "Then" + std::get<1>(row.param).name; });

} // namespace
