#pragma once

namespace quolmes {

// How many font objects may live at once; creation beyond it fails. A test lowers it to make
// creation fail on demand.
int FontObjectLimit();
void SetFontObjectLimit(int limit);

} // namespace quolmes
