#include "ControlValue.h"

#include <QColor>

QVariant ControlValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QColor) {
        const QColor colour = value.value<QColor>();
        return colour.red() | colour.green() << 8 | colour.blue() << 16;
    }
    if (value.typeId() == QMetaType::QString)
        return value.toString().toUtf8();
    return value;
}
