#include "support/TestWindow.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TGraphicControl.h"
#include "quolmes/toolkit/kernel/TWinControl.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A window with one control at (20, 10), 40 x 30, that logs the pointer events it sees.
class PointerTest : public testing::Test {
protected:
    PointerTest()
        : control(nullptr)
    {
        window.SetBounds(0, 0, 120, 80);
        control.SetBounds(20, 10, 40, 30);
        control.SetParent(&window);
        window.Widget()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.Widget()));
        QObject::connect(&control, &TControl::OnClick, [this](QObject* sender) {
            log.push_back(std::string("click") + (sender == &control ? "" : " from elsewhere"));
        });
        QObject::connect(
            &control, &TControl::OnMouseDown, [this](QObject*, TMouseButton button, TShiftState shift, int x, int y) {
                log.push_back("down " + std::to_string(button) + " " + Shift(shift) + At(x, y));
            });
        QObject::connect(&control, &TControl::OnMouseMove,
            [this](QObject*, TShiftState shift, int x, int y) { log.push_back("move " + Shift(shift) + At(x, y)); });
        QObject::connect(
            &control, &TControl::OnMouseUp, [this](QObject*, TMouseButton button, TShiftState shift, int x, int y) {
                log.push_back("up " + std::to_string(button) + " " + Shift(shift) + At(x, y));
            });
    }

    static std::string Shift(TShiftState shift)
    {
        std::string text = "[";
        const std::pair<TControl::TShiftStateFlag, const char*> names[] = {{TControl::ssShift, "Shift"},
            {TControl::ssAlt, "Alt"}, {TControl::ssCtrl, "Ctrl"}, {TControl::ssLeft, "Left"},
            {TControl::ssRight, "Right"}, {TControl::ssMiddle, "Middle"}};
        for (const auto& [flag, name] : names) {
            if (shift.testFlag(flag))
                text += std::string(text.size() > 1 ? " " : "") + name;
        }
        return text + "]";
    }

    static std::string At(int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y); }

    // The log without the moves that carry the pointer to where a button goes down or up.
    std::vector<std::string> Buttons() const
    {
        std::vector<std::string> buttons;
        std::copy_if(log.begin(), log.end(), std::back_inserter(buttons),
            [](const std::string& entry) { return entry.rfind("move", 0) != 0; });
        return buttons;
    }

    // The events enter through the window, as the platform delivers them, so that Qt picks the
    // widget under the pointer and holds the pointer for it after a press. Positions are in the
    // window's coordinates.
    QWindow* Surface() const { return window.Widget()->windowHandle(); }

    TestWindow window;
    TGraphicControl control;
    std::vector<std::string> log;
};

TEST_F(PointerTest, AClickInsideRaisesOnClickBeforeTheRelease)
{
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"down 0 [Left] at 10,10", "click", "up 0 [] at 10,10"}));
}

TEST_F(PointerTest, AfterAPressTheControlHoldsThePointerWhereverItGoes)
{
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::mouseMove(Surface(), QPoint(5, 3));
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 70));
    EXPECT_NE(std::find(log.begin(), log.end(), "move [Left] at -15,-7"), log.end());
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"down 0 [Left] at 10,10", "up 0 [] at 80,60"}))
        << "the release outside reaches the control, and raises no click";
}

TEST_F(PointerTest, TheRightAndBottomEdgesLieOutsideForAClick)
{
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(59, 39));
    const std::vector<std::string> buttons = Buttons();
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "click"), 1);
    ASSERT_GE(buttons.size(), 2u);
    EXPECT_EQ(buttons[buttons.size() - 2], "click") << "only the release at 39, 29 counts as inside";
}

TEST_F(PointerTest, TheRightButtonAndModifiersArriveWithoutAClick)
{
    QTest::mousePress(Surface(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(21, 11));
    QTest::mouseRelease(Surface(), Qt::RightButton, Qt::AltModifier, QPoint(21, 11));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"down 1 [Shift Ctrl Right] at 1,1", "up 1 [Alt] at 1,1"}));
}

TEST_F(PointerTest, MovesArriveWithoutAButtonHeld)
{
    QTest::mouseMove(Surface(), QPoint(25, 15));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "move [] at 5,5");
}

TEST_F(PointerTest, ADisabledControlGetsNoPointerEvents)
{
    control.SetEnabled(false);
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::mouseMove(Surface(), QPoint(35, 25));
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::mouseMove(Surface(), QPoint(31, 21));
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, ACaptureOutlivesDisablingTheControlUntilTheRelease)
{
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    control.SetEnabled(false);
    QTest::mouseMove(Surface(), QPoint(100, 70));
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(35, 25));
    EXPECT_NE(std::find(log.begin(), log.end(), "move [Left] at 80,60"), log.end());
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"down 0 [Left] at 10,10", "click", "up 0 [] at 15,15"}));

    log.clear();
    QTest::mouseMove(Surface(), QPoint(31, 21));
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_TRUE(log.empty()) << "once released, the disabled control takes nothing";

    control.SetEnabled(true);
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"down 0 [Left] at 10,10", "click", "up 0 [] at 10,10"}));
}

} // namespace
