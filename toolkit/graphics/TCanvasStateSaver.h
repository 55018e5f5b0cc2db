#pragma once

#include "quolmes/toolkit/graphics/TBrush.h"
#include "quolmes/toolkit/graphics/TCopyMode.h"
#include "quolmes/toolkit/graphics/TFont.h"
#include "quolmes/toolkit/graphics/TPen.h"

class TCanvas;

// Keeps the pen, brush, font and copy mode of a canvas as they are when it is made and gives them
// back to the canvas when it goes out of scope, on an error too, so that a paint routine can change
// them freely and still hand its caller the canvas as it found it. Nothing reaches the surface:
// the state lives in the canvas and travels with each operation.
class TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TCanvas& canvas);
    ~TCanvasStateSaver();
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

private:
    TCanvas& canvas_;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TCopyMode copyMode_;
};
