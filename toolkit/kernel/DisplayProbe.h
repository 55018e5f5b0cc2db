#pragma once

#include <functional>
#include <string>

namespace quolmes {

// Whether windows can be shown here, asked before Qt starts: Qt's platforms end the process from
// inside their start-up when they find no display, with a message that does not say why. The
// program asks first and, when the answer is no, ends with one line of its own.

// What decides where Qt would show the windows: the environment, overridden by Qt's own options.
struct DisplaySettings {
    // QT_QPA_PLATFORM or -platform: a list of platform names separated by ";".
    std::string platform;
    // DISPLAY or -display, and which of the two named it.
    std::string display;
    bool displayFromArgument = false;
    // Whether WAYLAND_DISPLAY is set.
    bool wayland = false;

    static DisplaySettings FromProcess(int argc, char* argv[]);
};

// Tries to reach an X server on the named display; returns why it cannot, or the empty text.
using XConnectionProbe = std::function<std::string(const std::string& display)>;

// Connects to the X server and disconnects again.
std::string ProbeXConnection(const std::string& display);

// Why Qt could not show windows with these settings, or the empty text when it can try. An X11
// start is tried through the probe; other platforms are left to Qt.
std::string DisplayProblem(const DisplaySettings& settings, const XConnectionProbe& probe = ProbeXConnection);

// True when windows can be shown with the process's settings as far as they tell without a
// connection; otherwise writes one line to the standard error, "PROGRAM: problem", and returns
// false. An X server that does not answer is left to Qt's own connection, whose failure
// TApplication explains through DisplayProblem, so that a start that works connects only once;
// with a list of platforms, where Qt would go on to the next, the connection is tried here.
bool DisplayAvailable(int argc, char* argv[]);

} // namespace quolmes
