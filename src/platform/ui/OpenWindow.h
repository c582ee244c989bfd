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

#include "platform/ui/ShowModal.h"

#include <QDialog>
#include <memory>

template <class W>
struct NoHandOver {
    void operator()(W&) const {}
};

// Returns the result of the modal showing.
template <class W, class HandOver = NoHandOver<W>>
int OpenWindow(HandOver handOver = {}) {
    const std::unique_ptr<W> window = std::make_unique<W>();
    handOver(*window);
    window->Form_Load();
    return ShowModal(window.get());
}
