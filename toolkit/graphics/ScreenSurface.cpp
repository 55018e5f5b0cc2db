#include "quolmes/toolkit/graphics/ScreenSurface_p.h"

#include "quolmes/toolkit/graphics/QtSurface_p.h"

#include <QImage>

namespace quolmes {

namespace {

Surface*& Replacement()
{
    static Surface* replacement = nullptr;
    return replacement;
}

} // namespace

Surface& ScreenSurface()
{
    if (Replacement() != nullptr)
        return *Replacement();
    // Over a null image the surface measures text and draws nothing.
    static QImage none;
    static QtSurface measuring(none);
    return measuring;
}

Surface* SetScreenSurface(Surface* surface)
{
    Surface* const previous = Replacement();
    Replacement() = surface;
    return previous;
}

} // namespace quolmes
