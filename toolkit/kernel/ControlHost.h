#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QEvent;
class QWidget;
class TControl;

namespace quolmes {

// Shows a control inside a QWidget of a program written against Qt rather than the toolkit. The
// control fills that widget, the host, and follows its size; it paints, takes the pointer and
// answers screen readers as it does on a form, and the host's accessible answers are the control's.
// Nothing has to be created first, no application object among them, and nothing of the program's
// own changes: its palette and style, its application id, when its event loop ends and its
// clipboard stay as the program set them.
//
// The host owns the control through this object, which the host must outlive. A hosted control
// has no parent control, and its position is the host's own: the control's bounds are always the
// host's rectangle.
class ControlHost final : public QObject {
public:
    ControlHost(std::unique_ptr<TControl> control, QWidget& host);
    ~ControlHost() override;
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    TControl& Control() const { return *control_; }
    QWidget& Host() const { return host_; }
    // The widget the control paints on and takes the pointer through: a child of the host that
    // covers it.
    QWidget& Widget() const;

    // Called after the control has handled a pointer event, whose handling may have changed the
    // control (a label that acts as a button sinks while it is pressed).
    void SetPointerHandled(std::function<void()> handled);

    // The host object of a widget that hosts a control, otherwise nullptr.
    static ControlHost* Of(const QObject* host);
    // The host object of a hosted control, otherwise nullptr.
    static ControlHost* Hosting(const TControl& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<TControl> control_;
    QWidget& host_;
};

} // namespace quolmes
