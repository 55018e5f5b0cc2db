#include "LayoutClasses.h"

#include "ComponentClasses.h"
#include "FountainFill.h"
#include "LblEffct.h"
#include "TBevel.h"
#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "TPanel.h"

void RegisterLayoutClasses()
{
    ComponentClasses::Register<TPanel>("TPanel");
    ComponentClasses::Register<TBevel>("TBevel");
    ComponentClasses::Register<TImage>("TImage");
    ComponentClasses::Register<TButton>("TButton");
    RegisterLabelClass();
    ComponentClasses::Register<TFountainFill>("TFountainFill");
    RegisterLabelEffectClass();
}
