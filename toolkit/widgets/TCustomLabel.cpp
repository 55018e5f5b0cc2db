#include "quolmes/toolkit/widgets/TCustomLabel.h"

#include "quolmes/toolkit/graphics/ScreenSurface_p.h"
#include "quolmes/toolkit/graphics/TCanvasStateSaver.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TWinControl.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"
#include "quolmes/toolkit/text/ProgramText_p.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <QKeySequence>
#include <QStringList>
#include <QWidget>

#include <limits>

using namespace quolmes;

namespace {

// Measures every character as one unit: laying out for the name only needs the lines.
class CharacterCounter final : public TextMeasurer {
public:
    int Width(const QString& text) const override { return static_cast<int>(text.size()); }
    int LineHeight() const override { return 1; }
    int AverageCharWidth() const override { return 1; }
};

} // namespace

TCustomLabel::TCustomLabel(QObject* owner)
    : TGraphicControl(owner)
    , sizedFont_(Font()->LogFont())
{
    SetBounds(Left(), Top(), 65, 17);
    SetOpaque(true);
}

TCustomLabel::~TCustomLabel() = default;

void TCustomLabel::SetAlignment(TAlignment alignment)
{
    if (alignment > taCenter || alignment == alignment_)
        return;
    alignment_ = alignment;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool autoSize)
{
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool transparent)
{
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    UpdateOpaque();
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool wordWrap)
{
    if (wordWrap == wordWrap_)
        return;
    wordWrap_ = wordWrap;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool showAccelChar)
{
    if (showAccelChar == showAccelChar_)
        return;
    showAccelChar_ = showAccelChar;
    UpdateAccessKey();
    AdjustBounds();
    Invalidate();
    AccessibleChanged();
}

void TCustomLabel::SetAnnounceChanges(bool announceChanges)
{
    // Nothing is seen of it, so nothing is redrawn.
    announceChanges_ = announceChanges;
}

void TCustomLabel::SetFocusControl(TWinControl* control)
{
    focusControl_ = control;
    UpdateAccessKey();
}

void TCustomLabel::UpdateAccessKey()
{
    QWidget& widget = *Widget();
    if (accessKey_ != 0)
        widget.releaseShortcut(accessKey_);
    accessKey_ = 0;
    if (focusControl_ == nullptr || !showAccelChar_)
        return;
    const QKeySequence key = QKeySequence::mnemonic(DecodeProgramText(DrawnCaption().view()));
    if (!key.isEmpty())
        accessKey_ = widget.grabShortcut(key);
}

void TCustomLabel::AccessKey()
{
    if (focusControl_ != nullptr && Enabled() && focusControl_->Showing() && focusControl_->Enabled())
        focusControl_->Widget()->setFocus(Qt::ShortcutFocusReason);
}

bool TCustomLabel::PaintsEveryPixel() const
{
    return !transparent_;
}

void TCustomLabel::UpdateOpaque()
{
    SetOpaque(PaintsEveryPixel());
}

unsigned TCustomLabel::DrawTextFlags() const
{
    static constexpr unsigned alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    return alignments[alignment_] | DT_EXPANDTABS | DT_WORDBREAK | (showAccelChar_ ? 0u : DT_NOPREFIX);
}

bool TCustomLabel::AnnouncesChanges() const
{
    return announceChanges_;
}

TControl::TAccessibleRole TCustomLabel::AccessibleRole() const
{
    return arLabel;
}

QString TCustomLabel::AccessibleName() const
{
    // The same layout as the painting's, without word breaks, so that the marks go exactly as
    // they go on the screen.
    const unsigned flags = showAccelChar_ ? DT_LEFT : DT_LEFT | DT_NOPREFIX;
    const TextLayout layout = LayOutText(
        DecodeProgramText(DrawnCaption().view()), std::numeric_limits<int>::max(), flags, CharacterCounter());
    QStringList lines;
    for (const TextLine& line : layout.lines)
        lines.append(line.Text());
    return lines.join(u' ');
}

void TCustomLabel::Paint()
{
    TCanvas& canvas = Canvas();
    const TCanvasStateSaver saver(canvas);
    TRect rect{0, 0, Width(), Height()};
    if (!transparent_) {
        canvas.Brush().Color = Color();
        canvas.Brush().Style = bsSolid;
        canvas.FillRect(rect);
    }
    canvas.Brush().Style = bsClear;
    canvas.Font().Assign(*Font());
    // A disabled label shows its text greyed, as disabled controls do.
    if (!Enabled())
        canvas.Font().SetColor(clGrayText);
    canvas.DrawText(rect, DrawnCaption(), DrawTextFlags());
}

void TCustomLabel::TextChanged()
{
    UpdateAccessKey();
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::FontChanged()
{
    // The colour of the font leaves the size of the text alone; only its description can change it.
    if (Font()->LogFont() != sizedFont_) {
        sizedFont_ = Font()->LogFont();
        AdjustBounds();
    }
    Invalidate();
}

ShortString TCustomLabel::DrawnCaption() const
{
    const ShortString caption = Caption();
    return caption.view().substr(0, caption.view().find('\0'));
}

void TCustomLabel::AdjustBounds()
{
    if (!autoSize_ || IsReadingLayout())
        return;
    TCanvas measuring;
    measuring.SetSurface(&ScreenSurface());
    measuring.Font().Assign(*Font());
    // An empty label keeps the size of one blank, so that it can still be seen and picked.
    ShortString text = DrawnCaption();
    if (text.empty() || (showAccelChar_ && text.view() == "&"))
        text = std::string_view(" ");
    unsigned flags = DT_EXPANDTABS | DT_CALCRECT | (showAccelChar_ ? 0u : DT_NOPREFIX);
    if (wordWrap_)
        flags |= DT_WORDBREAK;
    TRect rect{0, 0, Width(), Height()};
    measuring.DrawText(rect, text, flags);
    int left = Left();
    if (alignment_ == taRightJustify)
        left += Width() - rect.Right;
    SetBounds(left, Top(), rect.Right, rect.Bottom);
}
