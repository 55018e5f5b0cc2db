#include "QtControlsFixtures.h"
#include "support/TableRows.h"
#include "support/TestWindow.h"

#include "quolmes/toolkit/kernel/ControlWidget_p.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tablerows::PrintTo;

struct AccessibleCase {
    const char* name;
    Kind kind;
    std::vector<Assignment> properties;
    bool enabled;
    QAccessible::Role role;
    QString accessibleName;
};

class QtAccessibilityTest : public testing::TestWithParam<AccessibleCase> { };

TEST_P(QtAccessibilityTest, AScreenReaderFindsTheHostAsItFindsTheControlInAForm)
{
    const AccessibleCase& row = GetParam();
    TestWindow form;
    form.SetBounds(0, 0, 200, 100);
    const std::unique_ptr<TControl> control = MakeControl(row.kind);
    control->SetParent(&form);
    control->SetBounds(10, 10, 120, 40);
    QWidget host;
    host.resize(200, 100);
    const std::unique_ptr<QuolmesControl> widget = Make(row.kind, &host);
    widget->setGeometry(10, 10, 120, 40);
    for (const Assignment& assignment : row.properties) {
        widget->setProperty(assignment.property, assignment.value);
        control->setProperty(assignment.property, ControlValue(assignment.value));
    }
    widget->setEnabled(row.enabled);
    control->SetEnabled(row.enabled);
    form.Show();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    QAccessibleInterface* hosted = QAccessible::queryAccessibleInterface(widget.get());
    QAccessibleInterface* inForm = QAccessible::queryAccessibleInterface(control->Widget());
    ASSERT_NE(hosted, nullptr);
    ASSERT_NE(inForm, nullptr);
    EXPECT_EQ(hosted->role(), row.role);
    EXPECT_EQ(inForm->role(), row.role);
    EXPECT_EQ(hosted->text(QAccessible::Name), row.accessibleName);
    EXPECT_EQ(inForm->text(QAccessible::Name), row.accessibleName);
    EXPECT_EQ(hosted->state().disabled, inForm->state().disabled);
    // A decoration, which the form leaves out, is nothing to see where a host must list it.
    EXPECT_EQ(hosted->state().invisible, row.role == QAccessible::NoRole);
    EXPECT_EQ(hosted->rect(), QRect(widget->mapToGlobal(QPoint()), widget->size()));
    const QAccessibleActionInterface* hostedActions = hosted->actionInterface();
    ASSERT_NE(hostedActions, nullptr);
    EXPECT_EQ(hostedActions->actionNames(), inForm->actionInterface()->actionNames());
    EXPECT_EQ(hosted->textInterface() != nullptr, inForm->textInterface() != nullptr);

    // The control's own widget is the same object to a reader, so the host lists only the widget.
    EXPECT_EQ(hosted->childCount(), 0);
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&host);
    ASSERT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->child(0), hosted);
}

INSTANTIATE_TEST_SUITE_P(Controls, QtAccessibilityTest,
    testing::Values(AccessibleCase{"Label", Kind::Label, {{"Caption", QString("Salt &&&pepper")}}, true,
                        QAccessible::StaticText, "Salt &pepper"},
        AccessibleCase{
            "DisabledLabel", Kind::Label, {{"Caption", QString("Away")}}, false, QAccessible::StaticText, "Away"},
        AccessibleCase{"Button", Kind::Label, {{"Caption", QString("&Press")}, {"AsButton", true}}, true,
            QAccessible::Button, "Press"},
        AccessibleCase{"Gradient", Kind::Fill, {}, true, QAccessible::NoRole, ""}),
    RowName());

TEST(QtAccessibilityPressTest, PressingTheButtonThroughTheReaderClicksIt)
{
    const std::unique_ptr<QuolmesControl> widget = Make(Kind::Label);
    widget->setProperty("Caption", "Press");
    widget->setProperty("AsButton", true);
    widget->show();
    QSignalSpy clicked(widget.get(), &QuolmesControl::clicked);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget.get());
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
}

TEST(QtAccessibilityNameTest, ANameTheProgramGivesTheWidgetComesFirst)
{
    const std::unique_ptr<QuolmesControl> widget = Make(Kind::Label);
    widget->setProperty("Caption", "Quolmes");
    widget->setAccessibleName("Title");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget.get())->text(QAccessible::Name), "Title");
}

} // namespace
