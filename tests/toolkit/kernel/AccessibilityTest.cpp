#include "WindowFixtures.h"
#include "support/TableRows.h"

#include "quolmes/toolkit/kernel/Accessibility_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TForm_p.h"
#include "quolmes/toolkit/kernel/TGraphicControl.h"
#include "quolmes/toolkit/widgets/TBevel.h"
#include "quolmes/toolkit/widgets/TImage.h"
#include "quolmes/toolkit/widgets/TLabel.h"

#include <QAccessible>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// An event as a screen reader would have received it; of a notification shown, what it said.
struct Announcement {
    QAccessible::Event type;
    QObject* object;
    QString removed;
    QString inserted;
    QAccessible::Id notification = 0;
    QString spoken;
};

std::vector<Announcement>* recorded = nullptr;

void Record(QAccessibleEvent* event)
{
    if (recorded == nullptr)
        return;
    Announcement announcement{event->type(), event->object(), {}, {}, 0, {}};
    if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        announcement.removed = update->textRemoved();
        announcement.inserted = update->textInserted();
    }
    QAccessibleInterface* source = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && source != nullptr && source->role() == QAccessible::Notification) {
        announcement.notification = QAccessible::uniqueId(source);
        announcement.spoken = source->text(QAccessible::Name);
    }
    recorded->push_back(announcement);
}

// Every announcement recorded instead of handed to Qt, which drops them on the offscreen platform.
class AccessibilityOn {
public:
    AccessibilityOn()
        : previous_(SetAccessibleAnnouncer(Record))
    {
        recorded = &Events;
    }
    ~AccessibilityOn()
    {
        recorded = nullptr;
        SetAccessibleAnnouncer(previous_);
    }
    AccessibilityOn(const AccessibilityOn&) = delete;
    AccessibilityOn& operator=(const AccessibilityOn&) = delete;

    // The notifications shown, each by what it said.
    std::vector<Announcement> Notifications() const
    {
        std::vector<Announcement> found;
        for (const Announcement& event : Events) {
            if (event.notification != 0)
                found.push_back(event);
        }
        return found;
    }

    // The events of one kind about one object.
    std::vector<Announcement> Of(QAccessible::Event type, const TControl& control) const
    {
        std::vector<Announcement> found;
        for (const Announcement& event : Events) {
            if (event.type == type && event.object == control.Widget())
                found.push_back(event);
        }
        return found;
    }

    std::vector<Announcement> Events;

private:
    AccessibleAnnouncer previous_;
};

QAccessibleInterface* Accessible(const TControl& control)
{
    return QAccessible::queryAccessibleInterface(control.Widget());
}

QByteArray IconData(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255));
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ICO");
    writer.write(image);
    return QByteArray("\x05TIcon") + file;
}

// A windowless control that acts as a button, as an effect label with AsButton does.
class TPressable : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TAccessibleRole AccessibleRole() const override { return arButton; }
    QString AccessibleName() const override { return "Press me"; }
};

// A form shown at a known place, with controls added in code.
class AccessibilityTest : public testing::Test {
protected:
    AccessibilityTest()
    {
        RegisterWindowClasses();
        form = std::make_unique<TTestForm>(nullptr);
        FormLayoutText::Construct(*form,
            "object TestForm1: TTestForm\n  BorderStyle = bsDialog\n  Caption = \"Sample\"\n"
            "  ClientWidth = 300\n  ClientHeight = 200\nend\n",
            "Test.layout");
    }

    template <typename T>
    T& Add(TWinControl& parent, int left, int top, int width, int height)
    {
        auto* control = new T(form.get());
        control->SetParent(&parent);
        control->SetBounds(left, top, width, height);
        return *control;
    }

    TLabel& AddLabel(TWinControl& parent, std::string_view caption)
    {
        TLabel& label = Add<TLabel>(parent, 10, 10, 100, 20);
        label.SetAutoSize(false);
        label.SetCaption(caption);
        return label;
    }

    AccessibilityOn accessibility;
    ErrorBoxRecorder errors;
    std::unique_ptr<TTestForm> form;
};

// What a screen reader is told of a label: the text as it is shown.
struct LabelCase {
    const char* name;
    std::string caption;
    bool showAccelChar;
    QString expected;
};

class LabelNameTest : public AccessibilityTest, public testing::WithParamInterface<LabelCase> { };

