// Builds the form of ControlsForm.ui, which AUTOUIC turned into code, shows it and checks that
// every property the form sets reached its widget and that both widgets painted: the gradient's
// first and last bands in its end colours, the label's text in the gold scheme's colour. Prints
// what it found and ends with a non-zero exit code on a mismatch.

#include "ui_ControlsForm.h"

#include <QApplication>
#include <QImage>

#include <cstdio>

namespace {

int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget form;
    Ui::ControlsForm ui;
    ui.setupUi(&form);
    form.show();
    application.processEvents();

    const QImage fill = ui.fountainFill->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage label = ui.labelEffect->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb left = fill.pixel(0, fill.height() / 2);
    const QRgb right = fill.pixel(fill.width() - 1, fill.height() / 2);
    const int text = CountPixels(label, qRgb(0x80, 0x80, 0x00));
    std::printf("gradient %dx%d, %d steps, left %06X right %06X; label \"%s\", %d text pixels\n", fill.width(),
        fill.height(), ui.fountainFill->Steps(), left & 0xFFFFFF, right & 0xFFFFFF,
        qPrintable(ui.labelEffect->Caption()), text);

    const bool ok = ui.fountainFill->Steps() == 12 && ui.fountainFill->Style() == TFountainFill::fsVertical &&
        ui.fountainFill->FromColor() == QColor(0xFF, 0x00, 0x00) && left == qRgb(0xFF, 0x00, 0x00) &&
        right == qRgb(0x00, 0x00, 0xFF) && ui.labelEffect->Caption() == "Quolmes" &&
        ui.labelEffect->ColourScheme() == TLabelEffect::csGold && ui.labelEffect->DepthShadow() == 2 && text > 20;
    std::puts(ok ? "the form's widgets are as the .ui file sets them" : "a widget is not as the .ui file sets it");
    return ok ? 0 : 1;
}
