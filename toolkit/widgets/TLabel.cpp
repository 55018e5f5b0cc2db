#include "quolmes/toolkit/widgets/TLabel.h"

#include "quolmes/toolkit/base/ComponentClasses.h"

TLabel::TLabel(QObject* owner)
    : TCustomLabel(owner)
{
}

TLabel::~TLabel() = default;

void RegisterLabelClass()
{
    ComponentClasses::Register<TLabel>("TLabel");
}
