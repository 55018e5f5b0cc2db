#pragma once

#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/widgets/TButton.h"
#include "quolmes/toolkit/widgets/TImage.h"
#include "quolmes/toolkit/widgets/TLabel.h"
#include "quolmes/toolkit/widgets/TPanel.h"

// The About box: the program's icon, its title drawn by an effect label, the version, the author
// line and a comment on a raised panel, and "OK", which closes the box. It keeps no state of its
// own, so every showing looks the same.
class TAboutBox : public TForm {
    Q_OBJECT
    Q_PROPERTY(TPanel* Panel1 MEMBER Panel1)
    Q_PROPERTY(TImage* ProgramIcon MEMBER ProgramIcon)
    Q_PROPERTY(TLabel* Version MEMBER Version)
    Q_PROPERTY(TLabel* Copyright MEMBER Copyright)
    Q_PROPERTY(TLabel* Comments MEMBER Comments)
    Q_PROPERTY(TButton* btnOK MEMBER btnOK)
    Q_PROPERTY(TLabelEffect* LabelEffect1 MEMBER LabelEffect1)

public:
    explicit TAboutBox(QObject* owner);
    ~TAboutBox() override;

    TPanel* Panel1 = nullptr;
    TImage* ProgramIcon = nullptr;
    TLabel* Version = nullptr;
    TLabel* Copyright = nullptr;
    TLabel* Comments = nullptr;
    TButton* btnOK = nullptr;
    TLabelEffect* LabelEffect1 = nullptr;

    Q_INVOKABLE void btnOKClick(QObject* Sender);
};

// The About box while the program runs.
extern TAboutBox* AboutBox;
