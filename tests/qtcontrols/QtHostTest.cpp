#include "support/TableRows.h"

#include "quolmes/qtcontrols/QuolmesFountainFill.h"
#include "quolmes/qtcontrols/QuolmesLabelEffect.h"
#include "quolmes/toolkit/kernel/TApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QIcon>
#include <QMainWindow>
#include <QPalette>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

using tablerows::PrintTo;

struct HostCase {
    const char* name;
    std::function<QVariant()> read;
};

// A Qt program's own settings, as it set them before it made any of the widgets.
class QtHostTest : public testing::TestWithParam<HostCase> {
protected:
    QtHostTest()
    {
        QGuiApplication::setDesktopFileName("org.example.Host");
        QCoreApplication::setApplicationName("Host program");
        QApplication::setPalette(QPalette(QColor(0x33, 0x66, 0x99)));
        QGuiApplication::clipboard()->setText("the host's copy");
    }
    ~QtHostTest() override
    {
        QApplication::setPalette(original_);
        QGuiApplication::setDesktopFileName(QString());
    }

private:
    QPalette original_ = QApplication::palette();
};

TEST_P(QtHostTest, StaysTheHostsWhileTheWidgetsLiveAndAfterwards)
{
    const QVariant before = GetParam().read();
    {
        QMainWindow window;
        auto* centre = new QWidget;
        auto* layout = new QHBoxLayout(centre);
        auto* fill = new QuolmesFountainFill;
        auto* label = new QuolmesLabelEffect;
        label->setCaption("Hosted");
        label->setAsButton(true);
        layout->addWidget(fill);
        layout->addWidget(label);
        window.setCentralWidget(centre);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QPoint onLabel = label->mapTo(&window, label->rect().center());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, onLabel);
        window.grab();
        EXPECT_EQ(Application, nullptr) << "no application object of the toolkit was made";
        EXPECT_EQ(GetParam().read(), before) << "while the widgets are shown";
    }
    EXPECT_EQ(GetParam().read(), before) << "after the widgets are gone";
}

INSTANTIATE_TEST_SUITE_P(Settings, QtHostTest,
    testing::Values(HostCase{"Palette", [] { return QVariant(QApplication::palette()); }},
        HostCase{"Style", [] { return QVariant(QApplication::style()->name()); }},
        HostCase{"ApplicationId", [] { return QVariant(QGuiApplication::desktopFileName()); }},
        HostCase{"ApplicationName", [] { return QVariant(QCoreApplication::applicationName()); }},
        HostCase{"QuitOnLastWindowClosed", [] { return QVariant(QGuiApplication::quitOnLastWindowClosed()); }},
        HostCase{"Clipboard", [] { return QVariant(QGuiApplication::clipboard()->text()); }},
        HostCase{"Font", [] { return QVariant(QApplication::font()); }},
        HostCase{"WindowIcon", [] { return QVariant(QGuiApplication::windowIcon().cacheKey()); }}),
    RowName());

} // namespace
