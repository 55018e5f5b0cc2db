#pragma once

#include <QVariant>

// The value a property of a control takes where the property of the same name on its Qt widget
// takes value: a colour as 0x00BBGGRR, a caption as its UTF-8 bytes, as a stored layout gives them;
// anything else as it is.
QVariant ControlValue(const QVariant& value);
