#include "quolmes/toolkit/kernel/DragSession_p.h"

#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/Cursors_p.h"
#include "quolmes/toolkit/kernel/ErrorGuard.h"
#include "quolmes/toolkit/kernel/TControl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QPointer>

#include <cstdlib>
#include <memory>

namespace quolmes {

namespace {

// The pointer moves this far from where a drag was asked for before a drag that is not immediate
// starts.
constexpr int DragThreshold = 5;

// The one drag of the program, while there is one.
struct DragState {
    QPointer<TControl> source;
    QPointer<TControl> target;
    QPoint start;
    bool started = false;
    bool accepted = false;
    // Whether the drag put its shape over the pointer's, which it takes back at the end.
    bool cursorShown = false;
    std::unique_ptr<QObject> keys;
};

DragState& Drag()
{
    static DragState drag;
    return drag;
}

// Esc cancels the drag wherever the focus is.
class DragKeys final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        if (TControl* source = Drag().source)
            Guard([source] { source->EndDrag(false); });
        return true;
    }
};

// The enabled control under a point of the screen, or nullptr.
TControl* ControlAt(const QPoint& global)
{
    for (QWidget* widget = QApplication::widgetAt(global); widget != nullptr; widget = widget->parentWidget()) {
        auto* controlWidget = qobject_cast<ControlWidget*>(widget);
        if (controlWidget != nullptr && controlWidget->Control().Enabled())
            return &controlWidget->Control();
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

QPoint LocalPoint(const TControl& control, const QPoint& global)
{
    return control.Widget()->mapFromGlobal(global);
}

void ShowDragCursor(TCursor cursor)
{
    const QCursor shape = CursorShape(cursor).value_or(QCursor(Qt::ArrowCursor));
    DragState& drag = Drag();
    if (drag.cursorShown) {
        QGuiApplication::changeOverrideCursor(shape);
        return;
    }
    QGuiApplication::setOverrideCursor(shape);
    drag.cursorShown = true;
}

// Forgets the drag and puts the pointer's shape back.
void ClearDrag()
{
    DragState& drag = Drag();
    if (drag.keys != nullptr)
        QCoreApplication::instance()->removeEventFilter(drag.keys.get());
    drag.keys.reset();
    if (drag.cursorShown)
        QGuiApplication::restoreOverrideCursor();
    drag.cursorShown = false;
    drag.source = nullptr;
    drag.target = nullptr;
    drag.started = false;
    drag.accepted = false;
}

} // namespace

TControl* DragSession::Source()
{
    return Drag().source;
}

void DragSession::Begin(TControl& source, const QPoint& global, bool immediate)
{
    DragState& drag = Drag();
    if (drag.source != nullptr)
        return;
    drag.source = &source;
    drag.start = global;
    drag.started = immediate;
    drag.keys = std::make_unique<DragKeys>();
    QCoreApplication::instance()->installEventFilter(drag.keys.get());
    if (immediate)
        MoveTo(global);
}

void DragSession::Follow(const QPoint& global)
{
    DragState& drag = Drag();
    if (drag.source == nullptr)
        return;
    if (!drag.started) {
        const QPoint moved = global - drag.start;
        if (std::abs(moved.x()) < DragThreshold && std::abs(moved.y()) < DragThreshold)
            return;
        drag.started = true;
    }
    MoveTo(global);
}

void DragSession::End(TControl& source, bool drop, const QPoint& global)
{
    DragState& drag = Drag();
    if (drag.source != &source)
        return;
    const QPointer<TControl> target = drag.target;
    const bool dropped = drop && drag.started && drag.accepted && target != nullptr;
    ClearDrag();
    QPoint at;
    if (target != nullptr) {
        at = LocalPoint(*target, global);
        if (dropped) {
            target->DragDrop(&source, at.x(), at.y());
        } else {
            bool ignored = false;
            target->DragOver(&source, at.x(), at.y(), TControl::dsDragLeave, ignored);
        }
    }
    if (!dropped)
        at = QPoint();
    source.DoEndDrag(dropped ? target.data() : nullptr, at.x(), at.y());
}

void DragSession::Forget(const TControl& control)
{
    if (Drag().source == &control)
        ClearDrag();
}

void DragSession::MoveTo(const QPoint& global)
{
    DragState& drag = Drag();
    TControl* target = ControlAt(global);
    TControl::TDragState state = TControl::dsDragMove;
    if (target != drag.target) {
        if (TControl* old = drag.target) {
            drag.target = nullptr;
            const QPoint at = LocalPoint(*old, global);
            bool ignored = false;
            old->DragOver(drag.source, at.x(), at.y(), TControl::dsDragLeave, ignored);
        }
        drag.target = target;
        state = TControl::dsDragEnter;
    }
    drag.accepted = false;
    if (target != nullptr && drag.source != nullptr) {
        const QPoint at = LocalPoint(*target, global);
        target->DragOver(drag.source, at.x(), at.y(), state, drag.accepted);
    }
    if (drag.source != nullptr)
        ShowDragCursor(drag.accepted ? drag.source->DragCursor() : TControl::crNoDrop);
}

} // namespace quolmes
