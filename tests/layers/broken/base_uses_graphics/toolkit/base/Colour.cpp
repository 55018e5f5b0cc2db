#include "quolmes/toolkit/base/TColor.h"

#include "quolmes/toolkit/graphics/TCanvas.h"
