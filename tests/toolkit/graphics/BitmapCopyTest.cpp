#include "support/TableRows.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace quolmes;

// A bitmap whose drawing is still held back when it is copied draws that drawing straight onto the
// target. Whatever the drawing, the place, the copy mode or the target's clip, the target and the
// bitmap end with the pixels that copying the finished image gives.
namespace {

using tablerows::PrintTo;

struct CopyCase {
    const char* name;
    std::function<void(TCanvas&)> draw;
    int x, y;
    TCopyMode copyMode;
    // A clip of the target's painter; an empty rectangle clips nothing.
    QRect clip;
};

void Bands(TCanvas& canvas)
{
    canvas.Pen().Style = psClear;
    canvas.Brush().Color = clNavy;
    canvas.FillRect(TRect{0, 0, 12, 9});
    canvas.Brush().Color = clYellow;
    canvas.FillRect(TRect{3, 2, 8, 20});
}

// Circles of one centre reaching beyond the bitmap, which the copy must not show.
void Circles(TCanvas& canvas)
{
    canvas.Pen().Style = psClear;
    for (const auto& [d, colour] : {std::pair{40, clRed}, {21, clLime}, {14, clBlue}, {5, clTeal}}) {
        canvas.Brush().Color = colour;
        canvas.Ellipse(8 - d / 2, 6 - d / 2, 8 - d / 2 + d, 6 - d / 2 + d);
    }
}

// Drawing that leaves part of the bitmap white.
void Corner(TCanvas& canvas)
{
    canvas.Brush().Color = clMaroon;
    canvas.FillRect(TRect{4, 4, 30, 30});
}

void Outlined(TCanvas& canvas)
{
    canvas.Brush().Color = clOlive;
    canvas.Ellipse(1, 1, 12, 9);
}

const CopyCase Cases[] = {
    {"BandsAtTheOrigin", Bands, 0, 0, cmSrcCopy, QRect()},
    {"BandsMoved", Bands, 5, 7, cmSrcCopy, QRect()},
    {"BandsPartlyOutside", Bands, -4, 15, cmSrcCopy, QRect()},
    {"CirclesBeyondTheBitmap", Circles, 3, 2, cmSrcCopy, QRect()},
    {"CirclesClipped", Circles, 0, 0, cmSrcCopy, QRect(2, 3, 6, 5)},
    {"PartlyWhite", Corner, 2, 1, cmSrcCopy, QRect()},
    {"Outlined", Outlined, 1, 1, cmSrcCopy, QRect()},
    {"InvertingCopy", Bands, 2, 2, cmSrcInvert, QRect()},
    {"NothingDrawn", [](TCanvas&) {}, 3, 3, cmSrcCopy, QRect()},
};

enum class Target { Image, Pixmap };

// The target after the bitmap is copied onto it, and the bitmap's own image afterwards. With
// finished, the bitmap's image is read before the copy, so that nothing is held back any more.
std::pair<QImage, QImage> Copy(const CopyCase& row, Target kind, bool finished)
{
    TBitmap bitmap;
    bitmap.SetSize(16, 12);
    row.draw(bitmap.Canvas());
    if (finished)
        bitmap.Image();
    const auto copy = [&](QPaintDevice& device) {
        QPainter painter(&device);
        if (!row.clip.isEmpty())
            painter.setClipRect(row.clip);
        QtSurface surface(painter);
        TCanvas canvas;
        canvas.SetSurface(&surface);
        canvas.SetCopyMode(row.copyMode);
        canvas.Draw(row.x, row.y, bitmap);
        canvas.SetSurface(nullptr);
    };
    QImage target;
    if (kind == Target::Image) {
        target = QImage(30, 30, QImage::Format_RGB32);
        target.fill(QColor(0x12, 0x34, 0x56));
        copy(target);
    } else {
        QPixmap pixmap(30, 30);
        pixmap.fill(QColor(0x12, 0x34, 0x56));
        copy(pixmap);
        target = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    }
    return {target, bitmap.Image().copy()};
}

class BitmapCopyTest : public testing::TestWithParam<CopyCase> { };

TEST_P(BitmapCopyTest, GivesThePixelsOfTheFinishedImageCopied)
{
    for (const Target kind : {Target::Image, Target::Pixmap}) {
        SCOPED_TRACE(kind == Target::Image ? "onto an image" : "onto a pixmap");
        const auto [heldTarget, heldBitmap] = Copy(GetParam(), kind, false);
        const auto [finishedTarget, finishedBitmap] = Copy(GetParam(), kind, true);
        EXPECT_EQ(heldTarget, finishedTarget);
        EXPECT_EQ(heldBitmap, finishedBitmap) << "the bitmap keeps its own pixels after the copy";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BitmapCopyTest, testing::ValuesIn(Cases), RowName());

} // namespace
