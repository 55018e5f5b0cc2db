#include "support/TableRows.h"
#include "support/TestWindow.h"

#include "quolmes/toolkit/base/Exception.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TGraphicControl.h"
#include "quolmes/toolkit/kernel/TWinControl.h"
#include "quolmes/toolkit/testing/RecordingSurface.h"

#include <QCoreApplication>
#include <QImage>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// A control that counts its paints and fills whatever rectangle a test gives it.
class CountingControl : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

    int paints = 0;
    TRect fill{};
    TColor colour = clRed;
    bool canvasBoundDuringPaint = false;

    TCanvas& ControlCanvas() { return Canvas(); }
    void MakeOpaque() { SetOpaque(true); }

protected:
    void Paint() override
    {
        ++paints;
        canvasBoundDuringPaint = Canvas().HandleAllocated();
        Canvas().Brush().Color = colour;
        Canvas().FillRect(fill);
    }
};

TEST(TControlTest, StartsEmptyVisibleEnabledAndTransparent)
{
    TGraphicControl control(nullptr);
    EXPECT_EQ(control.Left(), 0);
    EXPECT_EQ(control.Top(), 0);
    EXPECT_EQ(control.Width(), 0);
    EXPECT_EQ(control.Height(), 0);
    EXPECT_EQ(control.Align(), TControl::alNone);
    EXPECT_TRUE(control.Visible());
    EXPECT_TRUE(control.Enabled());
    EXPECT_FALSE(control.Opaque());
    EXPECT_EQ(control.Parent(), nullptr);
    EXPECT_FALSE(control.Showing());
}

TEST(TControlTest, PublishesItsPropertiesByName)
{
    TGraphicControl control(nullptr);
    EXPECT_TRUE(control.setProperty("Left", 304));
    EXPECT_TRUE(control.setProperty("Top", 7));
    EXPECT_TRUE(control.setProperty("Width", 182));
    EXPECT_TRUE(control.setProperty("Height", 211));
    EXPECT_TRUE(control.setProperty("Align", "alRight"));
    EXPECT_TRUE(control.setProperty("Visible", false));
    EXPECT_TRUE(control.setProperty("Enabled", false));
    EXPECT_EQ(control.Left(), 304);
    EXPECT_EQ(control.Top(), 7);
    EXPECT_EQ(control.Width(), 182);
    EXPECT_EQ(control.Height(), 211);
    EXPECT_EQ(control.Align(), TControl::alRight);
    EXPECT_FALSE(control.Visible());
    EXPECT_FALSE(control.Enabled());
    EXPECT_EQ(control.property("Align").toString(), "alRight");
}

struct BoundsCase {
    const char* name;
    int left, top, width, height;
    int expectedLeft, expectedTop, expectedWidth, expectedHeight;
};

class ControlBoundsTest : public testing::TestWithParam<BoundsCase> { };

TEST_P(ControlBoundsTest, ClampsPositionsToSixteenBitsAndSizesToZeroUpwards)
{
    const BoundsCase& row = GetParam();
    TGraphicControl control(nullptr);
    control.SetBounds(row.left, row.top, row.width, row.height);
    EXPECT_EQ(control.Left(), row.expectedLeft);
    EXPECT_EQ(control.Top(), row.expectedTop);
    EXPECT_EQ(control.Width(), row.expectedWidth);
    EXPECT_EQ(control.Height(), row.expectedHeight);
    EXPECT_EQ(
        control.Widget()->geometry(), QRect(row.expectedLeft, row.expectedTop, row.expectedWidth, row.expectedHeight));
}

INSTANTIATE_TEST_SUITE_P(Rows, ControlBoundsTest,
    testing::Values(BoundsCase{"InRange", 304, 0, 182, 211, 304, 0, 182, 211},
        BoundsCase{"Largest", 40000, -40000, 70000, 32767, 32767, -32768, 32767, 32767},
        BoundsCase{"NegativeSizes", -3, -4, -5, -6, -3, -4, 0, 0}),
    RowName());

TEST(TControlTest, IgnoresAnAlignmentOutsideTheEnumeration)
{
    TGraphicControl control(nullptr);
    control.SetAlign(TControl::alLeft);
    control.SetAlign(static_cast<TControl::TAlign>(9));
    EXPECT_EQ(control.Align(), TControl::alLeft);
}

