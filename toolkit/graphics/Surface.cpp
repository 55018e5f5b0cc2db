#include "quolmes/toolkit/graphics/Surface.h"

namespace quolmes {

Surface::~Surface() = default;

void Surface::SaveState()
{
}

void Surface::RestoreState()
{
}

} // namespace quolmes
