// The program's two forms as the start-up lays them out on the screen it runs on, for the test of the
// screen resolutions. Called as form_probe FOLDER PICTURES, it starts the forms in FOLDER, which
// holds the quotes file, writes what they hold to the standard output, saves a picture of each
// form into PICTURES as NAME.png, and ends with 0. One line each:
//   screen PIXELS_PER_INCH FONT_PIXELS_PER_INCH    the screen's, and a new font's for its sizes
//   form NAME CLIENT_WIDTH CLIENT_HEIGHT PIXELS_PER_INCH
//   control FORM NAME LEFT TOP WIDTH HEIGHT FONT_HEIGHT
//   text FORM NAME WIDTH HEIGHT LINES    the extent and lines of a label's caption at its width
//   caption FORM NAME WIDTH              the width of a button's caption as shown

#include "ProgramStart.h"
#include "Unit1.h"
#include "Unit2.h"
#include "quolmes/toolkit/graphics/ScreenResolution.h"
#include "quolmes/toolkit/graphics/ScreenSurface_p.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/graphics/TFont.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TApplication.h"
#include "quolmes/toolkit/text/AccessKeyMarks.h"
#include "quolmes/toolkit/widgets/TButton.h"
#include "quolmes/toolkit/widgets/TCustomLabel.h"

#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

using namespace quolmes;

namespace {

std::string Name(const QObject& object)
{
    return object.objectName().toStdString();
}

// The extent of the label's caption laid out at the label's width, as it paints it.
void PrintText(const std::string& form, const TCustomLabel& label)
{
    TCanvas measuring;
    measuring.SetSurface(&ScreenSurface());
    measuring.Font().Assign(*label.Font());
    TRect line{0, 0, label.Width(), std::numeric_limits<std::int16_t>::max()};
    measuring.DrawText(line, "X", label.DrawTextFlags() | DT_CALCRECT);
    TRect text{0, 0, label.Width(), std::numeric_limits<std::int16_t>::max()};
    measuring.DrawText(text, label.Caption().view(), label.DrawTextFlags() | DT_CALCRECT);
    const int lines = line.Bottom > 0 ? text.Bottom / line.Bottom : 0;
    std::printf("text %s %s %d %d %d\n", form.c_str(), Name(label).c_str(), text.Right, text.Bottom, lines);
}

void PrintCaption(const std::string& form, const TButton& button)
{
    TCanvas measuring;
    measuring.SetSurface(&ScreenSurface());
    measuring.Font().Assign(*button.Font());
    const std::string shown = ShownCaption(button.Caption().view());
    std::printf("caption %s %s %d\n", form.c_str(), Name(button).c_str(), measuring.TextWidth(shown));
}

void PrintControls(const std::string& form, const TWinControl& parent)
{
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl& control = *parent.Controls(i);
        std::printf("control %s %s %d %d %d %d %d\n", form.c_str(), Name(control).c_str(), control.Left(),
            control.Top(), control.Width(), control.Height(), control.Font()->Height());
        if (const auto* label = qobject_cast<const TCustomLabel*>(&control))
            PrintText(form, *label);
        if (const auto* button = qobject_cast<const TButton*>(&control))
            PrintCaption(form, *button);
        if (const auto* container = qobject_cast<const TWinControl*>(&control))
            PrintControls(form, *container);
    }
}

void PrintForm(const TForm& form, const QString& pictures)
{
    const std::string name = Name(form);
    std::printf("form %s %d %d %d\n", name.c_str(), form.ClientWidth(), form.ClientHeight(), form.PixelsPerInch());
    PrintControls(name, form);
    form.Widget()->grab().save(QDir(pictures).filePath(form.objectName() + ".png"));
}

// Runs once the message loop has shown the main window; the About box comes once that is painted.
void Probe(const QString& pictures)
{
    if (AboutBox == nullptr) {
        QTimer::singleShot(10, [pictures] { Probe(pictures); });
        return;
    }
    std::printf("screen %d %d\n", ScreenPixelsPerInch(), TFont().PixelsPerInch());
    PrintForm(*Form1, pictures);
    PrintForm(*AboutBox, pictures);
    std::fflush(stdout);
    Application->Terminate();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: form_probe FOLDER PICTURES\n");
        return 1;
    }
    const QString pictures = QString::fromLocal8Bit(argv[2]);
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) {
        std::fprintf(stderr, "form_probe: cannot enter %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    int qtArgc = 1;
    TApplication application(qtArgc, argv);
    StartProgram();
    QTimer::singleShot(0, [pictures] { Probe(pictures); });
    const int code = Application->Run();
    Form1 = nullptr;
    AboutBox = nullptr;
    return code;
}
