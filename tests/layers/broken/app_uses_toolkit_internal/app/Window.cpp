#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/base/ShortString.h"
#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/platform/TClipboard.h"
#include "quolmes/toolkit/text/AccessKeyMarks.h"
#include "quolmes/toolkit/widgets/TLabel.h"

#include "quolmes/toolkit/kernel/ControlWidget_p.h"
