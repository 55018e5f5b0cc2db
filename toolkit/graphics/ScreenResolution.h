#pragma once

namespace quolmes {

// The screen's logical pixels per inch, as Qt reports them for the primary screen, rounded; 96,
// the resolution layouts are designed at, when there is no screen. With Qt's device scaling on (its
// default) Qt reports 96 and scales every window itself, so that nothing is scaled twice; with it
// off the figure follows the desktop's font resolution (Xft.dpi, QT_FONT_DPI).
int ScreenPixelsPerInch();

} // namespace quolmes
