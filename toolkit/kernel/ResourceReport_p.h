#pragma once

#include <QFile>
#include <QObject>
#include <QString>

class QEvent;

namespace quolmes {

// With QUOLMES_RESOURCE_REPORT naming a file, the program appends the counts of its live palettes,
// fonts and bitmaps to it each time it becomes idle after input, so that a long test run can see
// whether anything leaks from one action to the next. The line is written when the event loop is
// about to wait, which needs no timer.
class ResourceReport final : public QObject {
public:
    // Starts reporting into the file at path, for as long as the object lives.
    ResourceReport(const QString& path, QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Write();

    QFile file_;
    bool inputSeen_ = false;
};

} // namespace quolmes
