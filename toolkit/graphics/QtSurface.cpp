#include "quolmes/toolkit/graphics/QtSurface_p.h"

#include "quolmes/toolkit/graphics/BatchingSurface_p.h"

#include "quolmes/toolkit/graphics/QtText_p.h"
#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/graphics/TFont.h"
#include "quolmes/toolkit/text/ProgramText_p.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <memory>
#include <optional>

namespace quolmes {

namespace {

QRect ToQRect(const TRect& rect)
{
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// The pixels two rectangles share; an empty rectangle when they share none.
TRect Intersection(const TRect& a, const TRect& b)
{
    const TRect both{
        std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    return both.IsEmpty() ? TRect{} : both;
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

QPen OutlinePen(const TPen& pen)
{
    if (pen.Style == psClear)
        return QPen(Qt::NoPen);
    return QPen(QtSurface::DeviceColor(pen.Color), std::max(1, pen.Width), QtPenStyle(pen.Style));
}

// Restores the painter's state, clip and transformation included, when the drawing is done.
class PainterState {
public:
    explicit PainterState(QPainter& painter)
        : painter_(painter)
    {
        painter_.save();
    }
    ~PainterState() { painter_.restore(); }
    PainterState(const PainterState&) = delete;
    PainterState& operator=(const PainterState&) = delete;

private:
    QPainter& painter_;
};

} // namespace

QtSurface::QtSurface(QPainter& painter)
    : painter_(&painter)
    , selectedPalette_(DefaultPalette())
{
    Prepare();
}

QtSurface::QtSurface(QImage& image)
    : painter_(nullptr)
    , image_(image.isNull() ? nullptr : &image)
    , selectedPalette_(DefaultPalette())
{
    // A painter on a null image would only complain; such a surface simply draws nothing.
}

QtSurface::~QtSurface() = default;

void QtSurface::Prepare()
{
    if (painter_ != nullptr && painter_->isActive())
        painter_->setRenderHint(QPainter::Antialiasing, false);
}

bool QtSurface::IsActive() const
{
    if (painter_ == nullptr && image_ != nullptr) {
        // The formats a painter refuses, and an image another painter is drawing on.
        const QImage::Format format = image_->format();
        return !image_->paintingActive() && format != QImage::Format_Mono && format != QImage::Format_MonoLSB &&
            format != QImage::Format_Indexed8;
    }
    return painter_ != nullptr && painter_->isActive();
}

bool QtSurface::Ready()
{
    if (painter_ == nullptr && image_ != nullptr) {
        ownPainter_ = std::make_unique<QPainter>(image_);
        painter_ = ownPainter_.get();
        Prepare();
    }
    return painter_ != nullptr && painter_->isActive();
}

QColor QtSurface::DeviceColor(TColor color)
{
    const std::uint32_t rgb = ColorToRGB(color) & 0x00FFFFFFu;
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb >> 16));
}

void QtSurface::DrawShapes(const SpanRasterizer& shapes, const std::optional<TRect>& within)
{
    DrawHeld(shapes, within);
}

void QtSurface::DrawShapes(const Stripes& stripes, const std::optional<TRect>& within)
{
    DrawHeld(stripes, within);
}

template <typename Shapes>
void QtSurface::DrawHeld(const Shapes& shapes, const std::optional<TRect>& within)
{
    if (shapes.Empty())
        return;
    const TRect bounds = within ? Intersection(*within, shapes.Bounds()) : shapes.Bounds();
    if (Ready() && !DrawIntoImage(shapes, bounds))
        DrawThroughPainter(shapes, bounds);
}

// Writes the shapes straight into the pixels of an image the painter draws on untransformed, where
// a solid colour simply replaces what lies beneath.
template <typename Shapes>
bool QtSurface::DrawIntoImage(const Shapes& shapes, const TRect& within)
{
    QPaintDevice* const device = painter_->device();
    if (device->devType() != QInternal::Image)
        return false;
    auto* const image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QPainter::CompositionMode mode = painter_->compositionMode();
    if (!image->isDetached() || !painter_->deviceTransform().isIdentity() ||
        (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source))
        return false;

    QRegion region = painter_->hasClipping() ? painter_->clipRegion() : QRegion(image->rect());
    region &= image->rect().intersected(ToQRect(within));
    // The painter writes into these very bits; asking for writable ones could detach the image.
    auto* const bits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
    const std::ptrdiff_t stride = image->bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t));
    for (const QRect& part : region) {
        shapes.Rasterize(TRect{part.left(), part.top(), part.right() + 1, part.bottom() + 1},
            bits + part.top() * stride + part.left(), stride);
    }
    return true;
}

