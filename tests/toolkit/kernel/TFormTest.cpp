#include "WindowFixtures.h"
#include "support/TableRows.h"
#include "support/TestWindow.h"

#include "quolmes/toolkit/graphics/EInvalidGraphic.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TForm_p.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"
#include "quolmes/toolkit/widgets/TBevel.h"
#include "quolmes/toolkit/widgets/TImage.h"
#include "quolmes/toolkit/widgets/TLabel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// A form built from a layout given as text, without an application object.
class FormTest : public testing::Test {
protected:
    FormTest() { RegisterWindowClasses(); }

    TTestForm& Load(const QByteArray& layout)
    {
        form = std::make_unique<TTestForm>(nullptr);
        FormLayoutText::Construct(*form, layout, "Test.layout");
        return *form;
    }

    ErrorBoxRecorder errors;
    std::unique_ptr<TTestForm> form;
};

QByteArray FormWith(const QByteArray& entries)
{
    return "object TestForm1: TTestForm\n" + entries + "end\n";
}

// What a form's border style and icons make of its window.
struct BorderCase {
    const char* name;
    const char* entries;
    bool fixedSize;
    bool systemMenu;
    bool minimizeBox;
    bool maximizeBox;
    bool frameless;
};

class FormBorderTest : public FormTest, public testing::WithParamInterface<BorderCase> { };

TEST_P(FormBorderTest, GivesTheWindowItsFrameAndSize)
{
    const BorderCase& row = GetParam();
    TTestForm& loaded = Load(FormWith(QByteArray("  ClientWidth = 486\n  ClientHeight = 211\n") + row.entries));
    const QWidget& window = *loaded.Widget();
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.size(), QSize(486, 211));
    EXPECT_EQ(window.minimumSize() == window.maximumSize(), row.fixedSize)
        << "minimum " << window.minimumWidth() << "x" << window.minimumHeight();
    if (row.fixedSize) {
        EXPECT_EQ(window.minimumSize(), QSize(486, 211));
    }
    EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), row.systemMenu);
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), row.systemMenu);
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), row.minimizeBox);
    EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), row.maximizeBox);
    EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), row.frameless);
}

INSTANTIATE_TEST_SUITE_P(Rows, FormBorderTest,
    testing::Values(BorderCase{"DialogWithSystemMenu", "  BorderIcons = [biSystemMenu]\n  BorderStyle = bsDialog\n",
                        true, true, false, false, false},
        BorderCase{"DialogIgnoresMinimizeAndMaximize",
            "  BorderStyle = bsDialog\n  BorderIcons = [biSystemMenu, biMinimize, biMaximize]\n", true, true, false,
            false, false},
        BorderCase{"DialogWithoutSystemMenu", "  BorderIcons = []\n  BorderStyle = bsDialog\n", true, false, false,
            false, false},
        BorderCase{"SizeableByDefault", "", false, true, true, true, false},
        BorderCase{"SingleFixesTheSize", "  BorderStyle = bsSingle\n  BorderIcons = [biSystemMenu, biMinimize]\n", true,
            true, true, false, false},
        BorderCase{"BoxesNeedTheSystemMenu", "  BorderStyle = bsSingle\n  BorderIcons = [biMinimize, biMaximize]\n",
            true, false, false, false, false},
        BorderCase{"None", "  BorderStyle = bsNone\n", true, false, false, false, true}),
    RowName());

TEST_F(FormTest, ASizeSetAfterTheBorderStyleStillFixesTheWindow)
{
    TTestForm& loaded = Load(FormWith("  BorderStyle = bsDialog\n  ClientWidth = 300\n  ClientHeight = 100\n"));
    loaded.SetClientHeight(150);
    EXPECT_EQ(loaded.Widget()->size(), QSize(300, 150));
    EXPECT_EQ(loaded.Widget()->maximumSize(), QSize(300, 150));
    EXPECT_EQ(loaded.ClientHeight(), 150);
}

TEST_F(FormTest, TheTitleIsExactlyTheCaption)
{
    TTestForm& loaded = Load(FormWith(""));
    EXPECT_EQ(loaded.Widget()->windowTitle(), "");
    loaded.SetCaption("Quote number: 4");
    EXPECT_EQ(loaded.Widget()->windowTitle(), "Quote number: 4");
    loaded.SetCaption("Caf\xE9");
    EXPECT_EQ(loaded.Widget()->windowTitle(), QString::fromUtf8("Caf\xC3\xA9"))
        << "bytes that are not UTF-8 read as Windows-1252";
    loaded.SetCaption("");
    EXPECT_EQ(loaded.Widget()->windowTitle(), "");
}

