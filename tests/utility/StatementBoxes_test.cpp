// The three boxes a statement is typed into (the query window's upper and lower box, the
// query chart window's box), driven with the keys as the user drives them: they are Qt's own
// line boxes, so an undo takes back the last edit alone, and they hold one character more
// than a statement may have, so a longer text is cut there and refused when run.

#include "utility/StatementBox.h"

#include "platform/dialect/JetSql.h"
#include "platform/ui/ChartControl.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/KeyPress.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"
#include "utility/Utility_Chart.h"
#include "utility/Utility_Sql.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kError = QStringLiteral("エラー");
const QString kFailed = QStringLiteral("失敗・・・");

enum class Box { Upper, Lower, Chart };

// One box in its window, opened and shown as the main window opens it, the box holding the
// focus.
class OpenBox {
public:
    explicit OpenBox(Box which) : m_which(which) {
        if (which == Box::Chart) {
            auto* w = new Utility_Chart(nullptr);
            w->Form_Load();
            m_box = w->Txt_Sql;
            m_chart = w->MSChart1;
            m_window.reset(w);
        } else {
            auto* w = new Utility_Sql(nullptr);
            w->Form_Load();
            m_box = which == Box::Upper ? w->Txt_Sql : w->Txt_Sql2;
            m_window.reset(w);
        }
        EXPECT_TRUE(showActive(m_window.get()));
        m_box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), m_box);
    }
    QLineEdit& box() const { return *m_box; }
    // Runs the box's statement as the user does: Enter in the query window's boxes, the
    // chart window's button "グラフ表示" (its box has no key of its own).
    void run() const {
        if (m_which == Box::Chart)
            m_window->findChild<QPushButton*>(QStringLiteral("Cmd_Try"))->click();
        else
            pressKey(Qt::Key_Return);
    }
    const ChartControl* chart() const { return m_chart; }

private:
    Box m_which;
    std::unique_ptr<QDialog> m_window;
    QLineEdit* m_box = nullptr;
    const ChartControl* m_chart = nullptr;
};

// Typed characters, one key each, into what holds the focus.
void type(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &up);
    }
    QApplication::processEvents();
}

// A statement of `length` characters: `head` and a list "(1, 2, 3, ...)" filled up with
// blanks before its ")".
QString withList(const QString& head, qsizetype length) {
    QString text = head + "(1";
    for (int k = 2; text.size() + 12 < length; ++k) text += ", " + QString::number(k);
    return text + QString(length - 1 - text.size(), u' ') + ")";
}

struct BoxCase {
    Box box;
    const char* name;
    QString head;  // of a long statement typed into it
    QStringList refused;
};

const BoxCase kBoxes[] = {
    {Box::Upper, "upper", QStringLiteral("SELECT Count(*) AS N FROM MainTbl WHERE KanriNo IN "), {kError}},
    {Box::Lower, "lower", QStringLiteral("UPDATE MainTbl SET Comment = 'in' WHERE KanriNo IN "), {kError, kFailed}},
    {Box::Chart, "chart", QStringLiteral("SELECT 'in' AS L, Count(*) AS N FROM MainTbl WHERE KanriNo IN "), {kError}},
};

class StatementBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPath = MdbPath;
        MdbPath = mdb.create();
        PlayRecord("2004-01-05").kanriNo(1).syusi(500).miseCd("00001").store();
        PlayRecord("2004-01-06").kanriNo(2).syusi(-300).miseCd("00002").store();
    }
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        MdbPath = savedPath;
    }

    TempMdb mdb;
    QString savedPath;
};

}  // namespace

// Holding a statement, the user types "ab", pastes "XY" with Ctrl+V and presses Ctrl+Z: the
// paste alone is taken back and "ab" stays; Ctrl+Z again takes the typing back too.
TEST_F(StatementBoxesTest, AnUndoAfterAPasteKeepsWhatWasTypedBeforeIt) {
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        OpenBox open(c.box);
        QLineEdit& box = open.box();
        box.setText(QStringLiteral("SELECT KanriNo, Syusi FROM MainTbl WHERE Syusi > 0"));
        box.end(false);
        type(QStringLiteral("ab"));
        QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
        pressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), QStringLiteral("SELECT KanriNo, Syusi FROM MainTbl WHERE Syusi > 0abXY"));
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box.text(), QStringLiteral("SELECT KanriNo, Syusi FROM MainTbl WHERE Syusi > 0ab"));
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box.text(), QStringLiteral("SELECT KanriNo, Syusi FROM MainTbl WHERE Syusi > 0"));
    }
}

// A text longer than a statement may be, pasted with Ctrl+V into an empty box or over a
// selection, or set by the program, is cut to one character more than the limit; typing in
// a full box adds nothing. Run, it is refused with "エラー" at once (the lower box adds
// "失敗・・・"): nothing in the file changes and the chart stays empty.
TEST_F(StatementBoxesTest, ATextLongerThanAStatementIsCutAndRefused) {
    ASSERT_EQ(kStatementBoxChars, kMaxStatementChars + 1);
    const QByteArray before = readFileBytes(MdbPath);
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        OpenBox open(c.box);
        QLineEdit& box = open.box();
        EXPECT_EQ(box.maxLength(), kStatementBoxChars);
        const QString longText = withList(c.head, 3000000);
        const QString kept = longText.left(kStatementBoxChars);
        enum Way { Pasted, PastedOverASelection, Set };
        for (const Way way : {Pasted, PastedOverASelection, Set}) {
            SCOPED_TRACE(int(way));
            box.clear();
            if (way == Set) {
                box.setText(longText);
            } else {
                if (way == PastedOverASelection) {
                    box.setText(QStringLiteral("SELECT 1"));
                    box.selectAll();
                }
                QGuiApplication::clipboard()->setText(longText);
                pressKey(Qt::Key_V, Qt::ControlModifier);
            }
            ASSERT_EQ(box.text().size(), kStatementBoxChars);
            EXPECT_EQ(box.text(), kept);
            box.setCursorPosition(100);
            type(QStringLiteral("x"));
            EXPECT_EQ(box.text(), kept);

            MsgBoxRecorder boxes;
            open.run();
            EXPECT_EQ(boxes.prompts(), c.refused);
            EXPECT_EQ(box.text(), kept);
        }
        if (open.chart()) {
            EXPECT_EQ(open.chart()->pointCount(), 0);
        }
    }
    EXPECT_EQ(readFileBytes(MdbPath), before);
    EXPECT_EQ(queryColumn(MdbPath, "SELECT Comment FROM MainTbl ORDER BY KanriNo"), (QVariantList{QVariant(), QVariant()}));
}

// A statement of the limit's length, pasted, is kept whole and runs.
TEST_F(StatementBoxesTest, AStatementOfTheLimitsLengthIsPastedWholeAndRuns) {
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        OpenBox open(c.box);
        const QString statement = withList(c.head, kMaxStatementChars);
        QGuiApplication::clipboard()->setText(statement);
        pressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(open.box().text(), statement);
        MsgBoxRecorder boxes;
        open.run();
        EXPECT_EQ(boxes.prompts(), c.box == Box::Lower ? QStringList{QStringLiteral("成功！")} : QStringList());
        if (open.chart()) {
            EXPECT_EQ(open.chart()->pointCount(), 1);
        }
    }
    EXPECT_EQ(queryColumn(MdbPath, "SELECT Comment FROM MainTbl ORDER BY KanriNo"), (QVariantList{"in", "in"}));
}
