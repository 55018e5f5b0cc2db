#include "quolmes/toolkit/kernel/TApplication.h"

#include "quolmes/toolkit/kernel/ErrorGuard.h"
#include "quolmes/toolkit/kernel/ErrorGuard_p.h"

#include "quolmes/toolkit/graphics/SystemPalette_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/DisplayProbe.h"
#include "quolmes/toolkit/kernel/FolderIcon_p.h"
#include "quolmes/toolkit/kernel/ResourceReport_p.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/platform/TClipboard.h"
#include "quolmes/toolkit/platform/ThreadPlacement_p.h"
#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QThread>
#include <QWidget>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include <fontconfig/fontconfig.h>

using namespace quolmes;

TApplication* Application = nullptr;

namespace {

// Fontconfig reads its configuration and font cache once per process, some ten milliseconds that
// the first paint would wait for, and Qt then lists every font into its own font database, two
// more. A thread of its own starts fontconfig and fills Qt's font database once Qt is up, while Qt
// waits for the accessibility bus, the forms are built and the window is mapped. Qt's font
// database may be used from any thread. Fontconfig starts anew in every thread that asks for it
// before it is ready, so the first paint waits for the thread instead.
class FontSetup {
public:
    void Start()
    {
        if (thread_.joinable())
            return;
        fontconfigReady_ = false;
        qt_ = QtState::Starting;
        thread_ = std::thread([this] {
            FcInit();
            std::unique_lock lock(mutex_);
            fontconfigReady_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return qt_ != QtState::Starting; });
            if (qt_ == QtState::Started) {
                lock.unlock();
                QFontDatabase::families();
            }
        });
        KeepOffCurrentProcessor(thread_);
    }

    // Qt has started, or failed to.
    void QtStarted(bool started)
    {
        const std::lock_guard lock(mutex_);
        qt_ = started ? QtState::Started : QtState::Failed;
        changed_.notify_all();
    }

    void WaitForFontconfig()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return fontconfigReady_ || !thread_.joinable(); });
    }

    // The thread may still be reading Qt's font database, which ends with the Qt application.
    void End()
    {
        if (!thread_.joinable())
            return;
        QtStarted(qt_ == QtState::Started);
        thread_.join();
    }

private:
    enum class QtState { Starting, Started, Failed };

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool fontconfigReady_ = false;
    QtState qt_ = QtState::Starting;
};

FontSetup& Fonts()
{
    static FontSetup setup;
    return setup;
}

// Whether the first of Qt's platforms, without its options, shows its windows on no display.
bool StartsWithoutDisplay(std::string_view platforms)
{
    const std::string_view first = platforms.substr(0, platforms.find_first_of(";:"));
    return first == "offscreen" || first == "minimal";
}

// The Qt application of a running program. The toolkit guards each place where Qt calls the
// program's code; this is the last guard, for anything that escapes elsewhere.
class ToolkitApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            HandleException(std::current_exception());
            return false;
        }
    }
};

