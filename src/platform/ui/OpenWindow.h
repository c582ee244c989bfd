#pragma once
// Opening one of the program's windows from a button of another window.
//
// A window exists only while it is open, and every window is modal, so there is never a
// second copy: it is made afresh at every opening, its controls start as built, and its
// closing unloads it. The opener hands values over through the window's public variables,
// which are set before its load step runs; then the window is shown modally and the
// opener waits until it is closed.
//
// The window class W is a QDialog with a default constructor that builds its controls and
// a public Form_Load() that reads what the window shows (run once per opening).
//
// A window closes only by its own actions (its close button, the title bar's close, what its
// buttons do). Escape closes none: the windows have no cancel button, and a dialog's default
// close on Escape would silently throw away the inputs typed. OpenWindow applies this rule
// to every window it opens, so a window needs nothing of its own for it.

#include "platform/ui/ShowModal.h"

#include <QDialog>
#include <memory>

// The window that is active while a window is made: every window's default parent, so a
// window stands centred over the one it was opened from and stays above it. Null when no
// window of the program is active (the first window, a test that makes a window directly).
QWidget* activeWindowOfApp();

// Makes Escape do nothing in `window` (and in every control of it that leaves Escape unused).
// OpenWindow calls it; it is public for windows made directly (tests, the main window).
void KeepOpenOnEscape(QDialog* window);

template <class W>
struct NoHandOver {
    void operator()(W&) const {}
};

// Returns the result of the modal showing.
template <class W, class HandOver = NoHandOver<W>>
int OpenWindow(HandOver handOver = {}) {
    const std::unique_ptr<W> window = std::make_unique<W>();
    KeepOpenOnEscape(window.get());
    handOver(*window);
    window->Form_Load();
    return ShowModal(window.get());
}
