#pragma once

#include "quolmes/toolkit/base/TColor.h"
#include "quolmes/toolkit/kernel/TControl.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QEvent;

namespace quolmes {
class ControlHost;
}

// The base of the Qt widgets that each show one of the toolkit's controls in an ordinary Qt
// program: the control fills the widget, follows its size and paints, takes the pointer and
// answers screen readers as it does on a form, and no application object of the toolkit is needed.
//
// The control's published properties that a QWidget has a form of its own for are the widget's:
// position and size are its geometry, Visible and Enabled its own, Hint its tool tip (shown
// whenever it is set), Cursor its cursor, Name its object name, a popup menu its context menu and
// Align its place in the parent's layout. The others are properties of the same names, each
// written through the control's setter, so that its clamps and cascades hold; each notifies
// through the signal named after it with "Changed", with the new value, whenever it changes,
// whatever changed it (a cascade, the pointer). The control's events are the signals below.
class QuolmesControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag NOTIFY TagChanged)
    Q_PROPERTY(TControl::TCursor DragCursor READ DragCursor WRITE setDragCursor NOTIFY DragCursorChanged)
    Q_PROPERTY(TControl::TDragMode DragMode READ DragMode WRITE setDragMode NOTIFY DragModeChanged)

public:
    ~QuolmesControl() override;

    // The control's size after construction, its default.
    QSize sizeHint() const override;

    // A number the program may keep with the control.
    int Tag() const;
    void setTag(int tag);

    // The pointer's shape over the control that accepts a drag, and whether a left press starts
    // one (see TControl).
    TControl::TCursor DragCursor() const;
    void setDragCursor(TControl::TCursor cursor);
    TControl::TDragMode DragMode() const;
    void setDragMode(TControl::TDragMode mode);

    // The colour that a control's colour stands for as the control draws it: a system colour is
    // resolved as the control resolves it, a palette-relative colour is its RGB part.
    static QColor ToQColor(TColor colour);
    // The RGB colour of a QColor; its alpha is dropped.
    static TColor ToTColor(const QColor& colour);

signals:
    // A left press and release inside the control.
    void clicked();
    // The second press of a double click.
    void doubleClicked();
    // The pointer's buttons and moves over the control; after a press the control keeps them until
    // the release, wherever the pointer goes. Positions are relative to the widget's corner.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    // A drag of the toolkit's passes over the control, which accepts the source by setting accept;
    // the source is the widget that shows the dragged control, or the control itself.
    void dragOver(QObject* source, QPoint position, TControl::TDragState state, bool& accept);
    // A drag the control accepted is dropped on it.
    void dropped(QObject* source, QPoint position);
    // A drag from this control ended, on the target (nullptr without one) or cancelled.
    void dragEnded(QObject* target, QPoint position);

    void TagChanged(int tag);
    void DragCursorChanged(TControl::TCursor cursor);
    void DragModeChanged(TControl::TDragMode mode);

protected:
    QuolmesControl(std::unique_ptr<TControl> control, QWidget* parent);

    TControl& Control() const;

    // Runs a change of the control, then tells of every property that changed with it and lets
    // the widget take a size the control gave itself.
    template <typename Edit>
    void Change(Edit&& edit)
    {
        std::forward<Edit>(edit)();
        PropertiesChanged();
    }
    // Tells of every property that changed since it was last told, and follows the control's size.
    void PropertiesChanged();

    void changeEvent(QEvent* event) override;

private:
    void ConnectEvents();

    QSize defaultSize_;
    // The control's size when it was last looked at.
    QSize controlSize_;
    std::unique_ptr<quolmes::ControlHost> host_;
    // The properties' values as they were last told, by property index from the first of this
    // class's.
    std::vector<QVariant> told_;
};
