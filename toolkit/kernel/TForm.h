#pragma once

#include "quolmes/toolkit/kernel/TWinControl.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

class QEventLoop;
class QKeyEvent;
class QRect;

namespace quolmes {
struct FormLayoutText;
struct FrameFunctions;
} // namespace quolmes

// A window of the program, built from its stored layout. Construction is split in two: the C++
// constructor only names the layout; Construct, which the application object calls once the
// program-wide reference to the form is set, loads the layout and raises OnCreate. A form starts
// hidden.
class TForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(QByteArray Caption READ CaptionBytes WRITE SetCaptionBytes)
    Q_PROPERTY(TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TBorderIcons BorderIcons READ BorderIcons WRITE SetBorderIcons)
    Q_PROPERTY(TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool AnnounceContents READ AnnounceContents WRITE SetAnnounceContents)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont* Font READ Font)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE SetTextHeight)

public:
    enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog };
    Q_ENUM(TFormBorderStyle)

    enum TBorderIcon {
        biSystemMenu = 0x1,
        biMinimize = 0x2,
        biMaximize = 0x4,
    };
    Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
    Q_FLAG(TBorderIcons)

    enum TPosition : std::uint8_t { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
    Q_ENUM(TPosition)

    // The result of a modal showing; any value other than mrNone ends it.
    using TModalResult = int;
    static constexpr TModalResult mrNone = 0;
    static constexpr TModalResult mrOk = 1;
    static constexpr TModalResult mrCancel = 2;

    // layoutResource is the resource path of the stored layout, such as ":/layouts/Unit1.layout".
    TForm(QObject* owner, QString layoutResource);
    ~TForm() override;

    // Loads the stored layout, then raises OnCreate; an error that escapes OnCreate is shown in the
    // error box and construction completes. A layout that cannot be loaded raises ELayoutError.
    void Construct();

    // The size of the area inside the frame: the form's own width and height.
    int ClientWidth() const { return Width(); }
    void SetClientWidth(int width);
    int ClientHeight() const { return Height(); }
    void SetClientHeight(int height);

    // bsDialog and bsSingle fix the window's size; bsDialog never has a minimise or maximise box.
    // The window manager is told what the border style and icons allow: resizing only with
    // bsSizeable, minimising and maximising only with their boxes.
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle borderStyle);

    // The title bar's buttons; the minimise and maximise boxes need biSystemMenu.
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons borderIcons);

    // poScreenCenter centres the window on the screen whenever it is shown; along a side where the
    // window with its frame is larger than the screen, the frame's edge goes to the screen's
    // instead. Every other value keeps Left and Top.
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position);

    // The resolution the form is laid out for. The layout stores the one it was designed at; where
    // the screen's (ScreenPixelsPerInch) differs, loading scales the whole layout to it (ScaleBy),
    // and this becomes the screen's.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    // The designer's text height; nothing at run time reads it.
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int textHeight) { textHeight_ = textHeight; }

    // Places the window by Position, shows it and activates it. The first time, the focus goes to
    // the first tab stop.
    void Show() override;
    void Hide() override;
    // Closes the form: a form shown modally gets the modal result mrCancel, the main form
    // terminates the application, and any other form is hidden.
    void Close();

    // Shows the form modally: the program's other windows are disabled, the form is placed by
    // Position and shown, as the dialog of the window it blocks (the one that was active, or else
    // the main form), with the focus on its first tab stop, and events are dispatched until its
    // ModalResult is not mrNone or the application terminates. A blocked window that is activated
    // brings the form to the front again, and the keys that reach a blocked window go to the form.
    // Then the form is hidden, the other windows are enabled again with the focus on the control
    // that had it before, the window that was active before is activated again, and the
    // ModalResult is returned. A form that is already shown raises an Exception.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    // While the form is shown modally, a value other than mrNone ends the showing.
    void SetModalResult(TModalResult modalResult);
    bool Modal() const { return modalLoop_ != nullptr; }

    // The controls that Enter (the default buttons) and Esc (the cancel buttons) press when the
    // focused control does not take the key itself. A button enters itself here while its Default
    // or Cancel is set; of several, the first created that is showing and enabled is pressed.
    enum TDialogRole : std::uint8_t { drDefault, drCancel };
    void SetDialogButton(TControl* button, TDialogRole role, bool member);

    // Whether a screen reader reads out every text of the form as it is shown, as it does for a
    // message box, the short ones too.
    bool AnnounceContents() const { return announceContents_; }
    void SetAnnounceContents(bool announceContents);

    // An alert with AnnounceContents, otherwise a dialog with bsDialog and any other form a window.
    // Its name is its caption, or the application's title while the caption is empty, so that a
    // window whose title bar stays empty is still announced by the program's name.
    TAccessibleRole AccessibleRole() const override;
    QString AccessibleName() const override;

