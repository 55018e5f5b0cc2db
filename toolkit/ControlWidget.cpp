#include "ControlWidget.h"

#include "TControl.h"

#include <QResizeEvent>

ControlWidget::ControlWidget(TControl& control)
    : control_(control)
{
}

ControlWidget::~ControlWidget() = default;

void ControlWidget::paintEvent(QPaintEvent*)
{
    control_.PaintWidget();
}

void ControlWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    control_.WidgetResized(event->size().width(), event->size().height());
}
