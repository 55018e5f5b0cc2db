#include "quolmes/toolkit/platform/StandardStreams.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace quolmes {

void OpenMissingStandardStreams()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1)
            continue;
        // The lowest free number is the closed one, as every lower one is open by now.
        const int opened = open("/dev/null", O_RDONLY);
        if (opened != -1 && opened != descriptor)
            close(opened);
    }
}

void IgnoreBrokenPipes()
{
    signal(SIGPIPE, SIG_IGN);
}

} // namespace quolmes
