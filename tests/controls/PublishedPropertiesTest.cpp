#include "support/TableRows.h"
#include "quolmes/controls/FountainFill.h"
#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/base/ComponentClasses.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/kernel/TForm_p.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"
#include "quolmes/toolkit/widgets/TButton.h"
#include "quolmes/toolkit/widgets/TPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace quolmes;

// A form whose handlers log what reaches them.
class TPropertiesForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TFountainFill* Fill MEMBER Fill)
    Q_PROPERTY(TLabelEffect* Title MEMBER Title)
    Q_PROPERTY(TButton* Button1 MEMBER Button1)
    Q_PROPERTY(TPopupMenu* PopupMenu1 MEMBER PopupMenu1)

public:
    explicit TPropertiesForm(QObject* owner)
        : TForm(owner, QString())
    {
    }

    // These are null until the layout has been constructed. Their property names match the object
    // names in the layout, so renaming one means renaming the other.
    TFountainFill* Fill = nullptr;
    TLabelEffect* Title = nullptr;
    TButton* Button1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    std::vector<std::string> log;
    // Whether the title accepts what is dragged over it.
    bool titleAccepts = true;

    // The handlers are invokable so that the layout can tie events to them by name, as in OnClick
    // = FillClick; a renamed handler needs the same change in the layout text.
    Q_INVOKABLE void FillDblClick(QObject* Sender) { log.push_back("dblclick " + Name(Sender)); }
    Q_INVOKABLE void FillClick(QObject* Sender) { log.push_back("click " + Name(Sender)); }
    Q_INVOKABLE void TitleDragOver(QObject* Sender, QObject* Source, int, int, TControl::TDragState State, bool& Accept)
    {
        // Indexed by the drag state, so the words must stand in the order of the TDragState
        // values: enter, leave, move.
        static const char* const states[] = {"enter", "leave", "move"};
        if (log.empty() ||
            log.back() != std::string("over ") + states[State] + " " + Name(Sender) + " from " + Name(Source))
            log.push_back(std::string("over ") + states[State] + " " + Name(Sender) + " from " + Name(Source));
        // The answer goes back through the reference and decides whether the title counts as a
        // target. The log entry above is skipped when it equals the last one, so a run of moves
        // leaves a single line however many events arrive.
        Accept = titleAccepts;
    }
    Q_INVOKABLE void TitleDragDrop(QObject* Sender, QObject* Source, int X, int Y)
    {
        log.push_back(
            "drop on " + Name(Sender) + " from " + Name(Source) + " at " + std::to_string(X) + "," + std::to_string(Y));
    }
    Q_INVOKABLE void FillEndDrag(QObject* Sender, QObject* Target, int X, int Y)
    {
        // Target is null when the drag ends without a drop, and Name() dereferences its argument,
        // so null is turned into "nothing" before Name() is reached.
        log.push_back("end " + Name(Sender) + " on " + (Target != nullptr ? Name(Target) : std::string("nothing")) +
            " at " + std::to_string(X) + "," + std::to_string(Y));
    }
    Q_INVOKABLE void Copy1Click(QObject* Sender) { log.push_back("menu " + Name(Sender)); }

private:
    static std::string Name(QObject* object) { return object->objectName().toStdString(); }
};

namespace {

using tablerows::PrintTo;

// The fill on the left, the title on the right and a button below; the title's access key focuses
// the button. The menu comes after the fill that names it.
const QByteArray FormLayout = R"(object PropertiesForm1: TPropertiesForm
  ClientWidth = 400
  ClientHeight = 200
  ShowHint = True
  object Fill: TFountainFill
    Tag = 7
    Left = 10
    Top = 10
    Width = 100
    Height = 80
    Cursor = crHandPoint
    Hint = "A gradient"
    DragCursor = crCross
    DragMode = dmAutomatic
    PopupMenu = PopupMenu1
    OnClick = FillClick
    OnDblClick = FillDblClick
    OnEndDrag = FillEndDrag
  end
  object Title: TLabelEffect
    Tag = -3
    Left = 200
    Top = 10
    Width = 120
    Height = 80
    Cursor = crIBeam
    Hint = "The title"
    Caption = "&Name"
    DragCursor = crMultiDrag
    FocusControl = Button1
    ParentShowHint = False
    ShowHint = False
    OnDragDrop = TitleDragDrop
    OnDragOver = TitleDragOver
  end
  object Button1: TButton
    Left = 200
    Top = 150
    Caption = "OK"
  end
  object PopupMenu1: TPopupMenu
    object Copy1: TMenuItem
      Caption = "&Copy"
      OnClick = Copy1Click
    end
  end
end
)";

