#pragma once

#include "quolmes/toolkit/base/ShortString.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/kernel/TCustomPopupMenu.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

class QPoint;
class TWinControl;

namespace quolmes {
class ControlAccessible;
class ControlHost;
class ControlWidget;
class DragSession;
class Surface;
} // namespace quolmes

// The base of every control: a rectangle on its parent, with a canvas that its Paint draws on.
// The owner (the QObject parent) frees the control; the parent, a TWinControl, shows it.
//
// Every control also carries a caption, a font and a colour. They are not published here: a class
// that shows them publishes them with Q_PROPERTY. With ParentFont or ParentColor set (both are
// at first) the control takes its parent's font or colour whenever it gets a parent or the
// parent's changes; setting the font or colour of the control itself clears the flag.
//
// Pointer events arrive in the press, move and release handling, whose base versions raise
// OnMouseDown, OnMouseMove and OnMouseUp. After a press the control keeps receiving moves and the
// release, with coordinates relative to its corner (negative ones included), until the release,
// even when it is disabled meanwhile; a disabled control takes no press. A left release inside the
// client rectangle after a left press on the control raises OnClick before the release handling
// runs. The second press of a double click raises OnDblClick, then the press handling with ssDouble
// in the shift state; the release after it raises no second OnClick. A right release on a control
// with a PopupMenu pops the menu up where the pointer is, after the release handling. An error that
// escapes any of these handlers goes to the error box and no further.
class TControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(TCursor Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(QByteArray Hint READ HintBytes WRITE SetHintBytes)
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)

    enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
    Q_ENUM(TMouseButton)

    enum TShiftStateFlag {
        ssShift = 0x01,
        ssAlt = 0x02,
        ssCtrl = 0x04,
        ssLeft = 0x08,
        ssRight = 0x10,
        ssMiddle = 0x20,
        // The press is the second of a double click.
        ssDouble = 0x40,
    };
    Q_DECLARE_FLAGS(TShiftState, TShiftStateFlag)
    Q_FLAG(TShiftState)

    // The standard pointer shapes.
    enum TCursor : std::int16_t {
        crSizeAll = -22,
        crHandPoint = -21,
        crHelp = -20,
        crAppStart = -19,
        crNo = -18,
        crSQLWait = -17,
        crMultiDrag = -16,
        crVSplit = -15,
        crHSplit = -14,
        crNoDrop = -13,
        crDrag = -12,
        crHourGlass = -11,
        crUpArrow = -10,
        crSizeWE = -9,
        crSizeNWSE = -8,
        crSizeNS = -7,
        crSizeNESW = -6,
        crSize = -5,
        crIBeam = -4,
        crCross = -3,
        crArrow = -2,
        crNone = -1,
        crDefault = 0,
    };
    Q_ENUM(TCursor)

    // dmAutomatic starts a drag with every left press on the control, which then raises neither
    // OnMouseDown nor OnClick; dmManual leaves it to BeginDrag.
    enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
    Q_ENUM(TDragMode)

    // Where a drag is, seen from a control it passes over.
    enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
    Q_ENUM(TDragState)

    // What a screen reader is told a control is. arNone leaves the control out of the
    // accessibility tree, with whatever it holds: decoration, such as gradients and bevels. arGroup
    // only holds other controls and says nothing itself.
    enum TAccessibleRole : std::uint8_t {
        arNone,
        arGroup,
        arPanel,
        arLabel,
        arGraphic,
        arButton,
        arWindow,
        arDialog,
        arAlert
    };
    Q_ENUM(TAccessibleRole)

    explicit TControl(QObject* owner);
    ~TControl() override;

    // Positions are signed 16-bit values and sizes run from 0 to 32767; larger values are clamped.
    // A window's position is that of its client area on the screen, and follows the moves the user
    // or the window manager makes.
    std::int16_t Left() const { return left_; }
    std::int16_t Top() const { return top_; }
    std::int16_t Width() const { return width_; }
    std::int16_t Height() const { return height_; }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // Scales the control from one resolution to another: its position and size become
    // MulDiv(value, multiplier, divisor), and its font's height, unless it takes its parent's font,
    // the same ratio of it rounded toward zero. A windowed control scales the controls on it too.
    virtual void ScaleBy(int multiplier, int divisor);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // A number the program may keep with the control; the toolkit does nothing with it.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // The pointer's shape over the control; crDefault takes the parent's.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // The text shown as a tooltip while the pointer rests on the control, when ShowHint is on.
    quolmes::ShortString Hint() const { return quolmes::ShortString(hint_); }
    void SetHint(std::string_view hint);

    // Whether the control shows its Hint. With ParentShowHint set (it is at first) the control takes
    // its parent's ShowHint whenever it gets a parent or the parent's changes; setting ShowHint
    // clears it.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint);

    // A drag is the toolkit's own, between the controls of the program. It starts with BeginDrag
    // (or a left press with DragMode dmAutomatic) and follows the pointer: each control it passes
    // over is asked through OnDragOver whether it accepts the source, and the pointer shows the
    // source's DragCursor over a control that does and crNoDrop elsewhere. Releasing the button
    // over a control that accepts raises its OnDragDrop; whatever the end, released elsewhere or
    // cancelled with Esc or EndDrag, the source then raises OnEndDrag with the target (nullptr
    // without one). A control without an OnDragOver handler accepts nothing. While the source drags,
    // the pointer's moves and the release go to the drag, not to its OnMouseMove, OnMouseUp or
    // OnClick.
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor cursor) { dragCursor_ = cursor; }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode);
    // Starts a drag from the control while a button is held on it: at once, or, unless immediate,
    // once the pointer has moved 5 pixels away from where it was.
    void BeginDrag(bool immediate);
    // Ends the drag of this control: dropped where the pointer is when drop is set, cancelled
    // otherwise.
    void EndDrag(bool drop);
    bool Dragging() const;

    // The menu that a right click on the control pops up, or nullptr; it is forgotten when it is
    // destroyed.
    TCustomPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TCustomPopupMenu* menu);

    // An opaque control paints every pixel of its rectangle, so nothing beneath it is painted
    // first; a control that may leave any pixel alone must not be opaque, or that pixel keeps
    // whatever was on the screen before.
    bool Opaque() const { return opaque_; }

    // The caption as bytes; reading it gives at most its first 255 bytes.
    quolmes::ShortString Caption() const { return quolmes::ShortString(text_); }
    void SetCaption(std::string_view caption);

    // The control's own font. Changing it calls FontChanged.
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    // Takes every attribute of font; nullptr changes nothing.
    void SetFont(const TFont* font);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);

    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    TWinControl* Parent() const { return parent_; }
    // Places the control on a parent, or takes it off its parent with nullptr. A control cannot
    // become its own ancestor; that raises an Exception.
    void SetParent(TWinControl* parent);

    // Whether the control is on screen: visible itself, and every parent up to a shown window.
    bool Showing() const;

    // Repaints the control before returning; does nothing while it is not showing.
    virtual void Repaint();
    // Marks the control for the next paint cycle.
    virtual void Invalidate();

    // Runs Paint on the given surface, clipped to the control's rectangle, the origin at its
    // top-left corner; afterwards the surface's clip is as it was. The paint cycle paints through
    // here; errors reach the caller.
    void PaintTo(quolmes::Surface& surface);

    // Counts the controls in the order they were created, from 1.
    std::uint64_t CreationNumber() const { return creationNumber_; }

    // The control's role, name and description for screen readers. A control is decoration
    // (arNone) and nameless unless its class says otherwise; a class whose name or description
    // changes for another reason than its caption calls AccessibleChanged afterwards.
    virtual TAccessibleRole AccessibleRole() const;
    virtual QString AccessibleName() const;
    virtual QString AccessibleDescription() const;
    // Whether a screen reader speaks each new name of the control while it is shown, wherever the
    // focus is; no control does unless its class says otherwise.
    virtual bool AnnouncesChanges() const;

    // The widget underneath, for the toolkit's own window handling.
    quolmes::ControlWidget* Widget() const { return widget_.get(); }

