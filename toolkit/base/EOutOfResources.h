#pragma once

#include "quolmes/toolkit/base/Exception.h"

#include <string>

// Raised when the graphics system cannot supply an image or a device for it.
class EOutOfResources : public quolmes::Exception {
public:
    explicit EOutOfResources(const std::string& message);
};
