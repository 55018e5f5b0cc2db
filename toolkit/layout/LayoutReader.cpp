#include "quolmes/toolkit/layout/LayoutReader_p.h"

#include <QFile>
#include <QFileInfo>

namespace quolmes {

LayoutReader::LayoutReader(InsertChildFunction insertChild)
    : insertChild_(std::move(insertChild))
{
}

void LayoutReader::ReadResource(QObject* root, const QString& resourcePath) const
{
    const QString layoutName = QFileInfo(resourcePath).fileName();
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw ELayoutError(layoutName, 0, "cannot open the layout: " + file.errorString().toStdString());
    ReadBytes(root, file.readAll(), layoutName);
}

void LayoutReader::ReadBytes(QObject* root, const QByteArray& text, const QString& layoutName) const
{
    Apply(root, ParseLayout(text, layoutName), layoutName);
}

void LayoutReader::Apply(QObject* root, const LayoutObject& layout, const QString& layoutName) const
{
    ApplyLayout(root, layout, layoutName, insertChild_);
}

} // namespace quolmes
