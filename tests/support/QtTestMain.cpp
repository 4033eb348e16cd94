// Test entry for window tests: one QApplication for the whole run.
#include "ui/FormFont.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Window tests never need a display, also when listed by the test discovery.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    zelk::ui::useFormFont(); // the windows as players see them
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#ifdef _WIN32
    // Under Wine a window test's process has faulted, about once in a thousand runs and under
    // load, after its test had passed and the summary was printed: while Qt and the runtime were
    // unloaded. The result is settled by then, so the process ends without that unloading.
    std::fflush(nullptr);
    std::_Exit(result);
#else
    return result;
#endif
}