TEST_F(FormTest, OnCreateRunsOnceAfterTheLayoutWithTheFormAsSender)
{
    TTestForm& loaded = Load(FormWith("  OnCreate = FormCreate\n"));
    EXPECT_EQ(loaded.Creates, 1);
}

TEST_F(FormTest, ScreenCenterCentresTheWindowWhenItIsShown)
{
    TTestForm& loaded = Load(FormWith(
        "  Left = 290\n  Top = 284\n  ClientWidth = 200\n  ClientHeight = 100\n  Position = poScreenCenter\n"));
    EXPECT_EQ(loaded.Left(), 290);
    loaded.Show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(loaded.Left(), screen.x() + (screen.width() - 200) / 2);
    EXPECT_EQ(loaded.Top(), screen.y() + (screen.height() - 100) / 2);
    EXPECT_EQ(loaded.Widget()->geometry().topLeft(), QPoint(loaded.Left(), loaded.Top()));
}

// A window that the user moved, as the window manager reports it, is centred again when shown again.
TEST_F(FormTest, ScreenCenterCentresAMovedWindowAgainWhenShownAgain)
{
    TTestForm& loaded = Load(FormWith("  ClientWidth = 200\n  ClientHeight = 100\n  Position = poScreenCenter\n"));
    loaded.Show();
    const QRect centred = loaded.Widget()->geometry();
    loaded.Hide();
    loaded.Widget()->move(centred.topLeft() - QPoint(40, 30));
    loaded.Show();
    EXPECT_EQ(loaded.Widget()->geometry(), centred);
}

// Shown again while it is on the screen, a window stays where the user put it.
TEST_F(FormTest, ScreenCenterLeavesAShownWindowWhereItIs)
{
    TTestForm& loaded = Load(FormWith("  ClientWidth = 200\n  ClientHeight = 100\n  Position = poScreenCenter\n"));
    loaded.Show();
    loaded.Widget()->move(loaded.Widget()->pos() - QPoint(40, 30));
    const QRect moved = loaded.Widget()->geometry();
    loaded.Show();
    EXPECT_EQ(loaded.Widget()->geometry(), moved);
}

// A move of the window, as the window manager makes it for the user, is the form's new position.
TEST_F(FormTest, LeftAndTopFollowAMoveOfTheWindow)
{
    TTestForm& loaded = Load(FormWith("  Left = 29\n  Top = 28\n  ClientWidth = 200\n  ClientHeight = 100\n"));
    loaded.Show();
    Settle();
    loaded.Widget()->windowHandle()->setGeometry(QRect(137, 141, 200, 100));
    Settle();
    EXPECT_EQ(loaded.Left(), 137);
    EXPECT_EQ(loaded.Top(), 141);
    EXPECT_EQ(loaded.Width(), 200);
    EXPECT_EQ(loaded.Height(), 100);
}

// A window larger than the screen along a side has its frame's edge on the screen's along that side
// and is centred along a side where it fits, so that its title bar and top-left corner can be reached.
struct LargeWindowCase {
    const char* name;
    bool wider;
    bool taller;
};

class LargeWindowTest : public FormTest, public testing::WithParamInterface<LargeWindowCase> { };

TEST_P(LargeWindowTest, PutsTheFrameOnTheScreenWhereTheWindowDoesNotFit)
{
    const LargeWindowCase& row = GetParam();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int width = row.wider ? screen.width() + 100 : 200;
    const int height = row.taller ? screen.height() + 100 : 100;
    TTestForm& loaded = Load(FormWith("  ClientWidth = " + QByteArray::number(width) +
        "\n  ClientHeight = " + QByteArray::number(height) + "\n  Position = poScreenCenter\n"));
    loaded.Show();
    const QRect frame = loaded.Widget()->frameGeometry();
    if (row.wider) {
        EXPECT_EQ(frame.left(), screen.left());
    } else {
        EXPECT_GT(frame.left(), screen.left());
        EXPECT_LT(frame.right(), screen.right());
    }
    if (row.taller) {
        EXPECT_EQ(frame.top(), screen.top());
    } else {
        EXPECT_GT(frame.top(), screen.top());
        EXPECT_LT(frame.bottom(), screen.bottom());
    }
    EXPECT_EQ(loaded.Widget()->size(), QSize(width, height));
}

