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

    // The program shows no hints; a stored layout can still say so.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint) { showHint_ = showHint; }
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint) { parentShowHint_ = parentShowHint; }

    // A graphic, described by the kind and size of its picture, such as "Icon, 32 by 32 pixels";
    // decoration while it has no picture, as it then shows nothing.
    TAccessibleRole AccessibleRole() const override;
    QString AccessibleDescription() const override;

protected:
    void Paint() override;

private:
    void PictureChanged();
    void AdjustSize();

    TPicture picture_;
    bool autoSize_ = false;
    bool center_ = false;
    bool stretch_ = false;
    bool showHint_ = false;
    bool parentShowHint_ = true;
};
