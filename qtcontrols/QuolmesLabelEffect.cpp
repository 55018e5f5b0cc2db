#include "quolmes/qtcontrols/QuolmesLabelEffect.h"

#include "quolmes/toolkit/graphics/TFont.h"
#include "quolmes/toolkit/text/DecodedText.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// A Qt font with every attribute of the toolkit's font set, so that nothing of it is taken from a
// parent widget.
QFont QtFontOf(const TFont& font)
{
    QFont result;
    result.setFamily(quolmes::DecodedText(font.Name()));
    if (font.Size() > 0)
        result.setPointSize(font.Size());
    else
        result.setPixelSize(std::max(1, std::abs(font.Height())));
    result.setBold(font.Style().testFlag(TFont::fsBold));
    result.setItalic(font.Style().testFlag(TFont::fsItalic));
    result.setUnderline(font.Style().testFlag(TFont::fsUnderline));
    result.setStrikeOut(font.Style().testFlag(TFont::fsStrikeOut));
    return result;
}

} // namespace

QuolmesLabelEffect::QuolmesLabelEffect(QWidget* parent)
    : QuolmesControl(std::make_unique<TLabelEffect>(nullptr), parent)
    , label_(static_cast<TLabelEffect&>(Control()))
{
    setFont(QtFontOf(*label_.Font()));
    PropertiesChanged();
}

QuolmesLabelEffect::~QuolmesLabelEffect() = default;

QSize QuolmesLabelEffect::sizeHint() const
{
    return label_.AutoSize() ? QSize(label_.Width(), label_.Height()) : QuolmesControl::sizeHint();
}

int QuolmesLabelEffect::DepthHighlight() const
{
    return label_.DepthHighlight();
}

void QuolmesLabelEffect::setDepthHighlight(int depth)
{
    Change([&] { label_.SetDepthHighlight(depth); });
}

int QuolmesLabelEffect::DepthShadow() const
{
    return label_.DepthShadow();
}

void QuolmesLabelEffect::setDepthShadow(int depth)
{
    Change([&] { label_.SetDepthShadow(depth); });
}

TLabelEffect::TEffectDirection QuolmesLabelEffect::DirectionHighlight() const
{
    return label_.DirectionHighlight();
}

void QuolmesLabelEffect::setDirectionHighlight(TLabelEffect::TEffectDirection direction)
{
    Change([&] { label_.SetDirectionHighlight(direction); });
}

TLabelEffect::TEffectDirection QuolmesLabelEffect::DirectionShadow() const
{
    return label_.DirectionShadow();
}

void QuolmesLabelEffect::setDirectionShadow(TLabelEffect::TEffectDirection direction)
{
    Change([&] { label_.SetDirectionShadow(direction); });
}

QColor QuolmesLabelEffect::ColourHighlight() const
{
    return ToQColor(label_.ColourHighlight());
}

void QuolmesLabelEffect::setColourHighlight(const QColor& colour)
{
    Change([&] { label_.SetColourHighlight(ToTColor(colour)); });
}

QColor QuolmesLabelEffect::ColourShadow() const
{
    return ToQColor(label_.ColourShadow());
}

void QuolmesLabelEffect::setColourShadow(const QColor& colour)
{
    Change([&] { label_.SetColourShadow(ToTColor(colour)); });
}

TLabelEffect::TEffectStyle QuolmesLabelEffect::EffectStyle() const
{
    return label_.EffectStyle();
}

void QuolmesLabelEffect::setEffectStyle(TLabelEffect::TEffectStyle style)
{
    Change([&] { label_.SetEffectStyle(style); });
}

TLabelEffect::TColourScheme QuolmesLabelEffect::ColourScheme() const
{
    return label_.ColourScheme();
}

void QuolmesLabelEffect::setColourScheme(TLabelEffect::TColourScheme scheme)
{
    Change([&] { label_.SetColourScheme(scheme); });
}

bool QuolmesLabelEffect::AsButton() const
{
    return label_.AsButton();
}

void QuolmesLabelEffect::setAsButton(bool asButton)
{
    Change([&] { label_.SetAsButton(asButton); });
}

int QuolmesLabelEffect::Angle() const
{
    return label_.Angle();
}

void QuolmesLabelEffect::setAngle(int angle)
{
    Change([&] { label_.SetAngle(angle); });
}

