#pragma once

class QString;
class QWidget;

namespace quolmes {

// Gives a window exactly this title. Qt's X11 windows show the application's name when their title
// is empty; this writes the window's title properties again after Qt, so that an empty title stays
// empty. It does nothing for a window that has no native window yet, and on other platforms it
// leaves the title to Qt.
void SetExactWindowTitle(QWidget& window, const QString& title);

} // namespace quolmes
