/*
 * While an EscapeStop lives, its application-wide filter swallows keys, clicks, the wheel, close
 * requests and context menus, recording only Escape; each call runs pending events, so windows
 * repaint, then reports whether Escape came.
 */
#include "platform/ui/EscapeStop.h"

#include <QCoreApplication>
#include <QKeyEvent>

EscapeStop::EscapeStop() { QCoreApplication::instance()->installEventFilter(this); }

EscapeStop::~EscapeStop() { QCoreApplication::instance()->removeEventFilter(this); }

bool EscapeStop::operator()() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_stop;
}

bool EscapeStop::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) m_stop = true;
        // Every key press is swallowed, Escape included; once set, the flag stays true for the
        // object's life.
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}
