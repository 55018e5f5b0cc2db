#include "quolmes/toolkit/kernel/DisplayProbe.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// The display check, for the environment and arguments of one start. The X connection is answered
// by a stand-in that records the display it was asked for.
struct DisplayCase {
    const char* name;
    std::optional<const char*> platform;
    std::optional<const char*> display;
    std::optional<const char*> wayland;
    std::vector<std::string> arguments;
    // The display the X connection is tried on, if it is tried.
    std::optional<std::string> probed;
    // What the message says when there is one.
    std::optional<std::string> problem;
};

// Puts one variable of the environment as a row wants it and back at the end.
class Variable {
public:
    Variable(const char* name, std::optional<const char*> value)
        : name_(name)
    {
        if (const char* saved = std::getenv(name))
            saved_ = saved;
        if (value)
            ::setenv(name, *value, 1);
        else
            ::unsetenv(name);
    }
    ~Variable()
    {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

class DisplayProblemTest : public testing::TestWithParam<DisplayCase> { };

TEST_P(DisplayProblemTest, TriesTheXConnectionOnlyWhereQtWouldUseIt)
{
    const DisplayCase& row = GetParam();
    const Variable platform("QT_QPA_PLATFORM", row.platform);
    const Variable display("DISPLAY", row.display);
    const Variable wayland("WAYLAND_DISPLAY", row.wayland);
    std::vector<std::string> arguments = row.arguments;
    arguments.insert(arguments.begin(), "/usr/bin/quolmes");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::optional<std::string> probed;
    const std::string problem = DisplayProblem(
        DisplaySettings::FromProcess(static_cast<int>(arguments.size()), argv.data()), [&](const std::string& name) {
            probed = name;
            return std::string("names no running X server");
        });
    EXPECT_EQ(probed, row.probed);
    if (row.problem)
        EXPECT_NE(problem.find(*row.problem), std::string::npos) << problem;
    else
        EXPECT_EQ(problem, "");
}

INSTANTIATE_TEST_SUITE_P(Rows, DisplayProblemTest,
    testing::Values(
        DisplayCase{"NothingSet", std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, "DISPLAY is not set"},
        DisplayCase{"EmptyDisplay", std::nullopt, "", std::nullopt, {}, std::nullopt, "DISPLAY is not set"},
        DisplayCase{"X11Display", std::nullopt, ":0", std::nullopt, {}, ":0",
            "cannot open the X display \":0\" named by DISPLAY: it names no running X server"},
        DisplayCase{"WaylandDisplay", std::nullopt, std::nullopt, "wayland-0", {}, std::nullopt, std::nullopt},
        DisplayCase{"BothLeaveTheChoiceToQt", std::nullopt, ":0", "wayland-0", {}, std::nullopt, std::nullopt},
        DisplayCase{"XcbWithoutDisplay", "xcb", std::nullopt, "wayland-0", {}, std::nullopt, "DISPLAY is not set"},
        DisplayCase{"XcbWithDisplay", "xcb", ":1", "wayland-0", {}, ":1", "\":1\" named by DISPLAY"},
        DisplayCase{
            "WaylandWithoutDisplay", "wayland", ":1", std::nullopt, {}, std::nullopt, "WAYLAND_DISPLAY is not set"},
        DisplayCase{"WaylandWithDisplay", "wayland-egl", ":1", "wayland-0", {}, std::nullopt, std::nullopt},
        DisplayCase{"Offscreen", "offscreen", std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt},
        DisplayCase{"FirstOfAList", "offscreen;xcb", std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt},
        DisplayCase{"OptionsAfterTheName", " xcb:foo=1 ;offscreen", ":2", std::nullopt, {}, ":2", "\":2\""},
        DisplayCase{"PlatformArgument", "xcb", std::nullopt, std::nullopt, {"-platform", "offscreen"}, std::nullopt,
            std::nullopt},
        DisplayCase{"PlatformArgumentNeedsADisplay", "offscreen", std::nullopt, std::nullopt, {"-platform", "xcb"},
            std::nullopt, "DISPLAY is not set"},
        DisplayCase{
            "DisplayArgument", "xcb", ":1", std::nullopt, {"--display", ":3"}, ":3", "\":3\" named by -display"}),
    RowName());

// The real connection, on display names nobody can answer.
struct ProbeCase {
    const char* name;
    std::string display;
    std::string problem;
};

class XConnectionTest : public testing::TestWithParam<ProbeCase> { };

TEST_P(XConnectionTest, SaysWhyNoServerAnswers)
{
    EXPECT_EQ(ProbeXConnection(GetParam().display), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Rows, XConnectionTest,
    testing::Values(ProbeCase{"NotADisplayName", "no display here", "is not a display name"},
        // A socket path that cannot exist stands for a display number that no server holds.
        ProbeCase{"NoServer", "/nonexistent/quolmes-probe:0",
            "names no running X server, or the server refused the connection"}),
    RowName());

TEST(DisplayAvailableTest, WritesOneLineNamedAfterTheProgram)
{
    const Variable platform("QT_QPA_PLATFORM", "xcb");
    const Variable display("DISPLAY", std::nullopt);
    char program[] = "/usr/bin/quolmes";
    char* argv[] = {program, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DisplayAvailable(1, argv));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "quolmes: no X display to show the window on (DISPLAY is not set)\n");
}

// A display nobody answers on: left to Qt's own connection for one platform, tried here for a
// list, where Qt would go on to the next platform instead of failing.
struct UnansweredCase {
    const char* name;
    const char* platform;
    bool available;
    std::string printed;
};

class UnansweredDisplayTest : public testing::TestWithParam<UnansweredCase> { };

TEST_P(UnansweredDisplayTest, IsLeftToQtUnlessQtWouldFallBack)
{
    const UnansweredCase& row = GetParam();
    const Variable platform("QT_QPA_PLATFORM", row.platform);
    const Variable display("DISPLAY", "/nonexistent/quolmes-probe:0");
    char program[] = "quolmes";
    char* argv[] = {program, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(DisplayAvailable(1, argv), row.available);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), row.printed);
}

INSTANTIATE_TEST_SUITE_P(Rows, UnansweredDisplayTest,
    testing::Values(UnansweredCase{"OnePlatform", "xcb", true, ""},
        UnansweredCase{"AList", "xcb;offscreen", false,
            "quolmes: cannot open the X display \"/nonexistent/quolmes-probe:0\" named by DISPLAY: it names no "
            "running X server, or the server refused the connection\n"}),
    RowName());

TEST(DisplayAvailableTest, IsSilentWhereQtNeedsNoDisplay)
{
    const Variable platform("QT_QPA_PLATFORM", "offscreen");
    char program[] = "quolmes";
    char* argv[] = {program, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(DisplayAvailable(1, argv));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
