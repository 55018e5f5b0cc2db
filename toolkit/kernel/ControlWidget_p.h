#pragma once

#include <QWidget>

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

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TControl& control_;
};

} // namespace quolmes
