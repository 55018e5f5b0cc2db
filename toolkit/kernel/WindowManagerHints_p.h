#pragma once

class QString;
class QWidget;

namespace quolmes {

// What the window manager is told of a window beyond what Qt tells it. Each function writes the
// window's properties again after Qt on X11; it does nothing for a window that has no native window
// yet, and on other platforms it leaves the window to Qt.

// Gives a window exactly this title. Qt's X11 windows show the application's name when their title
// is empty; the title properties are written again after Qt, so that an empty title stays empty.
void SetExactWindowTitle(QWidget& window, const QString& title);

// What a window's frame offers the user: a title bar, a system menu with its close command, and
// whether the window can be resized, minimised and maximised.
struct FrameFunctions {
    bool titleBar;
    bool systemMenu;
    bool resize;
    bool minimize;
    bool maximize;
};

// Tells the window managers that read the Motif hints which functions and decorations the window's
// frame offers. Qt's hints always let a window with a title bar be resized, whatever its flags and
// size hints say, and some window managers resize or maximise such a window on request.
void SetFrameFunctions(QWidget& window, const FrameFunctions& functions);

} // namespace quolmes
