#include "LayoutClasses.h"
#include "Unit1.h"
#include "Unit2.h"
#include "quolmes/toolkit/kernel/TApplication.h"

int main(int argc, char* argv[])
{
    if (!TApplication::DisplayAvailable(argc, argv))
        return 1;
    TApplication application(argc, argv);
    RegisterLayoutClasses();
    Application->SetTitle("What would your QUOLMES say?");
    // The name of the desktop entry the package installs.
    Application->SetApplicationId("net.quolmes.QuoteViewer");
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    return Application->Run();
}
