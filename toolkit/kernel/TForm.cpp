#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/kernel/ErrorGuard.h"

#include "quolmes/toolkit/base/Exception.h"
#include "quolmes/toolkit/graphics/ScreenResolution.h"
#include "quolmes/toolkit/kernel/Accessibility_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TApplication.h"
#include "quolmes/toolkit/kernel/WindowManagerHints_p.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"
#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

using namespace quolmes;

namespace {

// Places a control the layout nests in another on that control. Other components only have their
// owner, unless the layout nests them in a component that is no control, such as the items of a
// menu: that one then holds them.
void InsertComponent(QObject* child, QObject* parent)
{
    auto* control = qobject_cast<TControl*>(child);
    if (control == nullptr) {
        if (qobject_cast<TControl*>(parent) == nullptr)
            child->setParent(parent);
        return;
    }
    auto* container = qobject_cast<TWinControl*>(parent);
    if (container == nullptr)
        throw Exception(child->objectName().toStdString() + " cannot be placed on " +
            parent->objectName().toStdString() + ", a " + parent->metaObject()->className() +
            ", which holds no controls");
    control->SetParent(container);
}

// The widget that takes the focus for a control's widget.
QWidget* FocusTarget(QWidget* widget)
{
    while (widget->focusProxy() != nullptr)
        widget = widget->focusProxy();
    return widget;
}

void CollectTabStops(const TWinControl& parent, std::vector<TWinControl*>& stops)
{
    for (TWinControl* child : parent.TabList()) {
        if (child->TabStop())
            stops.push_back(child);
        CollectTabStops(*child, stops);
    }
}

// Runs a layout reading; an error a setter raised becomes a layout error naming the layout.
template <typename Read>
void ReadLayout(const QString& layoutName, Read&& read)
{
    try {
        std::forward<Read>(read)();
    } catch (const ELayoutError&) {
        throw;
    } catch (const std::exception& error) {
        throw ELayoutError(layoutName, 0, error.what());
    }
}

// The code with which a modal loop ends when the form's result is set; the loop ends with another
// when the application terminates.
constexpr int ResultSetCode = 1;

} // namespace