// Watches the main window for its first paint, which starts once fontconfig is ready. Once the
// window has been painted and gone to the screen, the line "painted" goes to the descriptor
// QUOLMES_FIRST_PAINT_FD names, if any, so that a launcher can time the start-up by it; then the
// forms that wait for the first paint are made, and with a descriptor the application terminates.
// An input event that comes before them, to any object, waits until they are made.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(std::optional<int> descriptor, QWidget& window, QObject* parent)
        : QObject(parent)
        , descriptor_(descriptor)
        , window_(&window)
    {
        window.installEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (IsInput(event->type())) {
            Application->CreateWaitingForms();
        } else if (event->type() == QEvent::Paint && watched == window_ && !painted_) {
            painted_ = true;
            // The window is painted before its controls, the first to draw text.
            Fonts().WaitForFontconfig();
            // The window's controls are painted and the whole window goes to the screen before
            // the event loop takes the next event.
            QMetaObject::invokeMethod(this, &FirstPaintWatch::AfterPaint, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static bool IsInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        default:
            return false;
        }
    }

    void AfterPaint()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        if (window_ != nullptr)
            window_->removeEventFilter(this);
        if (descriptor_) {
            QFile report;
            if (report.open(*descriptor_, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
                report.write("painted\n");
            report.close();
        }
        if (Application != nullptr) {
            Application->CreateWaitingForms();
            if (descriptor_)
                Application->Terminate();
        }
    }

    std::optional<int> descriptor_;
    QPointer<QWidget> window_;
    bool painted_ = false;
};

std::string FileName(const char* path)
{
    return path != nullptr ? QFileInfo(QString::fromLocal8Bit(path)).fileName().toStdString() : std::string();
}

// While Qt starts, a display that does not answer makes it end the process through a fatal
// message, after warnings of its own. DisplayAvailable catches what needs no connection before Qt
// starts; a display that Qt cannot connect to is explained here by the same rules and a connection
// of their own, tried only then. Anything else (a Wayland compositor that does not answer) gets
// Qt's first line. Either way the process ends with one line and exit code 1; when Qt starts, the
// warnings it held back go out as usual.
class StartupGuard {
public:
    StartupGuard(std::string programName, DisplaySettings settings)
    {
        programName_ = std::move(programName);
        settings_ = std::move(settings);
        previous_ = qInstallMessageHandler(Intercept);
    }
    ~StartupGuard()
    {
        qInstallMessageHandler(previous_);
        for (const auto& [type, message] : held_)
            previous_(type, QMessageLogContext(), message);
        held_.clear();
    }
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

private:
    static void Intercept(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtFatalMsg) {
            held_.emplace_back(type, message);
            return;
        }
        const std::string problem = DisplayProblem(settings_);
        if (!problem.empty())
            std::fprintf(stderr, "%s: %s\n", programName_.c_str(), problem.c_str());
        else
            std::fprintf(stderr, "%s: cannot open the display (%s)\n", programName_.c_str(),
                qPrintable(message.section(QLatin1Char('\n'), 0, 0)));
        std::_Exit(1);
    }

    static inline std::string programName_;
    static inline DisplaySettings settings_;
    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<std::pair<QtMsgType, QString>> held_;
};

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : programName_(FileName(argc > 0 ? argv[0] : nullptr))
{
    if (QCoreApplication::instance() == nullptr) {
        // Qt takes -display out of the arguments; the clipboard keeper needs the same display.
        DisplaySettings settings = DisplaySettings::FromProcess(argc, argv);
        display_ = settings.display;
        // Without a display Qt starts in a few milliseconds and waits for no bus, so fontconfig
        // starts beside it. On a display the start-up took longer with fontconfig beside it, as
        // measured, and the bus wait and the mapping of the window leave it time enough.
        if (StartsWithoutDisplay(settings.platform))
            Fonts().Start();
        const StartupGuard guard(programName_, std::move(settings));
        try {
            ownApplication_ = std::make_unique<ToolkitApplication>(argc, argv);
        } catch (...) {
            Fonts().QtStarted(false);
            Fonts().End();
            throw;
        }
    }
    Fonts().Start();
    Fonts().QtStarted(true);
    // Qt has taken its own options out of the arguments by now.
    for (int i = 1; i < argc; ++i)
        arguments_.emplace_back(argv[i]);
    Application = this;
    title_ = QCoreApplication::applicationName().toStdString();
    SetErrorBoxCaption(title_);
    // The main form decides when the program ends, not the last window that closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ApplyClassicSystemColors();

    // A window carries the program's icon at its classic 32 x 32; any other size is read only if
    // someone asks for it.
    const QIcon icon = FolderIcon(QStringLiteral(":/MAINICON"), QSize(32, 32));
    if (!icon.isNull())
        QGuiApplication::setWindowIcon(icon);

    const QString report = qEnvironmentVariable("QUOLMES_RESOURCE_REPORT");
    if (!report.isEmpty())
        new ResourceReport(report, this);
}