TEST_P(LabelNameTest, IsTheTextAsShown)
{
    TLabel& label = AddLabel(*form, GetParam().caption);
    label.SetShowAccelChar(GetParam().showAccelChar);
    QAccessibleInterface* accessible = Accessible(label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), GetParam().expected);
    ASSERT_NE(accessible->textInterface(), nullptr);
    EXPECT_EQ(accessible->textInterface()->text(0, -1), GetParam().expected);
    EXPECT_EQ(accessible->textInterface()->characterCount(), GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelNameTest,
    testing::Values(LabelCase{"AccessKeyMarkGone", "&More && less", true, "More & less"},
        LabelCase{"MarksStayWithoutShowAccelChar", "&More && less", false, "&More && less"},
        LabelCase{"LoneAmpersandAtTheEndShowsNothing", "Fish &", true, "Fish "},
        LabelCase{"EveryLineEndOneBlank", "One\rTwo\nThree\r\nFour\r\rFive", true, "One Two Three Four  Five"},
        LabelCase{"LineEndAtTheEndAddsNothing", "First line\rSecond line\r", true, "First line Second line"},
        LabelCase{"TabsKept", "a\tb", true, "a\tb"},
        LabelCase{"Windows1252Decoded", "Caf\xE9 cr\xE8me", true, QString::fromUtf8("Caf\xC3\xA9 cr\xC3\xA8me")},
        LabelCase{"Empty", "", true, ""}, LabelCase{"ZeroByteEndsTheText", std::string("ab\0cd", 5), true, "ab"}),
    RowName());

TEST_F(AccessibilityTest, WindowlessControlsAreChildrenInPlacementOrderWithoutDecoration)
{
    Add<TBevel>(*form, 0, 0, 300, 2);
    TLabel& heading = AddLabel(*form, "Heading");
    TPanel& panel = Add<TPanel>(*form, 20, 40, 200, 100);
    TLabel& inside = AddLabel(panel, "Inside");
    Add<TImage>(panel, 5, 5, 32, 32);
    TImage& unnamed = Add<TImage>(panel, 5, 40, 32, 32);
    unnamed.Picture()->SetData(IconData(16, 8));
    TImage& picture = Add<TImage>(panel, 50, 5, 32, 32);
    picture.Picture()->SetData(IconData(16, 8));
    picture.SetAlternativeText("A blue square");
    TLabel& last = AddLabel(*form, "Last");
    TButton& button = Add<TButton>(*form, 220, 150, 70, 25);
    button.SetCaption("&Go");

    QAccessibleInterface* window = Accessible(*form);
    ASSERT_EQ(window->childCount(), 4);
    const std::vector<QAccessibleInterface*> expected = {
        Accessible(heading), Accessible(panel), Accessible(last), Accessible(button)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window->child(i), expected[static_cast<std::size_t>(i)]) << "child " << i;
        EXPECT_EQ(window->indexOfChild(expected[static_cast<std::size_t>(i)]), i);
        EXPECT_EQ(expected[static_cast<std::size_t>(i)]->parent(), window);
    }
    EXPECT_EQ(window->child(4), nullptr);

    // The empty image shows nothing and the unnamed one is a mere picture: both are left out like
    // the bevel; the named one is a graphic called by what it shows, not by its size.
    QAccessibleInterface* panelAccessible = Accessible(panel);
    EXPECT_EQ(panelAccessible->role(), QAccessible::Pane);
    ASSERT_EQ(panelAccessible->childCount(), 2);
    EXPECT_EQ(panelAccessible->child(0), Accessible(inside));
    EXPECT_EQ(panelAccessible->child(1), Accessible(picture));
    EXPECT_EQ(panelAccessible->child(1)->role(), QAccessible::Graphic);
    EXPECT_EQ(panelAccessible->child(1)->text(QAccessible::Name), "A blue square");
    EXPECT_EQ(panelAccessible->child(1)->text(QAccessible::Description), "");
    ASSERT_NE(panelAccessible->child(1)->imageInterface(), nullptr);

    // A button is the platform's push button inside a group that says nothing itself.
    QAccessibleInterface* group = Accessible(button);
    EXPECT_EQ(group->role(), QAccessible::Client);
    EXPECT_EQ(group->text(QAccessible::Name), "");
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->child(0)->role(), QAccessible::Button);
    EXPECT_EQ(group->child(0)->text(QAccessible::Name), "Go");
}

TEST_F(AccessibilityTest, FocusIsOnTheHostedPushButtonAlone)
{
    TButton& button = Add<TButton>(*form, 220, 150, 70, 25);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    button.Widget()->setFocus();
    QAccessibleInterface* group = Accessible(button);
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_TRUE(group->child(0)->state().focused);
    EXPECT_FALSE(group->state().focused);
    EXPECT_FALSE(group->state().focusable);
}

