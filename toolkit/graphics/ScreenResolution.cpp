#include "quolmes/toolkit/graphics/ScreenResolution.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace quolmes {

int ScreenPixelsPerInch()
{
    constexpr int Designed = 96;
    if (qGuiApp == nullptr)
        return Designed;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : Designed;
}

} // namespace quolmes
