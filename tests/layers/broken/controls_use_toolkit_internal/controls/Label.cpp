#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/text/TextLayout_p.h"
