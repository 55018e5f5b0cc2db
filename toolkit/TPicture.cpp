#include "TPicture.h"

#include "EInvalidGraphic.h"

#include <QBuffer>
#include <QImageReader>

#include <string>

namespace {

constexpr char IconClass[] = "TIcon";

QImage ReadIcon(const QByteArray& file)
{
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "ICO");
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
            throw EInvalidGraphic("unknown graphic class \"" + className.toStdString() + "\"");
        image = ReadIcon(data.mid(1 + nameLength));
    }
    data_ = data;
    image_ = image;
    if (OnChange)
        OnChange();
}
