#include "quolmes/toolkit/base/ShortString.h"

#include "quolmes/toolkit/graphics/TFont.h"
