#pragma once

#include "quolmes/qtcontrols/QuolmesControl.h"

#include <QVariant>

#include <memory>
#include <string>

// The two widgets, for tables whose rows hold either.
enum class Kind { Fill, Label };

std::unique_ptr<QuolmesControl> Make(Kind kind, QWidget* parent = nullptr);

// Whether two values of a property are the same: enumerations by their numbers, fonts by face, size
// and style.
bool Same(const QVariant& value, const QVariant& expected);

// A value as a failing test prints it.
std::string Describe(const QVariant& value);
