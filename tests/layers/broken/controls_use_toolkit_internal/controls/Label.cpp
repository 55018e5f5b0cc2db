#include "quolmes/toolkit/base/TColor.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/kernel/TGraphicControl.h"
#include "quolmes/toolkit/widgets/TCustomLabel.h"

#include "quolmes/toolkit/text/TextLayout_p.h"
