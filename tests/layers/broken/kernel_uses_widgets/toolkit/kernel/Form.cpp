#include "Form.h"

#include "quolmes/toolkit/layout/LayoutReader_p.h"
