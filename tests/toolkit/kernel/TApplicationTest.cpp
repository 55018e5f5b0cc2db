#include "WindowFixtures.h"
#include "support/TestWindow.h"

#include "support/TableRows.h"
#include "quolmes/toolkit/base/Exception.h"
#include "quolmes/toolkit/base/TColor.h"
#include "quolmes/toolkit/graphics/SystemPalette_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/ErrorGuard.h"
#include "quolmes/toolkit/kernel/ErrorGuard_p.h"
#include "quolmes/toolkit/kernel/TGraphicControl.h"
#include "quolmes/toolkit/kernel/TerminationSignals.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

TEST_F(ApplicationFormTest, TheReferenceIsSetBeforeOnCreateAndTheFirstFormIsTheMainForm)
{
    TTestForm* seenInCreate = nullptr;
    bool controlsThere = false;
    TTestForm::OnFormCreate = [&](TTestForm& self) {
        seenInCreate = form;
        controlsThere = self.Button1 != nullptr && self.Panel1 != nullptr;
        EXPECT_EQ(&self, form);
    };
    application.CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(seenInCreate, form);
    EXPECT_TRUE(controlsThere) << "OnCreate comes after the layout";
    EXPECT_EQ(form->Creates, 1);
    EXPECT_EQ(application.MainForm(), form);
    EXPECT_FALSE(form->Visible()) << "a new form is hidden";

    TTestForm::OnFormCreate = {};
    TTestForm* second = nullptr;
    application.CreateForm(second);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(application.MainForm(), form) << "only the first form becomes the main form";
    EXPECT_EQ(second->parent(), &application) << "the application owns its forms";
}

TEST_F(ApplicationFormTest, OnlyTheMainFormHasAWindowBeforeItIsShownAnotherGetsOneWhenFirstShown)
{
    application.CreateForm(form);
    TTestForm* second = nullptr;
    application.CreateForm(second);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(form->Widget()->internalWinId(), 0u) << "the main form's window exists, hidden";
    EXPECT_EQ(second->Widget()->internalWinId(), 0u) << "another form's window waits for its first showing";

    second->Show();
    EXPECT_NE(second->Widget()->internalWinId(), 0u);
    EXPECT_TRUE(second->Widget()->isVisible());
    second->Hide();
}

TEST_F(ApplicationFormTest, AnErrorInOnCreateIsShownAndConstructionCompletes)
{
    application.SetTitle("Quote viewer");
    TTestForm::OnFormCreate = [](TTestForm&) { throw Exception("the file is gone"); };
    application.CreateForm(form);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(errors.Boxes.size(), 1u);
    EXPECT_EQ(errors.Boxes[0].caption, "Quote viewer");
    EXPECT_EQ(errors.Boxes[0].message, "the file is gone");
    EXPECT_NE(form->Button2, nullptr);
    EXPECT_EQ(application.MainForm(), form);
}

TEST_F(ApplicationTest, ALayoutErrorStopsTheStartUp)
{
    application.SetTitle("Quote viewer");
    const LayoutFile broken(
        "object TestForm1: TTestForm\n  ClientWidth = 300\n  Colour = clRed\nend\n", "Broken.layout");
    TTestForm::NextLayout = broken.Path();
    TTestForm* form = nullptr;
    testing::internal::CaptureStderr();
    application.CreateForm(form);
    const std::string printed = testing::internal::GetCapturedStderr();

    const std::string message = "Broken.layout:3: unknown property \"Colour\" of TTestForm";
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(printed, "quolmes: " + message + "\n");
    ASSERT_EQ(errors.Boxes.size(), 1u);
    EXPECT_EQ(errors.Boxes[0].caption, "Quote viewer");
    EXPECT_EQ(errors.Boxes[0].message, message);
    EXPECT_EQ(application.MainForm(), nullptr);
    EXPECT_TRUE(application.findChildren<TForm*>().isEmpty()) << "the half-made form is freed";

    const LayoutFile good(TestFormLayout);
    TTestForm::NextLayout = good.Path();
    TTestForm* later = nullptr;
    application.CreateForm(later);
    EXPECT_EQ(later, nullptr) << "no form is created after the start-up failed";
    EXPECT_EQ(application.Run(), 1);
}

