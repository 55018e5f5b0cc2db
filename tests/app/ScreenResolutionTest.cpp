#include "support/TableRows.h"
#include "support/TempFolder.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tablerows::PrintTo;

// What the forms hold on one screen, as the probe prints it.
struct Bounds {
    int left;
    int top;
    int width;
    int height;
    int fontHeight;
};

struct TextExtent {
    int width;
    int height;
    int lines;
};

struct Layout {
    int screen = 0;
    int fontPixelsPerInch = 0;
    std::map<std::string, QSize> forms;
    std::map<std::string, int> formPixelsPerInch;
    std::map<std::string, Bounds> controls;
    std::map<std::string, TextExtent> texts;
    std::map<std::string, int> captions;
    std::map<std::string, QImage> pictures;
};

// Starts the program's forms on the offscreen platform with a screen of the given logical pixels
// per inch, with Qt's device scaling on or off, and reads what they hold. Controls are named
// FORM.NAME.
Layout Probe(int pixelsPerInch, bool qtScaling)
{
    const TempFolder folder;
    folder.Write("quotes.txt",
        "%%\r\nA quotation long enough to fill more than one line of the panel, broken "
        "between its words.\r\n%%\r\n");
    folder.Write("screen.json",
        R"({ "screens": [ { "name": "Screen", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": )" +
            std::to_string(pixelsPerInch) + R"(, "logicalBaseDpi": 96, "dpr": 1 } ] })");
    const QString path = QString::fromStdString(folder.Path().string());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + path + "/screen.json");
    environment.insert("QT_ENABLE_HIGHDPI_SCALING", qtScaling ? "1" : "0");
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QUOLMES_FORM_PROBE, {path, path});
    EXPECT_TRUE(probe.waitForFinished(30000)) << "the probe did not end";
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();

    Layout layout;
    std::istringstream lines(probe.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind, form, name;
        fields >> kind;
        if (kind == "screen") {
            fields >> layout.screen >> layout.fontPixelsPerInch;
        } else if (kind == "form") {
            int width = 0, height = 0;
            fields >> form >> width >> height >> layout.formPixelsPerInch[form];
            layout.forms[form] = QSize(width, height);
            layout.pictures[form] = QImage(path + "/" + QString::fromStdString(form) + ".png");
        } else if (kind == "control") {
            Bounds& bounds = layout.controls[(fields >> form >> name, form + "." + name)];
            fields >> bounds.left >> bounds.top >> bounds.width >> bounds.height >> bounds.fontHeight;
        } else if (kind == "text") {
            TextExtent& text = layout.texts[(fields >> form >> name, form + "." + name)];
            fields >> text.width >> text.height >> text.lines;
        } else if (kind == "caption") {
            fields >> form >> name >> layout.captions[form + "." + name];
        }
    }
    return layout;
}

// A designed position or size on a screen of this resolution: rounded to the nearest pixel, halves
// up.
int Scaled(int designed, int pixelsPerInch)
{
    return static_cast<int>(std::lround(designed * pixelsPerInch / 96.0));
}

// A designed font height on a screen of this resolution: rounded toward zero, so that no text grows
// faster than its box.
int ScaledFont(int designed, int pixelsPerInch)
{
    return designed * pixelsPerInch / 96;
}

// One screen: the offscreen platform's logical pixels per inch and whether Qt scales the windows
// itself, the resolution the program then sees, and the forms' client sizes, the buttons' font
// height and the size of the main window's picture in the device's pixels, worked out by hand from
// the layouts' 486 x 211, 227 x 206 and -11 at 96.
struct ResolutionCase {
    const char* name;
    int platformPixelsPerInch;
    bool qtScaling;
    int screen;
    QSize mainWindow;
    QSize aboutBox;
    int buttonFontHeight;
    QSize picture;
};

class ScreenResolutionTest : public testing::TestWithParam<ResolutionCase> {
protected:
    static void SetUpTestSuite() { designed = new Layout(Probe(96, false)); }
    static void TearDownTestSuite()
    {
        delete designed;
        designed = nullptr;
    }

    static inline Layout* designed = nullptr;
};

TEST_P(ScreenResolutionTest, TheFormsGrowByTheRatioOfTheScreenToTheLayout)
{
    const ResolutionCase& row = GetParam();
    const Layout layout = Probe(row.platformPixelsPerInch, row.qtScaling);
    ASSERT_EQ(layout.screen, row.screen);
    EXPECT_EQ(layout.fontPixelsPerInch, row.screen) << "a new font turns sizes into heights by another resolution";
    EXPECT_EQ(layout.forms.at("Form1"), row.mainWindow);
    EXPECT_EQ(layout.forms.at("AboutBox"), row.aboutBox);
    EXPECT_EQ(layout.formPixelsPerInch.at("Form1"), row.screen);
    EXPECT_EQ(layout.controls.at("Form1.btnClose").fontHeight, row.buttonFontHeight);
    ASSERT_EQ(layout.controls.size(), designed->controls.size());
    for (const auto& [name, bounds] : designed->controls) {
        const Bounds& scaled = layout.controls.at(name);
        EXPECT_EQ(scaled.left, Scaled(bounds.left, row.screen)) << name;
        EXPECT_EQ(scaled.top, Scaled(bounds.top, row.screen)) << name;
        EXPECT_EQ(scaled.width, Scaled(bounds.width, row.screen)) << name;
        EXPECT_EQ(scaled.height, Scaled(bounds.height, row.screen)) << name;
        EXPECT_EQ(scaled.fontHeight, ScaledFont(bounds.fontHeight, row.screen)) << name;
    }
}