TEST_F(AccessibilityTest, BoundsAreTheControlsOnTheScreen)
{
    TPanel& panel = Add<TPanel>(*form, 20, 40, 200, 100);
    TLabel& label = Add<TLabel>(panel, 7, 9, 120, 30);
    form->SetBounds(150, 120, 300, 200);
    form->Show();
    const QPoint client = form->Widget()->mapToGlobal(QPoint(0, 0));

    EXPECT_EQ(Accessible(*form)->rect(), QRect(client, QSize(300, 200)));
    EXPECT_EQ(Accessible(panel)->rect(), QRect(client + QPoint(20, 40), QSize(200, 100)));
    EXPECT_EQ(Accessible(label)->rect(), QRect(client + QPoint(27, 49), QSize(120, 30)));
    const QPoint inLabel = client + QPoint(30, 60);
    EXPECT_EQ(Accessible(*form)->childAt(inLabel.x(), inLabel.y()), Accessible(panel));
    EXPECT_EQ(Accessible(panel)->childAt(inLabel.x(), inLabel.y()), Accessible(label));
}

// What a form is announced as.
struct FormCase {
    const char* name;
    const char* entries;
    QAccessible::Role role;
    QString expectedName;
};

class FormAccessibilityTest : public ApplicationTest, public testing::WithParamInterface<FormCase> {
protected:
    FormAccessibilityTest() { RegisterWindowClasses(); }
    AccessibilityOn accessibility;
};

TEST_P(FormAccessibilityTest, RoleAndName)
{
    application.SetTitle("The Program & Co");
    TTestForm form(nullptr);
    FormLayoutText::Construct(
        form, QByteArray("object TestForm1: TTestForm\n") + GetParam().entries + "end\n", "Test.layout");
    QAccessibleInterface* accessible = Accessible(form);
    EXPECT_EQ(accessible->role(), GetParam().role);
    EXPECT_EQ(accessible->text(QAccessible::Name), GetParam().expectedName);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormAccessibilityTest,
    testing::Values(FormCase{"DialogWithCaption", "  BorderStyle = bsDialog\n  Caption = \"About\"\n",
                        QAccessible::Dialog, "About"},
        FormCase{
            "DialogWithoutCaptionTakesTheTitle", "  BorderStyle = bsDialog\n", QAccessible::Dialog, "The Program & Co"},
        FormCase{"AnnouncingItsContentsIsAnAlert",
            "  BorderStyle = bsDialog\n  Caption = \"About\"\n  AnnounceContents = True\n", QAccessible::AlertMessage,
            "About"},
        FormCase{"SingleIsAWindow", "  BorderStyle = bsSingle\n  Caption = \"Main\"\n", QAccessible::Window, "Main"},
        FormCase{"SizeableIsAWindow", "", QAccessible::Window, "The Program & Co"}),
    RowName());

TEST_F(AccessibilityTest, NewCaptionIsAnnouncedOnceAsNameAndText)
{
    TLabel& label = AddLabel(*form, "Old &quote");
    ASSERT_NE(Accessible(label), nullptr);
    accessibility.Events.clear();

    label.SetCaption("New\rquote\r");
    const std::vector<Announcement> names = accessibility.Of(QAccessible::NameChanged, label);
    EXPECT_EQ(names.size(), 1u);
    const std::vector<Announcement> texts = accessibility.Of(QAccessible::TextUpdated, label);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].removed, "Old quote");
    EXPECT_EQ(texts[0].inserted, "New quote");
    EXPECT_EQ(Accessible(label)->text(QAccessible::Name), "New quote");

    // A caption that shows the same text changes nothing a screen reader hears.
    accessibility.Events.clear();
    label.SetCaption("New\r\nquote");
    EXPECT_TRUE(accessibility.Of(QAccessible::NameChanged, label).empty());
    EXPECT_TRUE(accessibility.Of(QAccessible::TextUpdated, label).empty());
}

TEST_F(AccessibilityTest, EmptiedAndRefilledCaptionIsAnnouncedAgain)
{
    TLabel& label = AddLabel(*form, "Same");
    ASSERT_NE(Accessible(label), nullptr);
    accessibility.Events.clear();
    label.SetCaption("");
    label.SetCaption("Same");
    const std::vector<Announcement> texts = accessibility.Of(QAccessible::TextUpdated, label);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].inserted, "");
    EXPECT_EQ(texts[1].removed, "");
    EXPECT_EQ(texts[1].inserted, "Same");
}

