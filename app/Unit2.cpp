#include "Unit2.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QObject* owner)
    : TForm(owner, ":/layouts/Unit2.layout")
{
    // A screen reader reads the whole box out as it opens, the version too.
    SetAnnounceContents(true);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::btnOKClick(QObject*)
{
    // The box is always shown modally, so closing it only sets its modal result and the modal
    // showing returns to the main window.
    AboutBox->Close();
}