TCustomLabel::TAlignment QuolmesLabelEffect::Alignment() const
{
    return label_.Alignment();
}

void QuolmesLabelEffect::setAlignment(TCustomLabel::TAlignment alignment)
{
    Change([&] { label_.SetAlignment(alignment); });
}

bool QuolmesLabelEffect::AutoSize() const
{
    return label_.AutoSize();
}

void QuolmesLabelEffect::setAutoSize(bool autoSize)
{
    Change([&] { label_.SetAutoSize(autoSize); });
}

QString QuolmesLabelEffect::Caption() const
{
    return quolmes::DecodedText(label_.Caption());
}

void QuolmesLabelEffect::setCaption(const QString& caption)
{
    const QByteArray bytes = caption.toUtf8();
    Change([&] { label_.SetCaption(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))); });
    UpdateAccessKey();
}

QColor QuolmesLabelEffect::Color() const
{
    return ToQColor(label_.Color());
}

void QuolmesLabelEffect::setColor(const QColor& colour)
{
    Change([&] { label_.SetColor(ToTColor(colour)); });
}

QWidget* QuolmesLabelEffect::FocusControl() const
{
    return focusControl_;
}

void QuolmesLabelEffect::setFocusControl(QWidget* control)
{
    Change([&] { focusControl_ = control; });
    UpdateAccessKey();
}

QFont QuolmesLabelEffect::Font() const
{
    return QtFontOf(*label_.Font());
}

QColor QuolmesLabelEffect::FontColor() const
{
    return ToQColor(label_.Font()->Color());
}

void QuolmesLabelEffect::setFontColor(const QColor& colour)
{
    Change([&] { label_.Font()->SetColor(ToTColor(colour)); });
}

bool QuolmesLabelEffect::ParentColor() const
{
    return label_.ParentColor();
}

void QuolmesLabelEffect::setParentColor(bool parentColor)
{
    Change([&] { label_.SetParentColor(parentColor); });
}

bool QuolmesLabelEffect::ParentFont() const
{
    return label_.ParentFont();
}

void QuolmesLabelEffect::setParentFont(bool parentFont)
{
    Change([&] { label_.SetParentFont(parentFont); });
}

bool QuolmesLabelEffect::ShowAccelChar() const
{
    return label_.ShowAccelChar();
}

void QuolmesLabelEffect::setShowAccelChar(bool showAccelChar)
{
    Change([&] { label_.SetShowAccelChar(showAccelChar); });
    UpdateAccessKey();
}

bool QuolmesLabelEffect::Transparent() const
{
    return label_.Transparent();
}

void QuolmesLabelEffect::setTransparent(bool transparent)
{
    Change([&] { label_.SetTransparent(transparent); });
}

bool QuolmesLabelEffect::WordWrap() const
{
    return label_.WordWrap();
}

void QuolmesLabelEffect::setWordWrap(bool wordWrap)
{
    Change([&] { label_.SetWordWrap(wordWrap); });
}

void QuolmesLabelEffect::changeEvent(QEvent* event)
{
    // A font set on the widget is the caption's; one it only inherits is not.
    if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_SetFont)) {
        const QFont font = QWidget::font();
        TFont caption;
        caption.Assign(*label_.Font());
        caption.SetName(font.family().toUtf8().toStdString());
        if (font.pointSize() > 0)
            caption.SetSize(font.pointSize());
        else
            caption.SetHeight(-font.pixelSize());
        TFont::TFontStyles style;
        style.setFlag(TFont::fsBold, font.bold());
        style.setFlag(TFont::fsItalic, font.italic());
        style.setFlag(TFont::fsUnderline, font.underline());
        style.setFlag(TFont::fsStrikeOut, font.strikeOut());
        caption.SetStyle(style);
        Change([&] { label_.SetFont(&caption); });
    }
    QuolmesControl::changeEvent(event);
}

void QuolmesLabelEffect::UpdateAccessKey()
{
    delete accessKey_;
    accessKey_ = nullptr;
    const QKeySequence key =
        focusControl_ != nullptr && ShowAccelChar() ? QKeySequence::mnemonic(Caption()) : QKeySequence();
    if (key.isEmpty())
        return;
    accessKey_ = new QShortcut(key, this);
    connect(accessKey_, &QShortcut::activated, this, [this] {
        if (focusControl_ != nullptr)
            focusControl_->setFocus(Qt::ShortcutFocusReason);
    });
}
