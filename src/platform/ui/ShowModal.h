#pragma once
// Shows a window modally. Tests replace the showing to record or drive the child window
// without entering its event loop.
//
// When the window has closed, the window it was opened from (its parent's window, else the
// window active when it was shown) is made the active one again, with the focus on the
// control that had it when the window opened. The window manager would do so by itself when
// the closing window holds the keyboard, but not always when it closes while a message box
// of its own is going (see ShowModal.cpp).

#include <functional>

class QDialog;

int ShowModal(QDialog* dialog);

using ShowModalHook = std::function<int(QDialog*)>;
ShowModalHook setShowModalHook(ShowModalHook hook);