TForm::TForm(QObject* owner, QString layoutResource)
    : TWinControl(owner)
    , layoutResource_(std::move(layoutResource))
{
    SetParentColor(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetVisible(false);
    SetTopLevel(true);
    SetOpaque(true);
    Widget()->installEventFilter(this);
    ApplyWindowFlags();
}

TForm::~TForm() = default;

void TForm::Construct()
{
    const LayoutReader reader(InsertComponent);
    ReadLayout(QFileInfo(layoutResource_).fileName(), [&] {
        const LayoutReadingScope reading;
        reader.ReadResource(this, layoutResource_);
        ScaleToScreen();
    });
    Loaded();
}

void TForm::ConstructFrom(const QByteArray& layout, const QString& layoutName)
{
    const LayoutReader reader(InsertComponent);
    ReadLayout(layoutName, [&] {
        const LayoutReadingScope reading;
        reader.ReadBytes(this, layout, layoutName);
        ScaleToScreen();
    });
    Loaded();
}

void TForm::ScaleToScreen()
{
    // Part of loading the layout, so that a label sizing itself to its text keeps its stored size
    // here too.
    const int screen = ScreenPixelsPerInch();
    if (pixelsPerInch_ == screen || pixelsPerInch_ <= 0)
        return;
    ScaleBy(screen, pixelsPerInch_);
    pixelsPerInch_ = screen;
}

void TForm::Loaded()
{
    TabOrderChanged();
    // The main form's window exists from here on, still hidden, so that the desktop knows the
    // program by the application's title before anything is shown. Any other form gets its window
    // when it is first shown: making one costs start-up time for a form that may never be shown.
    if (Application != nullptr && Application->MainForm() == this)
        Widget()->winId();
    ApplyTitle();
    Guard([this] { emit OnCreate(this); });
}

void TForm::SetClientWidth(int width)
{
    SetWidth(width);
}

void TForm::SetClientHeight(int height)
{
    SetHeight(height);
}

void TForm::SetBorderStyle(TFormBorderStyle borderStyle)
{
    if (borderStyle > bsDialog || borderStyle == borderStyle_)
        return;
    borderStyle_ = borderStyle;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons borderIcons)
{
    borderIcons &= TBorderIcons(biSystemMenu | biMinimize | biMaximize);
    if (borderIcons == borderIcons_)
        return;
    borderIcons_ = borderIcons;
    ApplyWindowFlags();
}

void TForm::SetAnnounceContents(bool announceContents)
{
    // Nothing is seen of it, so nothing is redrawn.
    announceContents_ = announceContents;
}

void TForm::SetPosition(TPosition position)
{
    if (position > poScreenCenter)
        return;
    position_ = position;
}

void TForm::Show()
{
    if (position_ == poScreenCenter)
        CenterOnScreen();
    SetVisible(true);
    if (!shownBefore_) {
        shownBefore_ = true;
        FocusFirstTabStop(false);
    }
    Widget()->raise();
    Widget()->activateWindow();
}

void TForm::Hide()
{
    SetVisible(false);
}

void TForm::Close()
{
    if (Modal())
        SetModalResult(mrCancel);
    else if (Application != nullptr && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

TForm::TModalResult TForm::ShowModal()
{
    if (Modal() || Visible())
        throw Exception("A form that is already shown cannot be shown modally.");
    const QPointer<QWidget> previous = QApplication::activeWindow();
    // Every other window of the program stops taking input, and Qt and the window manager learn
    // that this one is modal. Windows that were disabled already stay as they are. Disabling a
    // window makes Qt forget its focused control, so each window's is kept to be given back.
    std::vector<BlockedWindow> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != Widget() && window->isEnabled()) {
            disabled.push_back(BlockedWindow{window, window->focusWidget(), false});
            window->setEnabled(false);
            window->installEventFilter(this);
        }
    }
    // On X11 Qt tells the window manager that the form is modal, and hands the focus that a
    // blocked window gets back to the form. Qt's Wayland platform tells the compositor nothing of
    // it, and Qt would then only drop the keys that reach a blocked window, which the form passes
    // on to itself instead; it blocks the other windows itself either way.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        Widget()->setWindowModality(Qt::ApplicationModal);
    SetOwner(OwnerAmong(disabled, previous));

    blockedWindows_ = &disabled;
    QEventLoop loop;
    modalLoop_ = &loop;
    modalResult_ = mrNone;
    const auto end = [&] {
        modalLoop_ = nullptr;
        blockedWindows_ = nullptr;
        Hide();
        Widget()->setWindowModality(Qt::NonModal);
        SetOwner(nullptr);
        for (const BlockedWindow& window : disabled) {
            if (window.window == nullptr)
                continue;
            window.window->removeEventFilter(this);
            window.window->setEnabled(true);
            if (window.focus != nullptr && window.focus->isVisible() && window.focus->isEnabled())
                window.focus->setFocus(Qt::ActiveWindowFocusReason);
        }
        if (previous != nullptr && previous->isVisible())
            previous->activateWindow();
    };
    try {
        Show();
        // Every showing starts afresh, whatever an earlier one left focused.
        FocusFirstTabStop(true);
        const auto terminated = [] { return Application != nullptr && Application->Terminated(); };
        // A handler may set a result and take it back before the loop sees it; the loop goes on
        // until a result stays. Terminate ends every loop, this one too, with another code.
        while (modalResult_ == mrNone && !terminated()) {
            if (loop.exec() != ResultSetCode)
                break;
        }
    } catch (...) {
        end();
        throw;
    }
    end();
    return modalResult_;
}

QWidget* TForm::OwnerAmong(const std::vector<BlockedWindow>& blocked, QWidget* previous)
{
    const auto shown = [](const BlockedWindow& window) {
        return window.window != nullptr && window.window->isVisible();
    };
    for (const BlockedWindow& window : blocked) {
        if (shown(window) && window.window == previous)
            return window.window;
    }
    QWidget* main =
        Application != nullptr && Application->MainForm() != nullptr ? Application->MainForm()->Widget() : nullptr;
    for (const BlockedWindow& window : blocked) {
        if (shown(window) && window.window == main)
            return window.window;
    }
    const auto first = std::find_if(blocked.begin(), blocked.end(), shown);
    return first != blocked.end() ? first->window.data() : nullptr;
}

void TForm::SetOwner(QWidget* owner)
{
    if (owner == owner_)
        return;
    owner_ = owner;
    // The window manager keeps a dialog above the window it belongs to and gives it the focus
    // that a click on that window would take; Qt tells it through the window's type (new flags
    // make a new window, so the owner is set after them) and its transient parent.
    ApplyWindowFlags();
    Widget()->winId();
    Widget()->windowHandle()->setTransientParent(owner != nullptr ? owner->windowHandle() : nullptr);
}

void TForm::MinimizeBlockedWindows()
{
    for (BlockedWindow& window : *blockedWindows_) {
        if (window.window != nullptr && window.window->isVisible() && !window.window->isMinimized()) {
            window.minimizedWithForm = true;
            window.window->showMinimized();
        }
    }
}

void TForm::RestoreBlockedWindows()
{
    for (BlockedWindow& window : *blockedWindows_) {
        if (window.minimizedWithForm && window.window != nullptr && window.window->isMinimized())
            window.window->setWindowState(window.window->windowState() & ~Qt::WindowMinimized);
        window.minimizedWithForm = false;
    }
}

void TForm::BringModalToFront()
{
    QWidget& window = *Widget();
    // The window manager may have minimised the form though its frame offers no such button.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

void TForm::SetModalResult(TModalResult modalResult)
{
    modalResult_ = modalResult;
    if (modalLoop_ != nullptr && modalResult != mrNone)
        modalLoop_->exit(ResultSetCode);
}

void TForm::Paint()
{
    Canvas().Brush() = TBrush{Color(), bsSolid};
    Canvas().FillRect(TRect{0, 0, Width(), Height()});
}

void TForm::BoundsChanged()
{
    TWinControl::BoundsChanged();
    ApplySizeConstraints();
}

bool TForm::FollowsWindowSize() const
{
    return borderStyle_ == bsSizeable;
}

void TForm::TextChanged()
{
    ApplyTitle();
}

void TForm::TabOrderChanged()
{
    std::vector<TWinControl*> stops;
    CollectTabStops(*this, stops);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(FocusTarget(stops[i - 1]->Widget()), FocusTarget(stops[i]->Widget()));
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Widget())
        return Modal() && BlockedWindowEvent(*watched, *event);
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // Minimising a modally shown form minimises the program's other windows with it, so that
        // none is left on the screen taking no input; restoring the form or any of them restores
        // them all.
        if (Modal() && Widget()->isMinimized())
            MinimizeBlockedWindows();
        else if (Modal())
            RestoreBlockedWindows();
        return false;
    case QEvent::Close:
        // The window stays until the form decides; for the main form that ends the program.
        event->ignore();
        Guard([this] { Close(); });
        return true;
    case QEvent::WinIdChange:
        ApplyTitle();
        ApplyFrameFunctions();
        return false;
    case QEvent::Show:
        ApplyTitle();
        ApplyFrameFunctions();
        AccessibleWindowShown(*this, true);
        return false;
    case QEvent::Hide:
        AccessibleWindowShown(*this, false);
        return false;
    case QEvent::KeyPress:
        return DialogKey(static_cast<const QKeyEvent&>(*event));
    default:
        return false;
    }
}

