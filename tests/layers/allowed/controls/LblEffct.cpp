#include "quolmes/controls/LblEffct.h"

#include "quolmes/toolkit/base/ShortString.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/kernel/TWinControl.h"
#include "quolmes/toolkit/widgets/TCustomLabel.h"

#include <QObject>
#include <QtCore/QString>
