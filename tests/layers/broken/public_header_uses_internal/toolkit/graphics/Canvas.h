#pragma once

#include "quolmes/toolkit/graphics/QtSurface_p.h"
