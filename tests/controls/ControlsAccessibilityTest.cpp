#include "quolmes/controls/FountainFill.h"
#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/kernel/Accessibility_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/widgets/TPanel.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <vector>

using namespace quolmes;

namespace {

QAccessibleInterface* Accessible(const TControl& control)
{
    return QAccessible::queryAccessibleInterface(control.Widget());
}

// An interface may have no action interface at all, so the null test has to come before the action
// names are read.
bool Pressable(QAccessibleInterface* accessible)
{
    return accessible->actionInterface() != nullptr &&
        accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// A gradient behind an effect label on a panel, as the two windows hold them.
class ControlsAccessibilityTest : public testing::Test {
protected:
    ControlsAccessibilityTest()
    {
        panel.SetBounds(0, 0, 200, 100);
        fill.SetParent(&panel);
        fill.SetBounds(0, 0, 200, 100);
        label.SetParent(&panel);
        label.SetBounds(10, 10, 121, 78);
        // A single & is dropped, && becomes one & and the \r becomes a space in the accessible
        // name.
        label.SetCaption("&What && why?\rNobody knows");
        QObject::connect(&label, &TControl::OnClick, [this] { ++clicks; });
    }

    TPanel panel{nullptr};
    TFountainFill fill{nullptr};
    TLabelEffect label{nullptr};
    int clicks = 0;
};

TEST_F(ControlsAccessibilityTest, GradientIsLeftOutAndTheEffectLabelIsALabel)
{
    QAccessibleInterface* holder = Accessible(panel);
    ASSERT_EQ(holder->childCount(), 1);
    QAccessibleInterface* accessible = holder->child(0);
    EXPECT_EQ(accessible, Accessible(label));
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), "What & why? Nobody knows");
    EXPECT_FALSE(Pressable(accessible));
}

TEST_F(ControlsAccessibilityTest, EffectLabelAsButtonIsAPushButtonThatPressClicks)
{
    label.SetAsButton(true);
    QAccessibleInterface* accessible = Accessible(label);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "What & why? Nobody knows");
    ASSERT_TRUE(Pressable(accessible));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);

    label.SetAsButton(false);
    accessible = Accessible(label);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_FALSE(Pressable(accessible));
}

// What a screen reader hears of the label's interfaces: each event with the id of the interface
// it names.
struct IdEvent {
    QAccessible::Event type;
    QAccessible::Id id;
    bool operator==(const IdEvent&) const = default;
};

std::vector<IdEvent>* heard = nullptr;

void Hear(QAccessibleEvent* event)
{
    if (QAccessibleInterface* source = event->accessibleInterface(); heard != nullptr && source != nullptr)
        heard->push_back({event->type(), QAccessible::uniqueId(source)});
}

// A screen reader keeps the role it read, and Qt's bridge tells it of no change of role: the label
// leaves as the interface it was and comes back as a new one, which the reader reads afresh.
TEST_F(ControlsAccessibilityTest, TurningAsButtonOnOrOffTellsTheScreenReaderTheNewRole)
{
    std::vector<IdEvent> events;
    heard = &events;
    const AccessibleAnnouncer previous = SetAccessibleAnnouncer(Hear);
    for (const bool asButton : {true, false}) {
        const QAccessible::Id before = QAccessible::uniqueId(Accessible(label));
        events.clear();
        label.SetAsButton(asButton);
        QAccessibleInterface* now = Accessible(label);
        const QAccessible::Id after = QAccessible::uniqueId(now);
        EXPECT_NE(after, before);
        EXPECT_EQ(
            events, (std::vector<IdEvent>{{QAccessible::ObjectDestroyed, before}, {QAccessible::ObjectCreated, after}}))
            << "AsButton " << asButton;
        EXPECT_EQ(now->role(), asButton ? QAccessible::Button : QAccessible::StaticText);
        EXPECT_EQ(Accessible(panel)->child(0), now);
    }
    SetAccessibleAnnouncer(previous);
    heard = nullptr;
}

} // namespace
