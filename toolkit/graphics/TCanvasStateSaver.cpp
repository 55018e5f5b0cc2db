#include "quolmes/toolkit/graphics/TCanvasStateSaver.h"

#include "quolmes/toolkit/graphics/TCanvas.h"

TCanvasStateSaver::TCanvasStateSaver(TCanvas& canvas)
    : canvas_(canvas)
    , pen_(canvas.Pen())
    , brush_(canvas.Brush())
    , copyMode_(canvas.CopyMode())
{
    font_.Assign(canvas.Font());
}

TCanvasStateSaver::~TCanvasStateSaver()
{
    canvas_.Pen() = pen_;
    canvas_.Brush() = brush_;
    canvas_.Font().Assign(font_);
    canvas_.SetCopyMode(copyMode_);
}
