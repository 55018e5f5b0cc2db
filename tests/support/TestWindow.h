#pragma once

#include "quolmes/toolkit/kernel/TWinControl.h"

// A window of its own, painted in one colour, to place controls on. It counts its paints.
class TestWindow : public TWinControl {
public:
    explicit TestWindow(QObject* owner = nullptr);

    int paints = 0;

protected:
    void Paint() override;
};

// Lets the offscreen platform expose the shown windows and deliver the paints they asked for.
void Settle();
