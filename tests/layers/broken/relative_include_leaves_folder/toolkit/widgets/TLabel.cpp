#include "quolmes/toolkit/widgets/TLabel.h"

#include "quolmes/toolkit/base/TRect.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/kernel/TControl.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"
#include "quolmes/toolkit/text/AccessKeyMarks.h"

#include "../../controls/LblEffct.h"
