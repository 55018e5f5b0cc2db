#include "quolmes/toolkit/kernel/TerminationSignals.h"

#include "quolmes/toolkit/kernel/TApplication.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace quolmes {

namespace {

// The write end of the pipe through which a signal reaches the message loop; a handler may do
// little more than write to it.
int signalLine = -1;

void WakeMessageLoop(int)
{
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(signalLine, &byte, 1);
    errno = saved;
}

void CatchSignals()
{
    struct sigaction action { };
    action.sa_handler = WakeMessageLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction previous { };
        if (sigaction(number, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(number, &action, nullptr);
    }
}

} // namespace

void TerminateOnSignals()
{
    if (signalLine != -1 || QCoreApplication::instance() == nullptr)
        return;
    int line[2];
    if (pipe2(line, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    signalLine = line[1];
    auto* notifier = new QSocketNotifier(line[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [reader = line[0]] {
        char bytes[64];
        while (read(reader, bytes, sizeof bytes) > 0) { }
        if (Application != nullptr)
            Application->Terminate();
    });
    // The pipe is read only by the message loop; a signal caught before the loop runs would go
    // unheard, and a start-up that hangs (in a session bus that never answers) could then be ended
    // by nothing but SIGKILL. Until the loop runs there is nothing to keep, so the signals keep
    // their default action until its first pass.
    QMetaObject::invokeMethod(notifier, CatchSignals, Qt::QueuedConnection);
}

} // namespace quolmes
