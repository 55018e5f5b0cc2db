#include "quolmes/toolkit/kernel/DisplayProbe.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quolmes {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Trimmed(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    const std::size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

// Of a list of platforms Qt takes the first that starts; options follow the name after a colon.
std::string FirstPlatform(std::string_view platforms)
{
    const std::string_view first = platforms.substr(0, platforms.find(';'));
    return Trimmed(first.substr(0, first.find(':')));
}

std::string ProgramName(const char* path)
{
    if (path == nullptr)
        return {};
    const std::string_view full = path;
    const std::size_t slash = full.rfind('/');
    return std::string(slash == std::string_view::npos ? full : full.substr(slash + 1));
}

std::string Named(const DisplaySettings& settings)
{
    return "\"" + settings.display + "\" named by " + (settings.displayFromArgument ? "-display" : "DISPLAY");
}

} // namespace

DisplaySettings DisplaySettings::FromProcess(int argc, char* argv[])
{
    DisplaySettings settings;
    settings.platform = Environment("QT_QPA_PLATFORM");
    settings.display = Environment("DISPLAY");
    settings.wayland = !Environment("WAYLAND_DISPLAY").empty();
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") {
            settings.platform = argv[i + 1];
        } else if (argument == "-display" || argument == "--display") {
            settings.display = argv[i + 1];
            settings.displayFromArgument = true;
        }
    }
    return settings;
}

std::string ProbeXConnection(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    switch (error) {
    case 0:
        return {};
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "is not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "names a screen that the X server does not have";
    default:
        return "names no running X server, or the server refused the connection";
    }
}

std::string DisplayProblem(const DisplaySettings& settings, const XConnectionProbe& probe)
{
    const std::string platform = FirstPlatform(settings.platform);
    bool x11 = platform == "xcb";
    if (platform.empty()) {
        if (settings.display.empty() && !settings.wayland)
            return "no display to show the window on (DISPLAY is not set)";
        // Qt prefers Wayland where a compositor is announced; that start is left to Qt.
        x11 = !settings.wayland;
    } else if (platform.starts_with("wayland")) {
        return settings.wayland ? "" : "no Wayland display to show the window on (WAYLAND_DISPLAY is not set)";
    }
    if (!x11)
        return {};
    if (settings.display.empty())
        return "no X display to show the window on (DISPLAY is not set)";
    const std::string problem = probe(settings.display);
    return problem.empty() ? problem : "cannot open the X display " + Named(settings) + ": it " + problem;
}

bool DisplayAvailable(int argc, char* argv[])
{
    const DisplaySettings settings = DisplaySettings::FromProcess(argc, argv);
    // Qt would start the next platform of a list where the X server does not answer, and show
    // nothing; only the first is ever meant, so a list is probed here as before.
    const bool list = settings.platform.find(';') != std::string::npos;
    const std::string problem =
        list ? DisplayProblem(settings) : DisplayProblem(settings, [](const std::string&) { return std::string(); });
    if (problem.empty())
        return true;
    std::fprintf(stderr, "%s: %s\n", ProgramName(argc > 0 ? argv[0] : nullptr).c_str(), problem.c_str());
    return false;
}

} // namespace quolmes
