#include "TLabel.h"

#include "ComponentClasses.h"

TLabel::TLabel(QObject* owner)
    : TCustomLabel(owner)
{
}

TLabel::~TLabel() = default;

void RegisterLabelClass()
{
    ComponentClasses::Register<TLabel>("TLabel");
}