TEST_F(AccessibilityTest, ShowAccelCharChangeIsAnnounced)
{
    TLabel& label = AddLabel(*form, "&Name");
    ASSERT_EQ(Accessible(label)->text(QAccessible::Name), "Name");
    accessibility.Events.clear();
    label.SetShowAccelChar(false);
    EXPECT_EQ(accessibility.Of(QAccessible::NameChanged, label).size(), 1u);
    EXPECT_EQ(Accessible(label)->text(QAccessible::Name), "&Name");
}

TEST_F(AccessibilityTest, NewAlternativeTextIsAnnouncedAsNewName)
{
    TImage& image = Add<TImage>(*form, 0, 0, 32, 32);
    image.Picture()->SetData(IconData(32, 32));
    image.SetAlternativeText("A lamp");
    ASSERT_NE(Accessible(image), nullptr);
    accessibility.Events.clear();
    image.SetAlternativeText("A lamp, lit");
    EXPECT_EQ(accessibility.Of(QAccessible::NameChanged, image).size(), 1u);
    EXPECT_EQ(Accessible(image)->text(QAccessible::Name), "A lamp, lit");
}

// What a label that announces its changes makes a screen reader say, caption by caption.
struct NotificationCase {
    const char* name;
    bool announces;
    bool shown;
    std::vector<const char*> captions;
    std::vector<QString> spoken;
};

class NotificationTest : public AccessibilityTest, public testing::WithParamInterface<NotificationCase> { };

