// Shows a gradient fill and an effect label side by side in a panel window, grabs the window and
// checks that both painted: the gradient's end bands in its end colours, the label's text and its
// shadow in theirs. Prints what it found and ends with a non-zero exit code on a mismatch.

#include "quolmes/controls/FountainFill.h"
#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/widgets/TPanel.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>

#include <cstdio>

namespace {

QColor ColorOf(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int CountPixels(const QImage& image, int left, int width, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < left + width; ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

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

    panel.Widget()->show();
    QApplication::processEvents();
    const QImage shot = panel.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    bool ok = shot.width() >= 200 && shot.height() >= 80;
    const QColor top = ok ? shot.pixelColor(40, 5) : QColor();
    const QColor bottom = ok ? shot.pixelColor(40, 75) : QColor();
    const int text = ok ? CountPixels(shot, 100, 100, ColorOf(clNavy)) : 0;
    const int shadow = ok ? CountPixels(shot, 100, 100, ColorOf(clLime)) : 0;
    std::printf("window %dx%d, gradient top %s bottom %s, label %d text and %d shadow pixels\n", shot.width(),
        shot.height(), qPrintable(top.name()), qPrintable(bottom.name()), text, shadow);

    ok = ok && top == ColorOf(clRed) && bottom == ColorOf(clBlue) && text > 20 && shadow > 20;
    std::puts(ok ? "both controls painted" : "a control did not paint as expected");
    return ok ? 0 : 1;
}
