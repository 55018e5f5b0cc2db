#pragma once

#include "quolmes/toolkit/base/TColor.h"

class QPalette;

namespace quolmes {

// The system colours as the desktop's palette gives them, so that windows follow a light or dark
// theme. The desktop background has no counterpart in a palette and keeps its classic value.
SystemColorTable SystemColorsFromPalette(const QPalette& palette);

// The Qt palette that draws Qt's own parts of the windows (the buttons' faces and captions, focus
// frames, selections) in the given system colours, in every colour group.
QPalette PaletteFromSystemColors(const SystemColorTable& colours);

// Installs the desktop's colours when an application object exists, the classic values otherwise.
void ApplyDesktopSystemColors();

// Installs the classic system colours and, when an application object exists, their palette as
// the application's, whatever the desktop's theme.
void ApplyClassicSystemColors();

} // namespace quolmes
