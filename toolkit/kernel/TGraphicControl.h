#pragma once

#include "quolmes/toolkit/kernel/TControl.h"

// A windowless control: it holds no children and shows only what its Paint draws on the parent.
class TGraphicControl : public TControl {
    Q_OBJECT

public:
    explicit TGraphicControl(QObject* owner);
    ~TGraphicControl() override;
};
