#include "LabelEffectFixtures.h"
#include "support/TableRows.h"
#include "support/TestWindow.h"

#include "quolmes/toolkit/kernel/ControlWidget_p.h"

#include "quolmes/toolkit/kernel/TWinControl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using tablerows::PrintTo;

using L = TLabelEffect;

// An effect label behaving as a button on a 121 x 78 client area, counting the pointer events it
// raises.
class LabelEffectButtonTest : public testing::Test {
protected:
    LabelEffectButtonTest()
    {
        label.SetBounds(72, 8, 121, 78);
        label.SetAsButton(true);
        QObject::connect(&label, &TControl::OnMouseDown, [this] { ++raised; });
        QObject::connect(&label, &TControl::OnMouseMove, [this] { ++raised; });
        QObject::connect(&label, &TControl::OnMouseUp, [this] { ++raised; });
    }

    CountingLabelEffect label;
    int raised = 0;
};

struct ButtonCase {
    const char* name;
    TEffectStyle start;
    bool enabled;
    std::function<void(CountingLabelEffect&)> event;
    TEffectStyle expected;
};

class LabelEffectTransitionTest : public LabelEffectButtonTest, public testing::WithParamInterface<ButtonCase> { };

TEST_P(LabelEffectTransitionTest, MovesBetweenRaisedAndSunkenWithoutRaisingPointerEvents)
{
    const ButtonCase& row = GetParam();
    label.SetEffectStyle(row.start);
    label.SetEnabled(row.enabled);
    ASSERT_TRUE(label.AsButton());
    row.event(label);
    EXPECT_EQ(label.EffectStyle(), row.expected);
    EXPECT_TRUE(label.AsButton());
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(BrokenInvariants(label), "");
}

const TShiftState Left(TControl::ssLeft);

INSTANTIATE_TEST_SUITE_P(Rows, LabelEffectTransitionTest,
    testing::Values(ButtonCase{"LeftPressSinks", L::esRaised, true,
                        [](auto& l) { l.MouseDown(L::mbLeft, Left, 10, 10); }, L::esSunken},
        ButtonCase{"RightPressDoesNothing", L::esRaised, true,
            [](auto& l) { l.MouseDown(L::mbRight, TShiftState(TControl::ssRight), 10, 10); }, L::esRaised},
        ButtonCase{"PressOnADisabledControlDoesNothing", L::esRaised, false,
            [](auto& l) { l.MouseDown(L::mbLeft, Left, 10, 10); }, L::esRaised},
        ButtonCase{"MoveToTheRightEdgeStaysInside", L::esSunken, true, [](auto& l) { l.MouseMove(Left, 121, 10); },
            L::esSunken},
        ButtonCase{"MoveOnePastTheRightEdgeRaises", L::esSunken, true, [](auto& l) { l.MouseMove(Left, 122, 10); },
            L::esRaised},
        ButtonCase{"MoveOnePastTheBottomEdgeRaises", L::esSunken, true, [](auto& l) { l.MouseMove(Left, 10, 79); },
            L::esRaised},
        ButtonCase{
            "MoveLeftOfTheCornerRaises", L::esSunken, true, [](auto& l) { l.MouseMove(Left, -1, 0); }, L::esRaised},
        ButtonCase{"MoveBackInsideSinks", L::esRaised, true, [](auto& l) { l.MouseMove(Left, 60, 78); }, L::esSunken},
        ButtonCase{"MoveWithShiftAndLeftDoesNothing", L::esSunken, true,
            [](auto& l) { l.MouseMove(TShiftState(TControl::ssShift | TControl::ssLeft), 500, 10); }, L::esSunken},
        ButtonCase{"MoveWithoutButtonsDoesNothing", L::esRaised, true,
            [](auto& l) { l.MouseMove(TShiftState(), 10, 10); }, L::esRaised},
        ButtonCase{"MoveOnADisabledControlStillActs", L::esSunken, false, [](auto& l) { l.MouseMove(Left, 200, 10); },
            L::esRaised},
        ButtonCase{"ReleaseAtTheCornerRaises", L::esSunken, true,
            [](auto& l) { l.MouseUp(L::mbLeft, TShiftState(), 121, 78); }, L::esRaised},
        ButtonCase{"ReleaseOutsideLeavesTheStyle", L::esSunken, true,
            [](auto& l) { l.MouseUp(L::mbLeft, TShiftState(), 122, 10); }, L::esSunken},
        ButtonCase{"RightReleaseWhileLeftHeldRaises", L::esSunken, true,
            [](auto& l) { l.MouseUp(L::mbRight, Left, 5, 5); }, L::esRaised}),
    RowName());

TEST_F(LabelEffectButtonTest, APressSinksItWithTheSunkenPreset)
{
    label.MouseDown(L::mbLeft, Left, 10, 10);
    EXPECT_EQ(label.DirectionHighlight(), L::edDownRight);
    EXPECT_EQ(label.DirectionShadow(), L::edUpLeft);
    EXPECT_EQ(label.DepthHighlight(), 1);
    EXPECT_EQ(label.DepthShadow(), 1);
}

