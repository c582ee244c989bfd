/*
 * Shows a window and waits until the window system has made it active, because the focus goes only
 * to widgets inside an active window. Key presses are then sent to whichever widget holds the
 * focus, and the events they cause are processed.
 */
#include "support/KeyPress.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

bool showActive(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    const QDeadlineTimer deadline(5000);
    // Activation arrives from the window system asynchronously, so this waits up to 5 seconds in
    // 20 ms slices.
    while (!window->isActiveWindow() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    return window->isActiveWindow();
}

void pressKey(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    // With nothing focused there is no target, and the assertion leaves the function without
    // sending a key.
    ASSERT_NE(target, nullptr);
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &up);
    QApplication::processEvents();
}
