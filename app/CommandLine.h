#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the program starts, as an option asked for it.
struct StartFolder {
    std::filesystem::path folder;
    // The user's own quotations folder comes first when it holds a quotes.txt; folder otherwise.
    bool userQuotesFirst = false;
};

// What the command line asks for. The program's options come first; the first argument that is
// none of them ends them, and it and every argument after it are kept as given for the window (Qt
// takes its own options out of them, and a first argument "DEBUG" switches the debug caption on).
struct CommandLine {
    enum class Action { ShowWindow, Help, Version, ImportFortune };

    Action what = Action::ShowWindow;
    std::optional<StartFolder> start;
    // The fortune databases to import.
    std::vector<std::string> files;
    // The arguments for the window.
    std::vector<std::string> arguments;
    // Why the command line cannot be followed, or empty.
    std::string error;
};

// The command line of the program's arguments after its own name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// A file or folder name as a message of the program shows it: on one line, with a backslash written
// twice, a tab, a line feed and a carriage return as \t, \n and \r, and every other control byte as
// \x and two hexadecimal digits. Other bytes stay as they are.
std::string NameForMessage(std::string_view name);

// The standard output of --help and --version.
std::string HelpText(std::string_view program);
std::string VersionText(std::string_view program);

// The values of the environment that locate the user's own quotations folder.
struct UserEnvironment {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;

    static UserEnvironment FromProcess();
};

// $XDG_DATA_HOME/quolmes, or ~/.local/share/quolmes when XDG_DATA_HOME is unset, empty or not an
// absolute path; empty when neither variable gives a folder.
std::filesystem::path UserQuotesFolder(const UserEnvironment& environment);

// The folder to start in.
std::filesystem::path ChooseStartFolder(const StartFolder& start, const UserEnvironment& environment);
