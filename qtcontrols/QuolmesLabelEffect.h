#pragma once

#include "quolmes/controls/LblEffct.h"
#include "quolmes/qtcontrols/QuolmesControl.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>

class QShortcut;

// The effect label as a Qt widget: its caption with a highlight copy and a shadow copy behind it,
// six effect styles, six colour schemes, an angle, and a push button's behaviour with AsButton, when
// its click is clicked() (see TLabelEffect). Depths are clamped to 0..10 and angles reduced into
// 0..359; a direction, style, scheme or alignment outside its enumeration is ignored.
//
// Font is the font the caption is drawn in, and the widget's own font is the same: setting either
// sets both, while a font the widget only takes from its parent leaves the caption's alone. Qt's
// fonts have no colour, so the font's colour is FontColor. Caption is kept to its first 255 bytes
// of UTF-8. FocusControl is a widget of the program that the caption's access key focuses.
class QuolmesLabelEffect : public QuolmesControl {
    Q_OBJECT
    Q_PROPERTY(int DepthHighlight READ DepthHighlight WRITE setDepthHighlight NOTIFY DepthHighlightChanged)
    Q_PROPERTY(int DepthShadow READ DepthShadow WRITE setDepthShadow NOTIFY DepthShadowChanged)
    Q_PROPERTY(TLabelEffect::TEffectDirection DirectionHighlight READ DirectionHighlight WRITE setDirectionHighlight
            NOTIFY DirectionHighlightChanged)
    Q_PROPERTY(TLabelEffect::TEffectDirection DirectionShadow READ DirectionShadow WRITE setDirectionShadow NOTIFY
            DirectionShadowChanged)
    Q_PROPERTY(QColor ColourHighlight READ ColourHighlight WRITE setColourHighlight NOTIFY ColourHighlightChanged)
    Q_PROPERTY(QColor ColourShadow READ ColourShadow WRITE setColourShadow NOTIFY ColourShadowChanged)
    Q_PROPERTY(TLabelEffect::TEffectStyle EffectStyle READ EffectStyle WRITE setEffectStyle NOTIFY EffectStyleChanged)
    Q_PROPERTY(
        TLabelEffect::TColourScheme ColourScheme READ ColourScheme WRITE setColourScheme NOTIFY ColourSchemeChanged)
    Q_PROPERTY(bool AsButton READ AsButton WRITE setAsButton NOTIFY AsButtonChanged)
    Q_PROPERTY(int Angle READ Angle WRITE setAngle NOTIFY AngleChanged)
    Q_PROPERTY(TCustomLabel::TAlignment Alignment READ Alignment WRITE setAlignment NOTIFY AlignmentChanged)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize NOTIFY AutoSizeChanged)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY CaptionChanged)
    Q_PROPERTY(QColor Color READ Color WRITE setColor NOTIFY ColorChanged)
    Q_PROPERTY(
        QWidget* FocusControl READ FocusControl WRITE setFocusControl NOTIFY FocusControlChanged DESIGNABLE false)
    Q_PROPERTY(QFont Font READ Font WRITE setFont NOTIFY FontChanged)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor NOTIFY FontColorChanged)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE setParentColor NOTIFY ParentColorChanged)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE setParentFont NOTIFY ParentFontChanged)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE setShowAccelChar NOTIFY ShowAccelCharChanged)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent NOTIFY TransparentChanged)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap NOTIFY WordWrapChanged)

public:
    explicit QuolmesLabelEffect(QWidget* parent = nullptr);
    ~QuolmesLabelEffect() override;

    // With AutoSize the size the label gave itself, otherwise its default size.
    QSize sizeHint() const override;

    int DepthHighlight() const;
    void setDepthHighlight(int depth);
    int DepthShadow() const;
    void setDepthShadow(int depth);

    TLabelEffect::TEffectDirection DirectionHighlight() const;
    void setDirectionHighlight(TLabelEffect::TEffectDirection direction);
    TLabelEffect::TEffectDirection DirectionShadow() const;
    void setDirectionShadow(TLabelEffect::TEffectDirection direction);

    QColor ColourHighlight() const;
    void setColourHighlight(const QColor& colour);
    QColor ColourShadow() const;
    void setColourShadow(const QColor& colour);

    TLabelEffect::TEffectStyle EffectStyle() const;
    void setEffectStyle(TLabelEffect::TEffectStyle style);

    TLabelEffect::TColourScheme ColourScheme() const;
    void setColourScheme(TLabelEffect::TColourScheme scheme);

    bool AsButton() const;
    void setAsButton(bool asButton);

    int Angle() const;
    void setAngle(int angle);

    TCustomLabel::TAlignment Alignment() const;
    void setAlignment(TCustomLabel::TAlignment alignment);

    bool AutoSize() const;
    void setAutoSize(bool autoSize);

    QString Caption() const;
    void setCaption(const QString& caption);

    QColor Color() const;
    void setColor(const QColor& colour);

    QWidget* FocusControl() const;
    void setFocusControl(QWidget* control);

    // Written through the widget's own setFont.
    QFont Font() const;

    QColor FontColor() const;
    void setFontColor(const QColor& colour);

    bool ParentColor() const;
    void setParentColor(bool parentColor);
    bool ParentFont() const;
    void setParentFont(bool parentFont);

    bool ShowAccelChar() const;
    void setShowAccelChar(bool showAccelChar);

    bool Transparent() const;
    void setTransparent(bool transparent);

    bool WordWrap() const;
    void setWordWrap(bool wordWrap);

    // The control itself, for what the properties leave out (the scheme table, the angle's sine).
    const TLabelEffect& Label() const { return label_; }

signals:
    void DepthHighlightChanged(int depth);
    void DepthShadowChanged(int depth);
    void DirectionHighlightChanged(TLabelEffect::TEffectDirection direction);
    void DirectionShadowChanged(TLabelEffect::TEffectDirection direction);
    void ColourHighlightChanged(QColor colour);
    void ColourShadowChanged(QColor colour);
    void EffectStyleChanged(TLabelEffect::TEffectStyle style);
    void ColourSchemeChanged(TLabelEffect::TColourScheme scheme);
    void AsButtonChanged(bool asButton);
    void AngleChanged(int angle);
    void AlignmentChanged(TCustomLabel::TAlignment alignment);
    void AutoSizeChanged(bool autoSize);
    void CaptionChanged(QString caption);
    void ColorChanged(QColor colour);
    void FocusControlChanged(QWidget* control);
    void FontChanged(QFont font);
    void FontColorChanged(QColor colour);
    void ParentColorChanged(bool parentColor);
    void ParentFontChanged(bool parentFont);
    void ShowAccelCharChanged(bool showAccelChar);
    void TransparentChanged(bool transparent);
    void WordWrapChanged(bool wordWrap);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Gives the caption's access key to FocusControl, or takes it away.
    void UpdateAccessKey();

    TLabelEffect& label_;
    QPointer<QWidget> focusControl_;
    QShortcut* accessKey_ = nullptr;
};
