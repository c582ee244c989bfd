// A list whose text is wider than its box shows the text's beginning (a code and a name:
// the code) however the text got there: written by the program, picked by the user with
// the keyboard, or typed and then left; Tab into it selects the text with its beginning in
// view. While the user types, the cursor stays where the typing puts it.

#include "platform/ui/EditCombo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("00002 ファンキークリスタル３０スペシャルエディション");
const QString kOther = QStringLiteral("00003 オーシャン所沢北口店パチスロ館スロット専門");

// The index of the character at the left edge of the field as it is drawn now.
int firstShown(EditCombo& c) {
    QLineEdit* e = c.lineEdit();
    e->grab();  // draws it, which scrolls the text to its cursor
    return e->cursorPositionAt(QPoint(e->contentsRect().left() + 3, e->height() / 2));
}

void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
    QApplication::processEvents();
}

class EditComboTextStart : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        before = new QPushButton(QStringLiteral("前"), &window);
        combo = new EditCombo(&window);
        after = new QPushButton(QStringLiteral("後"), &window);
        layout->addWidget(before);
        layout->addWidget(combo);
        layout->addWidget(after);
        combo->setFixedWidth(120);
        combo->AddItems({QStringLiteral("新規登録"), kLong, kOther});
        window.show();
        QApplication::setActiveWindow(&window);
        const QDeadlineTimer deadline(5000);
        while (!window.isActiveWindow() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(window.isActiveWindow());
        ASSERT_GT(combo->lineEdit()->fontMetrics().horizontalAdvance(kLong), combo->lineEdit()->width())
            << "the texts are wider than the field";
    }

    QWidget window;
    QPushButton* before = nullptr;
    EditCombo* combo = nullptr;
    QPushButton* after = nullptr;
};

TEST_F(EditComboTextStart, WrittenPickedOrLeftTheTextShowsItsBeginning) {
    // Written by the program, the list without the focus.
    combo->setText(kLong);
    EXPECT_EQ(firstShown(*combo), 0) << "set";
    combo->setCurrentIndex(2);
    EXPECT_EQ(firstShown(*combo), 0) << "item made current";

    // Picked with the arrow keys while the list has the focus: shown from its start and
    // selected whole, so typing replaces it.
    combo->setFocus();
    QApplication::processEvents();
    pressKey(combo, Qt::Key_Up);
    ASSERT_EQ(combo->Text(), kLong);
    EXPECT_EQ(firstShown(*combo), 0) << "picked";
    EXPECT_EQ(combo->lineEdit()->selectedText(), kLong);

    // Typed: the cursor stays at the end of the typing while the user is in the list.
    combo->lineEdit()->setCursorPosition(kLong.size());
    pressKey(combo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(combo->Text(), kLong + u'a');
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), kLong.size() + 1);
    EXPECT_GT(firstShown(*combo), 0) << "the typing in view";

    // Left: its beginning again.
    pressKey(combo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(firstShown(*combo), 0) << "left";

    // Tab into it: all selected, the beginning in view.
    pressKey(after, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), combo);
    EXPECT_EQ(combo->lineEdit()->selectedText(), kLong + u'a');
    EXPECT_EQ(firstShown(*combo), 0) << "tabbed into";
}

}  // namespace
