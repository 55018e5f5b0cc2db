#include "quolmes/toolkit/platform/TClipboard.h"

#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

using namespace quolmes;

extern char** environ;

namespace {

// How long the program waits, as it ends, for the keeper to say that it holds the copy.
constexpr std::chrono::milliseconds KeeperStartWait{3000};

QString ClipboardText(const std::string& bytes)
{
    QString text = DecodeProgramText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Whether a clipboard manager owns the CLIPBOARD_MANAGER selection of the X display: then Qt asks
// it to save the clipboard's targets when the application ends.
bool X11ClipboardManagerRuns()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return false;
    static constexpr char name[] = "CLIPBOARD_MANAGER";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    const xcb_atom_t selection = atom != nullptr ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner != nullptr && owner->owner != XCB_NONE;
    std::free(owner);
    return owned;
}

// Waits up to the time given for the keeper's byte, which says that it holds the copy. A signal
// does not cut the wait short: a session manager sends a second request to end a few
// milliseconds after the first, and the copy must not be lost to it.
bool KeeperAnswers(int fd, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    pollfd answer{fd, POLLIN, 0};
    int polled = 0;
    do {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        polled = poll(&answer, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    } while (polled < 0 && errno == EINTR);
    if (polled != 1)
        return false;
    char ready = 0;
    ssize_t got = 0;
    do {
        got = recv(fd, &ready, 1, 0);
    } while (got < 0 && errno == EINTR);
    return got == 1;
}

bool SendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Starts the keeper without a shell in a session of its own, so that it outlives the program and
// its terminal. The text goes over a socket that only the two processes hold, never on the command
// line, which every user can read; a zero byte ends it. The keeper gets nothing else of the
// program's: its standard output and error go to /dev/null and every other descriptor is closed, so
// that a reader of the program's output or a holder of its files does not wait for the keeper.
// Returns the program's end of the socket, or -1 when the keeper could not be started or did not
// answer in time.
int StartKeeper(
    const std::filesystem::path& keeper, const QString& platform, const std::string& display, const QByteArray& text)
{
    int line[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, line[1], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
#if __GLIBC_PREREQ(2, 34)
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t chosen;
    sigemptyset(&chosen);
    posix_spawnattr_setsigmask(&attributes, &chosen);
    for (const int number : {SIGPIPE, SIGHUP, SIGINT, SIGTERM, SIGCHLD})
        sigaddset(&chosen, number);
    posix_spawnattr_setsigdefault(&attributes, &chosen);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const std::string path = keeper.native();
    const QByteArray platformName = platform.toUtf8();
    char platformOption[] = "-platform";
    char displayOption[] = "-display";
    std::vector<char*> argv = {
        const_cast<char*>(path.c_str()), platformOption, const_cast<char*>(platformName.constData())};
    if (!display.empty()) {
        argv.push_back(displayOption);
        argv.push_back(const_cast<char*>(display.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(line[1]);

    const bool holding = started == 0 &&
        SendAll(line[0], text.constData(), static_cast<std::size_t>(text.size() + 1)) &&
        KeeperAnswers(line[0], KeeperStartWait);
    if (!holding) {
        // A keeper that has not answered by now must not take the clipboard later.
        if (started == 0)
            kill(pid, SIGTERM);
        close(line[0]);
        return -1;
    }
    return line[0];
}

} // namespace

TClipboard::TClipboard() = default;

TClipboard::~TClipboard()
{
    if (keeperLine_ >= 0)
        close(keeperLine_);
}

void TClipboard::SetTextBuf(const char* buffer)
{
    lastText_ = buffer != nullptr ? buffer : "";
    // Without a desktop there is no clipboard; the program does not notice.
    if (qGuiApp == nullptr)
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(ClipboardText(lastText_), QClipboard::Clipboard);
        copied_ = true;
    }
}

void TClipboard::KeepAfterExit(const std::string& display)
{
    if (!copied_ || keeperLine_ >= 0 || qGuiApp == nullptr)
        return;
    // Only on these platforms does the copy live in the program; elsewhere nothing is lost.
    const QString platform = QGuiApplication::platformName();
    const bool x11 = platform == QLatin1String("xcb");
    if (!x11 && !platform.startsWith(QLatin1String("wayland")))
        return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || !clipboard->ownsClipboard())
        return;
    if (x11 && X11ClipboardManagerRuns())
        return;
    // The keeper is found beside the program by the bytes of the program's own path: a folder name
    // that is no valid text would not survive a round trip through Qt's strings.
    std::error_code unknown;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
    if (unknown)
        return;
    const std::filesystem::path keeper = program.parent_path() / QUOLMES_CLIPBOARD_KEEPER;
    if (access(keeper.c_str(), X_OK) != 0)
        return;
    keeperLine_ = StartKeeper(keeper, platform, x11 ? display : std::string(), ClipboardText(lastText_).toUtf8());
}

TClipboard& quolmes::Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}
