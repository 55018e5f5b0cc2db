#include "quolmes/qtcontrols/QuolmesFountainFill.h"
#include "quolmes/qtcontrols/QuolmesLabelEffect.h"
#include "quolmes/toolkit/kernel/ControlHost.h"
#include "quolmes/toolkit/widgets/TPanel.h"

#include "support/ControlValue.h"
#include "support/QtBenchmarkRun.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A control on a form of the toolkit's, and the same control as a Qt widget in a plain QWidget
// window, side by side. Each paint is the control's repaint, which its setters ask for and Qt runs
// when the control's part of the window is exposed; it goes through Qt's widget tree, where the
// hosted control lies one widget deeper. (A repaint of the widget or of the window would paint
// nothing: Qt leaves out what opaque children cover, and the control's own widget covers both.)
// Each write is a property written through the control's setter on the form and through the
// widget's on the host, where the widget also tells of every property that changed.
namespace {

enum class Kind { Fill, Label };

struct Case {
    Kind kind;
    int width;
    int height;
    // The widget's properties; the control on the form takes the same values in its own types.
    std::vector<std::pair<const char*, QVariant>> properties;
};

// The main window's gradients: 182 x 211 in 66 bands.
Case Gradient(TFountainFill::TFountainStyle style)
{
    return {Kind::Fill, 182, 211,
        {{"Style", int{style}}, {"Steps", 66}, {"FromColor", QColor(0xC0, 0xC0, 0xC0)}, {"ToColor", QColor(0, 0, 0)}}};
}

// The About box's title, on a background of its own so that only the label paints.
Case AboutTitle()
{
    return {Kind::Label, 121, 78,
        {{"DepthShadow", 5}, {"DirectionHighlight", int{TLabelEffect::edDownRight}},
            {"ColourHighlight", QColor(0, 0, 0)}, {"ColourShadow", QColor(0x80, 0x80, 0x80)},
            {"Caption", QString("What would your Quolmes say?")}, {"FontColor", QColor(0xFF, 0xFF, 0x00)},
            {"Transparent", false}, {"Color", QColor(0xC0, 0xC0, 0xC0)}}};
}

void Settle()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

// What each iteration does to the control on the form, or to the widget that hosts it.
enum class Work { Paint, Write };

// Writes a property that repaints the control, to one of two values in turn.
void WriteControl(TControl& control, Kind kind, int turn)
{
    if (kind == Kind::Fill)
        static_cast<TFountainFill&>(control).SetSteps(65 + turn % 2);
    else
        static_cast<TLabelEffect&>(control).SetDepthShadow(4 + turn % 2);
}

void WriteWidget(QuolmesControl& widget, Kind kind, int turn)
{
    if (kind == Kind::Fill)
        static_cast<QuolmesFountainFill&>(widget).setSteps(65 + turn % 2);
    else
        static_cast<QuolmesLabelEffect&>(widget).setDepthShadow(4 + turn % 2);
}

void BM_InForm(benchmark::State& state, Work work, const Case& row)
{
    TPanel form(nullptr);
    form.SetBounds(0, 0, row.width + 20, row.height + 20);
    std::unique_ptr<TControl> control;
    if (row.kind == Kind::Fill)
        control = std::make_unique<TFountainFill>(nullptr);
    else
        control = std::make_unique<TLabelEffect>(nullptr);
    control->SetParent(&form);
    control->SetBounds(10, 10, row.width, row.height);
    for (const auto& [property, value] : row.properties) {
        if (row.kind == Kind::Label && std::string(property) == "FontColor")
            static_cast<TLabelEffect&>(*control).Font()->SetColor(ControlValue(value).toInt());
        else
            control->setProperty(property, ControlValue(value));
    }
    form.Show();
    Settle();
    int turn = 0;
    for (auto _ : state) {
        if (work == Work::Paint)
            control->Repaint();
        else
            WriteControl(*control, row.kind, ++turn);
    }
    control->SetParent(nullptr);
}

void BM_Hosted(benchmark::State& state, Work work, const Case& row)
{
    QWidget window;
    window.resize(row.width + 20, row.height + 20);
    std::unique_ptr<QuolmesControl> widget;
    if (row.kind == Kind::Fill)
        widget = std::make_unique<QuolmesFountainFill>(&window);
    else
        widget = std::make_unique<QuolmesLabelEffect>(&window);
    widget->setGeometry(10, 10, row.width, row.height);
    for (const auto& [property, value] : row.properties)
        widget->setProperty(property, value);
    window.show();
    Settle();
    TControl& control = quolmes::ControlHost::Of(widget.get())->Control();
    int turn = 0;
    for (auto _ : state) {
        if (work == Work::Paint)
            control.Repaint();
        else
            WriteWidget(*widget, row.kind, ++turn);
    }
}

#define QUOLMES_SIDE_BY_SIDE(name, work, row)                                                                          \
    BENCHMARK_CAPTURE(BM_InForm, name, work, row)->Unit(benchmark::kMicrosecond);                                      \
    BENCHMARK_CAPTURE(BM_Hosted, name, work, row)->Unit(benchmark::kMicrosecond)

QUOLMES_SIDE_BY_SIDE(PaintGradientHorizontal, Work::Paint, Gradient(TFountainFill::fsHorizontal));
QUOLMES_SIDE_BY_SIDE(PaintGradientCircular, Work::Paint, Gradient(TFountainFill::fsCircular));
QUOLMES_SIDE_BY_SIDE(PaintAboutTitle, Work::Paint, AboutTitle());
QUOLMES_SIDE_BY_SIDE(WriteGradientHorizontal, Work::Write, Gradient(TFountainFill::fsHorizontal));
QUOLMES_SIDE_BY_SIDE(WriteAboutTitle, Work::Write, AboutTitle());

// Sets the runs against each other after the last one.
class RatioReporter : public TimesReporter {
public:
    void PrintRatios() const
    {
        std::printf("\nhosted against the form:\n");
        for (const auto& [name, hosted] : Times()) {
            if (name.rfind("BM_Hosted/", 0) != 0)
                continue;
            const std::string which = name.substr(std::string("BM_Hosted/").size());
            const auto inForm = Times().find("BM_InForm/" + which);
            if (inForm != Times().end())
                std::printf("  %-24s %7.1f us hosted, %7.1f us on the form  %5.2f\n", which.c_str(), hosted,
                    inForm->second, hosted / inForm->second);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    const int status = RunQtBenchmarks(argc, argv, &reporter);
    if (status == 0)
        reporter.PrintRatios();
    return status;
}
