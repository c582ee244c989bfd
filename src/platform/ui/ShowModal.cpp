#include "platform/ui/ShowModal.h"

#include <QDialog>

namespace {
ShowModalHook& hook() {
    static ShowModalHook h;
    return h;
}
}  // namespace

ShowModalHook setShowModalHook(ShowModalHook h) {
    ShowModalHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}

int ShowModal(QDialog* dialog) {
    if (hook()) return hook()(dialog);
    return dialog->exec();
}
