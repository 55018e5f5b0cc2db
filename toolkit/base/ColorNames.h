#pragma once

#include "quolmes/toolkit/base/TColor.h"

#include <optional>
#include <string_view>

namespace quolmes {

// The colour a name such as clBtnFace or clWhite stands for, as stored layouts write colours.
// Names are compared exactly; a name that is not one of the named colours gives no value.
std::optional<TColor> IdentToColor(std::string_view name);

} // namespace quolmes
