#pragma once

#include <cstdint>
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

// What the command line asks for. Options may come in any order, up to a "--", which ends them:
// the program's own, and Qt's, which go to Qt as given. Every other argument, and each after "--",
// is taken as given: the fortune files to import, or the arguments of the window, whose first
// switches the debug caption on when it reads "DEBUG".
struct CommandLine {
    enum class Action { ShowWindow, Help, Version, ImportFortune };

    Action what = Action::ShowWindow;
    std::optional<StartFolder> start;
    // The fortune files to import.
    std::vector<std::string> files;
    // Whether the import also writes the entries that would not show whole in the window.
    bool keepLong = false;
    // Qt's own options with their values, in their order.
    std::vector<std::string> qtOptions;
    // The arguments of the window.
    std::vector<std::string> arguments;
    // Why the command line cannot be followed, naming the argument at fault; empty when it can.
    std::string error;
};

// The command line of the program's arguments after its own name. A help or version option ends
// the reading where it stands, and so does the first argument at fault.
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

// The line for the standard error when the window has no quotation to show after its count at
// start: quotes.txt of folder is missing or cannot be read (the count's reader failed), or holds no
// quotation (the count is below 2). It names the folder, and -C and the user's own quotations
// folder as the ways to quotations. Empty when there are quotations.
std::string QuotationsMessage(std::string_view program, const std::filesystem::path& folder, bool readFailed,
    std::int32_t quoteCount, const UserEnvironment& environment);