signals:
    void OnClick(QObject* Sender);
    void OnDblClick(QObject* Sender);
    void OnDragDrop(QObject* Sender, QObject* Source, int X, int Y);
    void OnDragOver(QObject* Sender, QObject* Source, int X, int Y, TControl::TDragState State, bool& Accept);
    void OnEndDrag(QObject* Sender, QObject* Target, int X, int Y);
    void OnMouseDown(QObject* Sender, TControl::TMouseButton Button, TControl::TShiftState Shift, int X, int Y);
    void OnMouseMove(QObject* Sender, TControl::TShiftState Shift, int X, int Y);
    void OnMouseUp(QObject* Sender, TControl::TMouseButton Button, TControl::TShiftState Shift, int X, int Y);

protected:
    // Raises OnClick.
    virtual void Click();
    // Raises OnDblClick.
    virtual void DblClick();
    // The drag handling; the base versions raise OnDragOver (accept is false unless a handler sets
    // it), OnDragDrop and OnEndDrag.
    virtual void DragOver(TControl* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(TControl* source, int x, int y);
    virtual void DoEndDrag(TControl* target, int x, int y);
    // The press, move and release handling; the base versions raise the events of the same names.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

    // Called when an access key that the control grabbed on its widget is pressed. The default
    // does nothing.
    virtual void AccessKey();

    // Called after the caption changed. The default does nothing.
    virtual void TextChanged();
    // Called after the font changed, whoever changed it. The default invalidates.
    virtual void FontChanged();
    // Called after the colour changed, whoever changed it. The default invalidates.
    virtual void ColorChanged();

    // The caption in the form a published Caption property carries it: a class that publishes the
    // caption reads and writes it through these.
    QByteArray CaptionBytes() const;
    void SetCaptionBytes(const QByteArray& caption);

    // Draws the control on Canvas(). The default draws nothing.
    virtual void Paint();
    TCanvas& Canvas() { return canvas_; }

    // Tells screen readers that the name or description may have changed; a change of the caption
    // does so by itself.
    void AccessibleChanged();
    // Tells screen readers that AccessibleRole answers differently now.
    void AccessibleRoleChanged();

    void SetOpaque(bool opaque);
    // A top-level control is shown as a window of its own when it is visible and has no parent.
    void SetTopLevel(bool topLevel);

    // Called after the bounds changed, whoever changed them.
    virtual void BoundsChanged();
    // Whether a control shown as a window takes the size the window manager gives the window. One
    // that does not keeps its bounds, and the rest of a larger window shows the control's colour.
    virtual bool FollowsWindowSize() const;
    // Called after Enabled changed. The default repaints, as a windowless control shows its state
    // only through Paint; the widget underneath stays enabled so that a capture outlives it.
    virtual void EnabledChanged();

    // Receives an error that escaped Paint during the paint cycle, where Qt must not see it. The
    // default shows it in the application's error box once the paint is over; it must not throw.
    virtual void PaintFailed(std::exception_ptr error);

private:
    friend class quolmes::ControlWidget;
    // A form presses its default and cancel buttons through Click, and a screen reader presses
    // a control that acts as a button through it too.
    friend class TForm;
    friend class quolmes::ControlAccessible;
    // The drag raises the drag events of its source and of the controls it passes over.
    friend class quolmes::DragSession;
    // A host outside a form shows the control as a top-level control inside the host.
    friend class quolmes::ControlHost;

    void PaintWidget();
    // Fills the part of the widget that lies beyond the control's bounds, as a window does that
    // is larger than the control it shows.
    void PaintBeyondBounds(quolmes::Surface& surface) const;
    void WidgetResized(int width, int height);
    void WidgetMoved(int left, int top);
    void UpdateWidgetVisibility();
    void RealignParent();

    // The pointer events as the widget delivers them. A disabled control takes them only while it
    // holds the pointer; otherwise they go to what lies beneath it.
    bool TakesPointer() const { return enabled_ || capturedButtons_ != 0; }
    void HandlePress(TMouseButton button, TShiftState shift, int x, int y);
    void HandleDoubleClick(TMouseButton button, TShiftState shift, int x, int y);
    void HandleMove(TShiftState shift, int x, int y);
    void HandleRelease(TMouseButton button, TShiftState shift, int x, int y);

    void FontAttributesChanged();
    void TakeParentFont();
    void TakeParentColor();
    void NotifyChildren();
    void TakeParentShowHint();
    void ApplyHint();

    QByteArray HintBytes() const;
    void SetHintBytes(const QByteArray& hint);

    std::int16_t left_ = 0;
    std::int16_t top_ = 0;
    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    bool opaque_ = false;
    bool topLevel_ = false;
    TWinControl* parent_ = nullptr;
    std::string text_;
    TFont font_;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    bool parentFont_ = true;
    bool takingParentFont_ = false;
    int tag_ = 0;
    TCursor cursor_ = crDefault;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor dragCursor_ = crDrag;
    TDragMode dragMode_ = dmManual;
    QPointer<TCustomPopupMenu> popupMenu_;
    bool clickPending_ = false;
    // The buttons pressed on the control and not released yet, one bit per TMouseButton: while any
    // is held the control holds the pointer.
    unsigned capturedButtons_ = 0;
    TCanvas canvas_;
    std::unique_ptr<quolmes::ControlWidget> widget_;
    std::uint64_t creationNumber_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TControl::TShiftState)

using TMouseButton = TControl::TMouseButton;
using TShiftState = TControl::TShiftState;
using TCursor = TControl::TCursor;
using TDragMode = TControl::TDragMode;
using TDragState = TControl::TDragState;
