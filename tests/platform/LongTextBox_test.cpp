// The long text box keeps a text of millions of characters whole and light: past the length
// Qt lays out itself, it draws, moves, selects, edits, copies and answers the mouse as Qt's
// own line box does on the part in view, and never lays the whole line out.

#include "platform/ui/LongTextBox.h"
#include "support/KeyPress.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

constexpr int kLong = LongTextBox::kLaidOutWhole * 2 + 7;

// A statement `SELECT ... IN (1,2,3,...` of `length` characters.
QString statement(qsizetype length) {
    QString text;
    text.reserve(length + 12);
    text += QStringLiteral("SELECT Count(*) FROM MainTbl WHERE KanriNo IN (1");
    for (int k = 2; text.size() < length; ++k) text += u',' + QString::number(k);
    text.truncate(length);
    return text;
}

void key(QWidget& box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&box, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&box, &up);
}

void type(QWidget& box, const QString& text) {
    for (QChar c : text) key(box, Qt::Key_unknown, Qt::NoModifier, QString(c));
}

void mouse(QWidget& box, QEvent::Type type, int x, Qt::MouseButton button = Qt::LeftButton,
           Qt::MouseButtons held = Qt::LeftButton) {
    const QPointF at(x, box.height() / 2);
    QMouseEvent e(type, at, box.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&box, &e);
}

// Where each box sits: the same size and font, so that the long box and Qt's own draw alike.
struct Boxes {
    QWidget window;
    LongTextBox* box = new LongTextBox(&window);
    QLineEdit* plain = new QLineEdit(&window);
    Boxes() {
        // Glyphs on whole pixels: where the line starts in the text then changes nothing.
        QFont font = window.font();
        font.setHintingPreference(QFont::PreferFullHinting);
        window.setFont(font);
        box->setGeometry(10, 10, 465, 22);
        plain->setGeometry(10, 40, 465, 22);
        plain->setMaxLength(LongTextBox::kLongest);
    }
};

// The process's peak resident memory in kB since the last reset().
qint64 peakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
bool resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A drop is given to the box as Qt gives it at the end of a drag.
struct DropBox : LongTextBox {
    using LongTextBox::dropEvent;
};

