#include "ProgramStart.h"

#include "LayoutClasses.h"
#include "Unit1.h"
#include "Unit2.h"
#include "quolmes/toolkit/kernel/TApplication.h"

void StartProgram()
{
    PrepareProgram();
    CreateProgramForms();
}

void PrepareProgram()
{
    RegisterLayoutClasses();
    // The build gives the desktop entry the same name.
    Application->SetApplicationId(QUOLMES_APP_ID);
    Application->SetTitle(ProgramTitle);
}

void CreateProgramForms()
{
    Application->CreateForm(Form1);
    Application->CreateFormAfterFirstPaint(AboutBox);
}
