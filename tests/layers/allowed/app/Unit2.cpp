#include "Unit2.h"
#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/kernel/TForm.h"