TEST_P(NotificationTest, SpeaksEachNewTextOfAShownLabel)
{
    TLabel& label = AddLabel(*form, "Before");
    label.SetAnnounceChanges(GetParam().announces);
    if (GetParam().shown)
        form->Show();
    ASSERT_NE(Accessible(label), nullptr);
    accessibility.Events.clear();
    for (const char* caption : GetParam().captions)
        label.SetCaption(caption);
    std::vector<QString> spoken;
    for (const Announcement& notification : accessibility.Notifications())
        spoken.push_back(notification.spoken);
    EXPECT_EQ(spoken, GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(Labels, NotificationTest,
    testing::Values(NotificationCase{"NewTextAsShown", true, true, {"New &quote\rin two"}, {"New quote in two"}},
        NotificationCase{"EmptiedAndRefilledWithTheSameSpeaksItAgain", true, true, {"", "Before"}, {"Before"}},
        NotificationCase{"EveryDraw", true, true, {"", "One", "", "Two"}, {"One", "Two"}},
        NotificationCase{"SameTextShownSaysNothing", true, true, {"Before"}, {}},
        NotificationCase{"EmptyTextSaysNothing", true, true, {""}, {}},
        NotificationCase{"HiddenLabelSaysNothing", true, false, {"", "New"}, {}},
        NotificationCase{"PlainLabelSaysNothing", false, true, {"", "New"}, {}}),
    RowName());

// The notification stands outside the tree: the application above it does not list it, the label
// keeps its children, and the reader hears it alone, without the window's name.
TEST_F(AccessibilityTest, NotificationIsNoChildOfTheTree)
{
    TLabel& label = AddLabel(*form, "Before");
    label.SetAnnounceChanges(true);
    form->Show();
    QAccessibleInterface* accessible = Accessible(label);
    ASSERT_NE(accessible, nullptr);
    accessibility.Events.clear();
    label.SetCaption("After");
    const std::vector<Announcement> notifications = accessibility.Notifications();
    ASSERT_EQ(notifications.size(), 1u);
    QAccessibleInterface* notification = QAccessible::accessibleInterface(notifications[0].notification);
    ASSERT_NE(notification, nullptr);
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    EXPECT_EQ(notification->parent(), application);
    EXPECT_EQ(application->indexOfChild(notification), -1);
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_EQ(Accessible(*form)->childCount(), 1);
    EXPECT_EQ(notification->childCount(), 0);
    EXPECT_FALSE(notification->state().invisible);

    // A second change speaks through the same notification.
    label.SetCaption("Later");
    ASSERT_EQ(accessibility.Notifications().size(), 2u);
    EXPECT_EQ(accessibility.Notifications()[1].notification, notifications[0].notification);
}

// A destroyed label takes its notification with it, so that a screen reader that still holds it
// reaches nothing that is gone.
TEST_F(AccessibilityTest, DestroyedLabelTakesItsNotification)
{
    auto* label = &AddLabel(*form, "Before");
    label->SetAnnounceChanges(true);
    form->Show();
    ASSERT_NE(Accessible(*label), nullptr);
    label->SetCaption("After");
    ASSERT_EQ(accessibility.Notifications().size(), 1u);
    const QAccessible::Id id = accessibility.Notifications()[0].notification;
    delete label;
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

TEST_F(AccessibilityTest, FormCaptionChangeIsAnnounced)
{
    ASSERT_NE(Accessible(*form), nullptr);
    accessibility.Events.clear();
    form->SetCaption("Quote number: 7");
    EXPECT_EQ(accessibility.Of(QAccessible::NameChanged, *form).size(), 1u);
    EXPECT_EQ(Accessible(*form)->text(QAccessible::Name), "Quote number: 7");
}

TEST_F(AccessibilityTest, PressActionClicksAControlThatActsAsAButton)
{
    auto& pressable = Add<TPressable>(*form, 0, 0, 50, 20);
    auto& label = AddLabel(*form, "Not a button");
    int clicks = 0;
    QObject::connect(&pressable, &TControl::OnClick, [&clicks](QObject*) { ++clicks; });

    QAccessibleInterface* button = Accessible(pressable);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), "Press me");
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);

    // Disabled, it is no button to press.
    EXPECT_FALSE(button->state().disabled);
    pressable.SetEnabled(false);
    EXPECT_TRUE(button->state().disabled);
    EXPECT_FALSE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(
        Accessible(label)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(AccessibilityTest, DestroyedControlLeavesItsParentsChildren)
{
    auto* label = &AddLabel(*form, "Going");
    TLabel& staying = AddLabel(*form, "Staying");
    QAccessibleInterface* window = Accessible(*form);
    ASSERT_EQ(window->childCount(), 2);
    delete label;
    ASSERT_EQ(window->childCount(), 1);
    EXPECT_EQ(window->child(0), Accessible(staying));
}

class ApplicationAccessibilityTest : public ApplicationTest {
protected:
    ApplicationAccessibilityTest() { RegisterWindowClasses(); }
    AccessibilityOn accessibility;
};

TEST_F(ApplicationAccessibilityTest, ListsOnlyShownWindowsAndAModalOneAsModal)
{
    // Qt shows no window of no size.
    TTestForm main(nullptr);
    FormLayoutText::Construct(main,
        "object TestForm1: TTestForm\n  BorderStyle = bsDialog\n  ClientWidth = 200\n  ClientHeight = 100\nend\n",
        "Main.layout");
    TTestForm about(nullptr);
    FormLayoutText::Construct(about,
        "object TestForm1: TTestForm\n  BorderStyle = bsDialog\n  Caption = \"About\"\n"
        "  ClientWidth = 100\n  ClientHeight = 100\nend\n",
        "About.layout");
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->role(), QAccessible::Application);
    EXPECT_EQ(root->childCount(), 0);

    main.Show();
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0), Accessible(main));
    EXPECT_EQ(root->indexOfChild(Accessible(main)), 0);
    EXPECT_EQ(root->indexOfChild(Accessible(about)), -1);
    EXPECT_FALSE(Accessible(main)->state().modal);

    int shownWindows = -1;
    bool modal = false;
    std::size_t joined = 0;
    accessibility.Events.clear();
    QTimer::singleShot(0, [&] {
        shownWindows = root->childCount();
        modal = Accessible(about)->state().modal;
        joined = accessibility.Of(QAccessible::ObjectCreated, about).size();
        about.SetModalResult(TForm::mrOk);
    });
    about.ShowModal();
    EXPECT_EQ(shownWindows, 2);
    EXPECT_TRUE(modal);
    EXPECT_EQ(joined, 1u);

    // Hidden again, the box has left the tree, and screen readers are told.
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0), Accessible(main));
    EXPECT_FALSE(Accessible(about)->state().modal);
    EXPECT_EQ(accessibility.Of(QAccessible::ObjectCreated, about).size(), 1u);
    EXPECT_EQ(accessibility.Of(QAccessible::ObjectDestroyed, about).size(), 1u);
    EXPECT_TRUE(accessibility.Of(QAccessible::ObjectDestroyed, main).empty());
}

TEST_F(ApplicationAccessibilityTest, NameIsTheTitleWhileTheTitleBarStaysEmpty)
{
    application.SetTitle("What would your QUOLMES say?");
    TTestForm untitled(nullptr);
    FormLayoutText::Construct(untitled, "object TestForm1: TTestForm\n  BorderStyle = bsDialog\nend\n", "Test.layout");
    untitled.Show();
    EXPECT_EQ(Accessible(untitled)->text(QAccessible::Name), "What would your QUOLMES say?");
    EXPECT_EQ(untitled.Widget()->windowTitle(), "");
}

} // namespace
