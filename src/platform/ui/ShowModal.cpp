#include "platform/ui/ShowModal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace {
ShowModalHook& hook() {
    static ShowModalHook h;
    return h;
}

// Gives the keyboard back to `opener`, on `focus` when that control is still there to take it.
//
// A window manager hands the keyboard on as it reads, one after the other, the closings the
// program made. A window that closes right after its own message box (the correction window
// after 「成功！」) closes before the window manager has read the box's closing: reading
// that, it passes the keyboard to the windows it still believes open, the window under the
// box first, which is gone, and below it the opener, which it still believes blocked by that
// window; so nobody gets the keyboard. Reading the window's own closing afterwards changes
// nothing, since that window never had the keyboard, and the opener stays inactive until the
// user clicks it. (A window closed by its own button holds the keyboard as it closes, and
// the window manager then passes it to the opener.) The request made here, after every
// window above the opener has closed, is read after those closings.
void giveKeyboardBack(QWidget* opener, QWidget* focus) {
    if (!opener || !opener->isVisible()) return;
    if (focus && focus->window() == opener && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
    opener->activateWindow();
}

}  // namespace

ShowModalHook setShowModalHook(ShowModalHook h) {
    ShowModalHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}

int ShowModal(QDialog* dialog) {
    QWidget* parent = dialog->parentWidget();
    const QPointer<QWidget> opener = parent ? parent->window() : QApplication::activeWindow();
    const QPointer<QWidget> focus = opener ? opener->focusWidget() : nullptr;
    const int result = hook() ? hook()(dialog) : dialog->exec();
    giveKeyboardBack(opener, focus);
    return result;
}
