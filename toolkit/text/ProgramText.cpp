#include "quolmes/toolkit/text/ProgramText_p.h"

#include "quolmes/toolkit/base/ByteArray_p.h"
#include "quolmes/toolkit/base/ShortString.h"

#include <QStringDecoder>

#include <array>
#include <cstdint>

namespace quolmes {

namespace {

// The characters of the bytes 0x80 to 0x9F in Windows-1252. The five bytes the code page leaves
// unassigned read as the control characters of the same value, as the system's own conversion does.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts, or 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether a byte may follow a lead byte in valid UTF-8. After four of them the range is narrower
// than that of every continuation byte, so that no overlong form, surrogate or code point beyond
// U+10FFFF can begin.
bool CanFollow(unsigned char lead, unsigned char next)
{
    switch (lead) {
    case 0xE0:
        return next >= 0xA0 && next <= 0xBF;
    case 0xED:
        return next >= 0x80 && next <= 0x9F;
    case 0xF0:
        return next >= 0x90 && next <= 0xBF;
    case 0xF4:
        return next >= 0x80 && next <= 0x8F;
    default:
        return IsContinuation(next);
    }
}

// The number of bytes at the end that start a UTF-8 sequence but stop before it is complete, and
// that valid UTF-8 could complete.
std::size_t IncompleteTail(std::string_view bytes)
{
    std::size_t continuations = 0;
    while (continuations < 3 && continuations < bytes.size() &&
        IsContinuation(static_cast<unsigned char>(bytes[bytes.size() - 1 - continuations])))
        ++continuations;
    if (continuations == bytes.size())
        return 0;
    const std::size_t at = bytes.size() - 1 - continuations;
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (SequenceLength(lead) <= continuations + 1)
        return 0;
    if (continuations > 0 && !CanFollow(lead, static_cast<unsigned char>(bytes[at + 1])))
        return 0;
    return continuations + 1;
}

} // namespace

QString DecodeWindows1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte <= 0x9F ? QChar(HighControls[byte - 0x80]) : QChar(byte));
    }
    return text;
}

QString DecodeProgramText(std::string_view bytes)
{
    std::string_view candidate = bytes;
    if (bytes.size() == ShortString::MaxLength)
        candidate.remove_suffix(IncompleteTail(bytes));
    // A byte order mark is text like any other here: it stays a character.
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(QByteArrayView(candidate));
    if (!decoder.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

QString DecodeProgramText(const QByteArray& bytes)
{
    return DecodeProgramText(ByteView(bytes));
}

} // namespace quolmes
