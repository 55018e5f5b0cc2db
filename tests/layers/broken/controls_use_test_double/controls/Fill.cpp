#include "quolmes/toolkit/testing/RecordingSurface.h"
