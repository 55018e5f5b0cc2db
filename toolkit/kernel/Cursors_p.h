#pragma once

#include "quolmes/toolkit/kernel/TControl.h"

#include <QCursor>

#include <optional>

namespace quolmes {

// The pointer shape of a cursor constant; crDefault has none, the widget then takes its parent's.
std::optional<QCursor> CursorShape(TCursor cursor);

} // namespace quolmes
