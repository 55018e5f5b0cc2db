// The main end-to-end cases on a Wayland compositor, which no input tool outside reaches: the real
// start-up and forms, driven by synthetic key presses inside the program, on Qt's Wayland platform.
// The window opens at 486 x 211 and cannot be resized; Alt+A shows the About box modally; Alt+C puts
// the quotation on the clipboard, as wl-paste reads it while the program runs; Enter on "Close"
// ends the program with exit code 0. Called as wayland_session FOLDER EXPECTED_FILE, with FOLDER
// holding the quotes file and EXPECTED_FILE the clipboard's text after the copy; with
// --taken-before-close, wl-copy takes the clipboard after the copy and before Close. Exits with the
// program's exit code when every check holds, 1 otherwise.

#include "ProgramStart.h"
#include "Unit1.h"
#include "Unit2.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TApplication.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/widgets/TButton.h"
#include "quolmes/toolkit/widgets/TLabel.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr int WaitMilliseconds = 10000;
// Long enough for a button's mnemonic, which presses it after a short animation, to have acted.
constexpr int NothingHappensMilliseconds = 400;

bool failed = false;
QByteArray expected;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "wayland_session: %s\n", what);
        failed = true;
    }
}

// One step of the session: once its condition holds, its action runs and the next step begins.
struct Step {
    const char* waitingFor;
    std::function<bool()> ready;
    std::function<void()> act;
};

// Runs the steps from a timer, which also fires inside the About box's modal loop, polling each
// condition until it holds or the wait runs out; then the program is told to end.
class Session final : public QObject {
public:
    explicit Session(std::vector<Step> steps)
        : steps_(std::move(steps))
    {
        connect(&timer_, &QTimer::timeout, this, &Session::Tick);
        timer_.start(20);
        clock_.start();
    }

private:
    void Tick()
    {
        if (next_ == steps_.size())
            return;
        if (!steps_[next_].ready()) {
            if (clock_.elapsed() > WaitMilliseconds) {
                Check(false, steps_[next_].waitingFor);
                next_ = steps_.size();
                Application->Terminate();
            }
            return;
        }
        const Step& step = steps_[next_++];
        clock_.restart();
        // An action may open the modal loop; run outside this tick, which Qt does not fire again
        // while it runs.
        QTimer::singleShot(0, this, step.act);
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
    QElapsedTimer clock_;
};

std::vector<Step> Steps(bool takenBeforeClose)
{
    QWidget* form = Form1->Widget();
    QWindow* window = form->windowHandle();
    auto paste = std::make_shared<QProcess>();
    auto since = std::make_shared<QElapsedTimer>();
    // The focus is still on "Close", where it was at the start.
    const auto close = [window] { QTest::keyClick(window, Qt::Key_Return); };
    std::vector<Step> steps{
        {"the main window was not shown with the keyboard focus",
            [=] { return window->isExposed() && window->isActive(); },
            [=] {
                Check(form->size() == QSize(486, 211), "the main window is not 486 x 211");
                Check(window->minimumSize() == QSize(486, 211) && window->maximumSize() == QSize(486, 211),
                    "the main window can be resized");
                QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
                Check(AboutBox != nullptr, "the About box was not made before a key reached the main window");
            }},
        {"Alt+A did not show the About box",
            [=] {
                const QWindow* box = AboutBox != nullptr ? AboutBox->Widget()->windowHandle() : nullptr;
                return box != nullptr && AboutBox->Visible() && box->isExposed();
            },
            [=] {
                Check(AboutBox->Modal(), "the About box is not shown modally");
                Check(!form->isEnabled(), "the main window takes input under the About box");
                Form1->lblQuote->SetCaption("shown before");
                QTest::keyClick(window, Qt::Key_M, Qt::AltModifier);
                since->start();
            }},
        {"time passing", [=] { return since->elapsed() >= NothingHappensMilliseconds; },
            [=] {
                Check(Form1->lblQuote->Caption().str() == "shown before", "Alt+M drew a quotation under the About box");
                AboutBox->btnOK->Click();
            }},
        {"the About box did not close and give the main window back its focus",
            [=] { return !AboutBox->Visible() && form->isEnabled() && window->isActive(); },
            [=] {
                Form1->btnAgain->Click();
                QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
            }},
        {"Alt+C put nothing on the clipboard", [] { return QGuiApplication::clipboard()->ownsClipboard(); },
            [=] {
                // Another program reads the clipboard while this one serves it.
                paste->start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
            }},
        {"wl-paste did not end", [=] { return paste->state() == QProcess::NotRunning; },
            [=] {
                const QByteArray pasted = paste->readAllStandardOutput();
                if (pasted != expected)
                    std::fprintf(stderr, "wayland_session: wl-paste read \"%s\"; %s\n", pasted.constData(),
                        paste->readAllStandardError().constData());
                Check(pasted == expected, "wl-paste did not read the quotation");
                if (takenBeforeClose)
                    QProcess::startDetached(QStringLiteral("wl-copy"), {QStringLiteral("taken")});
                else
                    close();
            }},
    };
    if (takenBeforeClose)
        steps.push_back({"another program did not take the clipboard",
            [] { return !QGuiApplication::clipboard()->ownsClipboard(); }, close});
    steps.push_back({"Enter did not press Close", [] { return Application->Terminated(); }, [] {}});
    return steps;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool takenBeforeClose = argc == 4 && QByteArray(argv[3]) == "--taken-before-close";
    if (argc != 3 && !takenBeforeClose) {
        std::fprintf(stderr, "usage: wayland_session FOLDER EXPECTED_FILE [--taken-before-close]\n");
        return 1;
    }
    QFile expectedFile(QString::fromLocal8Bit(argv[2]));
    if (!expectedFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "wayland_session: cannot read %s\n", argv[2]);
        return 1;
    }
    expected = expectedFile.readAll();
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) {
        std::fprintf(stderr, "wayland_session: cannot enter %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }

    int code = 1;
    {
        int qtArgc = 1;
        TApplication application(qtArgc, argv);
        Check(QGuiApplication::platformName().startsWith(QLatin1String("wayland")), "not on the Wayland platform");
        StartProgram();
        Check(Form1 != nullptr, "the main window was not created");
        if (!failed) {
            const Session session(Steps(takenBeforeClose));
            code = Application->Run();
        }
    }
    Form1 = nullptr;
    AboutBox = nullptr;
    return failed ? 1 : code;
}
