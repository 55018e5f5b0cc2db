#pragma once

#include "quolmes/toolkit/kernel/TControl.h"
#include "quolmes/toolkit/widgets/TButton.h"
