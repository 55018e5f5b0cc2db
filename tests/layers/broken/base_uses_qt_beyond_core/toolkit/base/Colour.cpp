#include "quolmes/toolkit/base/TColor.h"

#include <QByteArray>
#include <QColor>