TEST_F(LabelEffectButtonTest, ADragOutAndBackRepaintsOnlyWhenTheStyleChanges)
{
    label.MouseDown(L::mbLeft, Left, 10, 10);
    label.repaints = 0;
    label.MouseMove(Left, 20, 20);
    label.MouseMove(Left, 30, 20);
    EXPECT_EQ(label.repaints, 0) << "an unchanged style costs nothing";
    label.MouseMove(Left, 300, 20);
    EXPECT_EQ(label.EffectStyle(), L::esRaised);
    EXPECT_GT(label.repaints, 0);
    label.MouseUp(L::mbLeft, TShiftState(), 300, 20);
    EXPECT_EQ(label.EffectStyle(), L::esRaised) << "a release outside leaves what the last move left";
}

TEST_F(LabelEffectButtonTest, WithoutAsButtonThePointerEventsAreRaisedAndTheStyleStays)
{
    label.SetAsButton(false);
    std::vector<std::string> events;
    QObject::connect(
        &label, &TControl::OnMouseDown, [&](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
            events.push_back("down " + std::to_string(sender == &label) + " " + std::to_string(button) + " " +
                std::to_string(shift.toInt()) + " " + std::to_string(x) + " " + std::to_string(y));
        });
    QObject::connect(&label, &TControl::OnMouseMove, [&](QObject*, TShiftState, int x, int y) {
        events.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    });
    QObject::connect(&label, &TControl::OnMouseUp, [&](QObject*, TMouseButton, TShiftState, int x, int y) {
        events.push_back("up " + std::to_string(x) + " " + std::to_string(y));
    });
    label.MouseDown(L::mbLeft, Left, 3, 4);
    label.MouseMove(Left, -5, 6);
    label.MouseUp(L::mbLeft, TShiftState(), 7, 8);
    EXPECT_EQ(events, (std::vector<std::string>{"down 1 0 8 3 4", "move -5 6", "up 7 8"}));
    EXPECT_EQ(label.EffectStyle(), L::esRaised);
}

void Send(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST_F(LabelEffectButtonTest, AClickIsRaisedOnALeftReleaseInsideBeforeTheControlRises)
{
    std::vector<TEffectStyle> styleAtClick;
    QObject::connect(&label, &TControl::OnClick, [&](QObject* sender) {
        EXPECT_EQ(sender, &label);
        styleAtClick.push_back(label.EffectStyle());
    });
    QWidget* widget = label.Widget();
    Send(widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(10, 10));
    EXPECT_EQ(label.EffectStyle(), L::esSunken);
    Send(widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(20, 20));
    EXPECT_EQ(styleAtClick, (std::vector<TEffectStyle>{L::esSunken}));
    EXPECT_EQ(label.EffectStyle(), L::esRaised);
    EXPECT_EQ(raised, 0);
}

TEST_F(LabelEffectButtonTest, NoClickForAReleaseOnTheRightEdgeThoughTheControlRises)
{
    int clicks = 0;
    QObject::connect(&label, &TControl::OnClick, [&] { ++clicks; });
    QWidget* widget = label.Widget();
    Send(widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(10, 10));
    Send(widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(121, 10));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(label.EffectStyle(), L::esRaised) << "the button's own bounds include the edge";
}

// The label on a window of its own, driven by pointer events that enter through the window as the
// platform delivers them, so that Qt holds the pointer for the label after a press.
class LabelEffectOnWindowTest : public LabelEffectButtonTest {
protected:
    LabelEffectOnWindowTest()
    {
        window.SetBounds(0, 0, 260, 120);
        label.SetParent(&window);
        window.Widget()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.Widget()));
    }

    ~LabelEffectOnWindowTest() override { label.SetParent(nullptr); }

    QWindow* Surface() const { return window.Widget()->windowHandle(); }

    TestWindow window;
};

TEST_F(LabelEffectOnWindowTest, DisabledWhileHeldItRisesOnTheReleaseAndStaysRaised)
{
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    ASSERT_EQ(label.EffectStyle(), L::esSunken);
    label.SetEnabled(false);
    QTest::mouseMove(Surface(), QPoint(250, 110));
    EXPECT_EQ(label.EffectStyle(), L::esRaised) << "the captured move outside reached the label";
    QTest::mouseMove(Surface(), QPoint(110, 50));
    EXPECT_EQ(label.EffectStyle(), L::esSunken) << "the captured move back inside reached the label";
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(110, 50));
    EXPECT_EQ(label.EffectStyle(), L::esRaised);

    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    EXPECT_EQ(label.EffectStyle(), L::esRaised) << "a press on the disabled label does nothing";
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    label.SetEnabled(true);
    EXPECT_EQ(label.EffectStyle(), L::esRaised);
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    EXPECT_EQ(label.EffectStyle(), L::esSunken) << "enabled again, it works as before";
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    EXPECT_EQ(label.EffectStyle(), L::esRaised);
    EXPECT_EQ(raised, 0);
}

} // namespace