signals:
    void OnCreate(QObject* Sender);

protected:
    void Paint() override;
    void BoundsChanged() override;
    // Only a sizeable form takes the window manager's size; a fixed one keeps its own where a window
    // manager enlarges its window anyway, so that nothing in it is stretched.
    bool FollowsWindowSize() const override;
    void TextChanged() override;
    void TabOrderChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The same as Construct with the layout given as text, which errors name layoutName. Tests and
    // the fuzz target reach it through a seam among the toolkit's internal headers; a program's
    // forms always read their own resource.
    void ConstructFrom(const QByteArray& layout, const QString& layoutName);
    friend struct quolmes::FormLayoutText;

    // Scales the layout just read from its resolution to the screen's, while it is still being read.
    void ScaleToScreen();
    // The end of construction, after the layout: the tab order, the window, then OnCreate.
    void Loaded();
    void ApplyWindowFlags();
    quolmes::FrameFunctions OfferedFrameFunctions() const;
    void ApplyFrameFunctions();
    void ApplySizeConstraints();
    void ApplyTitle();
    void CenterOnScreen();
    void PlaceLargerThanScreen(const QRect& area);
    // What this form does, while shown modally, with an event of a window it blocks; true when it
    // took the event.
    bool BlockedWindowEvent(QObject& watched, QEvent& event);
    // Restores the modally shown form if it is minimised, raises it and activates it.
    void BringModalToFront();
    // Minimises the windows the modal showing blocks, or restores those it minimised so.
    void MinimizeBlockedWindows();
    void RestoreBlockedWindows();
    // Moves the focus to the first tab stop; unless always is set, only when the window has no
    // focused control yet.
    void FocusFirstTabStop(bool always);
    // Enter presses the default button and Esc the cancel button, when the focused control does
    // not take the key itself.
    bool DialogKey(const QKeyEvent& key);
    TControl* DialogButton(TDialogRole role) const;

    QString layoutResource_;
    std::vector<QPointer<TControl>> dialogButtons_[2];
    TFormBorderStyle borderStyle_ = bsSizeable;
    bool announceContents_ = false;
    TBorderIcons borderIcons_ = TBorderIcons(biSystemMenu | biMinimize | biMaximize);
    TPosition position_ = poDesigned;
    int pixelsPerInch_ = 96;
    int textHeight_ = 0;
    bool shownBefore_ = false;
    TModalResult modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    // A window that a modal showing disabled, with the control that had its focus.
    struct BlockedWindow {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
        bool minimizedWithForm;
    };
    // The windows the running modal showing disabled.
    std::vector<BlockedWindow>* blockedWindows_ = nullptr;
    // While the form is shown modally, the window it blocks, whose dialog it is for the window
    // manager.
    QPointer<QWidget> owner_;

    // Makes the form the dialog of the given window, or a window of its own with nullptr.
    void SetOwner(QWidget* owner);
    static QWidget* OwnerAmong(const std::vector<BlockedWindow>& blocked, QWidget* previous);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TForm::TBorderIcons)
