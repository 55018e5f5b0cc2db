// Times the start-up of the program against its anchor, a bare Qt window: each run starts one
// program with QUOLMES_FIRST_PAINT_FD set, waits for its "painted" line and for its end, and
// reads its peak resident memory from the kernel. The two programs run in turn, the order swapped
// every pair, so that a slow stretch of the machine weighs on both alike; the figures are medians.
//
//   startup_bench [--runs N] [--platform NAME] PROGRAM ANCHOR [FOLDER]
//
// Both programs are started in FOLDER (the current one by default), on the Qt platform NAME (the
// environment's QT_QPA_PLATFORM by default, so a display of one's own serves for xcb).

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double paintedMs = 0;
    double endedMs = 0;
    double peakMb = 0;
};

constexpr int WarmUpPairs = 3;
constexpr int TimeoutMs = 30000;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// One start of the program; nothing when it did not paint or did not end well.
std::optional<Run> Start(const std::string& program, const std::string& folder, const std::string& platform)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    const Clock::time_point started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int report = dup(ends[1]);
        const std::string descriptor = std::to_string(report);
        setenv("QUOLMES_FIRST_PAINT_FD", descriptor.c_str(), 1);
        if (!platform.empty())
            setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return std::nullopt;
    }

    std::string line;
    std::optional<Clock::time_point> painted;
    pollfd wait{ends[0], POLLIN, 0};
    while (!painted && poll(&wait, 1, TimeoutMs) > 0) {
        char buffer[64];
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(got));
        if (line.find('\n') != std::string::npos)
            painted = Clock::now();
    }
    close(ends[0]);
    if (!painted)
        kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return std::nullopt;
    const Clock::time_point ended = Clock::now();
    if (!painted || line != "painted\n" || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    // The kernel counts the peak in KiB.
    return Run{Milliseconds(*painted - started), Milliseconds(ended - started), usage.ru_maxrss / 1024.0};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Field>
std::vector<double> Column(const std::vector<Run>& runs, Field field)
{
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(run.*field);
    return values;
}

template <typename Field>
std::vector<double> PairedRatios(const std::vector<Run>& program, const std::vector<Run>& anchor, Field field)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < program.size(); ++i)
        ratios.push_back(program[i].*field / anchor[i].*field);
    return ratios;
}

int Usage()
{
    std::fprintf(stderr, "usage: startup_bench [--runs N] [--platform NAME] PROGRAM ANCHOR [FOLDER]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 40;
    std::string platform;
    std::vector<std::string> operands;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--platform" && i + 1 < argc)
            platform = argv[++i];
        else if (argument.starts_with("--"))
            return Usage();
        else
            operands.push_back(argument);
    }
    if (operands.size() < 2 || operands.size() > 3)
        return Usage();
    // The programs start in the folder, so their names must not depend on the current one.
    const auto absolute = [](const std::string& name) {
        char* resolved = realpath(name.c_str(), nullptr);
        std::string path = resolved != nullptr ? resolved : name;
        std::free(resolved);
        return path;
    };
    const std::string program = absolute(operands[0]);
    const std::string anchor = absolute(operands[1]);
    const std::string folder = operands.size() == 3 ? operands[2] : ".";
    const char* environment = std::getenv("QT_QPA_PLATFORM");
    const std::string shownPlatform = !platform.empty() ? platform : environment != nullptr ? environment : "default";

    std::vector<Run> programRuns;
    std::vector<Run> anchorRuns;
    for (int pair = 0; pair < WarmUpPairs + runs; ++pair) {
        const bool programFirst = pair % 2 == 0;
        std::optional<Run> first = Start(programFirst ? program : anchor, folder, platform);
        std::optional<Run> second = Start(programFirst ? anchor : program, folder, platform);
        if (!first || !second) {
            const bool programFailed = programFirst ? !first : !second;
            std::fprintf(stderr, "startup_bench: %s did not paint and end with exit code 0\n",
                (programFailed ? program : anchor).c_str());
            return 1;
        }
        if (pair < WarmUpPairs)
            continue;
        programRuns.push_back(programFirst ? *first : *second);
        anchorRuns.push_back(programFirst ? *second : *first);
    }

    struct Row {
        const char* name;
        double painted, ended, peak;
    };
    const Row rows[] = {
        {"program", Median(Column(programRuns, &Run::paintedMs)), Median(Column(programRuns, &Run::endedMs)),
            Median(Column(programRuns, &Run::peakMb))},
        {"bare Qt window", Median(Column(anchorRuns, &Run::paintedMs)), Median(Column(anchorRuns, &Run::endedMs)),
            Median(Column(anchorRuns, &Run::peakMb))},
    };
    std::printf("%d runs of each on the %s platform, interleaved, after %d warm-up pairs; medians\n", runs,
        shownPlatform.c_str(), WarmUpPairs);
    std::printf("%-16s %16s %16s %12s\n", "", "start -> painted", "start -> ended", "peak RSS");
    for (const Row& row : rows)
        std::printf("%-16s %13.1f ms %13.1f ms %9.1f MB\n", row.name, row.painted, row.ended, row.peak);
    std::printf("%-16s %16.2f %16.2f %12.3f\n", "ratio", rows[0].painted / rows[1].painted,
        rows[0].ended / rows[1].ended, rows[0].peak / rows[1].peak);
    std::printf("%-16s %16.2f %16.2f %12.3f\n", "paired ratio",
        Median(PairedRatios(programRuns, anchorRuns, &Run::paintedMs)),
        Median(PairedRatios(programRuns, anchorRuns, &Run::endedMs)),
        Median(PairedRatios(programRuns, anchorRuns, &Run::peakMb)));
    return 0;
}
