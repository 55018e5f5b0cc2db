#include "support/TableRows.h"

#include "quolmes/qtcontrols/QuolmesLabelEffect.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using tablerows::PrintTo;

using L = TLabelEffect;

struct ButtonCase {
    const char* name;
    bool enabled;
    // The pointer's way over the window, whose label lies at (20, 20) and is 120 x 40.
    std::function<void(QWindow&)> pointer;
    int clicks;
    // The styles the label told of, in order.
    std::vector<L::TEffectStyle> styles;
};

class QtButtonTest : public testing::TestWithParam<ButtonCase> { };

TEST_P(QtButtonTest, SinksWhilePressedAndClicksOnAReleaseInside)
{
    const ButtonCase& row = GetParam();
    QWidget window;
    window.resize(200, 100);
    QuolmesLabelEffect label(&window);
    label.setGeometry(20, 20, 120, 40);
    label.setCaption("Press");
    label.setAsButton(true);
    label.setEnabled(row.enabled);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(&label, &QuolmesControl::clicked);
    std::vector<L::TEffectStyle> styles;
    QObject::connect(
        &label, &QuolmesLabelEffect::EffectStyleChanged, [&](L::TEffectStyle style) { styles.push_back(style); });

    row.pointer(*window.windowHandle());

    EXPECT_EQ(clicked.count(), row.clicks);
    EXPECT_EQ(styles, row.styles);
    EXPECT_EQ(label.EffectStyle(), L::esRaised);
}

void PressAndRelease(QWindow& window)
{
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(62, 41));
}

INSTANTIATE_TEST_SUITE_P(Pointer, QtButtonTest,
    testing::Values(ButtonCase{"ReleasedInside", true, PressAndRelease, 1, {L::esSunken, L::esRaised}},
        ButtonCase{"ReleasedAfterLeaving", true,
            [](QWindow& window) {
                QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
                QTest::mouseMove(&window, QPoint(180, 90));
                QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(180, 90));
            },
            0, {L::esSunken, L::esRaised}},
        ButtonCase{"RightButton", true,
            [](QWindow& window) {
                QTest::mousePress(&window, Qt::RightButton, Qt::NoModifier, QPoint(60, 40));
                QTest::mouseRelease(&window, Qt::RightButton, Qt::NoModifier, QPoint(60, 40));
            },
            0, {}},
        ButtonCase{"Disabled", false, PressAndRelease, 0, {}}),
    RowName());

} // namespace

namespace {

struct AccessKeyCase {
    const char* name;
    QString caption;
    bool showAccelChar;
    bool focused;
};

class QtAccessKeyTest : public testing::TestWithParam<AccessKeyCase> { };

TEST_P(QtAccessKeyTest, TheCaptionsAccessKeyFocusesTheFocusControl)
{
    const AccessKeyCase& row = GetParam();
    QWidget window;
    auto* label = new QuolmesLabelEffect(&window);
    auto* edit = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    edit->move(0, 40);
    other->move(0, 80);
    label->setCaption(row.caption);
    label->setShowAccelChar(row.showAccelChar);
    label->setFocusControl(edit);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);

    EXPECT_EQ(edit->hasFocus(), row.focused);
    EXPECT_EQ(label->FocusControl(), edit);
}

INSTANTIATE_TEST_SUITE_P(Keys, QtAccessKeyTest,
    testing::Values(AccessKeyCase{"Marked", "&Name", true, true}, AccessKeyCase{"OtherKey", "&Quote", true, false},
        AccessKeyCase{"MarksShownAsTheyStand", "&Name", false, false},
        AccessKeyCase{"DoubledMark", "&&Name", true, false}),
    RowName());

TEST(QtAccessKeyGoneTest, AFocusControlThatIsGoneReadsNull)
{
    QuolmesLabelEffect label;
    auto edit = std::make_unique<QLineEdit>();
    label.setFocusControl(edit.get());
    edit.reset();
    EXPECT_EQ(label.FocusControl(), nullptr);
}

} // namespace
