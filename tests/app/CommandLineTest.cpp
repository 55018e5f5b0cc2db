#include "CommandLine.h"
#include "QuoteFixtures.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tablerows::PrintTo;

using Action = CommandLine::Action;

struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;
    Action what;
    std::optional<std::string> folder;
    bool userQuotesFirst;
    std::vector<std::string> files;
    bool keepLong;
    std::vector<std::string> qt;
    std::vector<std::string> kept;
};

class ParseCommandLineTest : public testing::TestWithParam<ParseCase> { };

TEST_P(ParseCommandLineTest, TakesTheOptionsAndKeepsTheRestAsGiven)
{
    const ParseCase& row = GetParam();
    const CommandLine command = ParseCommandLine(row.arguments);
    EXPECT_EQ(command.error, "");
    EXPECT_EQ(command.what, row.what);
    ASSERT_EQ(command.start.has_value(), row.folder.has_value());
    if (row.folder) {
        EXPECT_EQ(command.start->folder, std::filesystem::path(*row.folder));
        EXPECT_EQ(command.start->userQuotesFirst, row.userQuotesFirst);
    }
    EXPECT_EQ(command.files, row.files);
    EXPECT_EQ(command.keepLong, row.keepLong);
    EXPECT_EQ(command.qtOptions, row.qt);
    EXPECT_EQ(command.arguments, row.kept);
}

const auto Window = Action::ShowWindow;
const auto Import = Action::ImportFortune;
const auto None = std::nullopt;

