// Test entry for window tests: one QApplication for the whole run.
#include "ui/FormFont.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Window tests never need a display, also when listed by the test discovery.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    zelk::ui::useFormFont(); // the windows as players see them
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
