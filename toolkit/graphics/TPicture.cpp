#include "quolmes/toolkit/graphics/TPicture.h"

#include "quolmes/toolkit/graphics/EInvalidGraphic.h"
#include "quolmes/toolkit/graphics/IconImage_p.h"

#include <QBuffer>
#include <QImageReader>

#include <optional>
#include <string>
#include <utility>

using namespace quolmes;

namespace {

constexpr char IconClass[] = "TIcon";

// The class name comes from stored data and ends up in an error box: unprintable bytes are shown
// as \xNN so that the message stays one readable line.
std::string PrintableName(const QByteArray& name)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string printable;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            printable += c;
        } else {
            printable += "\\x";
            printable += Hex[byte >> 4];
            printable += Hex[byte & 0x0F];
        }
    }
    return printable;
}

QImage ReadIcon(const QByteArray& file)
{
    if (std::optional<QImage> plain = ReadPlainIcon(file))
        return *std::move(plain);
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "ICO");
    // Named, the format needs only its own plugin; detection would load and ask every other one.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic("the icon cannot be read: " + reader.errorString().toStdString());
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TPicture::TPicture(QObject* parent)
    : QObject(parent)
{
}

TPicture::~TPicture() = default;

void TPicture::SetData(const QByteArray& data)
{
    if (data == data_)
        return;
    QImage image;
    if (!data.isEmpty()) {
        const int nameLength = static_cast<unsigned char>(data[0]);
        if (data.size() < 1 + nameLength)
            throw EInvalidGraphic("the picture data end inside the graphic's class name");
        const QByteArray className = data.mid(1, nameLength);
        if (className != IconClass)
            throw EInvalidGraphic("unknown graphic class \"" + PrintableName(className) + "\"");
        image = ReadIcon(data.mid(1 + nameLength));
    }
    data_ = data;
    image_ = image;
    if (OnChange)
        OnChange();
}
