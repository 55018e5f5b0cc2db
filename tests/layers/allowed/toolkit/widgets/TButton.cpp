#include "quolmes/toolkit/widgets/TButton.h"

#include "quolmes/toolkit/base/ByteArray_p.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"
#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QPushButton>
#include <QtGui/QPalette>
