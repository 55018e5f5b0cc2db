#pragma once

#include "quolmes/toolkit/kernel/TWinControl.h"
#include "quolmes/toolkit/widgets/TCustomLabel.h"
#include "quolmes/toolkit/widgets/TPopupMenu.h"

// The plain label of the windows: a TCustomLabel with its properties published. Its declared
// defaults are AutoSize True, Transparent False, WordWrap False, ShowAccelChar True, Alignment
// taLeftJustify, ParentColor True and ParentFont True.
class TLabel : public TCustomLabel {
    Q_OBJECT
    Q_PROPERTY(TCustomLabel::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AnnounceChanges READ AnnounceChanges WRITE SetAnnounceChanges)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QByteArray Caption READ CaptionBytes WRITE SetCaptionBytes)
    Q_PROPERTY(int Color READ ColorValue WRITE SetColorValue)
    Q_PROPERTY(TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_PROPERTY(TWinControl* FocusControl READ FocusControl WRITE SetFocusControl)
    Q_PROPERTY(TFont* Font READ FontObject WRITE SetFontObject)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenuObject WRITE SetPopupMenu)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)

public:
    explicit TLabel(QObject* owner);
    ~TLabel() override;

private:
    TPopupMenu* PopupMenuObject() const { return qobject_cast<TPopupMenu*>(PopupMenu()); }
};
