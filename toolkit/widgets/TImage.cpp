#include "quolmes/toolkit/widgets/TImage.h"

#include <QString>

TImage::TImage(QObject* owner)
    : TGraphicControl(owner)
{
    picture_.OnChange = [this] { PictureChanged(); };
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

void TImage::SetAutoSize(bool autoSize)
{
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    AdjustSize();
}

void TImage::SetCenter(bool center)
{
    if (center == center_)
        return;
    center_ = center;
    Invalidate();
}

void TImage::SetStretch(bool stretch)
{
    if (stretch == stretch_)
        return;
    stretch_ = stretch;
    Invalidate();
}

void TImage::Paint()
{
    if (picture_.Empty())
        return;
    TRect target{0, 0, picture_.Width(), picture_.Height()};
    if (stretch_) {
        target = TRect{0, 0, Width(), Height()};
    } else if (center_) {
        const int left = (Width() - picture_.Width()) / 2;
        const int top = (Height() - picture_.Height()) / 2;
        target = TRect{left, top, left + picture_.Width(), top + picture_.Height()};
    }
    Canvas().StretchDraw(target, picture_);
}

void TImage::PictureChanged()
{
    AdjustSize();
    Invalidate();
    AccessibleChanged();
}

void TImage::AdjustSize()
{
    if (autoSize_ && !picture_.Empty())
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void TImage::SetAlternativeText(const QString& text)
{
    // Nothing is seen of it, so nothing is redrawn.
    if (text == alternativeText_)
        return;
    alternativeText_ = text;
    AccessibleChanged();
}

TControl::TAccessibleRole TImage::AccessibleRole() const
{
    return picture_.Empty() || alternativeText_.isEmpty() ? arNone : arGraphic;
}

QString TImage::AccessibleName() const
{
    return AccessibleRole() == arNone ? QString() : alternativeText_;
}
