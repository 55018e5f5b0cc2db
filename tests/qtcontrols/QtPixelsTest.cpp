#include "QtControlsFixtures.h"
#include "support/TableRows.h"
#include "support/TestWindow.h"

#include "quolmes/qtcontrols/QuolmesFountainFill.h"
#include "quolmes/qtcontrols/QuolmesLabelEffect.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"

#include <QImage>
#include <QMainWindow>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tablerows::PrintTo;

struct PixelCase {
    const char* name;
    Kind kind;
    QSize size;
    std::vector<Assignment> properties;
};

QImage Shot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

constexpr QRgb Blue = 0xFF0000FF;

class QtPixelTest : public testing::TestWithParam<PixelCase> { };

TEST_P(QtPixelTest, AreThoseOfTheSameControlInAForm)
{
    const PixelCase& row = GetParam();
    const QRect bounds(QPoint(10, 10), row.size);

    TestWindow form;
    form.SetBounds(0, 0, bounds.right() + 11, bounds.bottom() + 11);
    const std::unique_ptr<TControl> control = MakeControl(row.kind);
    control->SetParent(&form);
    control->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());

    // A host in the form's colour, which shows beneath a transparent label.
    QWidget host;
    host.resize(form.Width(), form.Height());
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(Blue));
    host.setPalette(palette);
    const std::unique_ptr<QuolmesControl> widget = Make(row.kind, &host);
    widget->setGeometry(bounds);

    for (const Assignment& assignment : row.properties) {
        ASSERT_TRUE(widget->setProperty(assignment.property, assignment.value)) << assignment.property;
        ASSERT_TRUE(control->setProperty(assignment.property, ControlValue(assignment.value))) << assignment.property;
    }
    form.Show();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));

    const QImage inForm = Shot(*form.Widget());
    const QImage hosted = Shot(host);
    ASSERT_EQ(hosted.size(), inForm.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < inForm.height(); ++y) {
        for (int x = 0; x < inForm.width(); ++x) {
            if (hosted.pixel(x, y) != inForm.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y() << ": " << std::hex << hosted.pixel(first)
                            << " hosted, " << inForm.pixel(first) << " in the form";
    int painted = 0;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            painted += inForm.pixel(x, y) != Blue ? 1 : 0;
    }
    EXPECT_GT(painted, 100) << "the control painted next to nothing";
}

const QColor Red(0xFF, 0x00, 0x00);
const QColor BlueColour(0x00, 0x00, 0xFF);
const QColor Lime(0x00, 0xFF, 0x00);
const QColor Fuchsia(0xFF, 0x00, 0xFF);

using F = TFountainFill;
using L = TLabelEffect;

const std::vector<Assignment> Ramp = {{"Steps", 16}, {"FromColor", Red}, {"ToColor", QColor(0x00, 0x80, 0xFF)}};

std::vector<Assignment> RampWith(std::vector<Assignment> more)
{
    std::vector<Assignment> all = Ramp;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

std::vector<Assignment> Titled(std::vector<Assignment> more)
{
    std::vector<Assignment> all = {{"Caption", QString("Quolmes")}};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

constexpr QSize FillSize(120, 90);
constexpr QSize LabelSize(180, 60);

INSTANTIATE_TEST_SUITE_P(Pixels, QtPixelTest,
    testing::Values(PixelCase{"Horizontal", Kind::Fill, FillSize, RampWith({{"Style", int{F::fsHorizontal}}})},
        PixelCase{"Vertical", Kind::Fill, FillSize, RampWith({{"Style", int{F::fsVertical}}})},
        PixelCase{"Circular", Kind::Fill, FillSize, RampWith({{"Style", int{F::fsCircular}}})},
        PixelCase{"CircularOnScreen", Kind::Fill, FillSize,
            RampWith({{"Style", int{F::fsCircular}}, {"DrawOnScreen", true}})},
        PixelCase{"WithoutPalette", Kind::Fill, FillSize, RampWith({{"UsePalette", false}})},
        PixelCase{"SchemeText", Kind::Label, LabelSize, Titled({{"ColourScheme", int{L::csText}}})},
        PixelCase{"SchemeWindows", Kind::Label, LabelSize, Titled({{"ColourScheme", int{L::csWindows}}})},
        PixelCase{"SchemeEmbossed", Kind::Label, LabelSize, Titled({{"ColourScheme", int{L::csEmbossed}}})},
        PixelCase{"SchemeGold", Kind::Label, LabelSize, Titled({{"ColourScheme", int{L::csGold}}})},
        PixelCase{"SchemeSteel", Kind::Label, LabelSize, Titled({{"ColourScheme", int{L::csSteel}}})},
        PixelCase{"SchemeCustom", Kind::Label, LabelSize,
            Titled({{"ColourHighlight", Lime}, {"ColourShadow", Fuchsia}, {"ColourScheme", int{L::csCustom}}})},
        PixelCase{"Flying", Kind::Label, LabelSize, Titled({{"EffectStyle", int{L::esFlying}}})},
        PixelCase{"Sunken", Kind::Label, LabelSize, Titled({{"EffectStyle", int{L::esSunken}}})},
        PixelCase{"Turned", Kind::Label, LabelSize, Titled({{"Angle", 30}})},
        PixelCase{"OnItsOwnColour", Kind::Label, LabelSize,
            Titled({{"Transparent", false}, {"Color", QColor(0xFF, 0xFF, 0x80)}, {"Alignment", 2}})}),
    RowName());

TEST(QtFollowTest, AGradientInAMainWindowFillsItsCentreAndFollowsItsSize)
{
    QMainWindow window;
    auto* fill = new QuolmesFountainFill;
    fill->setStyle(TFountainFill::fsVertical);
    fill->setSteps(2);
    fill->setFromColor(Red);
    fill->setToColor(BlueColour);
    window.setCentralWidget(fill);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(400, 300);
    QTest::qWait(0);

    ASSERT_EQ(fill->size(), QSize(400, 300));
    EXPECT_EQ(QSize(fill->Fill().Width(), fill->Fill().Height()), QSize(400, 300));
    const QImage shot = Shot(*fill);
    int wrong = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            wrong += shot.pixel(x, y) != (x < 200 ? 0xFFFF0000 : Blue) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << "each half holds one band, over the whole of the new size";
}

} // namespace
