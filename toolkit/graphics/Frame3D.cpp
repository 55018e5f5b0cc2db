#include "quolmes/toolkit/graphics/Frame3D.h"

#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/graphics/TCanvasStateSaver.h"

namespace quolmes {

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width)
{
    const TCanvasStateSaver saver(canvas);
    for (int ring = 0; ring < width && !rect.IsEmpty(); ++ring) {
        const TRect r = rect;
        canvas.Brush() = TBrush{topColor, bsSolid};
        canvas.FillRect(TRect{r.Left, r.Top, r.Left + 1, r.Bottom});
        canvas.FillRect(TRect{r.Left + 1, r.Top, r.Right - 1, r.Top + 1});
        canvas.Brush() = TBrush{bottomColor, bsSolid};
        canvas.FillRect(TRect{r.Right - 1, r.Top, r.Right, r.Bottom - 1});
        canvas.FillRect(TRect{r.Left + 1, r.Bottom - 1, r.Right, r.Bottom});
        rect = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}

} // namespace quolmes