// Runs code at the main form's first paint, before the paint itself, and records what it saw.
class AtFirstPaint final : public QObject {
public:
    AtFirstPaint(QWidget& window, std::function<void()> code)
        : code_(std::move(code))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            code_();
        }
        return false;
    }

private:
    std::function<void()> code_;
};

// A form that waits for the first paint; the loop ends once it is made, or fails after a while.
class WaitingFormTest : public ApplicationFormTest {
protected:
    int RunUntilMade()
    {
        QTimer poll;
        int ticks = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (later != nullptr || ++ticks > 500)
                application.Terminate();
        });
        poll.start(10);
        return application.Run();
    }

    TTestForm* later = nullptr;
};

TEST_F(WaitingFormTest, IsMadeAfterTheMainFormsFirstPaintAndNotBefore)
{
    application.CreateForm(form);
    application.CreateFormAfterFirstPaint(later);
    EXPECT_EQ(later, nullptr);
    bool madeBeforePaint = true;
    const AtFirstPaint watch(*form->Widget(), [&] { madeBeforePaint = later != nullptr; });
    EXPECT_EQ(RunUntilMade(), 0);
    EXPECT_FALSE(madeBeforePaint);
    ASSERT_NE(later, nullptr) << "made once the main form was painted";
    EXPECT_EQ(later->Creates, 1);
    EXPECT_EQ(later->parent(), &application);
    EXPECT_FALSE(later->Visible());
    EXPECT_EQ(application.MainForm(), form);
}

TEST_F(WaitingFormTest, AKeyThatComesBeforeItWaitsUntilItIsMade)
{
    application.CreateForm(form);
    application.CreateFormAfterFirstPaint(later);
    bool madeBeforeKey = true;
    bool madeWhenKeyArrived = false;
    TTestForm::OnButton1Click = [&](TTestForm&) { madeWhenKeyArrived = later != nullptr; };
    const AtFirstPaint watch(*form->Widget(), [&] {
        madeBeforeKey = later != nullptr;
        QTest::keyClick(form->Button1->Widget()->focusProxy(), Qt::Key_Space);
    });
    RunUntilMade();
    TTestForm::OnButton1Click = {};
    EXPECT_FALSE(madeBeforeKey);
    EXPECT_TRUE(madeWhenKeyArrived) << "the key reached the button before the form was made";
}

TEST_F(WaitingFormTest, IsMadeAtOnceWhenAskedFirst)
{
    application.CreateForm(form);
    application.CreateFormAfterFirstPaint(later);
    application.CreateWaitingForms();
    ASSERT_NE(later, nullptr);
    TTestForm* const made = later;
    application.CreateWaitingForms();
    EXPECT_EQ(later, made) << "made once";
}

TEST_F(WaitingFormTest, AnErrorInItsLayoutIsShownAndEndsTheLoopWithExitCode1)
{
    application.SetTitle("Quote viewer");
    application.CreateForm(form);
    const LayoutFile broken(
        "object TestForm1: TTestForm\n  ClientWidth = 300\n  Colour = clRed\nend\n", "Broken.layout");
    TTestForm::NextLayout = broken.Path();
    application.CreateFormAfterFirstPaint(later);
    testing::internal::CaptureStderr();
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] { application.Terminate(); });
    guard.start(5000);
    const int code = application.Run();
    const std::string printed = testing::internal::GetCapturedStderr();

    const std::string message = "Broken.layout:3: unknown property \"Colour\" of TTestForm";
    EXPECT_EQ(code, 1);
    EXPECT_EQ(later, nullptr);
    // Qt's own warnings about the shown main form may come first.
    EXPECT_TRUE(printed.ends_with("\nquolmes: " + message + "\n") || printed == "quolmes: " + message + "\n")
        << printed;
    ASSERT_EQ(errors.Boxes.size(), 1u);
    EXPECT_EQ(errors.Boxes[0].caption, "Quote viewer");
    EXPECT_EQ(errors.Boxes[0].message, message);
}