INSTANTIATE_TEST_SUITE_P(Rows, ParseCommandLineTest,
    testing::Values(ParseCase{"Nothing", {}, Window, None, false, {}, false, {}, {}},
        ParseCase{"DebugAlone", {"DEBUG"}, Window, None, false, {}, false, {}, {"DEBUG"}},
        ParseCase{"EmptyFirstArgumentIsKept", {"", "DEBUG"}, Window, None, false, {}, false, {}, {"", "DEBUG"}},
        ParseCase{"DashAloneIsAnArgument", {"-", "DEBUG"}, Window, None, false, {}, false, {}, {"-", "DEBUG"}},
        ParseCase{"Help", {"--help"}, Action::Help, None, false, {}, false, {}, {}},
        ParseCase{"ShortHelp", {"-h"}, Action::Help, None, false, {}, false, {}, {}},
        ParseCase{"HelpAfterAFolder", {"-C", "x", "--help", "DEBUG"}, Action::Help, "x", false, {}, false, {}, {}},
        ParseCase{"HelpAfterAnArgument", {"DEBUG", "--help"}, Action::Help, None, false, {}, false, {}, {}},
        ParseCase{"HelpEndsTheReading", {"--help", "--bogus", "-C"}, Action::Help, None, false, {}, false, {}, {}},
        ParseCase{"Version", {"--version"}, Action::Version, None, false, {}, false, {}, {}},
        ParseCase{"ShortVersion", {"-V"}, Action::Version, None, false, {}, false, {}, {}},
        ParseCase{"ShortFolder", {"-C", "quotes", "DEBUG"}, Window, "quotes", false, {}, false, {}, {"DEBUG"}},
        ParseCase{"ShortFolderJoined", {"-C/tmp/q"}, Window, "/tmp/q", false, {}, false, {}, {}},
        ParseCase{"LongFolder", {"--directory", "a b", "x"}, Window, "a b", false, {}, false, {}, {"x"}},
        ParseCase{
            "LongFolderWithEquals", {"--directory=../q", "DEBUG"}, Window, "../q", false, {}, false, {}, {"DEBUG"}},
        ParseCase{"FolderThatLooksLikeAnOption", {"-C", "--help"}, Window, "--help", false, {}, false, {}, {}},
        ParseCase{"TheLastFolderCounts", {"-C", "a", "-C", "b"}, Window, "b", false, {}, false, {}, {}},
        ParseCase{"UserQuotesOr", {"--user-quotes-or", "/usr/share/quolmes"}, Window, "/usr/share/quolmes", true, {},
            false, {}, {}},
        ParseCase{
            "UserQuotesOrWithEquals", {"--user-quotes-or=/s", "DEBUG"}, Window, "/s", true, {}, false, {}, {"DEBUG"}},
        ParseCase{"FolderAfterAnArgument", {"DEBUG", "-C", "x"}, Window, "x", false, {}, false, {}, {"DEBUG"}},
        ParseCase{"DoubleDashEndsTheOptions", {"--", "--help", "-C", "--"}, Window, None, false, {}, false, {},
            {"--help", "-C", "--"}},
        ParseCase{"DoubleDashAfterAnArgument", {"DEBUG", "--", "-reverse"}, Window, None, false, {}, false, {},
            {"DEBUG", "-reverse"}},
        ParseCase{"QtOptionWithItsValue", {"-platform", "offscreen", "-C", "x", "DEBUG"}, Window, "x", false, {}, false,
            {"-platform", "offscreen"}, {"DEBUG"}},
        ParseCase{"QtOptionWithTwoDashes", {"--style", "fusion", "--reverse"}, Window, None, false, {}, false,
            {"--style", "fusion", "--reverse"}, {}},
        ParseCase{"QtValuesAfterEquals", {"-style=fusion", "-stylesheet=a.qss", "-qmljsdebugger=port:3768"}, Window,
            None, false, {}, false, {"-style=fusion", "-stylesheet=a.qss", "-qmljsdebugger=port:3768"}, {}},
        ParseCase{"QtFlagsAroundAnArgument", {"-reverse", "-nograb", "DEBUG", "-widgetcount", "-testability"}, Window,
            None, false, {}, false, {"-reverse", "-nograb", "-widgetcount", "-testability"}, {"DEBUG"}},
        ParseCase{
            "QtValueThatLooksLikeAnOption", {"-display", "-C"}, Window, None, false, {}, false, {"-display", "-C"}, {}},
        ParseCase{"QtWindowOptions",
            {"-qwindowgeometry", "1x1", "-qwindowicon", "i", "-qwindowtitle", "t", "-platformtheme", "gtk3"}, Window,
            None, false, {}, false,
            {"-qwindowgeometry", "1x1", "-qwindowicon", "i", "-qwindowtitle", "t", "-platformtheme", "gtk3"}, {}},
        ParseCase{"QtPluginOptions", {"-platformpluginpath", "/p", "-plugin", "evdevtouch", "-session", "s"}, Window,
            None, false, {}, false, {"-platformpluginpath", "/p", "-plugin", "evdevtouch", "-session", "s"}, {}},
        ParseCase{"QtX11Options",
            {"-display", ":1", "-geometry", "9x9", "-name", "n", "-title", "t", "-icon", "i", "-visual", "33",
                "-dograb"},
            Window, None, false, {}, false,
            {"-display", ":1", "-geometry", "9x9", "-name", "n", "-title", "t", "-icon", "i", "-visual", "33",
                "-dograb"},
            {}},
        ParseCase{
            "ImportTakesTheArguments", {"--import-fortune", "a", "b"}, Import, None, false, {"a", "b"}, false, {}, {}},
        ParseCase{"ImportFilesAroundTheOption", {"a", "--import-fortune", "b"}, Import, None, false, {"a", "b"}, false,
            {}, {}},
        ParseCase{"ImportFilesAfterDoubleDash", {"--import-fortune", "--", "-x", "--help"}, Import, None, false,
            {"-x", "--help"}, false, {}, {}},
        ParseCase{"ImportInAFolder", {"-C", "f", "--import-fortune", "cookie"}, Import, "f", false, {"cookie"}, false,
            {}, {}},
        ParseCase{"ImportKeepingLongEntries", {"--import-fortune", "riddles", "--keep-long"}, Import, None, false,
            {"riddles"}, true, {}, {}}),
    RowName());

struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string error;
};

class RefusedCommandLineTest : public testing::TestWithParam<RefusedCase> { };

