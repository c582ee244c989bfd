#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MsgBoxHook& hook() {
    static MsgBoxHook h;
    return h;
}
}  // namespace

MsgBoxHook setMsgBoxHook(MsgBoxHook h) {
    MsgBoxHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    if (hook()) return hook()(prompt, style, title);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(prompt);
    switch (style & 0x70) {
    case MsgBoxStyle::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgBoxStyle::Question: box.setIcon(QMessageBox::Question); break;
    case MsgBoxStyle::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgBoxStyle::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    QMessageBox::StandardButtons buttons;
    switch (style & 0x7) {
    case MsgBoxStyle::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MsgBoxStyle::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case MsgBoxStyle::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    default: buttons = QMessageBox::Ok; break;
    }
    box.setStandardButtons(buttons);
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgBoxResult::Yes;
    case QMessageBox::No: return MsgBoxResult::No;
    case QMessageBox::Cancel: return MsgBoxResult::Cancel;
    default: return (style & 0x7) == MsgBoxStyle::OkOnly || (style & 0x7) == MsgBoxStyle::OkCancel
                        ? MsgBoxResult::Ok
                        : MsgBoxResult::Cancel;
    }
}
