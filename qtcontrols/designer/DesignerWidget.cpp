#include "DesignerWidget_p.h"

#include <QPixmap>
#include <QWidget>

#include <memory>
#include <utility>

namespace quolmes {

DesignerWidget::DesignerWidget(
    QString className, QString toolTip, QString whatsThis, Factory create, IconSetup drawIcon)
    : className_(std::move(className))
    , toolTip_(std::move(toolTip))
    , whatsThis_(std::move(whatsThis))
    , create_(create)
    , drawIcon_(drawIcon)
{
}

DesignerWidget::~DesignerWidget() = default;

QString DesignerWidget::name() const
{
    return className_;
}

QString DesignerWidget::group() const
{
    return QStringLiteral("Quolmes");
}

QString DesignerWidget::toolTip() const
{
    return toolTip_;
}

QString DesignerWidget::whatsThis() const
{
    return whatsThis_;
}

QString DesignerWidget::includeFile() const
{
    // The angle brackets make it a global include, as for any installed library.
    return QStringLiteral("<quolmes/qtcontrols/%1.h>").arg(className_);
}

QIcon DesignerWidget::icon() const
{
    if (icon_.isNull()) {
        const std::unique_ptr<QWidget> widget(create_(nullptr));
        drawIcon_(*widget);
        widget->resize(IconSize, IconSize);
        QPixmap picture(IconSize, IconSize);
        picture.fill(Qt::transparent);
        widget->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        icon_ = QIcon(picture);
    }
    return icon_;
}

bool DesignerWidget::isContainer() const
{
    return false;
}

QWidget* DesignerWidget::createWidget(QWidget* parent)
{
    return create_(parent);
}

bool DesignerWidget::isInitialized() const
{
    return initialized_;
}

void DesignerWidget::initialize(QDesignerFormEditorInterface*)
{
    initialized_ = true;
}

QString DesignerWidget::domXml() const
{
    // The object name is the class name without its prefix, starting in lower case, as Designer
    // names its own widgets; Designer numbers it when a form holds more than one.
    QString objectName = className_.mid(QStringLiteral("Quolmes").size());
    objectName[0] = objectName[0].toLower();
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\"/>\n"
                          "</ui>\n")
        .arg(className_, objectName);
}

} // namespace quolmes
