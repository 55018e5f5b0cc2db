#pragma once

#include "quolmes/controls/FountainFill.h"
#include "quolmes/qtcontrols/QuolmesControl.h"

#include <QColor>

// The gradient fill as a Qt widget: Steps solid bands from FromColor to ToColor, as horizontal
// stripes, vertical stripes or concentric circles (see TFountainFill). Steps is clamped to 1..255.
class QuolmesFountainFill : public QuolmesControl {
    Q_OBJECT
    Q_PROPERTY(bool DrawOnScreen READ DrawOnScreen WRITE setDrawOnScreen NOTIFY DrawOnScreenChanged)
    Q_PROPERTY(QColor FromColor READ FromColor WRITE setFromColor NOTIFY FromColorChanged)
    Q_PROPERTY(int Steps READ Steps WRITE setSteps NOTIFY StepsChanged)
    Q_PROPERTY(TFountainFill::TFountainStyle Style READ Style WRITE setStyle NOTIFY StyleChanged)
    Q_PROPERTY(QColor ToColor READ ToColor WRITE setToColor NOTIFY ToColorChanged)
    Q_PROPERTY(bool UsePalette READ UsePalette WRITE setUsePalette NOTIFY UsePaletteChanged)

public:
    explicit QuolmesFountainFill(QWidget* parent = nullptr);
    ~QuolmesFountainFill() override;

    bool DrawOnScreen() const;
    void setDrawOnScreen(bool drawOnScreen);

    QColor FromColor() const;
    void setFromColor(const QColor& colour);

    int Steps() const;
    void setSteps(int steps);

    TFountainFill::TFountainStyle Style() const;
    void setStyle(TFountainFill::TFountainStyle style);
    // The widget's own style remains settable under the same name.
    using QWidget::setStyle;

    QColor ToColor() const;
    void setToColor(const QColor& colour);

    bool UsePalette() const;
    void setUsePalette(bool usePalette);

    // The control itself, for what the properties leave out (its palette, its colours as stored).
    const TFountainFill& Fill() const { return fill_; }

signals:
    void DrawOnScreenChanged(bool drawOnScreen);
    void FromColorChanged(QColor colour);
    void StepsChanged(int steps);
    void StyleChanged(TFountainFill::TFountainStyle style);
    void ToColorChanged(QColor colour);
    void UsePaletteChanged(bool usePalette);

private:
    TFountainFill& fill_;
};