FrameFunctions TForm::OfferedFrameFunctions() const
{
    // The minimise and maximise boxes need the system menu, and a dialog frame has neither.
    const bool systemMenu = borderStyle_ != bsNone && (borderIcons_ & biSystemMenu);
    const bool boxes = systemMenu && borderStyle_ != bsDialog;
    return FrameFunctions{borderStyle_ != bsNone, systemMenu, borderStyle_ == bsSizeable,
        boxes && (borderIcons_ & biMinimize), boxes && (borderIcons_ & biMaximize)};
}

bool TForm::BlockedWindowEvent(QObject& watched, QEvent& event)
{
    // While this form is shown modally it watches the windows it disabled: one that is activated
    // (a click, the task list) or restored hands that on to this form, and the keys that reach one,
    // as they do where the compositor gave it the keyboard, go to this form.
    switch (event.type()) {
    case QEvent::WindowActivate:
        BringModalToFront();
        return false;
    case QEvent::WindowStateChange:
        if (!static_cast<const QWidget&>(watched).isMinimized()) {
            RestoreBlockedWindows();
            BringModalToFront();
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        QKeyEvent passed(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
            key.nativeModifiers(), key.text(), key.isAutoRepeat(), static_cast<quint16>(key.count()));
        QWidget* focus = Widget()->focusWidget();
        QCoreApplication::sendEvent(focus != nullptr ? focus : Widget(), &passed);
        return true;
    }
    default:
        return false;
    }
}

