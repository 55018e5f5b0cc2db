#include "CommandLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace {

constexpr std::string_view UserQuotesName = "quolmes";
constexpr std::string_view QuoteFileName = "quotes.txt";

// An option that takes a folder: the next argument, or the rest of this one after "=" (a long
// option) or after the letter (a short one), as getopt reads them.
struct FolderOption {
    std::string_view shortName;
    std::string_view longName;
    bool userQuotesFirst;
};

constexpr FolderOption FolderOptions[] = {
    {"-C", "--directory", false},
    {"", "--user-quotes-or", true},
};

// An option of Qt's, as Qt 6 reads it from the command line of every Qt program: with one dash or
// two, its value in the next argument, or for a few of them after "=".
struct QtOption {
    std::string_view Name;
    enum Form { Flag, Value, ValueOrJoined, Joined } Takes;
};

constexpr QtOption QtOptions[] = {
    // QGuiApplication and QApplication.
    {"platform", QtOption::Value},
    {"platformpluginpath", QtOption::Value},
    {"platformtheme", QtOption::Value},
    {"plugin", QtOption::Value},
    {"qwindowgeometry", QtOption::Value},
    {"qwindowicon", QtOption::Value},
    {"qwindowtitle", QtOption::Value},
    {"reverse", QtOption::Flag},
    {"session", QtOption::Value},
    {"style", QtOption::ValueOrJoined},
    {"stylesheet", QtOption::ValueOrJoined},
    {"widgetcount", QtOption::Flag},
    {"testability", QtOption::Flag},
    {"qmljsdebugger", QtOption::Joined},
    // The X11 platform.
    {"display", QtOption::Value},
    {"geometry", QtOption::Value},
    {"title", QtOption::Value},
    {"icon", QtOption::Value},
    {"name", QtOption::Value},
    {"visual", QtOption::Value},
    {"nograb", QtOption::Flag},
    {"dograb", QtOption::Flag},
};

std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::string Quoted(std::string_view argument)
{
    return "'" + NameForMessage(argument) + "'";
}

// Reads the arguments one by one into a command line, each option as it comes.
class CommandLineReader {
public:
    explicit CommandLineReader(const std::vector<std::string>& arguments)
        : arguments_(arguments)
    {
    }

    CommandLine Read()
    {
        std::vector<std::string> operands;
        bool optionsEnded = false;
        for (next_ = 0; next_ < arguments_.size() && command_.error.empty();) {
            const std::string& argument = arguments_[next_++];
            if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
                operands.push_back(argument);
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (!ReadOwnOption(argument) && !ReadQtOption(argument)) {
                command_.error = "unknown option " + Quoted(argument);
            }
            if (command_.what == CommandLine::Action::Help || command_.what == CommandLine::Action::Version)
                return command_;
        }
        if (!command_.error.empty())
            return command_;
        if (command_.what == CommandLine::Action::ImportFortune) {
            command_.files = std::move(operands);
            if (command_.files.empty())
                command_.error = "option '--import-fortune' needs at least one fortune file";
        } else {
            command_.arguments = std::move(operands);
            if (command_.keepLong)
                command_.error = "option '--keep-long' goes only with '--import-fortune'";
        }
        return command_;
    }

private:
    // The program's own options; false for any other argument.
    bool ReadOwnOption(const std::string& argument)
    {
        if (ReadFlag(argument, "-h", "--help"))
            command_.what = CommandLine::Action::Help;
        else if (ReadFlag(argument, "-V", "--version"))
            command_.what = CommandLine::Action::Version;
        else if (ReadFlag(argument, "", "--import-fortune", " (the fortune files follow it)"))
            command_.what = CommandLine::Action::ImportFortune;
        else if (ReadFlag(argument, "", "--keep-long"))
            command_.keepLong = true;
        else
            return ReadFolderOption(argument);
        return true;
    }

