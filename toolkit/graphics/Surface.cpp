#include "quolmes/toolkit/graphics/Surface.h"

Surface::~Surface() = default;
