#include "EOutOfResources.h"

EOutOfResources::EOutOfResources(const std::string& message)
    : Exception(message)
{
}
