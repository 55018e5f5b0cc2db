#include "quolmes/toolkit/base/ByteArray_p.h"

#include <cstddef>

namespace quolmes {

QByteArray ToByteArray(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string_view ByteView(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace quolmes
