#pragma once

#include "support/ControlValue.h"
#include "quolmes/qtcontrols/QuolmesControl.h"

#include <QVariant>

#include <memory>
#include <string>

class TControl;

// The two widgets, for tables whose rows hold either.
enum class Kind { Fill, Label };

std::unique_ptr<QuolmesControl> Make(Kind kind, QWidget* parent = nullptr);
// The control the widget of that kind shows, made on its own.
std::unique_ptr<TControl> MakeControl(Kind kind);

// A value for a property of the widget.
struct Assignment {
    const char* property;
    QVariant value;
};

// Whether two values of a property are the same: enumerations by their numbers, fonts by face, size
// and style.
bool Same(const QVariant& value, const QVariant& expected);

// A value as a failing test prints it.
std::string Describe(const QVariant& value);