TEST(LongTextBox, KeepsALongTextWholeHoweverItComesIn) {
    const QString text = statement(kLong);
    const std::vector<std::pair<const char*, std::function<void(DropBox&)>>> ways = {
        {"set", [&](DropBox& b) { b.setText(text); }},
        {"inserted", [&](DropBox& b) { b.insert(text); }},
        {"pasted", [&](DropBox& b) {
             QGuiApplication::clipboard()->setText(text);
             key(b, Qt::Key_V, Qt::ControlModifier);
         }},
        {"dropped", [&](DropBox& b) {
             QMimeData data;
             data.setText(text);
             QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             b.dropEvent(&drop);
         }},
    };
    for (const auto& [how, put] : ways) {
        SCOPED_TRACE(how);
        DropBox box;
        int entered = 0;
        QObject::connect(&box, &QLineEdit::returnPressed, [&] { ++entered; });
        put(box);
        EXPECT_TRUE(box.text() == text);
        EXPECT_TRUE(box.drawsItself());
        EXPECT_EQ(box.displayText(), "");  // Qt's own line holds nothing
        box.grab();
        box.end(false);
        type(box, QStringLiteral("x"));
        EXPECT_TRUE(box.text() == text + "x");
        key(box, Qt::Key_Backspace);
        EXPECT_TRUE(box.text() == text);
        key(box, Qt::Key_Return);
        EXPECT_EQ(entered, 1);
        key(box, Qt::Key_A, Qt::ControlModifier);
        key(box, Qt::Key_Delete);
        EXPECT_EQ(box.text(), "");
        EXPECT_FALSE(box.drawsItself());
        type(box, QStringLiteral("SELECT 1"));
        EXPECT_EQ(box.displayText(), "SELECT 1");
    }
    // Pasted into a short text, at the cursor; and to the box's limit, not past it.
    LongTextBox box;
    box.setText(QStringLiteral("SELECT  FROM MainTbl"));
    box.setCursorPosition(7);
    QGuiApplication::clipboard()->setText(text);
    key(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(box.text() == "SELECT " + text + " FROM MainTbl");
    EXPECT_EQ(box.cursorPosition(), 7 + text.size());
    const QString longest = statement(LongTextBox::kLongest + 5);
    box.setText(longest);
    EXPECT_TRUE(box.text() == longest.left(LongTextBox::kLongest));
    // Typing across the length Qt lays out itself, either way.
    const QString laidOut = statement(LongTextBox::kLaidOutWhole);
    box.setText(laidOut);
    EXPECT_FALSE(box.drawsItself());
    type(box, QStringLiteral("7"));
    EXPECT_TRUE(box.drawsItself());
    EXPECT_EQ(box.displayText(), "");
    EXPECT_TRUE(box.text() == laidOut + "7");
    key(box, Qt::Key_Backspace);
    EXPECT_FALSE(box.drawsItself());
    EXPECT_TRUE(box.displayText() == laidOut);
}

// Qt's own box holding the same characters is the measure: the frame, the text in view, the
// scrolling that keeps the cursor in view and the selection look the same.
TEST(LongTextBox, DrawsThePartInViewAsQtsOwnBox) {
    const QString text = statement(kLong);
    Boxes b;
    b.box->setText(text);
    ASSERT_TRUE(b.box->drawsItself());
    const auto same = [&](const QString& plainText, int cursor, int plainCursor) {
        b.plain->setText(plainText);
        b.plain->setCursorPosition(plainCursor);
        b.box->setCursorPosition(cursor);
        const QImage image = b.box->grab().toImage();
        EXPECT_EQ(image, b.plain->grab().toImage());
        EXPECT_NE(image, QLineEdit().grab().toImage().scaled(image.size()));
    };
    const int n = int(text.size()), head = 3000;
    {
        SCOPED_TRACE("start");
        same(text.left(head), 0, 0);
    }
    {
        SCOPED_TRACE("end: the cursor at the right edge");
        same(text.right(head), n, head);
    }
    {
        SCOPED_TRACE("back left of the line: the cursor at the left edge");
        same(text.right(head), n - 1000, head - 1000);
    }
    {
        SCOPED_TRACE("a selection in view");
        b.box->setSelection(n - 995, 20);
        b.plain->setSelection(head - 995, 20);
        EXPECT_EQ(b.box->grab().toImage(), b.plain->grab().toImage());
    }
    {
        SCOPED_TRACE("the end comes back to the right edge when the text shrinks");
        b.box->setCursorPosition(n);
        b.plain->setCursorPosition(head);
        b.box->grab();
        b.plain->grab();
        for (int i = 0; i < 5; ++i) {
            key(*b.box, Qt::Key_Backspace);
            key(*b.plain, Qt::Key_Backspace);
        }
        EXPECT_EQ(b.box->grab().toImage(), b.plain->grab().toImage());
    }
}

// Focused, the box draws its cursor where Qt's own box draws it: at the end of the text, on
// the right edge of the line.
TEST(LongTextBox, DrawsTheCursorWhileFocused) {
    const QString text = statement(kLong);
    Boxes b;
    b.box->setText(text);
    b.plain->setText(text.right(3000));
    ASSERT_TRUE(showActive(&b.window));
    const auto focused = [](QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(w->hasFocus());
        return w->grab().toImage();
    };
    const QImage box = focused(b.box), plain = focused(b.plain);
    EXPECT_EQ(box, plain);
    EXPECT_NE(box, b.box->grab().toImage());  // no longer focused
}

// The keys act on the text in view as in Qt's own box (positions counted from where the
// part Qt's box holds begins).
TEST(LongTextBox, KeysMoveSelectAndEditAsInQtsOwnBox) {
    const QString head = statement(kLong);
    const QString part = QStringLiteral("SELECT KanriNo, Comment FROM MainTbl WHERE Comment = 'コメント𠮷です' "
                                        "AND KanriNo > 10 ORDER BY KanriNo");
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        const char* text = "";
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const struct {
        const char* name;
        int cursor;
        std::vector<Key> keys;
    } cases[] = {
        {"right and left", 20, {{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Left}}},
        {"over Japanese and a surrogate pair", 64, {{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Right}}},
        {"delete a pair", 68, {{Qt::Key_Delete}}},
        {"backspace a pair", 70, {{Qt::Key_Backspace}}},
        {"words", 10, {{Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}, {Qt::Key_Left, ctrl}}},
        {"select and delete", 30,
         {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Left, shift}, {Qt::Key_Delete}}},
        {"select words and backspace", 8,
         {{Qt::Key_Right, ctrl | shift}, {Qt::Key_Right, ctrl | shift}, {Qt::Key_Backspace}}},
        {"select back and type over", 40, {{Qt::Key_Left, ctrl | shift}, {Qt::Key_unknown, {}, "Z"}}},
        {"a selection collapses to its end", 40, {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}, {Qt::Key_Right}}},
        {"delete the word after, before", 23, {{Qt::Key_Delete, ctrl}, {Qt::Key_Backspace, ctrl}}},
        {"a selection taken to the word's end and deleted", 30, {{Qt::Key_Left, shift}, {Qt::Key_Delete, ctrl}}},
        {"a selection taken to the word's start and deleted", 30, {{Qt::Key_Right, shift}, {Qt::Key_Backspace, ctrl}}},
        {"type and delete", 50, {{Qt::Key_unknown, {}, "ab"}, {Qt::Key_Delete}, {Qt::Key_Delete}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes b;
        b.box->setText(head + part);
        b.plain->setText(part);
        b.box->setCursorPosition(int(head.size()) + c.cursor);
        b.plain->setCursorPosition(c.cursor);
        for (const Key& k : c.keys) {
            key(*b.box, k.key, k.modifiers, QString::fromUtf8(k.text));
            key(*b.plain, k.key, k.modifiers, QString::fromUtf8(k.text));
        }
        ASSERT_TRUE(b.box->drawsItself());
        EXPECT_TRUE(b.box->text() == head + b.plain->text());
        EXPECT_EQ(b.box->cursorPosition(), head.size() + b.plain->cursorPosition());
        EXPECT_EQ(b.box->selectedText(), b.plain->selectedText());
    }
}

TEST(LongTextBox, CopiesAndCutsTheSelectionAndKeepsTheTextOnUndo) {
    const QString text = statement(kLong);
    LongTextBox box;
    box.setText(text);
    box.setSelection(1000, 30);
    key(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(1000, 30));
    box.setSelection(2000, 40);
    key(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(2000, 40));
    const QString cut = text.left(2000) + text.mid(2040);
    EXPECT_TRUE(box.text() == cut);
    // Qt's undo empties a line shown as this one; here it does nothing.
    key(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(box.text() == cut);

    // The context menu copies too, and offers no undo.
    box.setSelection(3000, 25);
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&box, &menuAsked);
    auto* menu = box.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QAction *copy = nullptr, *undo = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text().startsWith(QLineEdit::tr("&Copy"))) copy = a;
        if (a->text().startsWith(QLineEdit::tr("&Undo"))) undo = a;
    }
    ASSERT_TRUE(copy && undo);
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(undo->isEnabled());
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), cut.mid(3000, 25));
    menu->close();

    // A selection of millions of characters cut and pasted back.
    box.setSelection(10, int(cut.size()) - 20);
    key(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box.text(), cut.left(10) + cut.right(10));
    EXPECT_FALSE(box.drawsItself());
    key(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(box.text() == cut);
}

