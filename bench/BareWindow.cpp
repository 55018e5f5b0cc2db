// The anchor of the start-up measure: a bare Qt window of the main window's size with four buttons
// and three labels, and nothing of the program's own. It answers QUOLMES_FIRST_PAINT_FD as the
// program does: once painted for the first time it writes "painted" to that descriptor and ends.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <optional>

namespace {

// The same report as TApplication's, written again here on purpose: the anchor links Qt alone, so
// that the ratio measures everything the program adds to a bare Qt window, the toolkit library
// included. Sharing the toolkit's reporter would put part of that cost into the anchor.
class FirstPaintReport final : public QObject {
public:
    FirstPaintReport(int descriptor, QWidget& window)
        : descriptor_(descriptor)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || painted_)
            return false;
        painted_ = true;
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &FirstPaintReport::Report, Qt::QueuedConnection);
        return false;
    }

private:
    void Report()
    {
        QFile report;
        if (report.open(descriptor_, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
            report.write("painted\n");
        report.close();
        QCoreApplication::exit(0);
    }

    int descriptor_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(486, 211);
    const struct {
        const char* caption;
        int top;
    } buttons[] = {{"&More", 30}, {"&About...", 60}, {"&Copy to the Clipboard", 90}, {"Close", 170}};
    for (const auto& button : buttons)
        (new QPushButton(QString::fromUtf8(button.caption), &window))->setGeometry(360, button.top, 113, 23);
    (new QLabel(QStringLiteral("What would your Quolmes say?"), &window))->setGeometry(20, 3, 329, 23);
    (new QLabel(QStringLiteral("Recently overheard..."), &window))->setGeometry(56, 46, 257, 16);
    auto* quote = new QLabel(QStringLiteral("A quotation of a few words, broken into lines."), &window);
    quote->setGeometry(56, 62, 265, 129);
    quote->setWordWrap(true);
    quote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    bool report = false;
    const int descriptor = qEnvironmentVariableIntValue("QUOLMES_FIRST_PAINT_FD", &report);
    std::optional<FirstPaintReport> paintReport;
    if (report && descriptor >= 0)
        paintReport.emplace(descriptor, window);
    window.show();
    return QApplication::exec();
}
