// Test entry: a real QApplication on the offscreen platform, prepared as the program's.
// Message boxes and modal windows never block: unless a test installs its own hook,
// showing one fails the test.

#include "main_window/main.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShowModal.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does at start: its fonts, Enter on a focused button, focus frames.
    PrepareApplication();
    setMsgBoxHook([](const QString& prompt, int, const QString&) {
        ADD_FAILURE() << "unexpected message box: " << prompt.toStdString();
        return MsgBoxResult::Cancel;
    });
    setShowModalHook([](QDialog* d) {
        ADD_FAILURE() << "unexpected modal window: " << d->objectName().toStdString();
        return 0;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
