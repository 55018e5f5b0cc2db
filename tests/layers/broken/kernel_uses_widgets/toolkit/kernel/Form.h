#pragma once

#include "quolmes/toolkit/base/TRect.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/kernel/TControl.h"
#include "quolmes/toolkit/platform/TClipboard.h"
#include "quolmes/toolkit/text/AccessKeyMarks.h"
#include "quolmes/toolkit/widgets/TButton.h"
