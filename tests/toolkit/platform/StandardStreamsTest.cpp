#include "quolmes/toolkit/platform/StandardStreams.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quolmes;

namespace {

// What a process started with its three standard descriptors closed finds after the call, as bits
// of its exit code: each descriptor is open, a write to it fails as on a closed one, and the next
// file opened gets a number above them.
enum Finding { Open = 1, WriteFails = 2, NextFileAbove = 4 };

int InAProcessWithoutStandardStreams()
{
    const pid_t child = fork();
    if (child == 0) {
        for (int descriptor = 0; descriptor <= 2; ++descriptor)
            close(descriptor);
        OpenMissingStandardStreams();
        int found = Open | WriteFails;
        for (int descriptor = 0; descriptor <= 2; ++descriptor) {
            if (fcntl(descriptor, F_GETFD) == -1)
                found &= ~Open;
            if (write(descriptor, "x", 1) != -1 || errno != EBADF)
                found &= ~WriteFails;
        }
        const int next = open("/dev/null", O_RDONLY);
        if (next > 2)
            found |= NextFileAbove;
        _exit(found);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(StandardStreamsTest, ClosedOnesAreTakenByDevNullWithoutTakingWrites)
{
    EXPECT_EQ(InAProcessWithoutStandardStreams(), Open | WriteFails | NextFileAbove);
}

// A process that writes to a pipe whose reader has gone learns it from the write and goes on.
TEST(StandardStreamsTest, AWriteToAPipeNobodyReadsFailsWithoutEndingTheProcess)
{
    const pid_t child = fork();
    if (child == 0) {
        IgnoreBrokenPipes();
        int line[2];
        if (pipe(line) != 0)
            _exit(2);
        close(line[0]);
        const bool failed = write(line[1], "x", 1) == -1 && errno == EPIPE;
        _exit(failed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
