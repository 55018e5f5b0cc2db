#include "CommandLine.h"
#include "QuoteFixtures.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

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
    std::vector<std::string> kept;
    std::string error;
};

class ParseCommandLineTest : public testing::TestWithParam<ParseCase> { };

TEST_P(ParseCommandLineTest, TakesTheOptionsFirstAndKeepsTheRestAsGiven)
{
    const ParseCase& row = GetParam();
    const CommandLine command = ParseCommandLine(row.arguments);
    EXPECT_EQ(command.what, row.what);
    ASSERT_EQ(command.start.has_value(), row.folder.has_value());
    if (row.folder) {
        EXPECT_EQ(command.start->folder, std::filesystem::path(*row.folder));
        EXPECT_EQ(command.start->userQuotesFirst, row.userQuotesFirst);
    }
    EXPECT_EQ(command.files, row.files);
    EXPECT_EQ(command.arguments, row.kept);
    EXPECT_EQ(command.error, row.error);
}

const auto Window = Action::ShowWindow;
const auto None = std::nullopt;

INSTANTIATE_TEST_SUITE_P(Rows, ParseCommandLineTest,
    testing::Values(ParseCase{"Nothing", {}, Window, None, false, {}, {}, ""},
        ParseCase{"DebugAlone", {"DEBUG"}, Window, None, false, {}, {"DEBUG"}, ""},
        ParseCase{"EmptyFirstArgumentIsKept", {"", "DEBUG"}, Window, None, false, {}, {"", "DEBUG"}, ""},
        ParseCase{"Help", {"--help"}, Action::Help, None, false, {}, {}, ""},
        ParseCase{"HelpAfterAFolder", {"-C", "x", "--help", "DEBUG"}, Action::Help, "x", false, {}, {}, ""},
        ParseCase{"Version", {"--version"}, Action::Version, None, false, {}, {}, ""},
        ParseCase{
            "HelpAfterAnArgumentIsAnArgument", {"DEBUG", "--help"}, Window, None, false, {}, {"DEBUG", "--help"}, ""},
        ParseCase{"ShortFolder", {"-C", "quotes", "DEBUG"}, Window, "quotes", false, {}, {"DEBUG"}, ""},
        ParseCase{"ShortFolderJoined", {"-C/tmp/q"}, Window, "/tmp/q", false, {}, {}, ""},
        ParseCase{"LongFolder", {"--directory", "a b", "x"}, Window, "a b", false, {}, {"x"}, ""},
        ParseCase{"LongFolderWithEquals", {"--directory=../q", "DEBUG"}, Window, "../q", false, {}, {"DEBUG"}, ""},
        ParseCase{"FolderThatLooksLikeAnOption", {"-C", "--help"}, Window, "--help", false, {}, {}, ""},
        ParseCase{"TheLastFolderCounts", {"-C", "a", "-C", "b"}, Window, "b", false, {}, {}, ""},
        ParseCase{
            "UserQuotesOr", {"--user-quotes-or", "/usr/share/quolmes"}, Window, "/usr/share/quolmes", true, {}, {}, ""},
        ParseCase{"UserQuotesOrWithEquals", {"--user-quotes-or=/s", "DEBUG"}, Window, "/s", true, {}, {"DEBUG"}, ""},
        ParseCase{"FolderAfterAnArgumentIsAnArgument", {"DEBUG", "-C", "x"}, Window, None, false, {},
            {"DEBUG", "-C", "x"}, ""},
        ParseCase{"QtOptionsEndTheOptions", {"-platform", "offscreen", "-C", "x"}, Window, None, false, {},
            {"-platform", "offscreen", "-C", "x"}, ""},
        ParseCase{
            "UnknownOptionIsAnArgument", {"--colour", "DEBUG"}, Window, None, false, {}, {"--colour", "DEBUG"}, ""},
        ParseCase{"DoubleDashIsAnArgument", {"--", "DEBUG"}, Window, None, false, {}, {"--", "DEBUG"}, ""},
        ParseCase{"OtherShortOptionIsAnArgument", {"-c", "x"}, Window, None, false, {}, {"-c", "x"}, ""},
        ParseCase{"ImportTakesEveryArgumentAfterIt", {"--import-fortune", "a", "-C", "--help"}, Action::ImportFortune,
            None, false, {"a", "-C", "--help"}, {}, ""},
        ParseCase{"ImportInAFolder", {"-C", "f", "--import-fortune", "cookie"}, Action::ImportFortune, "f", false,
            {"cookie"}, {}, ""},
        ParseCase{"ImportWithoutFiles", {"--import-fortune"}, Action::ImportFortune, None, false, {}, {},
            "--import-fortune needs at least one fortune file"},
        ParseCase{"FolderMissing", {"-C"}, Window, None, false, {}, {}, "-C needs a folder"},
        ParseCase{"LongFolderMissing", {"--directory"}, Window, None, false, {}, {}, "--directory needs a folder"},
        ParseCase{
            "FallbackMissing", {"--user-quotes-or"}, Window, None, false, {}, {}, "--user-quotes-or needs a folder"}), RowName());

TEST(HelpTextTest, ListsEveryOption)
{
    const std::string help = HelpText("quolmes");
    EXPECT_EQ(help.rfind("Usage: quolmes ", 0), 0u) << help;
    for (const char* option : {"-C, --directory DIR", "--user-quotes-or DIR", "--import-fortune FILE...", "--help",
             "--version", "DEBUG", "~/.local/share/quolmes/quotes.txt"})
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
        FolderCase{"NeitherSet", std::nullopt, std::nullopt, ""}, FolderCase{"HomeEmpty", std::nullopt, "", ""}), RowName());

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

} // namespace
