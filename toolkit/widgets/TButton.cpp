#include "quolmes/toolkit/widgets/TButton.h"
#include "quolmes/toolkit/kernel/ErrorGuard.h"

#include "quolmes/toolkit/graphics/QtFont_p.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QEvent>
#include <QPalette>
#include <QPushButton>
#include <QShortcutEvent>

using namespace quolmes;

namespace {

// The platform's push button, except that its access key presses it without taking the focus
// from the control that has it.
class ButtonWidget final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            click();
            return true;
        }
        return QPushButton::event(event);
    }
};

} // namespace

TButton::TButton(QObject* owner)
    : TWinControl(owner)
    , button_(new ButtonWidget(Widget()))
{
    // Enter presses the focused button wherever it is, not only in Qt's dialogs.
    button_->setAutoDefault(true);
    Widget()->setFocusProxy(button_);
    QObject::connect(button_, &QPushButton::clicked, this, [this] { Guard([this] { Click(); }); });
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
    FontChanged();
}

TButton::~TButton()
{
    SetDefault(false);
    SetCancel(false);
}

void TButton::SetDefault(bool isDefault)
{
    if (isDefault == default_)
        return;
    default_ = isDefault;
    if (TForm* form = OwnerForm())
        form->SetDialogButton(this, TForm::drDefault, default_);
}

void TButton::SetCancel(bool cancel)
{
    if (cancel == cancel_)
        return;
    cancel_ = cancel;
    if (TForm* form = OwnerForm())
        form->SetDialogButton(this, TForm::drCancel, cancel_);
}

TForm* TButton::OwnerForm() const
{
    for (QObject* owner = parent(); owner != nullptr; owner = owner->parent()) {
        if (auto* form = qobject_cast<TForm*>(owner))
            return form;
    }
    return nullptr;
}

void TButton::Click()
{
    TWinControl::Click();
}

void TButton::TextChanged()
{
    button_->setText(DecodeProgramText(Caption().view()));
}

void TButton::FontChanged()
{
    button_->setFont(ToQFont(*Font()));
    QPalette palette = button_->palette();
    palette.setColor(QPalette::ButtonText, QtSurface::DeviceColor(Font()->Color()));
    button_->setPalette(palette);
}

void TButton::BoundsChanged()
{
    TWinControl::BoundsChanged();
    button_->setGeometry(0, 0, Width(), Height());
}
