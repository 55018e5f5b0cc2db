#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
