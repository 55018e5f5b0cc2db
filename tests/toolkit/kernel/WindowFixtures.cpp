#include "WindowFixtures.h"

#include "quolmes/toolkit/base/ComponentClasses.h"
#include "quolmes/toolkit/base/TColor.h"
#include "quolmes/toolkit/kernel/ErrorGuard.h"
#include "quolmes/toolkit/kernel/ErrorGuard_p.h"
#include "quolmes/toolkit/widgets/TBevel.h"
#include "quolmes/toolkit/widgets/TImage.h"
#include "quolmes/toolkit/widgets/TLabel.h"

#include <QFile>

using namespace quolmes;

ErrorBoxRecorder::ErrorBoxRecorder()
{
    SetErrorBox([this](const std::string& caption, const std::string& message) {
        Boxes.push_back({caption, message});
    });
}

ErrorBoxRecorder::~ErrorBoxRecorder()
{
    SetErrorBox({});
}

LayoutFile::LayoutFile(const QByteArray& text, const QString& name)
    : path_(folder_.filePath(name))
{
    QFile file(path_);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

void RegisterWindowClasses()
{
    ComponentClasses::Register<TPanel>("TPanel");
    ComponentClasses::Register<TButton>("TButton");
    ComponentClasses::Register<TBevel>("TBevel");
    ComponentClasses::Register<TImage>("TImage");
    ComponentClasses::Register<TLabel>("TLabel");
}

TTestForm::TTestForm(QObject* owner)
    : TForm(owner, NextLayout)
{
}

void TTestForm::FormCreate(QObject*)
{
    ++Creates;
    if (OnFormCreate)
        OnFormCreate(*this);
}

void TTestForm::Button1Click(QObject*)
{
    ++Button1Clicks;
    if (OnButton1Click)
        OnButton1Click(*this);
}

void TTestForm::Button2Click(QObject*)
{
    ++Button2Clicks;
}

ApplicationTest::ApplicationTest()
    : application(argc, argv)
{
    RegisterWindowClasses();
}

ApplicationTest::~ApplicationTest()
{
    TTestForm::OnFormCreate = {};
    TTestForm::OnButton1Click = {};
    ResetSystemColors();
}

const QByteArray TestFormLayout = R"(object TestForm1: TTestForm
  ClientWidth = 300
  ClientHeight = 200
  OnCreate = FormCreate
  object Panel1: TPanel
    TabOrder = 0
  end
  object Button1: TButton
    Caption = "&First"
    OnClick = Button1Click
  end
  object Button2: TButton
    Caption = "&Second"
    OnClick = Button2Click
  end
end
)";

ApplicationFormTest::ApplicationFormTest()
{
    TTestForm::NextLayout = layout.Path();
}
