#include "CommandLine.h"
#include "FortuneImport.h"
#include "ProgramStart.h"
#include "QuotePanel.h"
#include "Unit1.h"
#include "quolmes/toolkit/kernel/DisplayProbe.h"
#include "quolmes/toolkit/kernel/TApplication.h"
#include "quolmes/toolkit/kernel/TerminationSignals.h"
#include "quolmes/toolkit/platform/StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <string_view>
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

// Measures quotations against the main window's panel, with Qt started off screen at the first
// one: an import that is refused, or that meets only entries too long to measure, starts no Qt.
class PanelMeasure {
public:
    explicit PanelMeasure(const char* program)
        : arguments_{program, "-platform", "offscreen"}
    {
    }

    bool ShowsWhole(std::string_view quotation)
    {
        if (!panel_) {
            // What Qt would warn of concerns windows, which the import has none of; its standard
            // error says what the import did, and nothing else.
            setenv("QT_LOGGING_RULES", "*=false", 1);
            for (std::string& argument : arguments_)
                pointers_.push_back(argument.data());
            pointers_.push_back(nullptr);
            count_ = static_cast<int>(arguments_.size());
            application_ = std::make_unique<TApplication>(count_, pointers_.data());
            panel_ = std::make_unique<TQuotePanel>();
        }
        return panel_->ShowsWhole(quotation);
    }

private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;
    int count_ = 0;
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TQuotePanel> panel_;
};

} // namespace

int main(int argc, char* argv[])
{
    // Two heaps: the main thread's, and one for every other thread. Fontconfig's start-up runs on
    // a thread of its own beside the main thread's, and sharing one heap they would wait for each
    // other's allocations (a tenth of the start-up off screen, as measured); Qt's own threads then
    // share the second heap instead of leaving freed memory resident in a heap of their own each.
    mallopt(M_ARENA_MAX, 2);
    quolmes::OpenMissingStandardStreams();
    quolmes::IgnoreBrokenPipes();
    const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    const CommandLine command = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!command.error.empty()) {
        std::fprintf(stderr, "%s: %s. Try '%s --help'.\n", program.c_str(), command.error.c_str(), program.c_str());
        return 2;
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
    if (command.what == CommandLine::Action::ImportFortune) {
        PanelMeasure panel(argc > 0 ? argv[0] : program.c_str());
        const FortuneImportOptions options{
            [&panel](std::string_view quotation) { return panel.ShowsWhole(quotation); }, command.keepLong};
        return ImportFortunes(command.files, options, program, stdout, stderr);
    }

    // Qt sees the program's name and its own options alone, so that it takes no argument of the
    // window for one of them; the window gets its arguments as they were given.
    std::vector<std::string> kept = command.qtOptions;
    kept.insert(kept.begin(), argc > 0 ? argv[0] : program);
    std::vector<char*> qtArguments;
    for (std::string& argument : kept)
        qtArguments.push_back(argument.data());
    qtArguments.push_back(nullptr);
    int qtCount = static_cast<int>(kept.size());

    if (!quolmes::DisplayAvailable(qtCount, qtArguments.data()))
        return 1;
    TApplication application(qtCount, qtArguments.data());
    application.SetArguments(command.arguments);
    quolmes::TerminateOnSignals();
    StartProgram();
    // The window shows an empty panel then; the line says why, and where quotations can be found.
    std::error_code folderError;
    const std::filesystem::path folder = std::filesystem::current_path(folderError);
    if (Form1 != nullptr && !folderError) {
        const std::string message = QuotationsMessage(
            program, folder, Form1->QuoteFileFailed(), Form1->CountedQuotes(), UserEnvironment::FromProcess());
        std::fputs(message.c_str(), stderr);
    }
    return Application->Run();
}
