#include "quolmes/toolkit/widgets/TButton.h"

#include "quolmes/toolkit/base/ByteArray_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