// How far a text reaches beyond its control, or 0.
int Overflow(int text, int control)
{
    return std::max(0, text - control);
}

// Each text breaks into as many lines as at 96 pixels per inch and fits its control as it does
// there: one that fits still fits, and the heading's line, a pixel taller than its label by
// design, reaches beyond it by no more than that pixel grows to. Each button's caption fits inside
// the button's frame.
TEST_P(ScreenResolutionTest, TextsFitTheirControlsAsTheyDoAtTheDesignedResolution)
{
    const ResolutionCase& row = GetParam();
    const Layout layout = Probe(row.platformPixelsPerInch, row.qtScaling);
    ASSERT_EQ(layout.texts.size(), designed->texts.size());
    for (const auto& [name, text] : layout.texts) {
        const Bounds& control = layout.controls.at(name);
        const TextExtent& was = designed->texts.at(name);
        const Bounds& wasControl = designed->controls.at(name);
        EXPECT_EQ(text.lines, was.lines) << name;
        EXPECT_LE(Overflow(text.width, control.width), Scaled(Overflow(was.width, wasControl.width), row.screen))
            << name;
        EXPECT_LE(Overflow(text.height, control.height), Scaled(Overflow(was.height, wasControl.height), row.screen))
            << name;
    }
    ASSERT_FALSE(layout.captions.empty());
    for (const auto& [name, width] : layout.captions)
        EXPECT_LE(width, layout.controls.at(name).width - 4) << name;
}

// The colours along the main window's bottom row across the left gradient, below everything
// else, in the picture's own pixels, each once in the order they come.
std::vector<QRgb> LeftGradientBands(const Layout& layout, double ratio)
{
    const QImage& picture = layout.pictures.at("Form1");
    const Bounds& fill = layout.controls.at("Form1.FountainFill2");
    const int bottom = int((layout.forms.at("Form1").height() - 1) * ratio);
    std::vector<QRgb> bands;
    for (int x = 0; x < int(fill.width * ratio); ++x) {
        const QRgb colour = picture.pixel(x, bottom);
        if (bands.empty() || bands.back() != colour)
            bands.push_back(colour);
    }
    return bands;
}

// The left gradient shows the same bands as at the designed resolution, in the same order; the
// white panel keeps its two one-pixel bevels at its corner. Where Qt scales the window, the picture
// has the device's pixels, the same number as where the program scales it.
TEST_P(ScreenResolutionTest, TheGradientsAndThePanelKeepTheirShape)
{
    const ResolutionCase& row = GetParam();
    const Layout layout = Probe(row.platformPixelsPerInch, row.qtScaling);
    const QImage& picture = layout.pictures.at("Form1");
    ASSERT_EQ(picture.size(), row.picture);
    const double ratio = double(picture.width()) / row.mainWindow.width();
    EXPECT_EQ(LeftGradientBands(layout, ratio), LeftGradientBands(*designed, 1.0));

    const auto at = [&](int x, int y) { return picture.pixelColor(int(x * ratio), int(y * ratio)); };
    const Bounds& panel = layout.controls.at("Form1.Panel1");
    const int middle = panel.top + panel.height / 2;
    const int centre = panel.left + panel.width / 2;
    const QColor shadow(128, 128, 128);
    EXPECT_EQ(at(panel.left, middle), shadow);
    EXPECT_EQ(at(panel.left + 1, middle), shadow);
    EXPECT_EQ(at(panel.left + 2, middle), QColor(Qt::white));
    EXPECT_EQ(at(centre, panel.top), shadow);
    EXPECT_EQ(at(centre, panel.top + 1), shadow);
    EXPECT_EQ(at(centre, panel.top + 2), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenResolutionTest,
    testing::Values(ResolutionCase{"Designed96", 96, false, 96, QSize(486, 211), QSize(227, 206), -11, QSize(486, 211)},
        ResolutionCase{"Screen120", 120, false, 120, QSize(608, 264), QSize(284, 258), -13, QSize(608, 264)},
        ResolutionCase{"Screen144", 144, false, 144, QSize(729, 317), QSize(341, 309), -16, QSize(729, 317)},
        ResolutionCase{"Screen192", 192, false, 192, QSize(972, 422), QSize(454, 412), -22, QSize(972, 422)},
        ResolutionCase{"Screen144ScaledByQt", 144, true, 96, QSize(486, 211), QSize(227, 206), -11, QSize(729, 317)}),
    RowName());

} // namespace
