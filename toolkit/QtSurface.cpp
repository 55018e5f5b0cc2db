#include "QtSurface.h"

#include "TBitmap.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

QRect ToQRect(const TRect& rect)
{
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

Qt::PenStyle QtPenStyle(TPenStyle style)
{
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    case psSolid:
    case psInsideFrame:
        break;
    }
    return Qt::SolidLine;
}

// The copy modes that have a raster operation of the same meaning in Qt; any other code copies
// the source plainly, which is what every caller of this program asks for.
QPainter::CompositionMode QtCompositionMode(TCopyMode copyMode)
{
    switch (copyMode) {
    case cmBlackness:
        return QPainter::RasterOp_ClearDestination;
    case cmWhiteness:
        return QPainter::RasterOp_SetDestination;
    case cmDstInvert:
        return QPainter::RasterOp_NotDestination;
    case cmNotSrcCopy:
        return QPainter::RasterOp_NotSource;
    case cmSrcAnd:
        return QPainter::RasterOp_SourceAndDestination;
    case cmSrcPaint:
        return QPainter::RasterOp_SourceOrDestination;
    case cmSrcInvert:
        return QPainter::RasterOp_SourceXorDestination;
    case cmSrcErase:
        return QPainter::RasterOp_SourceAndNotDestination;
    case cmNotSrcErase:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case cmMergePaint:
        return QPainter::RasterOp_NotSourceOrDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

} // namespace

QtSurface::QtSurface(QPainter& painter)
    : painter_(&painter)
    , selectedPalette_(DefaultPalette())
{
    Prepare();
}

QtSurface::QtSurface(QImage& image)
    : painter_(nullptr)
    , selectedPalette_(DefaultPalette())
{
    // A painter on a null image would only complain; such a surface simply draws nothing.
    if (!image.isNull()) {
        ownPainter_ = std::make_unique<QPainter>(&image);
        painter_ = ownPainter_.get();
    }
    Prepare();
}

QtSurface::~QtSurface() = default;

void QtSurface::Prepare()
{
    if (IsActive())
        painter_->setRenderHint(QPainter::Antialiasing, false);
}

bool QtSurface::IsActive() const
{
    return painter_ != nullptr && painter_->isActive();
}

QColor QtSurface::DeviceColor(TColor color)
{
    const std::uint32_t rgb = ColorToRGB(color) & 0x00FFFFFFu;
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb >> 16));
}

void QtSurface::FillRect(const TRect& rect, const TBrush& brush)
{
    if (!IsActive() || brush.Style == bsClear || rect.IsEmpty())
        return;
    painter_->fillRect(ToQRect(rect), DeviceColor(brush.Color));
}

void QtSurface::Ellipse(const TRect& box, const TPen& pen, const TBrush& brush)
{
    if (!IsActive() || box.IsEmpty())
        return;
    painter_->setBrush(brush.Style == bsSolid ? QBrush(DeviceColor(brush.Color)) : QBrush(Qt::NoBrush));
    if (pen.Style == psClear) {
        // Without an outline Qt fills exactly the pixels of the box, right and bottom edges outside.
        painter_->setPen(Qt::NoPen);
        painter_->drawEllipse(ToQRect(box));
        return;
    }
    // Qt centres an outline on the ellipse's edge; moving the edge in by half the pen's width keeps
    // the whole outline inside the box, at any width.
    const int width = std::max(1, pen.Width);
    const double inset = width / 2.0;
    painter_->setPen(QPen(DeviceColor(pen.Color), width, QtPenStyle(pen.Style)));
    painter_->drawEllipse(QRectF(box.Left + inset, box.Top + inset, box.Width() - width, box.Height() - width));
}

HPALETTE QtSurface::SelectPalette(HPALETTE palette, bool)
{
    const HPALETTE previous = selectedPalette_;
    selectedPalette_ = palette;
    return previous;
}

int QtSurface::RealizePalette()
{
    return 0;
}

void QtSurface::DrawBitmap(int x, int y, const TBitmap& bitmap, TCopyMode copyMode)
{
    if (!IsActive() || bitmap.Empty())
        return;
    const QPainter::CompositionMode previous = painter_->compositionMode();
    painter_->setCompositionMode(QtCompositionMode(copyMode));
    painter_->drawImage(QPoint(x, y), bitmap.Image());
    painter_->setCompositionMode(previous);
}

void QtSurface::IntersectClipRect(const TRect& rect)
{
    if (!IsActive())
        return;
    // An inverted rectangle would be normalised by Qt; it stands for an empty area here.
    const QRect area = rect.IsEmpty() ? QRect() : ToQRect(rect);
    painter_->setClipRect(area, Qt::IntersectClip);
}
