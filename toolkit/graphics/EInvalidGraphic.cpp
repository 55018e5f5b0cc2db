#include "quolmes/toolkit/graphics/EInvalidGraphic.h"

EInvalidGraphic::EInvalidGraphic(const std::string& message)
    : Exception(message)
{
}