TEST_P(RefusedCommandLineTest, NamesTheArgumentAtFault)
{
    EXPECT_EQ(ParseCommandLine(GetParam().arguments).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedCommandLineTest,
    testing::Values(RefusedCase{"UnknownLongOption", {"--bogus"}, "unknown option '--bogus'"},
        RefusedCase{"MistypedImport", {"--import-fortunes", "riddles"}, "unknown option '--import-fortunes'"},
        RefusedCase{"UnknownShortOption", {"-c", "x"}, "unknown option '-c'"},
        RefusedCase{"ShortOptionsAreNotBundled", {"-hV"}, "unknown option '-hV'"},
        RefusedCase{"UnknownAfterAnArgument", {"DEBUG", "--colour"}, "unknown option '--colour'"},
        RefusedCase{"TheFirstFaultCounts", {"--bogus", "--help", "-C"}, "unknown option '--bogus'"},
        RefusedCase{"NameOnOneLine", {"--a\nb"}, "unknown option '--a\\nb'"},
        RefusedCase{"HelpWithAValue", {"--help=all"}, "option '--help' takes no value"},
        RefusedCase{"ImportWithAValue", {"--import-fortune=riddles"},
            "option '--import-fortune' takes no value (the fortune files follow it)"},
        RefusedCase{
            "ImportWithoutFiles", {"--import-fortune"}, "option '--import-fortune' needs at least one fortune file"},
        RefusedCase{"ImportWithOptionsAlone", {"-C", "x", "--import-fortune", "--keep-long"},
            "option '--import-fortune' needs at least one fortune file"},
        RefusedCase{"KeepLongWithoutImport", {"--keep-long", "DEBUG"},
            "option '--keep-long' goes only with '--import-fortune'"},
        RefusedCase{"FolderMissing", {"-C"}, "option '-C' needs a folder"},
        RefusedCase{"LongFolderMissing", {"DEBUG", "--directory"}, "option '--directory' needs a folder"},
        RefusedCase{"FallbackMissing", {"--user-quotes-or"}, "option '--user-quotes-or' needs a folder"},
        RefusedCase{"QtValueMissing", {"DEBUG", "-platform"}, "option '-platform' needs a value"},
        RefusedCase{"QtValueAfterEqualsWhereItIsNext", {"-platform=xcb"},
            "option '-platform' takes its value as the next argument"},
        RefusedCase{"QtFlagWithAValue", {"--reverse=yes"}, "option '--reverse' takes no value"},
        RefusedCase{"QtValueOnlyAfterEquals", {"-qmljsdebugger", "port:1"},
            "option '-qmljsdebugger' takes its value after '='"}),
    RowName());

TEST(HelpTextTest, ListsEveryOption)
{
    const std::string help = HelpText("quolmes");
    EXPECT_EQ(help.rfind("Usage: quolmes ", 0), 0u) << help;
    for (const char* option : {"-C, --directory DIR", "--user-quotes-or DIR", "--import-fortune FILE...", "--keep-long",
             "-h, --help", "-V, --version", "--  ", "DEBUG", "-platform NAME", "~/.local/share/quolmes/quotes.txt"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(VersionTextTest, NamesTheProgramItsVersionCopyrightAndLicence)
{
    EXPECT_EQ(VersionText("quolmes"),
        "quolmes " QUOLMES_VERSION "\n"
        "Copyright (C) 2026 Quolmes developers\n"
        "License MIT: <https://opensource.org/licenses/MIT>\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n");
}

struct FolderCase {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
};

class UserQuotesFolderTest : public testing::TestWithParam<FolderCase> { };

TEST_P(UserQuotesFolderTest, FollowsTheBaseDirectoryRules)
{
    const FolderCase& row = GetParam();
    EXPECT_EQ(UserQuotesFolder(UserEnvironment{row.dataHome, row.home}), std::filesystem::path(row.expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, UserQuotesFolderTest,
    testing::Values(FolderCase{"DataHome", "/d", "/h", "/d/quolmes"},
        FolderCase{"DataHomeUnset", std::nullopt, "/h", "/h/.local/share/quolmes"},
        FolderCase{"DataHomeEmpty", "", "/h", "/h/.local/share/quolmes"},
        FolderCase{"DataHomeRelative", "data", "/h", "/h/.local/share/quolmes"},
        FolderCase{"NeitherSet", std::nullopt, std::nullopt, ""}, FolderCase{"HomeEmpty", std::nullopt, "", ""}),
    RowName());

// The start folder of the desktop entry's option, over a data folder of the test's own.
class ChooseStartFolderTest : public testing::Test {
protected:
    UserEnvironment Environment() const { return UserEnvironment{data.Path().string(), "/nonexistent-home"}; }
    std::filesystem::path Own() const { return data.Path() / "quolmes"; }

    TempFolder data;
    const StartFolder fallback{"/usr/share/quolmes", true};
};

TEST_F(ChooseStartFolderTest, TakesTheOwnFolderWhenItHoldsQuotes)
{
    std::filesystem::create_directory(Own());
    data.Write("quolmes/quotes.txt", "%%\r\nMine\r\n%%\r\n");
    EXPECT_EQ(ChooseStartFolder(fallback, Environment()), Own());
}

TEST_F(ChooseStartFolderTest, TakesTheFallbackOtherwise)
{
    EXPECT_EQ(ChooseStartFolder(fallback, Environment()), fallback.folder) << "no own folder";
    std::filesystem::create_directory(Own());
    EXPECT_EQ(ChooseStartFolder(fallback, Environment()), fallback.folder) << "an own folder without quotes.txt";
    std::filesystem::create_directory(Own() / "quotes.txt");
    EXPECT_EQ(ChooseStartFolder(fallback, Environment()), fallback.folder) << "a folder named quotes.txt";
}

TEST_F(ChooseStartFolderTest, AFolderOptionIgnoresTheOwnFolder)
{
    std::filesystem::create_directory(Own());
    data.Write("quolmes/quotes.txt", "%%\r\n");
    EXPECT_EQ(ChooseStartFolder(StartFolder{"elsewhere", false}, Environment()), std::filesystem::path("elsewhere"));
}

// What quotes.txt is, for the message at start.
enum class QuoteFile { Absent, Plain, Folder, Pipe, DanglingLink };

struct QuotationsCase {
    const char* name;
    QuoteFile file;
    bool readFailed;
    std::int32_t quoteCount;
    bool ownFolder;
    // The message with F for the folder, or empty.
    std::string expected;
};

class QuotationsMessageTest : public testing::TestWithParam<QuotationsCase> { };

TEST_P(QuotationsMessageTest, SaysWhyAndWhereQuotationsAre)
{
    const QuotationsCase& row = GetParam();
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "quotes.txt";
    switch (row.file) {
    case QuoteFile::Absent:
        break;
    case QuoteFile::Plain:
        folder.Write("quotes.txt", "%%\r\n");
        break;
    case QuoteFile::Folder:
        std::filesystem::create_directory(file);
        break;
    case QuoteFile::Pipe:
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        break;
    case QuoteFile::DanglingLink:
        std::filesystem::create_symlink(folder.Path() / "gone", file);
        break;
    }
    const UserEnvironment environment =
        row.ownFolder ? UserEnvironment{"/data", "/home/u"} : UserEnvironment{std::nullopt, std::nullopt};
    std::string expected = row.expected;
    if (const std::size_t at = expected.find('F'); at != std::string::npos)
        expected.replace(at, 1, folder.Path().string());
    EXPECT_EQ(QuotationsMessage("quolmes", folder.Path(), row.readFailed, row.quoteCount, environment), expected);
}

const std::string Ways = "; start with -C FOLDER in a folder of quotations, or put your own in "
                         "\"/data/quolmes/quotes.txt\"\n";

INSTANTIATE_TEST_SUITE_P(Rows, QuotationsMessageTest,
    testing::Values(QuotationsCase{"Quotations", QuoteFile::Plain, false, 2, true, ""},
        QuotationsCase{"NoFile", QuoteFile::Absent, true, 1, true, "quolmes: no quotes.txt in the folder \"F\"" + Ways},
        QuotationsCase{"NoFileNorOwnFolder", QuoteFile::Absent, true, 1, false,
            "quolmes: no quotes.txt in the folder \"F\"; start with -C FOLDER in a folder of quotations\n"},
        QuotationsCase{"NoQuotation", QuoteFile::Plain, false, 1, true,
            "quolmes: quotes.txt in the folder \"F\" holds no quotation (its first line is \"%%\", and a line \"%%\" "
            "follows each quotation)" +
                Ways},
        QuotationsCase{"AFolder", QuoteFile::Folder, true, 1, true,
            "quolmes: cannot read quotes.txt in the folder \"F\": it is a folder" + Ways},
        QuotationsCase{"APipe", QuoteFile::Pipe, true, 1, true,
            "quolmes: cannot read quotes.txt in the folder \"F\": it is not a plain file" + Ways},
        QuotationsCase{"ALinkToNothing", QuoteFile::DanglingLink, true, 1, true,
            "quolmes: cannot read quotes.txt in the folder \"F\": No such file or directory" + Ways},
        QuotationsCase{"AFailedRead", QuoteFile::Plain, true, 5, true,
            "quolmes: cannot read quotes.txt in the folder \"F\": a read failed" + Ways}),
    RowName());

} // namespace
