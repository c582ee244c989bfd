// Entry of the tests under a real X server with a window manager (run by under_x.sh): a
// QApplication on Qt's xcb platform, prepared as the program's. Message boxes and modal
// windows are the real ones, shown by the window system, and the tests press their keys and
// buttons through the X server as the user does.

#include "main_window/main.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "these tests need the xcb platform under an X server (tests/x11/under_x.sh)\n");
        return 1;
    }
    PrepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