// Elsewhere, on a widget for instance, the shapes are rasterised into strips of an image of their
// own and each strip is drawn through the painter, which clips and places it.
template <typename Shapes>
void QtSurface::DrawThroughPainter(const Shapes& shapes, const TRect& within)
{
    QRect area = ToQRect(within);
    QPaintDevice* const device = painter_->device();
    area &= QRect(0, 0, device->width(), device->height());
    if (painter_->hasClipping() && painter_->deviceTransform().isIdentity())
        area &= painter_->clipBoundingRect().toAlignedRect();
    if (area.isEmpty())
        return;
    constexpr int StripRows = 32;
    QImage strip(area.width(), std::min(StripRows, area.height()), QImage::Format_ARGB32_Premultiplied);
    if (strip.isNull())
        return;
    auto* const bits = reinterpret_cast<std::uint32_t*>(strip.bits());
    const std::ptrdiff_t stride = strip.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t));
    const QPainter::CompositionMode previous = painter_->compositionMode();
    for (int top = area.top(); top <= area.bottom(); top += StripRows) {
        const int rows = std::min(StripRows, area.bottom() + 1 - top);
        const TRect part{area.left(), top, area.right() + 1, top + rows};
        // Uncovered pixels are transparent, so that drawing the strip leaves them as they were.
        const bool whole = shapes.Rasterize(part, bits, stride, 0u);
        painter_->setCompositionMode(whole ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver);
        painter_->drawImage(QPoint(area.left(), top), strip, QRect(0, 0, area.width(), rows));
    }
    painter_->setCompositionMode(previous);
}

void QtSurface::FillRect(const TRect& rect, const TBrush& brush)
{
    if (!Ready() || brush.Style == bsClear || rect.IsEmpty())
        return;
    SpanRasterizer shape;
    shape.AddRect(rect, DevicePixel(brush.Color));
    DrawShapes(shape);
}

void QtSurface::Ellipse(const TRect& box, const TPen& pen, const TBrush& brush)
{
    if (!Ready() || box.IsEmpty())
        return;
    if (brush.Style == bsSolid) {
        SpanRasterizer shape;
        shape.AddEllipse(box, DevicePixel(brush.Color));
        DrawShapes(shape);
    }
    if (pen.Style == psClear)
        return;
    // Qt centres an outline on the ellipse's edge; moving the edge in by half the pen's width keeps
    // the whole outline inside the box, at any width.
    const int width = std::max(1, pen.Width);
    const double inset = width / 2.0;
    painter_->setBrush(Qt::NoBrush);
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
    if (!Ready() || bitmap.Empty())
        return;
    // A plain copy of a bitmap whose whole drawing is still held back draws that drawing here
    // instead, within the bitmap's place: the same pixels, written once.
    // Under a transformation beyond a move the two could be resampled differently, so there the
    // bitmap is copied.
    const BatchingSurface* const held = bitmap.HeldDrawing();
    if (held != nullptr && copyMode == cmSrcCopy && painter_->deviceTransform().type() <= QTransform::TxTranslate) {
        held->DrawHeldOn(*this, x, y, TRect{x, y, x + bitmap.Width(), y + bitmap.Height()});
        return;
    }
    const QPainter::CompositionMode previous = painter_->compositionMode();
    painter_->setCompositionMode(QtCompositionMode(copyMode));
    painter_->drawImage(QPoint(x, y), bitmap.Image());
    painter_->setCompositionMode(previous);
}

