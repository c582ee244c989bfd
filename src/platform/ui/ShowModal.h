#pragma once
// Shows a window modally. Tests replace the showing to record or drive the child
// window without entering its event loop.

#include <functional>

class QDialog;

int ShowModal(QDialog* dialog);

using ShowModalHook = std::function<int(QDialog*)>;
ShowModalHook setShowModalHook(ShowModalHook hook);
