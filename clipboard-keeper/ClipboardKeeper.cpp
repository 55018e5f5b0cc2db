// The clipboard keeper: keeps one text on the desktop's clipboard after the quote viewer that
// copied it has ended, until another program takes the clipboard, or for a day. The viewer starts
// it as it ends, with -platform naming the viewer's Qt platform (and on X11 -display naming its
// display), and hands it the text on standard input, a socket that only the two hold: the UTF-8
// text and a zero byte. Text that ends before its zero byte is not the viewer's and is dropped. The
// keeper answers one byte on the same socket once it serves the text, or once it waits for the
// viewer to end; the viewer's end of the socket closes as the viewer ends. It holds nothing but that
// text: its standard output and error are /dev/null, and it closes any other descriptor it was
// given before anything else.
//
// On X11 the keeper takes the clipboard at once through Qt, so that it is never empty in between.
// On Wayland a client may set the clipboard only in answer to input it has received, which a
// program without a window never gets; there the keeper hands the text, once the viewer has ended,
// to wl-copy (of wl-clipboard), which takes the clipboard through the compositor's data-control
// protocol or a short-lived surface of its own and serves it until another program takes it. The
// keeper ends wl-copy after a day.

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

extern char** environ;

namespace {

constexpr std::chrono::hours KeepFor{24};
// A quotation is at most 255 bytes, so anything much longer is not the viewer speaking.
constexpr std::size_t MostBytes = 64 * 1024;
constexpr int ViewerLine = STDIN_FILENO;

// Reads the text up to its zero byte; false when the line ends first or the text is longer than
// MostBytes.
bool ReadText(std::string& text)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(ViewerLine, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\0')
                return true;
            if (text.size() == MostBytes)
                return false;
            text.push_back(buffer[i]);
        }
    }
}

void Answer()
{
    const char ready = 1;
    send(ViewerLine, &ready, 1, MSG_NOSIGNAL);
}

// Waits until the viewer's end of the line closes, that is until the viewer has ended.
void WaitForViewerToEnd()
{
    char buffer[64];
    for (;;) {
        const ssize_t got = read(ViewerLine, buffer, sizeof buffer);
        if (got == 0 || (got < 0 && errno != EINTR))
            return;
    }
}

int KeepOnX11(int argc, char* argv[], const std::string& text)
{
    QGuiApplication application(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8(text), QClipboard::Clipboard);
    if (!clipboard->ownsClipboard())
        return 1;
    Answer();
    QObject::connect(clipboard, &QClipboard::changed, &application, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    QTimer::singleShot(KeepFor, &application, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

int KeepOnWayland(const std::string& text)
{
    Answer();
    WaitForViewerToEnd();
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    char program[] = "wl-copy";
    char foreground[] = "--foreground";
    char type[] = "--type";
    char utf8[] = "text/plain;charset=utf-8";
    char* argv[] = {program, foreground, type, utf8, nullptr};
    pid_t copier = 0;
    const int started = posix_spawnp(&copier, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    if (started != 0) {
        close(input[1]);
        return 1;
    }
    signal(SIGPIPE, SIG_IGN);
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t sent = write(input[1], text.data() + written, text.size() - written);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            break;
        written += static_cast<std::size_t>(sent);
    }
    close(input[1]);

    // wl-copy ends by itself when another program takes the clipboard; after a day it is told to.
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childEnded, nullptr);
    timespec left{std::chrono::duration_cast<std::chrono::seconds>(KeepFor).count(), 0};
    const auto deadline = std::chrono::steady_clock::now() + KeepFor;
    int status = 0;
    while (waitpid(copier, &status, WNOHANG) == 0) {
        if (sigtimedwait(&childEnded, nullptr, &left) < 0 && errno == EAGAIN) {
            kill(copier, SIGTERM);
            waitpid(copier, &status, 0);
            break;
        }
        const auto remaining =
            std::chrono::duration_cast<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
        left = timespec{remaining.count() > 0 ? remaining.count() : 0, 0};
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    close_range(STDERR_FILENO + 1, ~0U, 0);
    std::string text;
    if (!ReadText(text))
        return 1;
    // The keeper holds on to no folder of the viewer's.
    if (chdir("/") != 0)
        return 1;
    const bool wayland = argc >= 3 && QByteArray(argv[1]) == "-platform" && QByteArray(argv[2]).startsWith("wayland");
    return wayland ? KeepOnWayland(text) : KeepOnX11(argc, argv, text);
}
