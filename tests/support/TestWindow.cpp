#include "TestWindow.h"

#include <QCoreApplication>

TestWindow::TestWindow(QObject* owner)
    : TWinControl(owner)
{
    SetTopLevel(true);
}

void TestWindow::Paint()
{
    ++paints;
    Canvas().Brush().Color = clBlue;
    Canvas().FillRect(TRect{0, 0, Width(), Height()});
}

void Settle()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}
