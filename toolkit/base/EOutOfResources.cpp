#include "quolmes/toolkit/base/EOutOfResources.h"

EOutOfResources::EOutOfResources(const std::string& message)
    : Exception(message)
{
}
