#include "quolmes/toolkit/testing/RecordingSurface.h"
#include "quolmes/toolkit/text/TextLayout_p.h"
