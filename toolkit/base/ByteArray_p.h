#pragma once

#include <QByteArray>

#include <string_view>

namespace quolmes {

// Program text is bytes, and Qt carries bytes in QByteArray. These pass them between the two byte
// for byte, zero bytes included, with no decoding.
QByteArray ToByteArray(std::string_view bytes);

// A view of the bytes, valid while the array lives unchanged.
std::string_view ByteView(const QByteArray& bytes);

} // namespace quolmes
