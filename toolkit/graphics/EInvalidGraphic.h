#pragma once

#include "quolmes/toolkit/base/Exception.h"

#include <string>

// Raised for picture data that holds no graphic the toolkit can read.
class EInvalidGraphic : public quolmes::Exception {
public:
    explicit EInvalidGraphic(const std::string& message);
};
