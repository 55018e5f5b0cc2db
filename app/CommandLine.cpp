#include "CommandLine.h"

#include <cstdlib>
#include <system_error>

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

std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine command;
    std::size_t i = 0;
    while (i < arguments.size()) {
        const std::string& argument = arguments[i];
        if (argument == "--help") {
            command.what = CommandLine::Action::Help;
            return command;
        }
        if (argument == "--version") {
            command.what = CommandLine::Action::Version;
            return command;
        }
        if (argument == "--import-fortune") {
            command.what = CommandLine::Action::ImportFortune;
            command.files.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
            if (command.files.empty())
                command.error = "--import-fortune needs at least one fortune file";
            return command;
        }
        bool matched = false;
        for (const FolderOption& option : FolderOptions) {
            std::optional<std::string> folder;
            if (argument == option.longName || (!option.shortName.empty() && argument == option.shortName)) {
                if (i + 1 == arguments.size()) {
                    command.error = std::string(argument) + " needs a folder";
                    return command;
                }
                folder = arguments[++i];
            } else if (argument.starts_with(std::string(option.longName) + "=")) {
                folder = argument.substr(option.longName.size() + 1);
            } else if (!option.shortName.empty() && argument.size() > option.shortName.size() &&
                argument.starts_with(option.shortName) && !argument.starts_with("--")) {
                folder = argument.substr(option.shortName.size());
            }
            if (folder) {
                command.start = StartFolder{*folder, option.userQuotesFirst};
                matched = true;
                break;
            }
        }
        if (!matched)
            break;
        ++i;
    }
    command.arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
    return command;
}

std::string HelpText(std::string_view program)
{
    const std::string name(program);
    return "Usage: " + name + " [OPTION]... [DEBUG]\n" + "  or:  " + name + " [-C DIR] --import-fortune FILE...\n" +
        "Show a quotation drawn at random from the file quotes.txt in the current folder.\n"
        "\n"
        "  -C, --directory DIR     start in DIR instead of the current folder\n"
        "      --user-quotes-or DIR\n"
        "                          start in $XDG_DATA_HOME/quolmes (~/.local/share/quolmes)\n"
        "                          when it holds a quotes.txt, and in DIR otherwise\n"
        "      --import-fortune FILE...\n"
        "                          write a quotes.txt made from the fortune databases FILE...\n"
        "                          on the standard output, and show no window\n"
        "      --help              show this help and end\n"
        "      --version           show the version and end\n"
        "  DEBUG                   as the first argument after the options: show the number\n"
        "                          of each quotation drawn in the title bar\n"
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