// The mouse finds the characters in view as in Qt's own box scrolled alike: a click puts
// the cursor, a drag selects, a double click selects a word.
TEST(LongTextBox, TheMouseFindsTheCharactersInView) {
    const QString text = statement(kLong) + QStringLiteral(" AND Comment = 'コメント' ORDER BY KanriNo");
    const int n = int(text.size()), head = 3000;
    Boxes b;
    b.box->setText(text);
    b.plain->setText(text.right(head));
    b.box->grab();  // scrolled to the cursor at the end, as shown
    b.plain->grab();
    for (const int x : {4, 30, 121, 250, 400, 460}) {
        SCOPED_TRACE(x);
        for (QWidget* w : {static_cast<QWidget*>(b.box), static_cast<QWidget*>(b.plain)}) {
            mouse(*w, QEvent::MouseButtonPress, x);
            mouse(*w, QEvent::MouseButtonRelease, x, Qt::LeftButton, Qt::NoButton);
        }
        EXPECT_EQ(b.box->cursorPosition(), n - head + b.plain->cursorPosition());
        EXPECT_FALSE(b.box->hasSelectedText());
    }
    for (QWidget* w : {static_cast<QWidget*>(b.box), static_cast<QWidget*>(b.plain)}) {
        mouse(*w, QEvent::MouseButtonPress, 300);
        mouse(*w, QEvent::MouseMove, 200, Qt::NoButton);
        mouse(*w, QEvent::MouseMove, 150, Qt::NoButton);
        mouse(*w, QEvent::MouseButtonRelease, 150, Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_FALSE(b.box->selectedText().isEmpty());
    EXPECT_EQ(b.box->selectedText(), b.plain->selectedText());
    EXPECT_EQ(b.box->selectionStart(), n - head + b.plain->selectionStart());
    for (QWidget* w : {static_cast<QWidget*>(b.box), static_cast<QWidget*>(b.plain)}) {
        mouse(*w, QEvent::MouseButtonPress, 350);
        mouse(*w, QEvent::MouseButtonRelease, 350, Qt::LeftButton, Qt::NoButton);
        mouse(*w, QEvent::MouseButtonDblClick, 350);
        mouse(*w, QEvent::MouseButtonRelease, 350, Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_FALSE(b.box->selectedText().isEmpty());
    EXPECT_EQ(b.box->selectedText(), b.plain->selectedText());
}

// A text of the box's greatest length, set or pasted and then shown, takes a small part of
// what Qt's own line would (some 2.4 GB at the first painting): the text itself and a copy.
TEST(LongTextBox, TheLongestTextTakesNoLayoutOfTheWholeLine) {
    const QString text = statement(LongTextBox::kLongest - 1);
    Boxes b;
    ASSERT_TRUE(showActive(&b.window));
    for (const bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "set");
        b.box->clear();
        QApplication::processEvents();
        ASSERT_TRUE(resetPeak());
        const qint64 before = peakKb();
        if (pasted) {
            QGuiApplication::clipboard()->setText(text);
            b.box->setFocus();
            key(*b.box, Qt::Key_V, Qt::ControlModifier);
        } else {
            b.box->setText(text);
        }
        b.box->repaint();
        type(*b.box, QStringLiteral("x"));
        b.box->repaint();
        EXPECT_TRUE(b.box->text() == text + "x");
        EXPECT_EQ(b.box->displayText(), "");
        // The text is 64 MiB; Qt's layout of it would be above 1,100 MiB.
        EXPECT_LT(peakKb() - before, 400 * 1024);
        QGuiApplication::clipboard()->clear();
    }
}

}  // namespace
