/*
 * Keeps at most one application override cursor for the requested pointer and remembers the
 * request, so screenPointer() answers without asking Qt.
 */
#include "platform/ui/MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
Pointer g_pointer = Pointer::Default;
PointerListener& listener() {
    static PointerListener l;
    return l;
}
}  // namespace

void setScreenPointer(Pointer p) {
    if (qGuiApp) {
        // Default pops every override on the stack, however many were pushed.
        if (p == Pointer::Default) {
            while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        } else {
            const QCursor c(p == Pointer::Hourglass ? Qt::WaitCursor : Qt::ArrowCursor);
            // Changing the top override instead of pushing a new one keeps the stack one deep.
            if (QGuiApplication::overrideCursor())
                QGuiApplication::changeOverrideCursor(c);
            else
                QGuiApplication::setOverrideCursor(c);
        }
    }
    // Recorded and reported even without a QGuiApplication.
    g_pointer = p;
    if (listener()) listener()(p);
}

Pointer screenPointer() { return g_pointer; }

PointerListener setPointerListener(PointerListener l) {
    PointerListener old = std::move(listener());
    listener() = std::move(l);
    return old;
}

void Mouse_Wait() { setScreenPointer(Pointer::Hourglass); }

void Mouse_Normal() { setScreenPointer(Pointer::Arrow); }