    // An option without a value, named by its short or its long name; a value given to the long
    // name after "=" is an error, with the reason the option gives.
    bool ReadFlag(
        const std::string& argument, std::string_view shortName, std::string_view longName, std::string_view why = "")
    {
        if (argument == longName || (!shortName.empty() && argument == shortName))
            return true;
        if (argument.starts_with(std::string(longName) + "=")) {
            command_.error = "option " + Quoted(longName) + " takes no value" + std::string(why);
            return true;
        }
        return false;
    }

    bool ReadFolderOption(const std::string& argument)
    {
        for (const FolderOption& option : FolderOptions) {
            std::optional<std::string> folder;
            if (argument == option.longName || (!option.shortName.empty() && argument == option.shortName)) {
                folder = NextValue(argument, "a folder");
            } else if (argument.starts_with(std::string(option.longName) + "=")) {
                folder = argument.substr(option.longName.size() + 1);
            } else if (!option.shortName.empty() && argument.starts_with(option.shortName)) {
                folder = argument.substr(option.shortName.size());
            } else {
                continue;
            }
            if (folder)
                command_.start = StartFolder{*folder, option.userQuotesFirst};
            return true;
        }
        return false;
    }

    // Qt's options, kept with their values as given; false for any other argument.
    bool ReadQtOption(const std::string& argument)
    {
        const std::string_view spelled =
            argument.starts_with("--") ? std::string_view(argument).substr(2) : std::string_view(argument).substr(1);
        const std::size_t equals = spelled.find('=');
        const std::string_view name = spelled.substr(0, equals);
        for (const QtOption& option : QtOptions) {
            if (option.Name != name)
                continue;
            const std::string dashed =
                std::string(argument.substr(0, argument.size() - spelled.size())) + std::string(name);
            const bool joined = equals != std::string_view::npos;
            if (joined && option.Takes == QtOption::Flag) {
                command_.error = "option " + Quoted(dashed) + " takes no value";
            } else if (joined && option.Takes == QtOption::Value) {
                command_.error = "option " + Quoted(dashed) + " takes its value as the next argument";
            } else if (!joined && option.Takes == QtOption::Joined) {
                command_.error = "option " + Quoted(dashed) + " takes its value after '='";
            } else {
                command_.qtOptions.push_back(argument);
                if (!joined && option.Takes != QtOption::Flag) {
                    if (const std::optional<std::string> value = NextValue(dashed, "a value"))
                        command_.qtOptions.push_back(*value);
                }
            }
            return true;
        }
        return false;
    }

    // The argument after an option that takes one, whatever it holds; nothing, with the error,
    // when there is none.
    std::optional<std::string> NextValue(std::string_view option, std::string_view what)
    {
        if (next_ == arguments_.size()) {
            command_.error = "option " + Quoted(option) + " needs " + std::string(what);
            return std::nullopt;
        }
        return arguments_[next_++];
    }

    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
    CommandLine command_;
};

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    return CommandLineReader(arguments).Read();
}

std::string HelpText(std::string_view program)
{
    const std::string name(program);
    return "Usage: " + name + " [OPTION]... [DEBUG]\n" + "  or:  " + name +
        " [-C DIR] [--keep-long] --import-fortune FILE...\n" +
        "Show a quotation drawn at random from the file quotes.txt in the current folder.\n"
        "\n"
        "  -C, --directory DIR     start in DIR instead of the current folder\n"
        "      --user-quotes-or DIR\n"
        "                          start in $XDG_DATA_HOME/quolmes (~/.local/share/quolmes)\n"
        "                          when it holds a quotes.txt, and in DIR otherwise\n"
        "      --import-fortune FILE...\n"
        "                          write a quotes.txt made from the fortune files FILE...\n"
        "                          on the standard output, and show no window; entries\n"
        "                          that would not show whole in the window are left out\n"
        "      --keep-long         with --import-fortune: write those entries too, to be\n"
        "                          shown cut\n"
        "  -h, --help              show this help and end\n"
        "  -V, --version           show the version and end\n"
        "  --                      end the options: what follows is taken as given\n"
        "  DEBUG                   as the first argument that is no option: show the\n"
        "                          number of each quotation drawn in the title bar\n"
        "\n"
        "The options of every Qt program work too, such as -platform NAME,\n"
        "-display DISPLAY, -style STYLE, -reverse and -qwindowgeometry GEOMETRY.\n"
        "\n"
        "To show quotations of your own, put them in ~/.local/share/quolmes/quotes.txt; the\n"
        "desktop entry starts the program there when that file exists. For example:\n"
        "  mkdir -p ~/.local/share/quolmes\n" +
        "  " + name + " --import-fortune /usr/share/games/fortunes/riddles > ~/.local/share/quolmes/quotes.txt\n";
}

