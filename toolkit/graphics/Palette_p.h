#pragma once

namespace quolmes {

// How many palette objects may live at once; creation beyond it fails. The handle space sets the
// default, and a test lowers it to make creation fail on demand.
int PaletteObjectLimit();
void SetPaletteObjectLimit(int limit);

} // namespace quolmes
