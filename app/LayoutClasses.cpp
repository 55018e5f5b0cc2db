#include "LayoutClasses.h"

#include "quolmes/controls/FountainFill.h"
#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/base/ComponentClasses.h"
#include "quolmes/toolkit/widgets/TBevel.h"
#include "quolmes/toolkit/widgets/TButton.h"
#include "quolmes/toolkit/widgets/TImage.h"
#include "quolmes/toolkit/widgets/TLabel.h"
#include "quolmes/toolkit/widgets/TPanel.h"

using namespace quolmes;

void RegisterLayoutClasses()
{
    ComponentClasses::Register<TPanel>("TPanel");
    ComponentClasses::Register<TBevel>("TBevel");
    ComponentClasses::Register<TImage>("TImage");
    ComponentClasses::Register<TButton>("TButton");
    ComponentClasses::Register<TLabel>("TLabel");
    ComponentClasses::Register<TFountainFill>("TFountainFill");
    ComponentClasses::Register<TLabelEffect>("TLabelEffect");
}