std::string NameForMessage(std::string_view name)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            shown += "\\\\";
        else if (c == '\t')
            shown += "\\t";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (byte < 0x20 || byte == 0x7F)
            shown += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
        else
            shown += c;
    }
    return shown;
}

std::string VersionText(std::string_view program)
{
    return std::string(program) + " " + QUOLMES_VERSION +
        "\n"
        "Copyright (C) 2026 Quolmes developers\n"
        "License MIT: <https://opensource.org/licenses/MIT>\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n";
}

UserEnvironment UserEnvironment::FromProcess()
{
    return UserEnvironment{Environment("XDG_DATA_HOME"), Environment("HOME")};
}

std::filesystem::path UserQuotesFolder(const UserEnvironment& environment)
{
    // A relative XDG_DATA_HOME is not valid and counts as unset.
    if (environment.dataHome && std::filesystem::path(*environment.dataHome).is_absolute())
        return std::filesystem::path(*environment.dataHome) / UserQuotesName;
    if (environment.home && !environment.home->empty())
        return std::filesystem::path(*environment.home) / ".local" / "share" / UserQuotesName;
    return {};
}

std::filesystem::path ChooseStartFolder(const StartFolder& start, const UserEnvironment& environment)
{
    if (start.userQuotesFirst) {
        const std::filesystem::path own = UserQuotesFolder(environment);
        std::error_code error;
        if (!own.empty() && std::filesystem::is_regular_file(own / QuoteFileName, error))
            return own;
    }
    return start.folder;
}

namespace {

// Why a file that the reader could not read cannot be read, as far as a look at it tells.
std::string WhyUnreadable(const std::filesystem::path& file)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error)
        return error.message();
    if (std::filesystem::is_directory(status))
        return "it is a folder";
    if (!std::filesystem::is_regular_file(status))
        return "it is not a plain file";
    // A pipe or a device would be refused above, so the open cannot block.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::strerror(errno);
    ::close(descriptor);
    return "a read failed";
}

} // namespace

std::string QuotationsMessage(std::string_view program, const std::filesystem::path& folder, bool readFailed,
    std::int32_t quoteCount, const UserEnvironment& environment)
{
    if (!readFailed && quoteCount >= 2)
        return {};
    const std::filesystem::path file = folder / QuoteFileName;
    const std::string where = "in the folder \"" + NameForMessage(folder.string()) + "\"";
    std::string problem;
    std::error_code error;
    const bool missing = std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found;
    if (!readFailed)
        problem = std::string(QuoteFileName) + " " + where +
            " holds no quotation (its first line is \"%%\", and a line \"%%\" follows each quotation)";
    else if (missing)
        problem = "no " + std::string(QuoteFileName) + " " + where;
    else
        problem = "cannot read " + std::string(QuoteFileName) + " " + where + ": " + WhyUnreadable(file);
    std::string ways = "start with -C FOLDER in a folder of quotations";
    const std::filesystem::path own = UserQuotesFolder(environment);
    if (!own.empty())
        ways += ", or put your own in \"" + NameForMessage((own / QuoteFileName).string()) + "\"";
    return std::string(program) + ": " + problem + "; " + ways + "\n";
}
