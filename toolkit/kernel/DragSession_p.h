#pragma once

class QPoint;
class TControl;

namespace quolmes {

// The one drag of the program, between its controls, from its start to its end (TControl's
// BeginDrag says what a drag does): the control that drags, the control under the pointer and
// whether it accepts, the pointer's shape, and Esc, which cancels the drag wherever the focus is.
// Points are in the screen's coordinates.
class DragSession {
public:
    // The control that drags, or nullptr.
    static TControl* Source();

    // Starts a drag of source with the pointer at global, unless a drag runs already. An immediate
    // drag follows the pointer at once, any other once the pointer has moved a few pixels away.
    static void Begin(TControl& source, const QPoint& global, bool immediate);
    // Follows the pointer to global: leaves the old target, enters or moves over the new one, and
    // shows whether it accepts.
    static void Follow(const QPoint& global);
    // Ends the drag of source with the pointer at global: a drop on the target when drop is set and
    // the target accepts, a leave of the target otherwise; then the source's OnEndDrag.
    static void End(TControl& source, bool drop, const QPoint& global);
    // Forgets the drag of a control that goes away, without raising anything.
    static void Forget(const TControl& control);

private:
    static void MoveTo(const QPoint& global);
};

} // namespace quolmes
