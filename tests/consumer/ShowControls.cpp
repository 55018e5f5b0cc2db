// Shows a gradient fill and an effect label side by side in a panel window, paints the window into
// a bitmap and checks that both painted: the gradient's end bands in its end colours, the label's
// text and its shadow in theirs. Prints what it found and ends with a non-zero exit code on a
// mismatch. It uses the installed public headers and nothing of Qt.

#include <quolmes/controls/FountainFill.h>
#include <quolmes/controls/LblEffct.h>
#include <quolmes/toolkit/graphics/TBitmap.h>
#include <quolmes/toolkit/kernel/TApplication.h>
#include <quolmes/toolkit/widgets/TPanel.h>

#include <cstdio>

namespace {

int CountPixels(const TBitmap& bitmap, int left, int width, TColor colour)
{
    int count = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = left; x < left + width; ++x)
            count += bitmap.Pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);

    TPanel panel(nullptr);
    panel.SetBounds(0, 0, 200, 80);

    TFountainFill fill(&panel);
    fill.SetParent(&panel);
    fill.SetBounds(0, 0, 80, 80);
    fill.SetStyle(TFountainFill::fsHorizontal);
    fill.SetSteps(4);
    fill.SetFromColor(clRed);
    fill.SetToColor(clBlue);

    TLabelEffect label(&panel);
    label.SetParent(&panel);
    label.SetBounds(100, 0, 100, 80);
    label.SetEffectStyle(TLabelEffect::esShadow);
    label.SetColourShadow(clLime);
    label.SetCaption("Quolmes");
    label.Font()->SetColor(clNavy);
    label.Font()->SetHeight(-24);

    panel.Show();
    application.ProcessMessages();
    TBitmap shot;
    shot.SetSize(panel.Width(), panel.Height());
    panel.PaintTo(shot.Canvas(), 0, 0);

    const TColor top = shot.Pixel(40, 5).value_or(-1);
    const TColor bottom = shot.Pixel(40, 75).value_or(-1);
    const int text = CountPixels(shot, 100, 100, clNavy);
    const int shadow = CountPixels(shot, 100, 100, clLime);
    std::printf("window %dx%d, gradient top %06X bottom %06X (as 0xBBGGRR), label %d text and %d shadow pixels\n",
        shot.Width(), shot.Height(), static_cast<unsigned>(top), static_cast<unsigned>(bottom), text, shadow);

    const bool ok = panel.Showing() && top == clRed && bottom == clBlue && text > 20 && shadow > 20;
    std::puts(ok ? "both controls painted" : "a control did not paint as expected");
    return ok ? 0 : 1;
}
