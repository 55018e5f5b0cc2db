#pragma once

#include "quolmes/toolkit/kernel/TGraphicControl.h"
#include "quolmes/toolkit/kernel/TWinControl.h"

#include <QByteArray>
#include <QPointer>

#include <cstdint>

// A windowless control that shows its caption in its font, laid out in its rectangle. The label
// breaks its text at each line end and between words so that every line fits its width, whatever
// WordWrap says: WordWrap decides only how AutoSize measures. With AutoSize on, a change of the
// caption or of the font (its colour aside) sizes the label to its text: with WordWrap it keeps its
// width and takes the height of the wrapped lines, without it it takes the width of the longest
// line. A label keeps the bounds a stored layout gives it while the layout is being read.
//
// This class publishes nothing; TLabel and the labels built on this one publish what they show.
class TCustomLabel : public TGraphicControl {
    Q_OBJECT

public:
    enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    explicit TCustomLabel(QObject* owner);
    ~TCustomLabel() override;

    TAlignment Alignment() const { return alignment_; }
    // A value outside the enumeration is ignored.
    void SetAlignment(TAlignment alignment);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    // A transparent label paints no background, so what lies beneath shows between the glyphs;
    // otherwise it fills its rectangle with Color first.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

    // Whether an "&" marks the next character as the access key (shown underlined); "&&" shows
    // one "&". Without it every "&" is shown as it stands.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool showAccelChar);

    // The control that the label's access key focuses: with ShowAccelChar on, Alt and the character
    // after the caption's "&" move the focus to it while the label is showing and enabled. nullptr
    // (also once the control is destroyed) leaves the key unused.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* control);

    // Whether a screen reader speaks each new text of the label as it is shown, wherever the focus
    // is, as for a label that shows what the program has just done.
    bool AnnounceChanges() const { return announceChanges_; }
    void SetAnnounceChanges(bool announceChanges);

    // The flags the label's text is drawn with: its alignment, DT_EXPANDTABS and DT_WORDBREAK,
    // and DT_NOPREFIX unless ShowAccelChar is on.
    unsigned DrawTextFlags() const;

    // A label, named by its text as it is shown: with ShowAccelChar the access-key marks are
    // gone and "&&" is one "&"; its lines, however they end, are joined by one blank each.
    TAccessibleRole AccessibleRole() const override;
    QString AccessibleName() const override;
    bool AnnouncesChanges() const override;

protected:
    // Whether Paint covers every pixel of the rectangle, which makes the label opaque: a label
    // that paints its background does. A label that paints less must say so and call
    // UpdateOpaque whenever the answer changes.
    virtual bool PaintsEveryPixel() const;
    void UpdateOpaque();

    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;
    void AccessKey() override;

    // Sizes the label to its text when AutoSize is on and no layout is being read. A right-aligned
    // label keeps its right edge in place.
    void AdjustBounds();

    // The caption as the label draws, measures and names it: up to its first zero byte, where a
    // text handed over as a zero-terminated one ends, as a copy of it ends there too.
    quolmes::ShortString DrawnCaption() const;

    // The forms in which the published properties reach the meta-object system.
    TFont* FontObject() { return Font(); }
    void SetFontObject(TFont* font) { SetFont(font); }
    int ColorValue() const { return Color(); }
    void SetColorValue(int color) { SetColor(color); }

private:
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool showAccelChar_ = true;
    bool announceChanges_ = false;
    // Grabs the access key of the caption for FocusControl, or lets it go.
    void UpdateAccessKey();

    QPointer<TWinControl> focusControl_;
    int accessKey_ = 0;
    // The font description the label was last measured or placed with.
    TLogFont sizedFont_;
};

using TAlignment = TCustomLabel::TAlignment;
