#include "quolmes/toolkit/testing/RecordingSurface.h"

#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <QImage>
