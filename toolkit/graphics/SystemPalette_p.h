#pragma once

#include "quolmes/toolkit/base/TColor.h"

class QPalette;

// The system colours as the desktop's palette gives them, so that windows follow a light or dark
// theme. The desktop background has no counterpart in a palette and keeps its classic value.
SystemColorTable SystemColorsFromPalette(const QPalette& palette);

// Installs the desktop's colours when an application object exists, the classic values otherwise.
void ApplyDesktopSystemColors();
