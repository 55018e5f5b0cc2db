#include <QApplication>
#include <gtest/gtest.h>

// Unit tests draw on images and make widgets without a display, so Qt runs on its offscreen
// platform unless the caller asked for another one.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
