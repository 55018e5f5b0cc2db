#include "quolmes/toolkit/graphics/Surface.h"

Surface::~Surface() = default;

void Surface::SaveState()
{
}

void Surface::RestoreState()
{
}
