#include "quolmes/toolkit/graphics/LogFont.h"
#include "quolmes/toolkit/graphics/Palette.h"
#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/kernel/ResourceReport_p.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quolmes;

namespace {

class ResourceReportTest : public testing::Test {
protected:
    QString Read() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Lets the event loop become idle, again and again, until the report holds lines or a few
    // seconds have passed.
    QString IdleUntilWritten(int lines) const
    {
        QEventLoop loop;
        QTimer poll;
        const QDeadlineTimer deadline(5000);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (Read().count(QLatin1Char('\n')) >= lines || deadline.hasExpired())
                loop.quit();
        });
        poll.start(10);
        loop.exec();
        return Read();
    }

    static void PressAKey()
    {
        QObject receiver;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QCoreApplication::sendEvent(&receiver, &press);
    }

    QTemporaryDir folder;
    QString path = folder.filePath("report.txt");
    QObject owner;
};

TEST_F(ResourceReportTest, WritesTheLiveCountsOnceTheLoopIsIdleAfterInput)
{
    new ResourceReport(path, &owner);
    TBitmap bitmap;
    PressAKey();
    const QString expected = QStringLiteral("palettes=%1 fonts=%2 bitmaps=%3\n")
                                 .arg(LivePaletteCount())
                                 .arg(LiveFontCount())
                                 .arg(TBitmap::LiveCount());
    EXPECT_EQ(IdleUntilWritten(1), expected);
    PressAKey();
    EXPECT_EQ(IdleUntilWritten(2), expected + expected) << "each idle time after input appends a line";
}

TEST_F(ResourceReportTest, WritesNothingWithoutInput)
{
    new ResourceReport(path, &owner);
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