class PublishedPropertiesTest : public testing::Test {
protected:
    // The form already exists here, since its member initialiser runs before this body. The layout
    // names classes as text, so they are registered before Construct has to make them.
    PublishedPropertiesTest()
    {
        ComponentClasses::Register<TFountainFill>("TFountainFill");
        ComponentClasses::Register<TLabelEffect>("TLabelEffect");
        ComponentClasses::Register<TButton>("TButton");
        RegisterPopupMenuClasses();
        FormLayoutText::Construct(*form, FormLayout, "Properties.layout");
    }

    // Input is sent to the native window, so the tests wait here until it is exposed.
    void Show()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }

    // windowHandle() is null until the native window has been created, so this is for use after
    // Show(). Positions sent to it are in the form's coordinates, and Qt finds the control beneath
    // them.
    QWindow* Surface() const { return form->Widget()->windowHandle(); }

    std::unique_ptr<TPropertiesForm> form = std::make_unique<TPropertiesForm>(nullptr);
};

TEST_F(PublishedPropertiesTest, TheLayoutSetsEveryInheritedProperty)
{
    // Most expected values repeat the layout text. Two rest on defaults instead: the fill has no
    // ShowHint entry and takes True from the form, and the title has no DragMode entry and stays
    // dmManual.
    const TFountainFill& fill = *form->Fill;
    const TLabelEffect& title = *form->Title;
    EXPECT_EQ(fill.Tag(), 7);
    EXPECT_EQ(title.Tag(), -3);
    EXPECT_EQ(fill.Cursor(), TControl::crHandPoint);
    EXPECT_EQ(title.Cursor(), TControl::crIBeam);
    EXPECT_EQ(fill.Hint().str(), "A gradient");
    EXPECT_TRUE(fill.ShowHint()) << "taken from the form";
    EXPECT_TRUE(fill.ParentShowHint());
    EXPECT_FALSE(title.ShowHint());
    EXPECT_FALSE(title.ParentShowHint());
    EXPECT_EQ(fill.DragCursor(), TControl::crCross);
    EXPECT_EQ(title.DragCursor(), TControl::crMultiDrag);
    EXPECT_EQ(fill.DragMode(), TControl::dmAutomatic);
    EXPECT_EQ(title.DragMode(), TControl::dmManual);
    EXPECT_EQ(fill.PopupMenu(), form->PopupMenu1) << "a reference to a component made later";
    ASSERT_EQ(form->PopupMenu1->Count(), 1);
    EXPECT_EQ(form->PopupMenu1->Items(0)->Caption(), "&Copy");
    EXPECT_EQ(title.FocusControl(), form->Button1);
}

// propertyCount() includes inherited properties, so starting from a class's propertyOffset()
// leaves just those the class declares itself, in the order of their declaration.
std::vector<std::string> PropertyNames(const QMetaObject* meta, int from)
{
    std::vector<std::string> names;
    for (int i = from; i < meta->propertyCount(); ++i)
        names.emplace_back(meta->property(i).name());
    return names;
}

TEST(PublishedOrderTest, TheFillPublishesTheControlsCommonOnesThenItsOwnList)
{
    const TFountainFill fill(nullptr);
    const QMetaObject* meta = fill.metaObject();
    const QMetaObject* control = &TControl::staticMetaObject;
    const std::vector<std::string> common = PropertyNames(control, control->propertyOffset());
    // Just the first seven are compared, so TControl may publish more after them, but it must
    // declare at least seven for the range to be valid.
    EXPECT_EQ(std::vector<std::string>(common.begin(), common.begin() + 7),
        (std::vector<std::string>{"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"}));
    // The whole list is compared, so a property added to the fill, removed or moved has to be
    // changed here too.
    EXPECT_EQ(PropertyNames(meta, meta->propertyOffset()),
        (std::vector<std::string>{"Align", "DragCursor", "DragMode", "DrawOnScreen", "Enabled", "FromColor",
            "ParentShowHint", "PopupMenu", "ShowHint", "Steps", "Style", "ToColor", "UsePalette", "Visible"}));
    // The search starts at method 0 and so takes in inherited signals: an event passes whether the
    // fill or one of its bases declares it. Parameters are not compared.
    for (const char* event :
        {"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp"}) {
        bool found = false;
        for (int i = 0; i < meta->methodCount(); ++i)
            found = found || (meta->method(i).methodType() == QMetaMethod::Signal && meta->method(i).name() == event);
        EXPECT_TRUE(found) << event;
    }
}

// An entry the layout reader must refuse, and the words of its error.
struct RefusedEntryCase {
    const char* name;
    const char* entry;
    const char* error;
};