TApplication::~TApplication()
{
    // A copy the program still holds would end with its own Qt application.
    if (ownApplication_ != nullptr)
        Clipboard().KeepAfterExit(display_);
    // The forms go first, the last created first, while Qt is still there to take their windows.
    const QList<TForm*> forms = findChildren<TForm*>(Qt::FindDirectChildrenOnly);
    for (auto form = forms.rbegin(); form != forms.rend(); ++form)
        delete *form;
    if (Application == this) {
        Application = nullptr;
        SetErrorBoxCaption(std::nullopt);
    }
    // A Qt application that outlives this object gets the desktop's palette back: a palette
    // without roles of its own resolves to the platform theme's.
    if (ownApplication_ == nullptr)
        QGuiApplication::setPalette(QPalette());
    Fonts().End();
    ownApplication_.reset();
}

void TApplication::SetArguments(std::vector<std::string> arguments)
{
    arguments_ = std::move(arguments);
}

void TApplication::SetTitle(std::string_view title)
{
    title_ = title;
    SetErrorBoxCaption(title_);
    // The desktop takes the program's name from here: the class in WM_CLASS of every window made
    // from now on, and the icon name of every form.
    QCoreApplication::setApplicationName(DecodeProgramText(title));
    for (TForm* form : findChildren<TForm*>(Qt::FindDirectChildrenOnly))
        form->Widget()->setWindowIconText(DecodeProgramText(title));
}

void TApplication::SetApplicationId(std::string_view applicationId)
{
    applicationId_ = applicationId;
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(applicationId.data(), static_cast<qsizetype>(applicationId.size())));
}

void TApplication::SetDesktopColors(bool follow)
{
    if (follow == desktopColors_)
        return;
    desktopColors_ = follow;
    if (follow) {
        QGuiApplication::setPalette(QPalette());
        ApplyDesktopSystemColors();
    } else {
        ApplyClassicSystemColors();
    }
}

bool TApplication::ConstructForm(TForm& form)
{
    if (mainForm_ == nullptr)
        mainForm_ = &form;
    try {
        form.Construct();
        return true;
    } catch (...) {
        ReportStartupError(ErrorMessage(std::current_exception()));
    }
    delete &form;
    return false;
}

void TApplication::ReportStartupError(const std::string& message)
{
    startupFailed_ = true;
    exitCode_ = 1;
    std::fprintf(stderr, "%s: %s\n", programName_.c_str(), message.c_str());
    ShowErrorMessage(message);
}

TForm* TApplication::MainForm() const
{
    return mainForm_;
}

int TApplication::Run()
{
    if (mainForm_ == nullptr)
        CreateWaitingForms();
    if (startupFailed_ || terminated_)
        return exitCode_;
    bool reportPaint = false;
    const int paintReport = qEnvironmentVariableIntValue("QUOLMES_FIRST_PAINT_FD", &reportPaint);
    const std::optional<int> descriptor =
        reportPaint && paintReport >= 0 ? std::optional<int>(paintReport) : std::nullopt;
    if (mainForm_ != nullptr) {
        new FirstPaintWatch(descriptor, *mainForm_->Widget(), this);
        Guard([this] { mainForm_->Show(); });
    }
    // Without a main form nothing else would end the loop, so the last window that closes does.
    QGuiApplication::setQuitOnLastWindowClosed(mainForm_ == nullptr);
    const int code = QCoreApplication::exec();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return terminated_ ? exitCode_ : code;
}

void TApplication::CreateWaitingForms()
{
    std::vector<std::function<void()>> waiting = std::exchange(waitingForms_, {});
    for (const std::function<void()>& create : waiting)
        create();
    // A form that failed after the loop started ends it, as its failure before would have.
    if (startupFailed_ && !waiting.empty() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode_);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TApplication::Terminate()
{
    terminated_ = true;
    exitCode_ = 0;
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}
