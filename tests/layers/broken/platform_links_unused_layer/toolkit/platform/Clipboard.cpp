#include "quolmes/toolkit/platform/TClipboard.h"

#include <QClipboard>
