#include "quolmes/controls/LblEffct.h"
