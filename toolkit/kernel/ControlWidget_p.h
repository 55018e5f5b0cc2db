#pragma once

#include <QWidget>

#include <functional>

class TControl;

namespace quolmes {

// The QWidget under every control. It owns no state of its own and hands the events the control
// handles on to it; the toolkit reaches Qt's window machinery through it, the controls never do.
class ControlWidget : public QWidget {
    Q_OBJECT

public:
    explicit ControlWidget(TControl& control);
    ~ControlWidget() override;

    TControl& Control() const { return control_; }

    // Called, when set, after each pointer event has been handled: what hosts the control outside a
    // form learns by it that the control may have changed.
    std::function<void()> PointerHandled;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TControl& control_;
};

} // namespace quolmes