void QtSurface::IntersectClipRect(const TRect& rect)
{
    if (!Ready())
        return;
    // An inverted rectangle would be normalised by Qt; it stands for an empty area here.
    const QRect area = rect.IsEmpty() ? QRect() : ToQRect(rect);
    painter_->setClipRect(area, Qt::IntersectClip);
}

void QtSurface::SaveState()
{
    if (!Ready())
        return;
    painter_->save();
}

void QtSurface::RestoreState()
{
    if (!Ready())
        return;
    painter_->restore();
}

int QtSurface::DrawText(TRect& rect, std::string_view text, unsigned flags, const TFont& font, const TBrush& brush)
{
    const std::shared_ptr<const TextLayout> layout = CachedTextLayout(text, rect.Width(), flags, font.LogFont());
    if ((flags & DT_CALCRECT) != 0) {
        rect.Right = rect.Left + layout->width;
        rect.Bottom = rect.Top + layout->height;
        return layout->height;
    }
    if (!Ready())
        return layout->height;

    const std::shared_ptr<const QtTextFont> qfont = CachedTextFont(font.LogFont());
    const int ascent = qfont->metrics.ascent();
    const PainterState state(*painter_);
    if ((flags & DT_NOCLIP) == 0)
        painter_->setClipRect(rect.IsEmpty() ? QRect() : ToQRect(rect), Qt::IntersectClip);
    painter_->setPen(DeviceColor(font.Color()));
    // The painter resolves a font it is given afresh each time, so it is given one only when an
    // access key changes it.
    std::optional<bool> underlined;
    for (const TextLine& line : layout->lines) {
        const int left = rect.Left + line.x;
        const int top = rect.Top + line.y;
        if (brush.Style == bsSolid)
            painter_->fillRect(QRect(left, top, line.width, layout->lineHeight), DeviceColor(brush.Color));
        for (const TextPiece& piece : line.pieces) {
            if (underlined != piece.underlined) {
                underlined = piece.underlined;
                painter_->setFont(piece.underlined ? qfont->underlined : qfont->font);
            }
            painter_->drawText(QPoint(left + piece.x, top + ascent), piece.text);
        }
    }
    return layout->height;
}

void QtSurface::TextOut(int x, int y, std::string_view text, const TFont& font, const TBrush& brush)
{
    if (!Ready())
        return;
    const std::shared_ptr<const QtTextFont> qfont = CachedTextFont(font.LogFont());
    const QString characters = DecodeProgramText(text);
    const PainterState state(*painter_);
    // The escapement turns counter-clockwise on a screen whose y axis points down.
    painter_->translate(x, y);
    painter_->rotate(-font.LogFont().lfEscapement / 10.0);
    if (brush.Style == bsSolid)
        painter_->fillRect(QRect(0, 0, qfont->metrics.horizontalAdvance(characters), qfont->metrics.height()),
            DeviceColor(brush.Color));
    painter_->setFont(qfont->font);
    painter_->setPen(DeviceColor(font.Color()));
    painter_->drawText(QPoint(0, qfont->metrics.ascent()), characters);
}

TSize QtSurface::TextExtent(std::string_view text, const TFont& font)
{
    return CachedTextExtent(text, font.LogFont());
}

void QtSurface::Polygon(const std::vector<TPoint>& points, const TPen& pen, const TBrush& brush)
{
    if (!Ready() || points.empty())
        return;
    QPolygon polygon;
    for (const TPoint& point : points)
        polygon << QPoint(point.X, point.Y);
    painter_->setPen(OutlinePen(pen));
    painter_->setBrush(brush.Style == bsSolid ? QBrush(DeviceColor(brush.Color)) : QBrush(Qt::NoBrush));
    painter_->drawPolygon(polygon);
}

void QtSurface::DrawImage(const TRect& rect, const QImage& image)
{
    if (!Ready() || image.isNull() || rect.IsEmpty())
        return;
    const QPainter::CompositionMode previous = painter_->compositionMode();
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->drawImage(ToQRect(rect), image);
    painter_->setCompositionMode(previous);
}

} // namespace quolmes
