/*
 * Runs the centred main window, or exits with 0 if it has already ended.
 */
#include "main_window/main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrepareApplication();

    class main window;
    if (window.Ended()) return 0;
    window.CenterOnScreen();
    window.show();
    return app.exec();
}