class RefusedEntryTest : public testing::TestWithParam<RefusedEntryCase> { };

TEST_P(RefusedEntryTest, NamesTheLineAndWhatWasWrong)
{
    ComponentClasses::Register<TFountainFill>("TFountainFill");
    ComponentClasses::Register<TLabelEffect>("TLabelEffect");
    RegisterPopupMenuClasses();
    // The entry becomes the third line of the text, after the form's line and the title's, which
    // is why the error must contain "Refused.layout:3:". Fill and PopupMenu1 follow so that the
    // rows naming them are refused for the wrong class or the unknown property, not for a missing
    // component.
    const QByteArray layout = QByteArray("object PropertiesForm1: TPropertiesForm\n"
                                         "  object Title: TLabelEffect\n    ") +
        GetParam().entry +
        "\n  end\n  object Fill: TFountainFill\n  end\n  object PopupMenu1: TPopupMenu\n  end\nend\n";
    TPropertiesForm form(nullptr);
    try {
        FormLayoutText::Construct(form, layout, "Refused.layout");
        // Reaching this line means that nothing was thrown, which would otherwise let the test
        // pass without a check.
        ADD_FAILURE() << "the layout loaded";
    } catch (const ELayoutError& error) {
        EXPECT_NE(std::string(error.what()).find("Refused.layout:3:"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().error), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedEntryTest,
    testing::Values(RefusedEntryCase{"TheEffectLabelHasNoPopupMenu", "PopupMenu = PopupMenu1",
                        "unknown property \"PopupMenu\" of TLabelEffect"},
        RefusedEntryCase{"AnUnknownCursor", "Cursor = crBanana", "unknown value \"crBanana\""},
        RefusedEntryCase{"AnUnknownComponent", "FocusControl = Nowhere", "unknown component \"Nowhere\""},
        RefusedEntryCase{"AComponentOfTheWrongClass", "FocusControl = Fill", "cannot hold \"Fill\", a TFountainFill"},
        RefusedEntryCase{"AnUnknownDragMode", "DragMode = dmSometimes", "unknown value \"dmSometimes\""}),
    RowName());

// A cursor constant and the pointer shape it gives.
struct CursorCase {
    const char* name;
    TCursor cursor;
    Qt::CursorShape shape;
};

// The base is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in testing::Test a second time.
class CursorTest : public PublishedPropertiesTest, public testing::WithParamInterface<CursorCase> { };

TEST_P(CursorTest, SetsThePointersShapeOverTheControl)
{
    form->Fill->SetCursor(GetParam().cursor);
    EXPECT_TRUE(form->Fill->Widget()->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(form->Fill->Widget()->cursor().shape(), GetParam().shape);
    Show();
    // The pointer starts in the form's far corner so that the next move enters the fill, which
    // spans 10 to 109 across and 10 to 89 down and so holds 50, 50.
    QTest::mouseMove(Surface(), QPoint(390, 190));
    QTest::mouseMove(Surface(), QPoint(50, 50));
    EXPECT_EQ(Surface()->cursor().shape(), GetParam().shape) << "the window shows it while the pointer is on the fill";
    QTest::mouseMove(Surface(), QPoint(390, 190));
    EXPECT_EQ(Surface()->cursor().shape(), Qt::ArrowCursor) << "and the form's own shape elsewhere";
    form->Fill->SetCursor(TControl::crDefault);
    EXPECT_FALSE(form->Fill->Widget()->testAttribute(Qt::WA_SetCursor)) << "crDefault takes the parent's";
}

INSTANTIATE_TEST_SUITE_P(Constants, CursorTest,
    testing::Values(CursorCase{"crArrow", TControl::crArrow, Qt::ArrowCursor},
        CursorCase{"crCross", TControl::crCross, Qt::CrossCursor},
        CursorCase{"crIBeam", TControl::crIBeam, Qt::IBeamCursor},
        CursorCase{"crHandPoint", TControl::crHandPoint, Qt::PointingHandCursor},
        CursorCase{"crDrag", TControl::crDrag, Qt::DragMoveCursor},
        CursorCase{"crNoDrop", TControl::crNoDrop, Qt::ForbiddenCursor},
        CursorCase{"crHourGlass", TControl::crHourGlass, Qt::WaitCursor},
        CursorCase{"crSizeWE", TControl::crSizeWE, Qt::SizeHorCursor}),
    RowName());

// Asks a control's widget for its tooltip as the platform does when the pointer rests on it: the
// text Qt shows, or nothing when the widget turns the request down.
std::string ToolTipOf(TControl& control)
{
    QWidget* widget = control.Widget();
    const QPoint at(5, 5);
    // An event starts out accepted, and QWidget ignores a tooltip request when its text is empty,
    // so the accepted flag read below tells whether a tip would appear. sendEvent() returns after
    // delivery, so the flag is settled by then.
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    // A tip that was shown is taken down at once, so it does not linger into the next request.
    QToolTip::hideText();
    return event.isAccepted() ? widget->toolTip().toStdString() : std::string();
}

// The change runs on a form that is already shown, so the rows also prove that later changes reach
// the widgets. An empty tip means that the request was turned down.
struct HintCase {
    const char* name;
    std::function<void(TPropertiesForm&)> change;
    std::string fillTip;
    std::string titleTip;
};

class HintTest : public PublishedPropertiesTest, public testing::WithParamInterface<HintCase> { };

TEST_P(HintTest, ShowsTheHintAsATooltipWhenShowHintIsOn)
{
    Show();
    GetParam().change(*form);
    EXPECT_EQ(ToolTipOf(*form->Fill), GetParam().fillTip);
    EXPECT_EQ(ToolTipOf(*form->Title), GetParam().titleTip);
}

INSTANTIATE_TEST_SUITE_P(Rows, HintTest,
    testing::Values(HintCase{"AsLoaded", [](TPropertiesForm&) {}, "A gradient", ""},
        HintCase{"TheFormStopsShowingHints", [](TPropertiesForm& f) { f.SetShowHint(false); }, "", ""},
        HintCase{
            "TheTitleShowsItsOwn", [](TPropertiesForm& f) { f.Title->SetShowHint(true); }, "A gradient", "The title"},
        HintCase{"TheTitleFollowsTheFormAgain",
            [](TPropertiesForm& f) {
                f.Title->SetParentShowHint(true);
                f.SetShowHint(false);
                f.SetShowHint(true);
            },
            "A gradient", "The title"},
        HintCase{"ANewHint", [](TPropertiesForm& f) { f.Fill->SetHint("Another"); }, "Another", ""},
        HintCase{"AnEmptyHint", [](TPropertiesForm& f) { f.Fill->SetHint(""); }, "", ""},
        HintCase{"OwnShowHintLeavesTheParent",
            [](TPropertiesForm& f) {
                f.Fill->SetShowHint(false);
                f.SetShowHint(false);
                f.SetShowHint(true);
            },
            "", ""}),
    RowName());

TEST_F(PublishedPropertiesTest, ADoubleClickRaisesOnDblClickAfterTheFirstClick)
{
    // The layout gives the fill dmAutomatic, with which a left press starts a drag; manual mode
    // leaves the presses to become clicks.
    form->Fill->SetDragMode(TControl::dmManual);
    std::vector<std::string> downs;
    QObject::connect(form->Fill, &TControl::OnMouseDown, [&](QObject*, TMouseButton, TShiftState shift, int, int) {
        downs.push_back(shift.testFlag(TControl::ssDouble) ? "double" : "single");
    });
    Show();
    QTest::mouseDClick(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(form->log, (std::vector<std::string>{"click Fill", "dblclick Fill"}))
        << "the release after the double press raises no second click";
    EXPECT_EQ(downs, (std::vector<std::string>{"single", "double"}));
}

TEST_F(PublishedPropertiesTest, ARightClickPopsUpTheMenuAndAnItemRunsItsHandler)
{
    Show();
    QTest::mouseClick(Surface(), Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    // The click returns with the menu still open, so its items can be read and triggered from
    // here.
    QMenu* menu = form->PopupMenu1->Shown();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "&Copy");
    // The menu opens at the pointer: 50, 50 on the form is 40, 40 within the fill, whose corner is
    // at 10, 10.
    EXPECT_EQ(menu->pos(), form->Fill->Widget()->mapToGlobal(QPoint(40, 40)));
    menu->actions()[0]->trigger();
    menu->close();
    EXPECT_EQ(form->log, (std::vector<std::string>{"menu Copy1"}));
    EXPECT_TRUE(form->log.size() == 1) << "no click for the right button";

    // This point lies on the title, which spans 200 to 319 across. The first menu was closed
    // above, so a menu found now could come from this click alone.
    QTest::mouseClick(Surface(), Qt::RightButton, Qt::NoModifier, QPoint(250, 50));
    EXPECT_EQ(form->PopupMenu1->Shown(), nullptr) << "the title has no menu";
}

TEST_F(PublishedPropertiesTest, TheLabelsAccessKeyFocusesItsFocusControl)
{
    Show();
    form->Widget()->activateWindow();
    QCoreApplication::processEvents();
    // Keyboard focus lands on the button's focus proxy and not on the control's own widget, so the
    // proxy is what the focus is compared with.
    QWidget* button = form->Button1->Widget()->focusProxy();
    form->Widget()->setFocus();
    QTest::keyClick(form->Widget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(form->Widget()->focusWidget(), button);

    // The focus goes back to the form first; otherwise the button would still hold it from the
    // first key press, and the check could not tell whether the second did anything.
    form->Widget()->setFocus();
    form->Title->SetEnabled(false);
    QTest::keyClick(form->Widget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_NE(form->Widget()->focusWidget(), button) << "a disabled label's key does nothing";
}

// A drag from the fill, which drags itself with every left press, and where it ends.
struct DragCase {
    // finish sends the input that ends the drag, and log is the complete expected log, including
    // the lines from before the ending.
    const char* name;
    bool titleAccepts;
    std::function<void(QWindow*)> finish;
    std::vector<std::string> log;
};

class DragTest : public PublishedPropertiesTest, public testing::WithParamInterface<DragCase> { };

TEST_P(DragTest, FollowsThePointerAndEndsOnTheSourceInEveryCase)
{
    Show();
    form->titleAccepts = GetParam().titleAccepts;
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(form->Fill->Dragging());
    // This point is 2 and 1 pixels from the press, so Dragging() is already true while the
    // pointer's shape is still unchanged.
    QTest::mouseMove(Surface(), QPoint(52, 51));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "within 5 pixels the drag has not started";
    // The first of these moves starts the drag and enters the title, the second is a move within
    // it; together they give the two lines of Entered.
    QTest::mouseMove(Surface(), QPoint(260, 40));
    QTest::mouseMove(Surface(), QPoint(262, 42));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(
        QGuiApplication::overrideCursor()->shape(), GetParam().titleAccepts ? Qt::CrossCursor : Qt::ForbiddenCursor)
        << "the source's DragCursor over a target that accepts, crNoDrop elsewhere";
    GetParam().finish(Surface());
    EXPECT_FALSE(form->Fill->Dragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer's shape is back";
    EXPECT_EQ(form->log, GetParam().log);
}

const std::vector<std::string> Entered = {"over enter Title from Fill", "over move Title from Fill"};

// Puts the two shared lines before a row's own ending, so a row lists just what its finish adds.
std::vector<std::string> Then(std::vector<std::string> rows)
{
    std::vector<std::string> log = Entered;
    log.insert(log.end(), rows.begin(), rows.end());
    return log;
}

INSTANTIATE_TEST_SUITE_P(Rows, DragTest,
    testing::Values(DragCase{"DroppedOnATargetThatAccepts", true,
                        [](QWindow* w) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(262, 42)); },
                        Then({"drop on Title from Fill at 62,32", "end Fill on Title at 62,32"})},
        DragCase{"ReleasedOverATargetThatRefuses", false,
            [](QWindow* w) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(262, 42)); },
            Then({"over leave Title from Fill", "end Fill on nothing at 0,0"})},
        DragCase{"ReleasedWhereNoControlTakesIt", true,
            [](QWindow* w) {
                QTest::mouseMove(w, QPoint(380, 180));
                QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(380, 180));
            },
            Then({"over leave Title from Fill", "end Fill on nothing at 0,0"})},
        DragCase{"CancelledWithEsc", true,
            [](QWindow* w) {
                QTest::keyClick(w, Qt::Key_Escape);
                QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(262, 42));
            },
            Then({"over leave Title from Fill", "end Fill on nothing at 0,0"})}),
    RowName());

TEST_F(PublishedPropertiesTest, BeginDragFromAPressHandlerStartsAtOnce)
{
    form->Fill->SetDragMode(TControl::dmManual);
    // Manual mode leaves this handler as the one thing that starts the drag. It asks for an
    // immediate start, so the pointer changes on the press, without the 5 pixels of movement an
    // automatic drag waits for.
    QObject::connect(form->Fill, &TControl::OnMouseDown,
        [this](QObject*, TMouseButton, TShiftState, int, int) { form->Fill->BeginDrag(true); });
    Show();
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "an immediate drag shows at once";
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor) << "the fill accepts nothing";
    // A single move reaches the title, so the log has an enter and no move line. Less the title's
    // corner at 200, 10, the point 230, 70 becomes 30, 60.
    QTest::mouseMove(Surface(), QPoint(230, 70));
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(230, 70));
    EXPECT_EQ(form->log,
        (std::vector<std::string>{
            "over enter Title from Fill", "drop on Title from Fill at 30,60", "end Fill on Title at 30,60"}))
        << "no click: the release ended the drag";
}

} // namespace

#include "PublishedPropertiesTest.moc"
