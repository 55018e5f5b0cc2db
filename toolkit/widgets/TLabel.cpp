#include "quolmes/toolkit/widgets/TLabel.h"

TLabel::TLabel(QObject* owner)
    : TCustomLabel(owner)
{
}

TLabel::~TLabel() = default;