INSTANTIATE_TEST_SUITE_P(Rows, LargeWindowTest,
    testing::Values(LargeWindowCase{"Wider", true, false}, LargeWindowCase{"Taller", false, true},
        LargeWindowCase{"WiderAndTaller", true, true}),
    RowName());

// A window manager may enlarge a fixed form's window anyway, as one that maximises every window on
// request does. The form keeps its size, so its aligned controls stay where they are and are not
// stretched, and its colour fills the rest of the window.
TEST_F(FormTest, AFixedFormKeepsItsSizeInAWindowMadeLarger)
{
    TTestForm& loaded = Load(FormWith(R"(  BorderStyle = bsDialog
  ClientWidth = 200
  ClientHeight = 100
  Color = clRed
  object Panel1: TPanel
    Width = 50
    Align = alRight
    BevelOuter = bvNone
    Color = clBlue
  end
)"));
    loaded.Show();
    Settle();
    loaded.Widget()->windowHandle()->resize(400, 300);
    Settle();
    ASSERT_EQ(loaded.Widget()->size(), QSize(400, 300)) << "the window was not made larger";
    EXPECT_EQ(loaded.ClientWidth(), 200);
    EXPECT_EQ(loaded.ClientHeight(), 100);
    EXPECT_EQ(loaded.Panel1->Left(), 150);
    EXPECT_EQ(loaded.Panel1->Height(), 100);
    const QImage picture = loaded.Widget()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(175, 50), QColor(Qt::blue));
    for (const QPoint beyond : {QPoint(300, 50), QPoint(100, 200), QPoint(399, 299)})
        EXPECT_EQ(picture.pixelColor(beyond), QColor(Qt::red)) << beyond.x() << "," << beyond.y();
}

TEST_F(FormTest, ADesignedPositionIsKept)
{
    TTestForm& loaded = Load(FormWith("  Left = 29\n  Top = 28\n  ClientWidth = 200\n  ClientHeight = 100\n"));
    loaded.Show();
    EXPECT_EQ(loaded.Widget()->geometry(), QRect(29, 28, 200, 100));
}

const QByteArray TabLayout = FormWith(R"(  object Panel1: TPanel
    TabOrder = 0
    object Inner: TButton
      TabOrder = 0
    end
  end
  object Button1: TButton
    Caption = "&First"
    TabOrder = 2
    OnClick = Button1Click
  end
  object Button2: TButton
    Caption = "&Second"
    TabOrder = 1
    OnClick = Button2Click
  end
)");

// The widget that Tab moves the focus to from the given one.
const QWidget* NextTabStop(const QWidget* from)
{
    for (const QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->window() == from->window())
            return next;
    }
    return from;
}

