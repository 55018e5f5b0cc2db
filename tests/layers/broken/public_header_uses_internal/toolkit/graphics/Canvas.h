#pragma once

#include "quolmes/toolkit/base/TRect.h"
#include "quolmes/toolkit/text/DrawTextFlags.h"

#include "quolmes/toolkit/graphics/QtSurface_p.h"
