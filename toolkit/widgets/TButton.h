#pragma once

#include "quolmes/toolkit/kernel/TWinControl.h"

#include <QByteArray>

class QPushButton;
class TForm;

// A push button of the platform. Its caption marks the access key with "&" ("&More" is pressed by
// Alt+M, "&&" shows one ampersand); the access key leaves the focus where it is. With the focus on
// it, Enter or Space presses it. A form presses
// its first default button on Enter and its first cancel button on Esc when the focused control
// does not take the key itself.
class TButton : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QByteArray Caption READ CaptionBytes WRITE SetCaptionBytes)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(TFont* Font READ Font)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)

public:
    explicit TButton(QObject* owner);
    ~TButton() override;

    // A default or cancel button enters itself as such in the form that owns it.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);

    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel);

    // Presses the button from the program: raises OnClick.
    void Click() override;

protected:
    void TextChanged() override;
    void FontChanged() override;
    void BoundsChanged() override;

private:
    TForm* OwnerForm() const;

    QPushButton* button_;
    bool default_ = false;
    bool cancel_ = false;
};
