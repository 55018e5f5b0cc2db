#include "quolmes/toolkit/kernel/TGraphicControl.h"

TGraphicControl::TGraphicControl(QObject* owner)
    : TControl(owner)
{
}

TGraphicControl::~TGraphicControl() = default;