TEST_F(ApplicationFormTest, RunShowsTheMainFormAndTerminateEndsTheLoopWithExitCode0)
{
    application.CreateForm(form);
    bool shownInLoop = false;
    QTimer::singleShot(0, [&] {
        shownInLoop = form->Visible() && form->Showing();
        application.Terminate();
    });
    EXPECT_EQ(application.Run(), 0);
    EXPECT_TRUE(shownInLoop);
    EXPECT_TRUE(application.Terminated());
}

// A signal that asks the program to end reaches the message loop, which ends as Terminate ends it;
// a signal the program was started with ignored stays ignored, as nohup wants it. SIGINT stands for
// the three here: the end-to-end tests send the real program the other two, and a shell starts a
// background program with SIGINT ignored.
TEST_F(ApplicationFormTest, ASignalToEndEndsTheLoopWithExitCode0AndAnIgnoredOneStaysIgnored)
{
    signal(SIGHUP, SIG_IGN);
    TerminateOnSignals();
    struct sigaction hangUp { };
    sigaction(SIGHUP, nullptr, &hangUp);
    EXPECT_EQ(hangUp.sa_handler, SIG_IGN);
    // Until the loop runs, a signal ends the program at once: nothing is caught yet.
    struct sigaction terminate { };
    sigaction(SIGTERM, nullptr, &terminate);
    EXPECT_EQ(terminate.sa_handler, SIG_DFL);

    application.CreateForm(form);
    QTimer::singleShot(0, [] { raise(SIGINT); });
    EXPECT_EQ(application.Run(), 0);
    EXPECT_TRUE(application.Terminated());
    for (const int number : {SIGTERM, SIGHUP, SIGINT})
        signal(number, SIG_DFL);
}

// Notes whether a widget has had a paint event.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
    bool painted = false;
};

// The start-up launcher's hook: after the first paint of the main form the line goes to the given
// descriptor and the program ends by itself.
TEST_F(ApplicationFormTest, AskedForItRunReportsTheFirstPaintOfTheMainFormAndEnds)
{
    int ends[2] = {-1, -1};
    ASSERT_EQ(pipe(ends), 0);
    qputenv("QUOLMES_FIRST_PAINT_FD", QByteArray::number(ends[1]));
    application.CreateForm(form);
    const PaintWatch watch(*form->Widget());
    // A program that never paints would otherwise wait here for ever.
    QTimer::singleShot(10000, &application, [&] { application.Terminate(); });
    const int code = application.Run();
    qunsetenv("QUOLMES_FIRST_PAINT_FD");

    char line[16] = {};
    const ssize_t length = read(ends[0], line, sizeof line - 1);
    close(ends[0]);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(std::max<ssize_t>(length, 0))), "painted\n");
    EXPECT_TRUE(watch.painted);
    EXPECT_EQ(fcntl(ends[1], F_GETFD), -1) << "the descriptor is closed after the report";
}

TEST_F(ApplicationFormTest, ClosingTheMainFormEndsTheProgramAndAnotherFormIsOnlyHidden)
{
    application.CreateForm(form);
    TTestForm* other = nullptr;
    application.CreateForm(other);
    ASSERT_NE(other, nullptr);
    QTimer::singleShot(0, [&] {
        other->Show();
        other->Widget()->close();
        EXPECT_FALSE(other->Visible());
        EXPECT_FALSE(application.Terminated());
        form->Widget()->close();
    });
    EXPECT_EQ(application.Run(), 0);
    EXPECT_TRUE(application.Terminated());
    EXPECT_TRUE(errors.Boxes.empty());
}

