/*
 * Tests for EditCombo, driven by key and focus events sent straight to the widget and by signal
 * counters. Filling the list or setting its text chooses nothing and emits no Click. Typing adds
 * no item and completes nothing. Arrow keys and the pop-up start from the item whose text matches
 * the edit text, ignoring a trailing blank. The pop-up widens to its longest item, and LostFocus
 * fires only when the focus goes to another control.
 */
#include "platform/ui/EditCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {


// Sends one KeyPress per character, with key code 0 and the character as its text; no KeyRelease
// follows.
void type(EditCombo& c, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&c, &press);
    }
}

// A press with no text, for Return, Enter and the arrow keys.
void key(EditCombo& c, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&c, &press);
}

class EditComboTest : public ::testing::Test {
protected:
    EditComboTest() {
        // Each Click and LostFocus is counted. lastIndex starts at -2, which no row index takes,
        // so an unset value shows.
        QObject::connect(&combo, &EditCombo::Click, [this](int i) {
            ++clicks;
            lastIndex = i;
        });
        QObject::connect(&combo, &EditCombo::LostFocus, [this] { ++lostFocus; });
    }
    EditCombo combo;
    int clicks = 0, lostFocus = 0, lastIndex = -2;
};

TEST_F(EditComboTest, FillingOffersItemsWithoutChoosingOne) {
    combo.AddItems({"2001", "2002", "2003"});
    // Adding items leaves the current text empty: nothing is chosen.
    EXPECT_EQ(combo.currentText(), "");
    combo.setEditText("x");
    combo.AddItem("2004");
    EXPECT_EQ(combo.currentText(), "x");
    EXPECT_EQ(combo.Items(), (QStringList{"2001", "2002", "2003", "2004"}));
    combo.Clear();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentText(), "");
    EXPECT_EQ(clicks, 0);
}

TEST_F(EditComboTest, TypingAddsNoItemCompletesNothingAndEnterRunsNoClick) {
    combo.AddItems({"2001", "2002", "abc"});
    EXPECT_EQ(combo.completer(), nullptr);
    type(combo, "20");
    EXPECT_EQ(combo.currentText(), "20");
    key(combo, Qt::Key_Return);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), "20");
    combo.setEditText("");
    type(combo, "ABC");
    key(combo, Qt::Key_Enter);
    EXPECT_EQ(combo.currentText(), "ABC");  // not replaced by the item "abc"
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EditComboTest, LeavingATypedTextThatNamesAnItemRunsNoClick) {
    combo.AddItems({"1000", "2000", "3000"});
    type(combo, "3000");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&combo, &out);
    EXPECT_EQ(lostFocus, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(combo.currentText(), "3000");
}

TEST_F(EditComboTest, OnlyTheUsersChoiceRunsClick) {
    combo.AddItems({"1 ", "2 ", "3 "});
    // Text and current index set by the program emit no Click.
    combo.setEditText("2 ");
    combo.setCurrentIndex(1);
    EXPECT_EQ(clicks, 0);
    // Down from item 1 moves to item 2 and emits Click with that index.
    key(combo, Qt::Key_Down);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lastIndex, 2);
    EXPECT_EQ(combo.currentText(), "3 ");
    emit combo.activated(0);  // a choice from the pop-up
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(lastIndex, 0);
}

TEST_F(EditComboTest, ArrowKeysAndThePopUpStartFromTheItemTheTextShows) {
    combo.AddItems({"1 ", "2 ", "12", "13"});
    combo.setEditText("12");  // a text set by the program
    key(combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentText(), "13");
    EXPECT_EQ(lastIndex, 3);
    combo.setEditText("2");  // the item "2 " without its trailing blank
    key(combo, Qt::Key_Up);
    EXPECT_EQ(combo.currentText(), "1 ");
    EXPECT_EQ(lastIndex, 0);
    combo.setEditText("");
    // The typed "2 " matches item 1, so Down goes to item 2, "12".
    type(combo, "2 ");
    key(combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentText(), "12");
    combo.setEditText("x");  // no item: the first one comes next
    key(combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentText(), "1 ");
    // Four arrow presses, four Clicks: one each.
    EXPECT_EQ(clicks, 4);

    combo.setEditText("12");
    // Opening the pop-up makes the matching item, row 2, current without changing the text or
    // emitting Click.
    combo.showPopup();
    EXPECT_EQ(combo.view()->currentIndex().row(), 2);
    EXPECT_EQ(combo.currentText(), "12");
    combo.hidePopup();
    EXPECT_EQ(clicks, 4);
}

TEST_F(EditComboTest, ThePopUpShowsLongItemsWhole) {
    combo.resize(120, 22);
    const auto showsWhole = [&] {
        combo.showPopup();
        // A viewport at least as wide as the column's size hint cuts no item.
        const bool whole = combo.view()->viewport()->width() >= combo.view()->sizeHintForColumn(0);
        combo.hidePopup();
        return whole;
    };
    combo.AddItems({"00001 " + QString(30, QChar(0x30A2)), "00002 x"});
    EXPECT_TRUE(showsWhole());
    // The width follows the items: one added, changed or put in anew after an opening.
    combo.AddItem("00003 " + QString(40, QChar(0x30A2)) + "WWW");
    EXPECT_TRUE(showsWhole());
    combo.setItemText(1, "00002 " + QString(45, u'W'));
    EXPECT_TRUE(showsWhole());
    combo.Clear();
    // A character outside the Basic Multilingual Plane takes two UTF-16 units but is drawn as one.
    combo.AddItems({"00001 " + QString::fromUtf8("𠮷") + QString(35, QChar(0x3042)), "x"});
    EXPECT_TRUE(showsWhole());
}

TEST_F(EditComboTest, LosingTheFocusToAnotherControlOnly) {
    const struct {
        Qt::FocusReason reason;
        int expected;
    } cases[] = {{Qt::TabFocusReason, 1}, {Qt::MouseFocusReason, 1}, {Qt::OtherFocusReason, 1},
                 {Qt::PopupFocusReason, 0}, {Qt::ActiveWindowFocusReason, 0}};
    for (const auto& c : cases) {
        lostFocus = 0;
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(&combo, &out);
        EXPECT_EQ(lostFocus, c.expected) << c.reason;
    }
}

}  // namespace
