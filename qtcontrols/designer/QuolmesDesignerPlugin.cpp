#include "QuolmesDesignerPlugin_p.h"

#include "quolmes/qtcontrols/QuolmesFountainFill.h"
#include "quolmes/qtcontrols/QuolmesLabelEffect.h"

#include <QFont>

namespace quolmes {

namespace {

QWidget* CreateFountainFill(QWidget* parent)
{
    return new QuolmesFountainFill(parent);
}

QWidget* CreateLabelEffect(QWidget* parent)
{
    return new QuolmesLabelEffect(parent);
}

// Rings of a few bands from navy to aqua.
void SetUpFountainFillIcon(QWidget& widget)
{
    auto& fill = static_cast<QuolmesFountainFill&>(widget);
    fill.setStyle(TFountainFill::fsCircular);
    fill.setSteps(6);
    fill.setFromColor(QColor(0x00, 0x00, 0x80));
    fill.setToColor(QColor(0x00, 0xFF, 0xFF));
}

// A raised capital in gold.
void SetUpLabelEffectIcon(QWidget& widget)
{
    auto& label = static_cast<QuolmesLabelEffect&>(widget);
    label.setCaption(QStringLiteral("Q"));
    label.setAlignment(TCustomLabel::taCenter);
    label.setColourScheme(TLabelEffect::csGold);
    label.setDepthShadow(2);
    QFont font = label.Font();
    font.setPixelSize(DesignerWidget::IconSize - 4);
    font.setBold(true);
    label.setFont(font);
}

} // namespace

QuolmesDesignerPlugin::QuolmesDesignerPlugin(QObject* parent)
    : QObject(parent)
{
    widgets_.push_back(
        std::make_unique<DesignerWidget>(QStringLiteral("QuolmesFountainFill"), QStringLiteral("Banded gradient fill"),
            QStringLiteral("Fills its rectangle with Steps solid bands from FromColor to ToColor: horizontal "
                           "stripes, vertical stripes or concentric circles."),
            CreateFountainFill, SetUpFountainFillIcon));
    widgets_.push_back(std::make_unique<DesignerWidget>(QStringLiteral("QuolmesLabelEffect"),
        QStringLiteral("Label with shadow and highlight"),
        QStringLiteral("Shows its caption with a shadow copy and a highlight copy shifted behind it, in six "
                       "effect styles and six colour schemes, optionally turned by an angle or acting as a "
                       "push button."),
        CreateLabelEffect, SetUpLabelEffectIcon));
}

QuolmesDesignerPlugin::~QuolmesDesignerPlugin() = default;

QList<QDesignerCustomWidgetInterface*> QuolmesDesignerPlugin::customWidgets() const
{
    QList<QDesignerCustomWidgetInterface*> widgets;
    for (const std::unique_ptr<DesignerWidget>& widget : widgets_)
        widgets.append(widget.get());
    return widgets;
}

} // namespace quolmes