TEST_F(ApplicationTest, ProcessMessagesDispatchesWhatIsWaitingAndReturns)
{
    int calls = 0;
    QTimer::singleShot(0, [&calls] { ++calls; });
    application.ProcessMessages();
    EXPECT_EQ(calls, 1);
    application.ProcessMessages();
    EXPECT_EQ(calls, 1) << "nothing is left to dispatch";
}

TEST_F(ApplicationTest, WithoutAMainFormRunEndsWhenTheLastWindowCloses)
{
    TPanel window(nullptr);
    window.Show();
    QTimer::singleShot(0, [&window] { window.Widget()->close(); });
    // Should the loop not end, this ends it with a code the test does not expect.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    stuck.start(10000);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_FALSE(window.Showing());
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed()) << "the forms decide again afterwards";
}

TEST_F(ApplicationFormTest, TerminateBeforeRunKeepsTheWindowHidden)
{
    TTestForm::OnFormCreate = [this](TTestForm&) { application.Terminate(); };
    application.CreateForm(form);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_FALSE(form->Visible());
}

TEST_F(ApplicationFormTest, AnErrorInAButtonHandlerIsShownAndTheProgramGoesOn)
{
    application.SetTitle("Quote viewer");
    application.CreateForm(form);
    form->Show();
    int attempts = 0;
    TTestForm::OnButton1Click = [&](TTestForm&) {
        if (++attempts == 1)
            throw std::runtime_error("out of quotes");
    };
    auto& native = *static_cast<QPushButton*>(form->Button1->Widget()->focusProxy());
    native.click();
    native.click();
    EXPECT_EQ(form->Button1Clicks, 2) << "the second press runs the handler again";
    ASSERT_EQ(errors.Boxes.size(), 1u);
    EXPECT_EQ(errors.Boxes[0].caption, "Quote viewer");
    EXPECT_EQ(errors.Boxes[0].message, "out of quotes");
}

class FailingPaint : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    bool fail = false;
    int paints = 0;

protected:
    void Paint() override
    {
        ++paints;
        if (fail)
            throw Exception("cannot paint");
    }
};

TEST_F(ApplicationFormTest, PaintErrorsShowOneBoxAfterThePaint)
{
    application.CreateForm(form);
    FailingPaint control(form);
    // Clear of the panel and the buttons, which would cover it.
    control.SetBounds(250, 150, 20, 20);
    control.SetParent(form);
    form->Show();
    Settle();
    control.fail = true;
    control.paints = 0;
    control.Repaint();
    control.Repaint();
    EXPECT_GE(control.paints, 2);
    EXPECT_TRUE(errors.Boxes.empty()) << "no box inside the paint";
    Settle();
    ASSERT_EQ(errors.Boxes.size(), 1u) << "the errors of the paints before the box are dropped";
    EXPECT_EQ(errors.Boxes[0].message, "cannot paint");
    control.Repaint();
    Settle();
    EXPECT_EQ(errors.Boxes.size(), 2u) << "a later paint reports again";
}

// Delivers the timer and queued-call events as the program's own application does: an error that
// escapes one goes to the error guard, and does not unwind through Qt's event loop.
class LastErrorGuard final : public QObject {
public:
    LastErrorGuard() { QCoreApplication::instance()->installEventFilter(this); }
    ~LastErrorGuard() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Timer && event->type() != QEvent::MetaCall)
            return false;
        try {
            watched->event(event);
        } catch (...) {
            escaped.push_back(std::current_exception());
        }
        return true;
    }
    std::vector<std::exception_ptr> escaped;
};

