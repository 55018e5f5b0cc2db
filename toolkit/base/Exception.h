#pragma once

#include <stdexcept>
#include <string>

namespace quolmes {

// The base of the errors the toolkit raises, so that a caller can tell them from the standard
// library's own.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message);
};

} // namespace quolmes
