// Enter on a focused button presses it, in the main window and in a dialog window alike;
// Enter typed into an input presses nothing, and Escape still closes no window.

#include "MainWindowFixture.h"
#include "utility/Utility_Kankin.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/OpenWindow.h"
#include "support/MsgBoxRecorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct Key {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    bool presses;
};

const Key kKeys[] = {
    {"Enter", Qt::Key_Return, Qt::NoModifier, false, true},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false, true},
    {"a held Enter's repeat", Qt::Key_Return, Qt::NoModifier, true, false},
    {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, false, false},
    {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, false, false},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, false, false},
};

// The key as the user presses it: to whatever holds the focus.
void pressKey(const Key& k) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent down(QEvent::KeyPress, k.key, k.modifiers, QString(), k.autoRepeat);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, k.key, k.modifiers, QString(), k.autoRepeat);
    QApplication::sendEvent(target, &up);
    QApplication::processEvents();
}

void focus(QWidget* w) {
    w->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w);
}

using EnterOnMainWindow = MainWindowTest;

// With the focus on 登録 and no shop chosen, a press runs the save's first check.
TEST_F(EnterOnMainWindow, PressesTheFocusedButtonOnly) {
    createDatabase();
    startShown();
    auto* save = control<QPushButton>("Cmd_Touroku");
    for (const Key& k : kKeys) {
        MsgBoxRecorder boxes;
        focus(save);
        pressKey(k);
        EXPECT_EQ(boxes.prompts(), k.presses ? QStringList{QStringLiteral("＜店＞　ＮＵＬＬ？")} : QStringList{})
            << k.what;
        EXPECT_TRUE(window->isVisible()) << k.what;
    }
    // Enter typed into an input presses no button.
    MsgBoxRecorder boxes;
    for (const char* input : {"TxtComment", "Cmb_Mise"}) {
        control<QWidget>(input)->setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(qobject_cast<QPushButton*>(QApplication::focusWidget())) << input;
        pressKey(kKeys[0]);
        pressKey(kKeys[1]);
    }
    EXPECT_EQ(boxes.prompts(), QStringList{});
}

// The exchange-rate calculator, opened as every window is: Enter on a row's button works
// the row out, Enter on the close button closes the window, Escape leaves it open.
TEST(EnterOnDialogWindow, PressesTheFocusedButtonOfTheWindow) {
    bool drove = false;
    const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
        auto& w = *static_cast<Utility_Kankin*>(d);
        w.show();
        QApplication::setActiveWindow(&w);
        w.findChild<QLineEdit*>(QStringLiteral("Txt_Try1(0)"))->setText(QStringLiteral("1000"));
        w.findChild<EditCombo*>(QStringLiteral("Cmb_Try1"))->setEditText(QStringLiteral("5.5"));
        auto* result = w.findChild<QLineEdit*>(QStringLiteral("Txt_Try1(1)"));
        for (const Key& k : kKeys) {
            result->clear();
            focus(w.Cmd_Try1);
            pressKey(k);
            EXPECT_EQ(result->text(), k.presses ? QStringLiteral("18200") : QString()) << k.what;
            EXPECT_TRUE(w.isVisible()) << k.what;
        }
        // Enter in the medals box presses no button.
        focus(w.findChild<QLineEdit*>(QStringLiteral("Txt_Try1(0)")));
        pressKey(kKeys[0]);
        EXPECT_EQ(result->text(), QString());
        EXPECT_TRUE(w.isVisible());

        focus(w.Cmd_Close);
        pressKey(kKeys[1]);
        EXPECT_FALSE(w.isVisible());
        drove = true;
        return 0;
    });
    OpenWindow<Utility_Kankin>();
    setShowModalHook(previous);
    EXPECT_TRUE(drove);
}

}  // namespace