// The box for a paint error fails to show, and its own error goes on; the errors of later paints
// are reported all the same.
TEST_F(ApplicationFormTest, PaintErrorsAreReportedAfterABoxThatFailedToShow)
{
    application.CreateForm(form);
    FailingPaint control(form);
    control.SetBounds(250, 150, 20, 20);
    control.SetParent(form);
    form->Show();
    Settle();
    bool boxFails = true;
    std::vector<std::string> shown;
    SetErrorBox([&](const std::string&, const std::string& message) {
        if (std::exchange(boxFails, false))
            throw std::bad_alloc();
        shown.push_back(message);
    });
    LastErrorGuard guard;
    control.fail = true;
    control.Repaint();
    Settle();
    ASSERT_EQ(guard.escaped.size(), 1u) << "the box's own error goes on";
    EXPECT_THROW(std::rethrow_exception(guard.escaped[0]), std::bad_alloc);
    EXPECT_TRUE(shown.empty());
    control.Repaint();
    Settle();
    EXPECT_EQ(shown, std::vector<std::string>{"cannot paint"});
}

// A windowless control whose pointer handlers fail, once each, when asked to.
class FailingPointer : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    std::string failIn;
    std::vector<std::string> handled;

protected:
    void MouseDown(TMouseButton, TShiftState, int, int) override { Handle("down"); }
    void MouseMove(TShiftState, int, int) override { Handle("move"); }
    void MouseUp(TMouseButton, TShiftState, int, int) override { Handle("up"); }

private:
    void Handle(const std::string& handler)
    {
        handled.push_back(handler);
        if (handler == failIn) {
            failIn.clear();
            throw Exception("the " + handler + " handler failed");
        }
    }
};

struct PointerErrorCase {
    const char* name;
    const char* handler;
};

class PointerErrorTest : public ApplicationFormTest, public testing::WithParamInterface<PointerErrorCase> { };

TEST_P(PointerErrorTest, AnErrorInAPointerHandlerIsShownAndTheProgramGoesOn)
{
    application.SetTitle("Quote viewer");
    application.CreateForm(form);
    FailingPointer control(form);
    control.SetBounds(250, 150, 20, 20);
    control.SetParent(form);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    control.failIn = GetParam().handler;
    QWindow* window = form->Widget()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(255, 155));
    QTest::mouseMove(window, QPoint(258, 158));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(258, 158));
    ASSERT_EQ(errors.Boxes.size(), 1u);
    EXPECT_EQ(errors.Boxes[0].caption, "Quote viewer");
    EXPECT_EQ(errors.Boxes[0].message, std::string("the ") + GetParam().handler + " handler failed");
    control.handled.clear();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(255, 155));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(255, 155));
    // The press comes with a move to its place.
    std::erase(control.handled, "move");
    EXPECT_EQ(control.handled, (std::vector<std::string>{"down", "up"})) << "the control goes on taking the pointer";
    EXPECT_EQ(errors.Boxes.size(), 1u);
    control.SetParent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Handlers, PointerErrorTest,
    testing::Values(
        PointerErrorCase{"Press", "down"}, PointerErrorCase{"Move", "move"}, PointerErrorCase{"Release", "up"}),
    RowName());

TEST(ApplicationIdTest, IsSetOnlyWhenTheProgramAsksAndNamesTheDesktopEntry)
{
    QGuiApplication::setDesktopFileName("org.example.Host");
    int argc = 1;
    char programName[8] = "quolmes";
    char* argv[2] = {programName, nullptr};
    TApplication application(argc, argv);
    EXPECT_EQ(application.ApplicationId(), "") << "the toolkit has no id of its own";
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.example.Host") << "what Qt held stays";
    application.SetApplicationId("org.example.Viewer");
    EXPECT_EQ(application.ApplicationId(), "org.example.Viewer");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.example.Viewer");
    application.SetApplicationId("");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "");
}

