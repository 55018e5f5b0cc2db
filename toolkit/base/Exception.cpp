#include "quolmes/toolkit/base/Exception.h"

namespace quolmes {

Exception::Exception(const std::string& message)
    : std::runtime_error(message)
{
}

} // namespace quolmes
