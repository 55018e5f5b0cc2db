#include "quolmes/toolkit/base/ShortString.h"

#include "quolmes/controls/LblEffct.h"
