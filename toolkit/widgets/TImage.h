#pragma once

#include "quolmes/toolkit/graphics/TPicture.h"
#include "quolmes/toolkit/kernel/TGraphicControl.h"

// A windowless control that shows a picture: at its natural size in the top-left corner, centred
// with Center, or scaled to the control with Stretch. With AutoSize the control takes the size of
// its picture whenever either changes.
class TImage : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(TPicture* Picture READ Picture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)

public:
    explicit TImage(QObject* owner);
    ~TImage() override;

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    bool Center() const { return center_; }
    void SetCenter(bool center);

    TPicture* Picture() { return &picture_; }
    const TPicture* Picture() const { return &picture_; }

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    // What the picture shows, in words, for screen readers. While it is empty, or while there is no
    // picture, the image is decoration that they leave out; otherwise it is a graphic named by it.
    const QString& AlternativeText() const { return alternativeText_; }
    void SetAlternativeText(const QString& text);

    TAccessibleRole AccessibleRole() const override;
    QString AccessibleName() const override;

protected:
    void Paint() override;

private:
    void PictureChanged();
    void AdjustSize();

    TPicture picture_;
    bool autoSize_ = false;
    bool center_ = false;
    bool stretch_ = false;
    QString alternativeText_;
};
