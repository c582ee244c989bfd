#include "main_window/main.h"
#include "platform/ui/QtJapanese.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavo"));
    InstallQtJapanese();

    SetDesktopFonts();

    class main window;
    if (window.Ended()) return 0;
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           window.screen()->availableGeometry()));
    window.show();
    return app.exec();
}