TEST(TControlTest, TheOpaqueFlagSparesThePaintBeneath)
{
    CountingControl control(nullptr);
    EXPECT_FALSE(control.Widget()->testAttribute(Qt::WA_OpaquePaintEvent));
    control.MakeOpaque();
    EXPECT_TRUE(control.Opaque());
    EXPECT_TRUE(control.Widget()->testAttribute(Qt::WA_OpaquePaintEvent));
}

struct Bounds {
    int left, top, width, height;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

void PrintTo(const Bounds& bounds, std::ostream* out)
{
    *out << "(" << bounds.left << ", " << bounds.top << ", " << bounds.width << " x " << bounds.height << ")";
}

struct ChildCase {
    TControl::TAlign align;
    Bounds before;
    Bounds expected;
};

struct AlignCase {
    const char* name;
    std::vector<ChildCase> children;
};

class AlignControlsTest : public testing::TestWithParam<AlignCase> { };

TEST_P(AlignControlsTest, PlacesAlignedChildrenEdgeByEdge)
{
    TWinControl parent(nullptr);
    parent.SetBounds(0, 0, 486, 211);
    std::vector<std::unique_ptr<TGraphicControl>> children;
    for (const ChildCase& row : GetParam().children) {
        auto child = std::make_unique<TGraphicControl>(nullptr);
        child->SetBounds(row.before.left, row.before.top, row.before.width, row.before.height);
        child->SetAlign(row.align);
        child->SetParent(&parent);
        children.push_back(std::move(child));
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        const TControl& child = *children[i];
        EXPECT_EQ((Bounds{child.Left(), child.Top(), child.Width(), child.Height()}), GetParam().children[i].expected)
            << "child " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, AlignControlsTest,
    testing::Values(AlignCase{"MainWindowGradients",
                        {{TControl::alRight, {10, 10, 182, 50}, {304, 0, 182, 211}},
                            {TControl::alNone, {360, 160, 113, 2}, {360, 160, 113, 2}},
                            {TControl::alLeft, {0, 0, 182, 211}, {0, 0, 182, 211}}}},
        AlignCase{"TopBottomAndClient",
            {{TControl::alClient, {5, 5, 5, 5}, {0, 20, 486, 161}}, {TControl::alTop, {0, 90, 10, 20}, {0, 0, 486, 20}},
                {TControl::alBottom, {0, 0, 10, 30}, {0, 181, 486, 30}}}},
        AlignCase{"SidesBetweenTopAndBottom",
            {{TControl::alLeft, {0, 0, 50, 1}, {0, 20, 50, 181}},
                {TControl::alRight, {0, 0, 60, 1}, {426, 20, 60, 181}},
                {TControl::alTop, {0, 0, 1, 20}, {0, 0, 486, 20}},
                {TControl::alBottom, {0, 0, 1, 10}, {0, 201, 486, 10}}}},
        AlignCase{"MoreThanFits",
            {{TControl::alLeft, {0, 0, 300, 1}, {0, 0, 300, 211}},
                {TControl::alRight, {0, 0, 300, 1}, {186, 0, 300, 211}},
                {TControl::alClient, {0, 0, 1, 1}, {300, 0, 0, 211}}}}),
    RowName());

class WinControlTest : public testing::Test {
protected:
    WinControlTest()
        : parent(nullptr)
        , left(nullptr)
        , client(nullptr)
    {
        parent.SetBounds(0, 0, 200, 100);
        left.SetBounds(0, 0, 40, 1);
        left.SetAlign(TControl::alLeft);
        client.SetAlign(TControl::alClient);
        left.SetParent(&parent);
        client.SetParent(&parent);
    }

    TWinControl parent;
    TGraphicControl left;
    TGraphicControl client;
};

TEST_F(WinControlTest, FollowsTheParentsSize)
{
    parent.SetBounds(0, 0, 300, 150);
    EXPECT_EQ(left.Height(), 150);
    EXPECT_EQ(client.Width(), 260);
    EXPECT_EQ(client.Height(), 150);
}

TEST_F(WinControlTest, LeavesOutHiddenChildrenAndTakesThemBackWhenShown)
{
    left.SetVisible(false);
    EXPECT_EQ(client.Left(), 0);
    EXPECT_EQ(client.Width(), 200);
    left.SetVisible(true);
    EXPECT_EQ(client.Left(), 40);
}

TEST_F(WinControlTest, RealignsWhenAChildChangesItsSizeOrAlignment)
{
    left.SetWidth(70);
    EXPECT_EQ(client.Left(), 70);
    left.SetAlign(TControl::alRight);
    EXPECT_EQ(left.Left(), 130);
    EXPECT_EQ(client.Left(), 0);
    EXPECT_EQ(client.Width(), 130);
}

TEST_F(WinControlTest, StacksControlsOfOneAlignmentInTheOrderOfTheirPositions)
{
    TGraphicControl upper(nullptr);
    TGraphicControl lower(nullptr);
    upper.SetBounds(0, 0, 1, 10);
    upper.SetAlign(TControl::alTop);
    upper.SetParent(&parent);
    lower.SetBounds(0, 50, 1, 20);
    lower.SetAlign(TControl::alTop);
    lower.SetParent(&parent);
    EXPECT_EQ(upper.Top(), 0);
    EXPECT_EQ(lower.Top(), 10);

    // Moved above the other, it goes first.
    lower.SetTop(-5);
    EXPECT_EQ(lower.Top(), 0);
    EXPECT_EQ(upper.Top(), 20);
    EXPECT_EQ(left.Top(), 30) << "the sides take the height below both";
    EXPECT_EQ(left.Height(), 70);
}

TEST_F(WinControlTest, KeepsItsChildrenInPlacementOrderAndForgetsOnesTakenOff)
{
    ASSERT_EQ(parent.ControlCount(), 2);
    EXPECT_EQ(parent.Controls(0), &left);
    EXPECT_EQ(parent.Controls(1), &client);
    left.SetParent(nullptr);
    EXPECT_EQ(parent.ControlCount(), 1);
    EXPECT_EQ(client.Left(), 0) << "the space of the removed control goes to the others";
}

TEST_F(WinControlTest, ACycleOfParentsIsRefused)
{
    TWinControl inner(nullptr);
    inner.SetParent(&parent);
    EXPECT_THROW(parent.SetParent(&inner), Exception);
    EXPECT_THROW(parent.SetParent(&parent), Exception);
    EXPECT_EQ(parent.Parent(), nullptr);
}

TEST(TWinControlTest, ChildrenOutliveAParentThatIsFreedFirst)
{
    TGraphicControl child(nullptr);
    {
        TWinControl parent(nullptr);
        child.SetParent(&parent);
    }
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(child.Widget()->parentWidget(), nullptr);
}

TEST(TWinControlTest, AChildFreedFirstLeavesItsParent)
{
    TWinControl parent(nullptr);
    {
        TGraphicControl child(nullptr);
        child.SetParent(&parent);
        EXPECT_EQ(parent.ControlCount(), 1);
    }
    EXPECT_EQ(parent.ControlCount(), 0);
}

TEST(TWinControlTest, AnOwnerThatIsAlsoTheParentFreesItsChildren)
{
    auto* parent = new TWinControl(nullptr);
    auto* child = new TGraphicControl(parent);
    child->SetParent(parent);
    bool freed = false;
    QObject::connect(child, &QObject::destroyed, [&freed] { freed = true; });
    delete parent;
    EXPECT_TRUE(freed);
}

// A shown window with a control on it, settled so that the first paints are behind it.
class PaintCycleTest : public testing::Test {
protected:
    PaintCycleTest()
        : control(nullptr)
    {
        window.SetBounds(0, 0, 60, 50);
        control.SetBounds(10, 20, 30, 15);
        control.SetParent(&window);
        Settle();
    }

    QImage Grab() const { return window.Widget()->grab().toImage(); }

    TestWindow window;
    CountingControl control;
};

TEST_F(PaintCycleTest, RepaintPaintsBeforeItReturns)
{
    ASSERT_TRUE(control.Showing());
    const int before = control.paints;
    control.Repaint();
    EXPECT_EQ(control.paints, before + 1);
    EXPECT_TRUE(control.canvasBoundDuringPaint);
    EXPECT_FALSE(control.ControlCanvas().HandleAllocated()) << "the surface is bound only while painting";
}

TEST_F(PaintCycleTest, InvalidatePaintsInTheNextCycle)
{
    const int before = control.paints;
    control.Invalidate();
    EXPECT_EQ(control.paints, before);
    Settle();
    EXPECT_EQ(control.paints, before + 1);
}

TEST_F(PaintCycleTest, AHiddenControlIsNotRepainted)
{
    control.SetVisible(false);
    EXPECT_FALSE(control.Showing());
    const int before = control.paints;
    control.Repaint();
    EXPECT_EQ(control.paints, before);
}

TEST(PaintCycleWithoutParentTest, AControlWithoutParentIsNotRepainted)
{
    CountingControl control(nullptr);
    control.SetBounds(0, 0, 10, 10);
    control.Repaint();
    Settle();
    EXPECT_EQ(control.paints, 0);
    EXPECT_FALSE(control.Showing());
}

TEST_F(PaintCycleTest, PaintIsClippedToTheControl)
{
    control.fill = TRect{-100, -100, 200, 200};
    const QImage image = Grab();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= 10 && x < 40 && y >= 20 && y < 35;
            ASSERT_EQ(image.pixel(x, y), inside ? 0xFFFF0000u : 0xFF0000FFu) << "pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(PaintCycleTest, ATransparentControlLetsWhatLiesBeneathShow)
{
    control.fill = TRect{0, 0, 5, 15};
    const QImage image = Grab();
    EXPECT_EQ(image.pixel(12, 25), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(20, 25), 0xFF0000FFu) << "the window's paint shows where the control drew nothing";
}

class FailingControl : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    std::string failure;

protected:
    void Paint() override { throw Exception("no paint today"); }
    void PaintFailed(std::exception_ptr error) override
    {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
};

TEST(PaintFailureTest, AnErrorInPaintGoesToTheHookAndNotIntoQt)
{
    TestWindow window;
    window.SetBounds(0, 0, 20, 20);
    FailingControl control(nullptr);
    control.SetBounds(0, 0, 10, 10);
    control.SetParent(&window);
    Settle();
    control.Repaint();
    EXPECT_EQ(control.failure, "no paint today");
}

TEST(PaintFailureTest, PaintToHandsTheErrorToItsCaller)
{
    FailingControl control(nullptr);
    RecordingSurface surface;
    EXPECT_THROW(control.PaintTo(surface), Exception);
    EXPECT_TRUE(control.failure.empty());
}

TEST(PaintToTest, ClipsToTheControlAndPaintsOnTheGivenSurface)
{
    CountingControl control(nullptr);
    control.SetBounds(5, 6, 30, 40);
    control.fill = TRect{0, 0, 1, 1};
    RecordingSurface surface;
    control.PaintTo(surface);
    EXPECT_EQ(surface.Operations(),
        (std::vector<SurfaceOp>{IntersectClipRectOp{{0, 0, 30, 40}}, FillRectOp{{0, 0, 1, 1}, {clRed, bsSolid}}}));
    EXPECT_FALSE(control.ControlCanvas().HandleAllocated());
}

// One painter for many paints, as an image drawn control by control has: each paint is clipped to
// its own control only, also after a paint that failed.
TEST(PaintToTest, LeavesTheSurfaceClippedAsBeforeEvenWhenPaintFails)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QtSurface surface(image);
    CountingControl small(nullptr);
    small.SetBounds(0, 0, 10, 10);
    small.fill = TRect{0, 0, 60, 60};
    FailingControl failing(nullptr);
    failing.SetBounds(0, 0, 5, 5);
    CountingControl large(nullptr);
    large.SetBounds(0, 0, 40, 40);
    large.fill = TRect{0, 0, 60, 60};
    large.colour = clBlue;

    small.PaintTo(surface);
    EXPECT_THROW(failing.PaintTo(surface), Exception);
    large.PaintTo(surface);
    EXPECT_EQ(image.pixel(39, 39), qRgb(0, 0, 255)) << "the large control's own area is painted whole";
    EXPECT_EQ(image.pixel(40, 40), qRgb(255, 255, 255));
}

} // namespace
