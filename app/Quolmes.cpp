#include "CommandLine.h"
#include "FortuneImport.h"
#include "ProgramStart.h"
#include "quolmes/toolkit/kernel/DisplayProbe.h"
#include "quolmes/toolkit/kernel/TApplication.h"
#include "quolmes/toolkit/kernel/TerminationSignals.h"
#include "quolmes/toolkit/platform/StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::string ProgramName(const char* path)
{
    return path != nullptr && *path != '\0' ? std::filesystem::path(path).filename().string() : "quolmes";
}

// Starts the program in the folder the command line asked for; false, with a line on the
// standard error, when it cannot be entered.
bool EnterStartFolder(const std::string& program, const StartFolder& start)
{
    const std::filesystem::path folder = ChooseStartFolder(start, UserEnvironment::FromProcess());
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (!error)
        return true;
    std::fprintf(stderr, "%s: cannot start in the folder \"%s\": %s\n", program.c_str(),
        NameForMessage(folder.string()).c_str(), error.message().c_str());
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Two heaps: the main thread's, and one for every other thread. Fontconfig's start-up runs on
    // a thread of its own beside the main thread's, and sharing one heap they would wait for each
    // other's allocations (a tenth of the start-up off screen, as measured); Qt's own threads then
    // share the second heap instead of leaving freed memory resident in a heap of their own each.
    mallopt(M_ARENA_MAX, 2);
    quolmes::OpenMissingStandardStreams();
    const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    const CommandLine command = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!command.error.empty()) {
        std::fprintf(stderr, "%s: %s (see %s --help)\n", program.c_str(), command.error.c_str(), program.c_str());
        return 1;
    }
    if (command.what == CommandLine::Action::Help || command.what == CommandLine::Action::Version) {
        const bool help = command.what == CommandLine::Action::Help;
        const std::string text = help ? HelpText(program) : VersionText(program);
        errno = 0;
        if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
            return 0;
        std::fprintf(stderr, "%s: cannot write the %s: %s\n", program.c_str(), help ? "help" : "version",
            std::strerror(errno != 0 ? errno : EIO));
        return 1;
    }
    if (command.start && !EnterStartFolder(program, *command.start))
        return 1;
    if (command.what == CommandLine::Action::ImportFortune)
        return ImportFortunes(command.files, program, stdout, stderr);

    // Qt sees the program's name and the arguments after its options, and takes its own out of them.
    std::vector<std::string> kept = command.arguments;
    kept.insert(kept.begin(), argc > 0 ? argv[0] : program);
    std::vector<char*> qtArguments;
    for (std::string& argument : kept)
        qtArguments.push_back(argument.data());
    qtArguments.push_back(nullptr);
    int qtCount = static_cast<int>(kept.size());

    if (!quolmes::DisplayAvailable(qtCount, qtArguments.data()))
        return 1;
    TApplication application(qtCount, qtArguments.data());
    quolmes::TerminateOnSignals();
    StartProgram();
    return Application->Run();
}