void TForm::ApplyWindowFlags()
{
    QWidget& window = *Widget();
    const FrameFunctions offered = OfferedFrameFunctions();
    Qt::WindowFlags flags = owner_ != nullptr ? Qt::Dialog : Qt::Window;
    if (!offered.titleBar)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (offered.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (offered.minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (offered.maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    if (window.windowFlags() != flags) {
        // New flags take the window off the screen; a shown form comes back at once.
        const bool shown = window.isVisible();
        window.setWindowFlags(flags);
        if (shown)
            window.show();
    }
    ApplySizeConstraints();
    ApplyFrameFunctions();
}

void TForm::ApplyFrameFunctions()
{
    // Qt writes the window manager's hints again whenever it makes the native window or changes
    // its flags, so they follow each of those.
    SetFrameFunctions(*Widget(), OfferedFrameFunctions());
}

void TForm::ApplySizeConstraints()
{
    QWidget& window = *Widget();
    if (borderStyle_ == bsSizeable) {
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window.setFixedSize(Width(), Height());
    }
}

void TForm::ApplyTitle()
{
    QWidget& window = *Widget();
    SetExactWindowTitle(window, DecodeProgramText(Caption().view()));
    if (Application != nullptr)
        window.setWindowIconText(DecodeProgramText(Application->Title()));
}

void TForm::CenterOnScreen()
{
    // A form on the screen stays where it is, wherever the user put it.
    if (Widget()->isVisible())
        return;
    const QScreen* screen = Widget()->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    // The frame is known once the window manager has framed the window; before, it counts as none.
    const QWindow* framed = Widget()->windowHandle();
    const QMargins frame = framed != nullptr ? framed->frameMargins() : QMargins();
    const QSize outer = QSize(Width(), Height()).grownBy(frame);
    if (outer.width() > area.width() || outer.height() > area.height()) {
        PlaceLargerThanScreen(area);
        return;
    }
    SetBounds(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2, Width(), Height());
    QWindow* window = Widget()->windowHandle();
    if (!shownBefore_ || window == nullptr)
        return;
    // Once shown and hidden, the window stands where the window manager put it, at its frame's
    // corner, and Qt would place it by its frame from there, a frame's width off; a geometry other
    // than the one it has makes Qt place it by its client area again, and Qt ignores a geometry
    // equal to the one it has.
    const QRect centred(Left(), Top(), Width(), Height());
    Widget()->setGeometry(centred);
    if (window->geometry() == centred)
        window->setGeometry(centred.translated(0, 1));
    window->setGeometry(centred);
}

void TForm::PlaceLargerThanScreen(const QRect& area)
{
    // Centred, the window would reach past the screen on both sides, its title bar and its left
    // edge out of reach. Along a side where it does not fit, its frame's edge goes to the
    // screen's instead. The window manager places the frame by that corner itself, which is right
    // also before the frame is known.
    Widget()->winId();
    QWindow& window = *Widget()->windowHandle();
    const QMargins frame = window.frameMargins();
    const QSize outer = QSize(Width(), Height()).grownBy(frame);
    const auto along = [](int start, int length, int size) {
        return size > length ? start : start + (length - size) / 2;
    };
    const QPoint corner(along(area.x(), area.width(), outer.width()), along(area.y(), area.height(), outer.height()));
    SetBounds(corner.x() + frame.left(), corner.y() + frame.top(), Width(), Height());
    window.setFramePosition(corner);
}

void TForm::FocusFirstTabStop(bool always)
{
    if (!always && Widget()->focusWidget() != nullptr)
        return;
    std::vector<TWinControl*> stops;
    CollectTabStops(*this, stops);
    for (TWinControl* stop : stops) {
        if (stop->Showing() && stop->Enabled()) {
            stop->Widget()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool TForm::DialogKey(const QKeyEvent& key)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (!enter && key.key() != Qt::Key_Escape)
        return false;
    TControl* button = DialogButton(enter ? drDefault : drCancel);
    if (button == nullptr)
        return false;
    Guard([button] { button->Click(); });
    return true;
}

TControl::TAccessibleRole TForm::AccessibleRole() const
{
    if (announceContents_)
        return arAlert;
    return borderStyle_ == bsDialog ? arDialog : arWindow;
}

QString TForm::AccessibleName() const
{
    const ShortString caption = Caption();
    if (caption.empty() && Application != nullptr)
        return DecodeProgramText(Application->Title());
    return DecodeProgramText(caption.view());
}

void TForm::SetDialogButton(TControl* button, TDialogRole role, bool member)
{
    auto& buttons = dialogButtons_[role];
    const auto found = std::find(buttons.begin(), buttons.end(), button);
    if (member == (found != buttons.end()))
        return;
    if (!member) {
        buttons.erase(found);
        return;
    }
    const auto later = std::find_if(buttons.begin(), buttons.end(), [button](const QPointer<TControl>& other) {
        return other != nullptr && other->CreationNumber() > button->CreationNumber();
    });
    buttons.insert(later, button);
}

TControl* TForm::DialogButton(TDialogRole role) const
{
    for (TControl* button : dialogButtons_[role]) {
        if (button != nullptr && button->Showing() && button->Enabled())
            return button;
    }
    return nullptr;
}
