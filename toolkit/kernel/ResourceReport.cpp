#include "quolmes/toolkit/kernel/ResourceReport_p.h"

#include "quolmes/toolkit/graphics/LogFont.h"
#include "quolmes/toolkit/graphics/Palette.h"
#include "quolmes/toolkit/graphics/TBitmap.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

namespace quolmes {

ResourceReport::ResourceReport(const QString& path, QObject* parent)
    : QObject(parent)
    , file_(path)
{
    QCoreApplication::instance()->installEventFilter(this);
    connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &ResourceReport::Write);
}

bool ResourceReport::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        inputSeen_ = true;
        break;
    default:
        break;
    }
    return false;
}

void ResourceReport::Write()
{
    if (!inputSeen_)
        return;
    inputSeen_ = false;
    if (!file_.isOpen() && !file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    file_.write(QStringLiteral("palettes=%1 fonts=%2 bitmaps=%3\n")
                    .arg(LivePaletteCount())
                    .arg(LiveFontCount())
                    .arg(TBitmap::LiveCount())
                    .toUtf8());
    file_.flush();
}

} // namespace quolmes