TEST_F(FormTest, TabRunsThroughTheTabStopsParentByParentInTabOrder)
{
    TTestForm& loaded = Load(TabLayout);
    auto* inner = loaded.findChild<TButton*>("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(loaded.Panel1->TabOrder(), 0);
    EXPECT_EQ(loaded.Button2->TabOrder(), 1);
    EXPECT_EQ(loaded.Button1->TabOrder(), 2);
    EXPECT_FALSE(loaded.Panel1->TabStop()) << "a panel is no tab stop";

    const QWidget* first = inner->Widget()->focusProxy();
    const QWidget* second = loaded.Button2->Widget()->focusProxy();
    const QWidget* third = loaded.Button1->Widget()->focusProxy();
    EXPECT_EQ(NextTabStop(first), second);
    EXPECT_EQ(NextTabStop(second), third);
    EXPECT_EQ(NextTabStop(third), first) << "Tab comes round again";

    loaded.Show();
    EXPECT_EQ(loaded.Widget()->focusWidget(), first) << "the first tab stop has the focus at the start";
}

TEST_F(FormTest, SettingTheTabOrderMovesTheControlAndShiftsTheOthers)
{
    TTestForm& loaded = Load(TabLayout);
    const auto orders = [&] {
        return std::vector<int>{loaded.Panel1->TabOrder(), loaded.Button2->TabOrder(), loaded.Button1->TabOrder()};
    };
    loaded.Button1->SetTabOrder(0);
    EXPECT_EQ(orders(), (std::vector<int>{1, 2, 0}));
    loaded.Button1->SetTabOrder(99);
    EXPECT_EQ(orders(), (std::vector<int>{0, 1, 2})) << "a value past the end moves it to the end";
    loaded.Button1->SetTabOrder(-1);
    EXPECT_EQ(orders(), (std::vector<int>{0, 1, 2})) << "a negative value changes nothing";
    TButton loose(nullptr);
    EXPECT_EQ(loose.TabOrder(), -1);
}

TEST_F(FormTest, WindowlessControlsLieBelowTheWindowedOnes)
{
    TTestForm& loaded = Load(FormWith(R"(  object Bevel1: TBevel
  end
  object Panel1: TPanel
  end
  object Label1: TLabel
  end
  object Button1: TButton
  end
  object Bevel2: TBevel
  end
)"));
    std::vector<QString> stack;
    for (const QObject* child : loaded.Widget()->children()) {
        if (const auto* widget = qobject_cast<const ControlWidget*>(child))
            stack.push_back(widget->Control().objectName());
    }
    EXPECT_EQ(stack, (std::vector<QString>{"Bevel1", "Label1", "Bevel2", "Panel1", "Button1"}));
}

const QByteArray DialogKeyLayout = FormWith(R"(  object Button1: TButton
    OnClick = Button1Click
  end
  object Button2: TButton
    Cancel = True
    OnClick = Button2Click
  end
)");

void SendKey(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

TEST_F(FormTest, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    TTestForm& loaded = Load(DialogKeyLayout);
    loaded.Show();
    SendKey(*loaded.Widget(), Qt::Key_Return);
    EXPECT_EQ(loaded.Button1Clicks + loaded.Button2Clicks, 0) << "no button is the default yet";
    loaded.Button1->SetDefault(true);
    SendKey(*loaded.Widget(), Qt::Key_Enter);
    EXPECT_EQ(loaded.Button1Clicks, 1);
    SendKey(*loaded.Widget(), Qt::Key_Escape);
    EXPECT_EQ(loaded.Button2Clicks, 1);
    loaded.Button2->SetCancel(false);
    SendKey(*loaded.Widget(), Qt::Key_Escape);
    EXPECT_EQ(loaded.Button2Clicks, 1) << "without a cancel button Esc does nothing";
}

TEST_F(FormTest, EnterPressesTheFocusedButtonWhateverTheDefault)
{
    TTestForm& loaded = Load(DialogKeyLayout);
    loaded.Button1->SetDefault(true);
    loaded.Show();
    QWidget* second = loaded.Button2->Widget()->focusProxy();
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(loaded.Button2Clicks, 1);
    EXPECT_EQ(loaded.Button1Clicks, 0);
    QTest::keyClick(second, Qt::Key_Escape);
    EXPECT_EQ(loaded.Button2Clicks, 2) << "Esc reaches the form, which presses the cancel button";
}

TEST_F(FormTest, ClosingAFormThatIsNotTheMainFormHidesIt)
{
    TTestForm& loaded = Load(FormWith(""));
    loaded.Show();
    EXPECT_TRUE(loaded.Visible());
    loaded.Close();
    EXPECT_FALSE(loaded.Visible());
}

// A layout that cannot be loaded, and the message naming its line.
struct LayoutErrorCase {
    const char* name;
    QByteArray layout;
    std::string message;
};

class FormLayoutErrorTest : public FormTest, public testing::WithParamInterface<LayoutErrorCase> { };

TEST_P(FormLayoutErrorTest, NamesTheLayoutTheLineAndTheProblem)
{
    const LayoutErrorCase& row = GetParam();
    try {
        Load(row.layout);
        FAIL() << "no error";
    } catch (const ELayoutError& error) {
        EXPECT_EQ(std::string(error.what()), row.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FormLayoutErrorTest,
    testing::Values(LayoutErrorCase{"UnknownClass", FormWith("  object Memo1: TMemo\n  end\n"),
                        "Test.layout:2: unknown class \"TMemo\""},
        LayoutErrorCase{"UnknownProperty", FormWith("  ClientWidth = 10\n  Sizeable = True\n"),
            "Test.layout:3: unknown property \"Sizeable\" of TTestForm"},
        LayoutErrorCase{"UnknownValue", FormWith("  BorderStyle = bsThick\n"),
            "Test.layout:2: unknown value \"bsThick\" for \"BorderStyle\" of TTestForm"},
        LayoutErrorCase{
            "MalformedLine", FormWith("  ClientWidth 10\n"), "Test.layout:2: expected '=' after \"ClientWidth\""},
        LayoutErrorCase{"PictureOfAnUnknownClass",
            FormWith("  object Image1: TImage\n    Picture.Data = { 07544D65746166696C65 }\n  end\n"),
            "Test.layout:3: property \"Data\" of TPicture refused the value: unknown graphic class \"TMetafi\""},
        LayoutErrorCase{"ControlInsideALabel",
            FormWith("  object Label1: TLabel\n    object Button9: TButton\n    end\n  end\n"),
            "Test.layout:3: Button9 cannot be placed on Label1, a TLabel, which holds no controls"}),
    RowName());

// The main form shown and a second form that the tests show modally.
class ModalFormTest : public ApplicationFormTest {
protected:
    void SetUp() override
    {
        application.CreateForm(form);
        application.CreateForm(box);
        ASSERT_NE(box, nullptr);
        form->Show();
        Settle();
    }

    // Runs code inside the modal loop of the next showing, once the loop dispatches events.
    static void InsideTheLoop(std::function<void()> code) { QTimer::singleShot(0, std::move(code)); }

    QPushButton& Native(TButton* button) { return *static_cast<QPushButton*>(button->Widget()->focusProxy()); }

    TTestForm* box = nullptr;
};

TEST_F(ModalFormTest, TheOtherWindowsDoNotReactUntilTheFormIsClosed)
{
    bool shownModally = false;
    bool mainFormEnabled = true;
    InsideTheLoop([&] {
        shownModally = box->Visible() && box->Modal() && box->Widget()->isModal();
        mainFormEnabled = form->Widget()->isEnabled();
        QTest::mouseClick(&Native(form->Button1), Qt::LeftButton);
        QTest::keyClick(form->Widget(), Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(&Native(form->Button1), Qt::Key_Return);
        box->Close();
    });
    EXPECT_EQ(box->ShowModal(), TForm::mrCancel);
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(mainFormEnabled);
    EXPECT_EQ(form->Button1Clicks + form->Button2Clicks, 0) << "the main form took input while the box was shown";
    EXPECT_FALSE(box->Visible());
    EXPECT_FALSE(box->Modal());
    EXPECT_EQ(box->ModalResult(), TForm::mrCancel);
    EXPECT_TRUE(form->Widget()->isEnabled());
    EXPECT_FALSE(application.Terminated());
    QTest::mouseClick(&Native(form->Button1), Qt::LeftButton);
    EXPECT_EQ(form->Button1Clicks, 1) << "the main form reacts again";
    EXPECT_TRUE(errors.Boxes.empty());
}

// A compositor may give the keyboard to a window that a modal form blocks, as one does that lets a
// click take it there; the keys that then reach that window, or any control on it, go to the modal
// form: Space presses the box's focused button.
TEST_F(ModalFormTest, KeysThatReachABlockedWindowGoToTheModalForm)
{
    InsideTheLoop([&] {
        QTest::keyClick(form->Widget(), Qt::Key_Space);
        QTest::keyClick(&Native(form->Button2), Qt::Key_Space);
        box->Close();
    });
    box->ShowModal();
    EXPECT_EQ(box->Button1Clicks, 2);
    EXPECT_EQ(form->Button1Clicks + form->Button2Clicks, 0) << "the main form took the keys";
    EXPECT_TRUE(errors.Boxes.empty());
}

TEST_F(ModalFormTest, ShowingAFormModallyEnablesAgainOnlyWhatItDisabled)
{
    TTestForm* third = nullptr;
    application.CreateForm(third);
    ASSERT_NE(third, nullptr);
    third->Widget()->setEnabled(false);
    InsideTheLoop([&] { box->Close(); });
    box->ShowModal();
    EXPECT_TRUE(form->Widget()->isEnabled());
    EXPECT_FALSE(third->Widget()->isEnabled());
}

TEST_F(ModalFormTest, TheWindowActiveBeforeIsActiveAgain)
{
    form->Widget()->activateWindow();
    Settle();
    if (QApplication::activeWindow() != form->Widget())
        GTEST_SKIP() << "this platform does not activate windows";
    QWidget* activeInside = nullptr;
    InsideTheLoop([&] {
        Settle();
        activeInside = QApplication::activeWindow();
        box->Close();
    });
    box->ShowModal();
    Settle();
    EXPECT_EQ(activeInside, box->Widget());
    EXPECT_EQ(QApplication::activeWindow(), form->Widget());
}

TEST_F(ModalFormTest, AMinimisedFormTakesTheOtherWindowsWithItAndComesBackWithThem)
{
    bool othersMinimised = false;
    bool boxRestored = false;
    InsideTheLoop([&] {
        box->Widget()->showMinimized();
        Settle();
        othersMinimised = form->Widget()->isMinimized();
        form->Widget()->showNormal();
        Settle();
        boxRestored = box->Widget()->isVisible() && !box->Widget()->isMinimized();
        box->Close();
    });
    box->ShowModal();
    EXPECT_TRUE(othersMinimised);
    EXPECT_TRUE(boxRestored) << "restoring the main form restores the box";
    EXPECT_FALSE(form->Widget()->isMinimized());
}

TEST_F(ModalFormTest, RestoringTheMinimisedFormItselfRestoresTheOtherWindows)
{
    bool othersRestored = false;
    InsideTheLoop([&] {
        box->Widget()->showMinimized();
        Settle();
        box->Widget()->showNormal();
        Settle();
        othersRestored = !form->Widget()->isMinimized();
        box->Close();
    });
    box->ShowModal();
    EXPECT_TRUE(othersRestored);
    EXPECT_FALSE(form->Widget()->isMinimized());
}

// A way to end a modal showing and what the showing returns.
struct ModalEndCase {
    const char* name;
    std::function<void(TTestForm& box, TApplication& application)> end;
    TForm::TModalResult result;
    bool terminated;
};

class ModalEndTest : public ModalFormTest, public testing::WithParamInterface<ModalEndCase> { };

// The box is shown from a handler of the program's message loop, as the program shows it.
TEST_P(ModalEndTest, EndsTheLoopAndReturnsTheModalResult)
{
    const ModalEndCase& row = GetParam();
    std::optional<TForm::TModalResult> result;
    bool terminatedAfter = false;
    QTimer::singleShot(0, [&] {
        InsideTheLoop([&] { row.end(*box, application); });
        result = box->ShowModal();
        EXPECT_FALSE(box->Visible());
        EXPECT_TRUE(form->Widget()->isEnabled());
        terminatedAfter = application.Terminated();
        application.Terminate();
    });
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(terminatedAfter, row.terminated);
}

const std::vector<ModalEndCase> ModalEnds = {
    {"CloseFromAHandler",
        [](TTestForm& box, TApplication&) {
            TTestForm::OnButton1Click = [](TTestForm& self) { self.Close(); };
            box.Button1->Click();
        },
        TForm::mrCancel, false},
    {"TheWindowManagersClose", [](TTestForm& box, TApplication&) { box.Widget()->close(); }, TForm::mrCancel, false},
    {"AResultOfItsOwn", [](TTestForm& box, TApplication&) { box.SetModalResult(TForm::mrOk); }, TForm::mrOk, false},
    {"AResultTakenBackBeforeTheLoopSeesIt",
        [](TTestForm& box, TApplication&) {
            box.SetModalResult(TForm::mrOk);
            box.SetModalResult(TForm::mrNone);
            QTimer::singleShot(0, [&box] { box.SetModalResult(7); });
        },
        7, false},
    {"Terminate", [](TTestForm&, TApplication& application) { application.Terminate(); }, TForm::mrNone, true},
    {"ClosingTheMainForm", [](TTestForm&, TApplication& application) { application.MainForm()->Close(); },
        TForm::mrNone, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, ModalEndTest, testing::ValuesIn(ModalEnds), RowName());

TEST_F(ModalFormTest, EveryShowingStartsWithTheFocusOnTheFirstTabStop)
{
    std::vector<QWidget*> focusAtStart;
    const auto showing = [&](bool moveOn) {
        InsideTheLoop([&, moveOn] {
            focusAtStart.push_back(box->Widget()->focusWidget());
            if (moveOn)
                Native(box->Button2).setFocus(Qt::TabFocusReason);
            box->Close();
        });
        box->ShowModal();
    };
    showing(true);
    showing(false);
    ASSERT_EQ(focusAtStart.size(), 2u);
    EXPECT_EQ(focusAtStart[0], &Native(box->Button1));
    EXPECT_EQ(focusAtStart[1], &Native(box->Button1)) << "the focus an earlier showing left stays behind";
}

TEST_F(ModalFormTest, AFormThatIsShownCannotBeShownModally)
{
    box->Show();
    EXPECT_THROW(box->ShowModal(), Exception);
    EXPECT_TRUE(form->Widget()->isEnabled());
    int nested = -1;
    InsideTheLoop([&] {
        try {
            box->ShowModal();
        } catch (const Exception&) {
            nested = box->ModalResult();
        }
        box->Close();
    });
    box->Hide();
    EXPECT_EQ(box->ShowModal(), TForm::mrCancel);
    EXPECT_EQ(nested, TForm::mrNone) << "the nested showing was refused and left the first running";
}

} // namespace
