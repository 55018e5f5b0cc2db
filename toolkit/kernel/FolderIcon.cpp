#include "quolmes/toolkit/kernel/FolderIcon_p.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <memory>
#include <vector>

namespace quolmes {

namespace {

struct Picture {
    QString path;
    QSize size;
};

// The pixmaps read so far, shared by every copy of one icon.
struct PictureCache {
    std::vector<Picture> pictures;
    std::vector<QPixmap> pixmaps;
};

// A reader of the picture in the format its name ends in. Left to detect the format, Qt would
// first load every image plugin it has to ask each one, although the built-in PNG reader serves.
std::unique_ptr<QImageReader> ReaderOf(const QString& path)
{
    auto reader = std::make_unique<QImageReader>(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader->setAutoDetectImageFormat(false);
    return reader;
}

class FolderIconEngine final : public QIconEngine {
public:
    FolderIconEngine(std::shared_ptr<PictureCache> cache, const QSize& windowSize)
        : cache_(std::move(cache))
        , windowSize_(windowSize)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const Picture* picture = Closest(size);
        return picture != nullptr ? Fitted(picture->size, size) : QSize();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const Picture* picture = Closest(size);
        if (picture == nullptr)
            return QPixmap();
        QPixmap& read = cache_->pixmaps[static_cast<std::size_t>(picture - cache_->pictures.data())];
        if (read.isNull())
            read = QPixmap::fromImage(ReaderOf(picture->path)->read());
        QPixmap result = read;
        const QSize fitted = Fitted(result.size(), size);
        if (!result.isNull() && fitted != result.size())
            result = result.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && !result.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            result = QApplication::style()->generatedIconPixmap(mode, result, &option);
        }
        return result;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return cache_->pictures.empty() ? QList<QSize>() : QList<QSize>{windowSize_};
    }

    bool isNull() override { return cache_->pictures.empty(); }

    QString key() const override { return QStringLiteral("FolderIconEngine"); }

    QIconEngine* clone() const override { return new FolderIconEngine(cache_, windowSize_); }

private:
    // The smallest picture that covers the size, or the largest one.
    const Picture* Closest(const QSize& size) const
    {
        const std::vector<Picture>& pictures = cache_->pictures;
        if (pictures.empty())
            return nullptr;
        const auto covering = std::find_if(pictures.begin(), pictures.end(), [&size](const Picture& picture) {
            return picture.size.width() >= size.width() && picture.size.height() >= size.height();
        });
        return covering != pictures.end() ? &*covering : &pictures.back();
    }

    // A picture is shrunk to fit the size asked for, never grown.
    static QSize Fitted(const QSize& picture, const QSize& size)
    {
        if (picture.width() <= size.width() && picture.height() <= size.height())
            return picture;
        return picture.scaled(size, Qt::KeepAspectRatio);
    }

    std::shared_ptr<PictureCache> cache_;
    QSize windowSize_;
};

} // namespace

QIcon FolderIcon(const QString& folder, const QSize& windowSize)
{
    auto cache = std::make_shared<PictureCache>();
    const QDir directory(folder);
    for (const QString& name : directory.entryList(QDir::Files, QDir::Name)) {
        const QString path = directory.filePath(name);
        // Only the header is read here; the picture itself waits until it is asked for.
        const QSize size = ReaderOf(path)->size();
        if (size.isValid())
            cache->pictures.push_back({path, size});
    }
    std::stable_sort(cache->pictures.begin(), cache->pictures.end(), [](const Picture& a, const Picture& b) {
        return a.size.width() * a.size.height() < b.size.width() * b.size.height();
    });
    cache->pixmaps.resize(cache->pictures.size());
    return QIcon(new FolderIconEngine(std::move(cache), windowSize));
}

} // namespace quolmes
