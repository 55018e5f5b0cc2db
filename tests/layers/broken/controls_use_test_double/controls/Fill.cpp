#include "quolmes/toolkit/base/TColor.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/kernel/TGraphicControl.h"
#include "quolmes/toolkit/widgets/TPopupMenu.h"

#include "quolmes/toolkit/testing/RecordingSurface.h"