TEST_F(ApplicationFormTest, TheTitleNamesTheProgramAndEveryForm)
{
    application.CreateForm(form);
    application.SetTitle("What would your QUOLMES say?");
    EXPECT_EQ(application.Title(), "What would your QUOLMES say?");
    EXPECT_EQ(QCoreApplication::applicationName(), "What would your QUOLMES say?");
    EXPECT_EQ(form->Widget()->windowIconText(), "What would your QUOLMES say?");
    EXPECT_EQ(form->Widget()->windowTitle(), "") << "the form's own title stays its caption";
}

TEST(ApplicationArgumentsTest, TheArgumentsFollowTheProgramName)
{
    int count = 3;
    char first[] = "quolmes";
    char second[] = "DEBUG";
    char third[] = "more";
    char* arguments[] = {first, second, third, nullptr};
    const TApplication application(count, arguments);
    EXPECT_EQ(application.Arguments(), (std::vector<std::string>{"DEBUG", "more"}));
    EXPECT_EQ(Application, &application);
    ResetSystemColors();
}

TEST(ApplicationArgumentsTest, AnEmptyArgumentIsKept)
{
    int count = 3;
    char first[] = "quolmes";
    char second[] = "";
    char third[] = "DEBUG";
    char* arguments[] = {first, second, third, nullptr};
    const TApplication application(count, arguments);
    EXPECT_EQ(application.Arguments(), (std::vector<std::string>{"", "DEBUG"}));
    ResetSystemColors();
}

// The windows keep their classic colours whatever the desktop's theme, unless the program asks for
// the desktop's; the Qt palette, which draws the buttons, always matches the system colours.
class ApplicationColoursTest : public testing::Test {
protected:
    void SetUp() override { desktop_ = QGuiApplication::palette(); }
    void TearDown() override
    {
        QGuiApplication::setPalette(QPalette());
        ResetSystemColors();
    }

    // A dark desktop, as a platform theme would give it.
    static QPalette DarkDesktop()
    {
        QPalette dark;
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, Qt::white);
        dark.setColor(QPalette::WindowText, Qt::white);
        return dark;
    }

    QPalette desktop_;
};

TEST_F(ApplicationColoursTest, KeepsTheClassicColoursByDefault)
{
    int count = 1;
    char first[] = "quolmes";
    char* arguments[] = {first, nullptr};
    const TApplication application(count, arguments);
    EXPECT_FALSE(application.DesktopColors());
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
    EXPECT_EQ(ColorToRGB(clWindowText), 0x000000u);
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::ButtonText), QColor(Qt::black));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Base), QColor(Qt::white));
}

TEST_F(ApplicationColoursTest, FollowsTheDesktopWhenAsked)
{
    int count = 1;
    char first[] = "quolmes";
    char* arguments[] = {first, nullptr};
    TApplication application(count, arguments);
    application.SetDesktopColors(true);
    EXPECT_TRUE(application.DesktopColors());
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Button), desktop_.color(QPalette::Button));
    EXPECT_EQ(GetSysColor(15), SystemColorsFromPalette(desktop_)[15]);

    application.SetDesktopColors(false);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(ApplicationColoursTest, ADarkDesktopLeavesTheClassicButtonsAlone)
{
    QGuiApplication::setPalette(DarkDesktop());
    int count = 1;
    char first[] = "quolmes";
    char* arguments[] = {first, nullptr};
    const TApplication application(count, arguments);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::ButtonText), QColor(Qt::black));
}

TEST_F(ApplicationColoursTest, GivesTheDesktopPaletteBackToAQtApplicationThatOutlivesIt)
{
    {
        int count = 1;
        char first[] = "quolmes";
        char* arguments[] = {first, nullptr};
        const TApplication application(count, arguments);
    }
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Button), desktop_.color(QPalette::Button));
}

TEST(ErrorWithoutApplicationTest, GoesToTheStandardError)
{
    ASSERT_EQ(Application, nullptr);
    testing::internal::CaptureStderr();
    Guard([] { throw Exception("nobody to show it"); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "nobody to show it\n");
}

} // namespace
