#include "platform/ui/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {
MsgBoxHook& hook() {
    static MsgBoxHook h;
    return h;
}

// The program speaks Japanese: the box names its own buttons rather than relying on a
// translation being installed.
void addButtons(QMessageBox& box, int style) {
    const auto add = [&](QMessageBox::StandardButton b, const char* text) {
        box.addButton(b)->setText(QString::fromUtf8(text));
    };
    switch (style & 0x7) {
    case MsgBoxStyle::OkCancel:
        add(QMessageBox::Ok, "OK");
        add(QMessageBox::Cancel, "キャンセル");
        break;
    case MsgBoxStyle::YesNoCancel:
        add(QMessageBox::Yes, "はい");
        add(QMessageBox::No, "いいえ");
        add(QMessageBox::Cancel, "キャンセル");
        break;
    case MsgBoxStyle::YesNo:
        add(QMessageBox::Yes, "はい");
        add(QMessageBox::No, "いいえ");
        break;
    default: add(QMessageBox::Ok, "OK"); break;
    }
}

// A box with a short prompt ("成功！") would otherwise be narrower than its title bar,
// which cuts the title. QMessageBox sizes itself from its layout and ignores a minimum
// width set on it, so the width goes into the layout as a spacer.
void keepTitleWhole(QMessageBox& box, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const int width = MsgBoxMinimumWidth(title);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

MsgBoxHook setMsgBoxHook(MsgBoxHook h) {
    MsgBoxHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}

int MsgBoxMinimumWidth(const QString& title) {
    // The title bar holds the window icon, the title and the close buttons; about four
    // title-bar heights of room besides the text keep the title whole.
    const QFontMetrics fm(QApplication::font());
    const int barHeight = fm.height() + 14;
    return fm.horizontalAdvance(title) + 5 * barHeight;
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
    addButtons(box, style);
    keepTitleWhole(box, title);
    box.exec();
    const auto* clicked = box.clickedButton();
    switch (clicked ? box.standardButton(const_cast<QAbstractButton*>(clicked)) : QMessageBox::NoButton) {
    case QMessageBox::Yes: return MsgBoxResult::Yes;
    case QMessageBox::No: return MsgBoxResult::No;
    case QMessageBox::Cancel: return MsgBoxResult::Cancel;
    case QMessageBox::Ok: return MsgBoxResult::Ok;
    default: return (style & 0x7) == MsgBoxStyle::OkOnly ? MsgBoxResult::Ok : MsgBoxResult::Cancel;
    }
}
