#pragma once

#include "quolmes/toolkit/graphics/LogFont.h"

#include <QFont>
#include <QString>

class TFont;

namespace quolmes {

// The face that stands in on this system for a classic face: the metric-compatible Liberation
// faces for "MS Sans Serif", "System", "Arial", "Times New Roman" and "Courier New"; any other
// face is asked for by its own name.
QString SubstituteFace(const QString& face);

// The Qt font that draws text of a logical description: the substituted face, a negative height
// as the pixel height of the characters and a positive one as the height of the character cell,
// weight, italic, underline and strike-out. The classic "System" face was a bold sans serif, so it
// comes out bold. A TrueType-only request asks for outline fonts only. Escapement plays no part
// here: the surface turns the text itself.
QFont ToQFont(const TLogFont& description);
QFont ToQFont(const TFont& font);

} // namespace quolmes
