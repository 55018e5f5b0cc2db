#include "quolmes/qtcontrols/QuolmesFountainFill.h"

QuolmesFountainFill::QuolmesFountainFill(QWidget* parent)
    : QuolmesControl(std::make_unique<TFountainFill>(nullptr), parent)
    , fill_(static_cast<TFountainFill&>(Control()))
{
    PropertiesChanged();
}

QuolmesFountainFill::~QuolmesFountainFill() = default;

bool QuolmesFountainFill::DrawOnScreen() const
{
    return fill_.DrawOnScreen();
}

void QuolmesFountainFill::setDrawOnScreen(bool drawOnScreen)
{
    Change([&] { fill_.SetDrawOnScreen(drawOnScreen); });
}

QColor QuolmesFountainFill::FromColor() const
{
    return ToQColor(fill_.FromColor());
}

void QuolmesFountainFill::setFromColor(const QColor& colour)
{
    Change([&] { fill_.SetFromColor(ToTColor(colour)); });
}

int QuolmesFountainFill::Steps() const
{
    return fill_.Steps();
}

void QuolmesFountainFill::setSteps(int steps)
{
    Change([&] { fill_.SetSteps(steps); });
}

TFountainFill::TFountainStyle QuolmesFountainFill::Style() const
{
    return fill_.Style();
}

void QuolmesFountainFill::setStyle(TFountainFill::TFountainStyle style)
{
    Change([&] { fill_.SetStyle(style); });
}

QColor QuolmesFountainFill::ToColor() const
{
    return ToQColor(fill_.ToColor());
}

void QuolmesFountainFill::setToColor(const QColor& colour)
{
    Change([&] { fill_.SetToColor(ToTColor(colour)); });
}

bool QuolmesFountainFill::UsePalette() const
{
    return fill_.UsePalette();
}

void QuolmesFountainFill::setUsePalette(bool usePalette)
{
    Change([&] { fill_.SetUsePalette(usePalette); });
}
