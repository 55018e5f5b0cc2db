#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>

#include <functional>

// The graphic a control shows, as a stored layout keeps it: Data is the graphic's class name as a
// string with one length byte, followed by the graphic's file. The one class is "TIcon", an icon
// file, whose transparency mask makes the masked pixels transparent. Empty data is no graphic.
class TPicture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QByteArray Data READ Data WRITE SetData)

public:
    explicit TPicture(QObject* parent = nullptr);
    ~TPicture() override;

    QByteArray Data() const { return data_; }
    // Raises EInvalidGraphic for another class or for a file the image reader cannot read; the
    // picture then keeps what it had.
    void SetData(const QByteArray& data);

    // The graphic with its transparency; a null image for no graphic.
    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }

    // Called after the graphic changed.
    std::function<void()> OnChange;

private:
    QByteArray data_;
    QImage image_;
};
