#include "utility/Utility_Sql.h"

#include "platform/db/StatementGuard.h"
#include "platform/dialect/JetSql.h"
#include "platform/ui/FlexGrid.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/GridText.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/StatementMeters.h"
#include "support/TempMdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

const QString kWrite = QStringLiteral("ＳＱＬ文を書いてください。");
const QString kNone = QStringLiteral("レコード　なし");
const QString kEnter = QStringLiteral("ＳＱＬ文を入力してください。");
const QString kSuccess = QStringLiteral("成功！");
const QString kError = QStringLiteral("エラー");
const QString kFailed = QStringLiteral("失敗・・・");

class UtilitySqlTest : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        execSql(MdbPath, "INSERT INTO MiseMst (MiseCd, MiseName, PKankin) VALUES ('00001', '駅前', 5.5), ('00002', '本町', NULL);"
                         "INSERT INTO TmpTbl VALUES ('00001', '00001')");
        PlayRecord("2004-01-05").kanriNo(1).syusi(500).miseCd("00001").store();
        PlayRecord("2004-01-06").kanriNo(2).syusi(-300).miseCd("00002").store();
        w.Form_Load();
    }
    FlexGrid& grid() { return *w.MSHFlexGrid_Kensaku; }
    QStringList runUpper(const QString& sql) {
        MsgBoxRecorder boxes;
        w.Txt_Sql->setText(sql);
        w.Cmd_Try->click();
        for (const RecordedBox& b : boxes.boxes()) {
            styles << b.style;
            pointers << b.pointer;
        }
        return boxes.prompts();
    }
    QStringList runLower(const QString& sql) {
        MsgBoxRecorder boxes;
        w.Txt_Sql2->setText(sql);
        w.Cmd_Try2->click();
        for (const RecordedBox& b : boxes.boxes()) {
            styles << b.style;
            pointers << b.pointer;
        }
        return boxes.prompts();
    }

    TempMdb mdb;
    Utility_Sql w{nullptr};
    QList<int> styles;
    QList<Pointer> pointers;
};

TEST_F(UtilitySqlTest, OpensWithTheGridHiddenAndItsTexts) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("クエリアナライザ"));
    EXPECT_FALSE(grid().isVisibleTo(&w));
    EXPECT_EQ(grid().FixedCols(), 0);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("ＡＤＯ（ＳＥＬＥＣＴ文のみ）"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("ＤＡＯ（ＳＥＬＥＣＴ文以外）"));
    EXPECT_EQ(w.Cmd_Try->text(), QStringLiteral("発行"));
    EXPECT_EQ(w.Cmd_Try2->text(), QStringLiteral("発行"));
    EXPECT_EQ(w.Cmd_Close->text(), QStringLiteral("閉じる"));
    EXPECT_EQ(w.Txt_Sql->maxLength(), kMaxStatementChars + 1);
    EXPECT_EQ(w.Txt_Sql2->maxLength(), kMaxStatementChars + 1);
}

TEST_F(UtilitySqlTest, UpperBoxListsTheRowsUnderTheirColumnNames) {
    EXPECT_EQ(runUpper("SELECT MiseCd, MiseName AS 店名, PKankin FROM MiseMst ORDER BY MiseCd"), QStringList());
    EXPECT_TRUE(grid().isVisibleTo(&w));
    EXPECT_EQ(allRows(grid()), (QList<QStringList>{{"MiseCd", "店名", "PKankin"}, {"00001", "駅前", "5.5"}, {"00002", "本町", ""}}));

    // The engine's dialect, and every kind of stored value in its plain text form.
    EXPECT_EQ(runUpper("SELECT TOP 1 KanriNo, WorkDate, Syusi & '円' AS S FROM MainTbl WHERE WorkDate >= #2004/1/5# "
                       "AND year(WorkDate) = '2004' ORDER BY KanriNo DESC"),
              QStringList());
    EXPECT_EQ(allRows(grid()), (QList<QStringList>{{"KanriNo", "WorkDate", "S"}, {"2", "2004/01/06", "-300円"}}));
    runUpper("SELECT 7 AS a, 2.5 AS b, 1.0 / 3 AS c, NULL AS d, '2004-01-05 09:30:00' AS e, '1899-12-30 09:30:00' AS f");
    EXPECT_EQ(allRows(grid())[1], (QStringList{"7", "2.5", "0.333333333333333", "", "2004/01/05 09:30:00", "09:30:00"}));
    EXPECT_EQ(styles, QList<int>());
}

// A long list is listed whole: every record is a row of the grid, as the view shows it,
// down to the last one.
TEST_F(UtilitySqlTest, EveryRowOfALongListIsReachable) {
    execSql(MdbPath, "WITH RECURSIVE c(x) AS (SELECT 3 UNION ALL SELECT x + 1 FROM c WHERE x < 30000) "
                     "INSERT INTO MainTbl (KanriNo, WorkDate, Syusi, Comment) "
                     "SELECT x, '2004-01-07 00:00:00', x % 7 - 3, 'note ' || x FROM c");
    w.show();
    EXPECT_EQ(runUpper("SELECT * FROM MainTbl ORDER BY KanriNo"), QStringList());
    grid().Refresh();
    EXPECT_EQ(grid().Rows(), 30001);
    EXPECT_EQ(grid().model()->rowCount(), 30000);
    const QStringList last = rowTexts(grid(), 30000);
    EXPECT_EQ(last.mid(0, 2), (QStringList{"30000", "2004/01/07"}));
    EXPECT_TRUE(last.contains("note 30000"));
    grid().setRow(30000);
    const QModelIndex shown = grid().model()->index(29999, 0);
    EXPECT_EQ(grid().model()->data(shown).toString(), "30000");
    EXPECT_TRUE(grid().viewport()->rect().intersects(grid().visualRect(shown)));
}

// A new result shows from its first row and column, wherever the last one was scrolled to.
TEST_F(UtilitySqlTest, ANewResultShowsFromItsTop) {
    execSql(MdbPath, "WITH RECURSIVE c(x) AS (SELECT 3 UNION ALL SELECT x + 1 FROM c WHERE x < 4000) "
                     "INSERT INTO MainTbl (KanriNo, WorkDate, Syusi, Comment) "
                     "SELECT x, '2004-01-07 00:00:00', x % 7 - 3, 'note ' || x FROM c");
    w.show();
    const QString all = "SELECT *, KanriNo AS K2, Comment AS C2 FROM MainTbl ORDER BY KanriNo";
    for (const QString& next : {all, all + " DESC", QString("SELECT KanriNo FROM MainTbl ORDER BY KanriNo DESC")}) {
        SCOPED_TRACE(next.toStdString());
        EXPECT_EQ(runUpper(all), QStringList());
        grid().Refresh();
        // To the last row and the last column, as the user scrolls there.
        grid().setRow(grid().Rows() - 1);
        grid().scrollTo(grid().model()->index(grid().model()->rowCount() - 1, grid().model()->columnCount() - 1));
        QApplication::processEvents();
        ASSERT_GT(grid().verticalScrollBar()->value(), 0);
        ASSERT_GT(grid().horizontalScrollBar()->value(), 0);

        EXPECT_EQ(runUpper(next), QStringList());
        QApplication::processEvents();
        EXPECT_EQ(grid().verticalScrollBar()->value(), 0);
        EXPECT_EQ(grid().horizontalScrollBar()->value(), 0);
        const QModelIndex first = grid().model()->index(0, 0);
        EXPECT_TRUE(grid().viewport()->rect().contains(grid().visualRect(first).topLeft()));
        EXPECT_EQ(grid().rowAt(0), 0);
        EXPECT_EQ(grid().columnAt(0), 0);
        EXPECT_EQ(grid().Row(), 0);
    }
}

TEST_F(UtilitySqlTest, UpperBoxMessages) {
    const QByteArray before = readFileBytes(MdbPath);
    // Nothing typed: the grid is not shown.
    EXPECT_EQ(runUpper("  　 "), QStringList{kWrite});
    EXPECT_FALSE(grid().isVisibleTo(&w));

    // No rows: the header row alone; the notice comes while the hourglass shows.
    EXPECT_EQ(runUpper("SELECT MiseCd FROM MiseMst WHERE MiseCd = '99999'"), QStringList{kNone});
    EXPECT_EQ(allRows(grid()), (QList<QStringList>{{"MiseCd"}}));
    EXPECT_EQ(pointers.last(), Pointer::Hourglass);
    EXPECT_EQ(styles.last(), MsgBoxStyle::Information);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);

    runUpper("SELECT MiseName FROM MiseMst ORDER BY MiseCd");
    const auto shown = allRows(grid());
    // Whatever cannot be listed: the grid stays shown with what it showed.
    const char* const refused[] = {
        "SELEC * FROM MiseMst",
        "SELECT * FROM NoSuchTable",
        "SELECT * FROM MainTbl WHERE WorkDate = #2004/2/30#",
        "UPDATE MiseMst SET MiseName = 'x'",   // changes data: not run
        "DELETE FROM TmpTbl",
        "SELECT 1; DELETE FROM TmpTbl",        // one statement per press
        "BEGIN",
        "ATTACH 'other.db' AS o",
    };
    for (const char* sql : refused) {
        styles.clear();
        pointers.clear();
        EXPECT_EQ(runUpper(sql), QStringList{kError}) << sql;
        EXPECT_EQ(styles, QList<int>{MsgBoxStyle::Exclamation}) << sql;
        EXPECT_EQ(pointers, QList<Pointer>{Pointer::Arrow}) << sql;
        EXPECT_TRUE(grid().isVisibleTo(&w));
        EXPECT_EQ(allRows(grid()), shown) << sql;
    }
    EXPECT_EQ(readFileBytes(MdbPath), before);
    EXPECT_FALSE(QFile::exists(mdb.file("other.db")));
}

TEST_F(UtilitySqlTest, UpperBoxWithoutADatabaseFailsAndCreatesNone) {
    MdbPath = mdb.file("missing.mdb");
    EXPECT_EQ(runUpper("SELECT 1"), QStringList{kError});
    EXPECT_FALSE(QFile::exists(MdbPath));
}

TEST_F(UtilitySqlTest, LowerBoxCommitsOneStatementOrChangesNothing) {
    EXPECT_EQ(runLower(" 　"), QStringList{kEnter});
    EXPECT_EQ(styles, QList<int>{MsgBoxStyle::Exclamation});

    // Statements that run, in the engine's dialect; an update of no row succeeds too.
    const struct {
        const char* sql;
        const char* check;
        QVariantList expected;
    } done[] = {
        {"UPDATE MainTbl SET Syusi = 0 WHERE KanriNo = 99", "SELECT Syusi FROM MainTbl ORDER BY KanriNo", {500, -300}},
        {"UPDATE MainTbl SET Comment = \"good\" & ' day' WHERE WorkDate = #2004/1/5#;", "SELECT Comment FROM MainTbl ORDER BY KanriNo", {"good day", QVariant()}},
        {"DELETE * FROM TmpTbl", "SELECT count(*) FROM TmpTbl", {0}},
        {"INSERT INTO TmpTbl VALUES ('00002', '00001')", "SELECT MainCd FROM TmpTbl", {"00002"}},
        // NOT NULL among a column's other constraints is one of them
        {"CREATE TABLE Extra (A INTEGER UNIQUE NOT NULL, B INTEGER DEFAULT 0 NOT NULL)",
         "SELECT \"notnull\" FROM pragma_table_info('Extra')", {1, 1}},
    };
    for (const auto& d : done) {
        styles.clear();
        pointers.clear();
        EXPECT_EQ(runLower(d.sql), QStringList{kSuccess}) << d.sql;
        EXPECT_EQ(styles, QList<int>{MsgBoxStyle::Information});
        EXPECT_EQ(pointers, QList<Pointer>{Pointer::Arrow});
        EXPECT_EQ(queryColumn(MdbPath, d.check), d.expected) << d.sql;
    }

    // Statements that fail: "エラー", then "失敗・・・", and the file as it was.
    const char* const failing[] = {
        "SELECT * FROM MainTbl",                                  // reads only
        "UPDATE MainTbl SET KanriNo = 1",                         // the second row breaks the key
        "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'x')",
        "UPDATE NoSuchTable SET a = 1",
        "DELETE FROM TmpTbl WHERE x = #2004/13/1#",
        "DELETE FROM TmpTbl; DELETE FROM MainTbl",
        "COMMIT",
        "ROLLBACK",
        "VACUUM",
    };
    const QByteArray before = readFileBytes(MdbPath);
    for (const char* sql : failing) {
        styles.clear();
        pointers.clear();
        EXPECT_EQ(runLower(sql), (QStringList{kError, kFailed})) << sql;
        EXPECT_EQ(styles, (QList<int>{MsgBoxStyle::Exclamation, MsgBoxStyle::Exclamation})) << sql;
        EXPECT_EQ(pointers, (QList<Pointer>{Pointer::Arrow, Pointer::Arrow})) << sql;
        EXPECT_EQ(readFileBytes(MdbPath), before) << sql;
    }
}

TEST_F(UtilitySqlTest, LowerBoxWithoutADatabaseFailsAndCreatesNone) {
    MdbPath = mdb.file("missing.mdb");
    EXPECT_EQ(runLower("DELETE FROM TmpTbl"), (QStringList{kError, kFailed}));
    EXPECT_FALSE(QFile::exists(MdbPath));
}

// Small limits for a test, the program's own again afterwards.
class LimitsScope {
public:
    LimitsScope() {
        StatementLimits l;
        l.memoryBytes = 32 << 20;
        l.rows = 5000;
        l.chars = 200000;
        l.valueBytes = 1 << 20;
        l.growthBytes = 4 << 20;
        m_saved = setTypedStatementLimits(l);
    }
    ~LimitsScope() { setTypedStatementLimits(m_saved); }

private:
    StatementLimits m_saved;
};

#define ENDLESS "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "

// Statements that would never end: each is stopped by the limit it runs into (the clock
// stands still but for the statement of time) with "エラー" (and "失敗・・・" in the lower box,
// everything rolled back), the pointer back, and the file as it was, so that another
// copy's save goes through at once.
TEST_F(UtilitySqlTest, RunawayStatementsEndInErrorAndChangeNothing) {
    LimitsScope limits;
    runUpper("SELECT MiseName FROM MiseMst ORDER BY MiseCd");
    const auto shown = allRows(grid());
    const QByteArray before = readFileBytes(MdbPath);
    const struct {
        const char* sql;
        qint64 clockStep;
    } upper[] = {
        {ENDLESS "SELECT x FROM c", 0},                               // rows
        {ENDLESS "SELECT x FROM c ORDER BY x DESC", 0},               // memory (the sort)
        {ENDLESS "SELECT count(*) FROM c", 100},                      // time
        {ENDLESS "SELECT x, String(500, 'y') AS y FROM c", 0},        // characters
        {"SELECT String(100000000, 'y')", 0},                         // one value too long
    };
    for (const auto& u : upper) {
        StatementClock clock(u.clockStep);
        styles.clear();
        pointers.clear();
        EXPECT_EQ(runUpper(u.sql), QStringList{kError}) << u.sql;
        EXPECT_EQ(pointers, QList<Pointer>{Pointer::Arrow}) << u.sql;
        EXPECT_EQ(screenPointer(), Pointer::Arrow);
        EXPECT_EQ(allRows(grid()), shown) << u.sql;
    }
    const struct {
        const char* sql;
        qint64 clockStep;
    } lower[] = {
        {"UPDATE MainTbl SET Comment = (" ENDLESS "SELECT count(*) FROM c)", 100},                       // time
        {"INSERT INTO MainTbl (KanriNo, Comment) " ENDLESS "SELECT x + 100, String(1000, 'y') FROM c", 0},  // growth
    };
    for (const auto& l : lower) {
        StatementClock clock(l.clockStep);
        pointers.clear();
        EXPECT_EQ(runLower(l.sql), (QStringList{kError, kFailed})) << l.sql;
        EXPECT_EQ(pointers, (QList<Pointer>{Pointer::Arrow, Pointer::Arrow})) << l.sql;
    }
    EXPECT_EQ(readFileBytes(MdbPath), before);
    EXPECT_EQ(QDir(mdb.dir()).entryList(QDir::Files), QStringList{"Tavo.mdb"});
    execSql(MdbPath, "INSERT INTO TmpTbl VALUES ('00009', '00009')");
}

// The memory cap holds for the program: a sort, and a result whose rows the grid keeps, are
// stopped within about the cap beyond what the program held before, with "エラー"; what they
// took is given back, and the next statement lists as usual.
TEST_F(UtilitySqlTest, TheMemoryCapHoldsForTheProgram) {
    if (!ProcessMemory::resetPeak()) GTEST_SKIP() << "the peak memory cannot be counted afresh here";
    StatementLimits limits = typedStatementLimits();
    limits.memoryBytes = 160 << 20;
    const StatementLimits saved = setTypedStatementLimits(limits);
    StatementClock still(0);
    runUpper("SELECT MiseName FROM MiseMst ORDER BY MiseCd");
    const auto shown = allRows(grid());
    for (const char* sql : {ENDLESS "SELECT x FROM c ORDER BY x DESC", ENDLESS "SELECT x, x & String(40, 'y') AS y FROM c"}) {
        SCOPED_TRACE(sql);
        const qint64 before = ProcessMemory::resident();
        ASSERT_TRUE(ProcessMemory::resetPeak());
        EXPECT_EQ(runUpper(sql), QStringList{kError});
        EXPECT_GT(ProcessMemory::peak() - before, limits.memoryBytes / 2);
        EXPECT_LT(ProcessMemory::peak() - before, limits.memoryBytes + (24 << 20));
        EXPECT_LT(ProcessMemory::resident() - before, 24 << 20);
        EXPECT_EQ(allRows(grid()), shown);
    }
    setTypedStatementLimits(saved);
    EXPECT_EQ(runUpper("SELECT MiseCd FROM MiseMst ORDER BY MiseCd"), QStringList());
    EXPECT_EQ(allRows(grid()), (QList<QStringList>{{"MiseCd"}, {"00001"}, {"00002"}}));
}

// The program's time limit through both boxes: a statement is stopped at the first look
// of its clock past 30 seconds, and the file is free for another copy's save at once.
TEST_F(UtilitySqlTest, StatementsStopAtTheTimeLimit) {
    const struct {
        bool lower;
        const char* sql;
    } cases[] = {
        {false, ENDLESS "SELECT count(*) FROM c"},
        {false, "SELECT String(3000000, 'a') Like '*' & String(3000, 'a') & 'b' AS L"},  // one long call
        {true, "UPDATE MainTbl SET Comment = (" ENDLESS "SELECT count(*) FROM c)"},
        {true, "UPDATE MainTbl SET Comment = Mid(String(3000000, 'a') Like '*' & String(3000, 'a') & 'b', 1, 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        StatementClock clock(100);
        const QStringList expected = c.lower ? QStringList{kError, kFailed} : QStringList{kError};
        EXPECT_EQ(c.lower ? runLower(c.sql) : runUpper(c.sql), expected);
        // The first look starts the statement's clock; the last one stopped it.
        const qint64 ran = clock.now() - 100;
        EXPECT_GT(ran, 30000);
        EXPECT_LE(ran, 30100);
        execSql(MdbPath, "INSERT INTO TmpTbl VALUES ('00009', '00009'); DELETE FROM TmpTbl WHERE MainCd = '00009'");
    }
}

// A statement of `length` characters: `head` and a list "(1, 2, 3, ...)" filled up with
// blanks before its ")".
QString withList(const QString& head, qsizetype length) {
    QString text = head + "(1";
    for (int k = 2; text.size() + 12 < length; ++k) text += ", " + QString::number(k);
    return text + QString(length - 1 - text.size(), u' ') + ")";
}

// The dialect's limit for one statement: a text of 64,000 characters runs in either box, a
// character more is refused with "エラー" at once, before anything is made of it (no
// statement was begun: its memory was never looked at). A longer text, one of 31 million
// characters too, is cut to that one character more by the box and refused the same way.
TEST_F(UtilitySqlTest, ATextBeyondTheDialectsLimitIsRefusedAtOnce) {
    runUpper("SELECT MiseName FROM MiseMst ORDER BY MiseCd");
    const auto shown = allRows(grid());
    const QByteArray before = readFileBytes(MdbPath);
    for (const qsizetype length : {kMaxStatementChars + 1, kMaxStatementChars + 40000, qsizetype(31000000)}) {
        SCOPED_TRACE(length);
        MemoryMeter meter(1, MemoryMeter::Counts::OwnHeap);
        EXPECT_EQ(runUpper(withList("SELECT Count(*) AS N FROM MainTbl WHERE KanriNo IN ", length)), QStringList{kError});
        EXPECT_EQ(w.Txt_Sql->text().size(), kMaxStatementChars + 1);
        EXPECT_EQ(allRows(grid()), shown);
        EXPECT_EQ(runLower(withList("UPDATE MainTbl SET Comment = 'in' WHERE KanriNo IN ", length)),
                  (QStringList{kError, kFailed}));
        EXPECT_EQ(w.Txt_Sql2->text().size(), kMaxStatementChars + 1);
        EXPECT_EQ(meter.looks(), 0);
        EXPECT_EQ(readFileBytes(MdbPath), before);
    }
    EXPECT_EQ(kMaxStatementChars, 64000);
    const QString upper = withList("SELECT Count(*) AS N FROM MainTbl WHERE KanriNo IN ", kMaxStatementChars);
    ASSERT_EQ(upper.size(), 64000);
    EXPECT_EQ(runUpper(upper), QStringList());
    EXPECT_EQ(allRows(grid()), (QList<QStringList>{{"N"}, {"2"}}));
    // A blank around the statement is not its own (the box holds one character more).
    EXPECT_EQ(runLower(withList("UPDATE MainTbl SET Comment = 'in' WHERE KanriNo IN ", kMaxStatementChars) + "　"),
              QStringList{kSuccess});
    EXPECT_EQ(queryColumn(MdbPath, "SELECT Comment FROM MainTbl ORDER BY KanriNo"), (QVariantList{"in", "in"}));
}

// The memory cap counts from before the text is translated: a statement whose translation
// alone holds more than the cap is stopped with "エラー" before it runs, where a short one
// runs under the same cap. The meter counts the program's own heap, not SQLite's: what the
// translation makes, and not what SQLite makes of a long statement.
TEST_F(UtilitySqlTest, TheMemoryCapCountsTheTranslation) {
    StatementClock still(0);
    MemoryMeter heap(12, MemoryMeter::Counts::OwnHeap);
    StatementLimits limits = typedStatementLimits();
    limits.memoryBytes = 1 << 20;  // some 85 KB of the heap; the translation of a text of 63,000 characters holds 126 KB
    const StatementLimits saved = setTypedStatementLimits(limits);
    const QString text(63000, u'x');
    const struct {
        bool lower;
        QString sql;
        QStringList boxes;
    } cases[] = {
        {false, "SELECT Len('x') AS N", {}},
        {false, "SELECT Len('" + text + "') AS N", {kError}},
        {true, "UPDATE MainTbl SET Comment = Len('" + text + "')", {kError, kFailed}},
        {true, "UPDATE MainTbl SET Comment = Len('x')", {kSuccess}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.left(40).toStdString());
        EXPECT_EQ(c.lower ? runLower(c.sql) : runUpper(c.sql), c.boxes);
        if (!c.lower) { EXPECT_EQ(allRows(grid()), (QList<QStringList>{{"N"}, {"1"}})); }
    }
    setTypedStatementLimits(saved);
    EXPECT_EQ(queryColumn(MdbPath, "SELECT Comment FROM MainTbl ORDER BY KanriNo"), (QVariantList{"1", "1"}));
}

// However deep the typed nesting, no box crashes: beyond 64 levels each says "エラー" at once.
TEST_F(UtilitySqlTest, DeepNestingEndsInErrorNotInACrash) {
    const QString parens = "SELECT " + QString(2000, u'(') + "1" + QString(2000, u')') + " AS N";
    const QString minus = "SELECT " + QString("- ").repeated(20000) + "1 AS N";
    const QString nots = "SELECT KanriNo FROM MainTbl WHERE " + QString("Not ").repeated(2000) + "KanriNo = 1";
    const QString deepest = "SELECT " + QString(64, u'(') + "- - 1" + QString(64, u')') + " AS N";
    const QString tooDeep = "SELECT " + QString(65, u'(') + "1" + QString(65, u')') + " AS N";
    for (const QString& sql : {parens, minus, nots, tooDeep}) {
        EXPECT_EQ(runUpper(sql), QStringList{kError});
        EXPECT_EQ(runLower("UPDATE MainTbl SET Syusi = " + sql.mid(7, sql.indexOf(" AS N") - 7)),
                  (QStringList{kError, kFailed}));
    }
    EXPECT_EQ(runUpper(deepest), QStringList());
    EXPECT_EQ(allRows(grid()), (QList<QStringList>{{"N"}, {"1"}}));
}

// Calls whose time could outgrow their input end within the limit: the program's own
// versions work in step with their texts, SQLite's are not called, and a value beyond the
// size limit is refused.
TEST_F(UtilitySqlTest, LongCallsEndWithinTheLimit) {
    StatementClock clock(100);
    const struct {
        const char* sql;
        QList<QStringList> grid;  // empty: "エラー"
    } cases[] = {
        {"SELECT Len(Replace(String(3000000, 'a'), String(1500000, 'a') & 'b', 'x')) AS N", {{"N"}, {"3000000"}}},
        {"SELECT InStr(String(3000000, 'a'), String(1500000, 'a') & 'b') AS N", {{"N"}, {"0"}}},
        // Compared without regard to case, every one of three million places a match.
        {"SELECT Len(Replace(String(3000000, 'a'), 'A', 'bb', 1, -1, 1)) AS N", {{"N"}, {"6000000"}}},
        {"SELECT Len(Trim(Space(3000000) & 'a' & Space(3000000))) AS N", {{"N"}, {"1"}}},
        {"SELECT trim(KanriNo, String(100000, 'x')) FROM MainTbl", {}},
        {"SELECT printf('%.2147483647c', 'x') FROM MainTbl", {}},
        {"SELECT String(2147483647, 'a')", {}},
        {"SELECT Space(70000000)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const qint64 start = clock.now();
        EXPECT_EQ(runUpper(c.sql), c.grid.isEmpty() ? QStringList{kError} : QStringList());
        if (!c.grid.isEmpty()) { EXPECT_EQ(allRows(grid()), c.grid); }
        EXPECT_LE(clock.now() - start, 30100);
    }
}

// Escape while a statement runs stops it long before its time limit.
TEST_F(UtilitySqlTest, EscapeStopsALongStatement) {
    // A millisecond at each look: the stop is asked every 50 looks, the time limit is
    // 30,000 looks away.
    StatementClock clock(1);
    auto pressEscapeSoon = [](QWidget* box) {
        QApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    pressEscapeSoon(w.Txt_Sql);
    EXPECT_EQ(runUpper(ENDLESS "SELECT count(*) FROM c"), QStringList{kError});
    pressEscapeSoon(w.Txt_Sql2);
    EXPECT_EQ(runLower("UPDATE MainTbl SET Comment = (" ENDLESS "SELECT count(*) FROM c)"), (QStringList{kError, kFailed}));
    EXPECT_LT(clock.now(), 1000);
    EXPECT_EQ(queryColumn(MdbPath, "SELECT count(*) FROM MainTbl WHERE Comment IS NULL"), QVariantList{2});
}

// The lower box's connection reads Like with * and ? alone: % and _ are characters there.
TEST_F(UtilitySqlTest, LowerBoxLikeTakesItsOwnWildcards) {
    const struct {
        const char* sql;
        QVariantList comments;  // of shops 00001 and 00002 afterwards
    } cases[] = {
        {"UPDATE MiseMst SET Comment = 'x' WHERE MiseName Like '%駅%'", {QVariant(), QVariant()}},
        {"UPDATE MiseMst SET Comment = 'y' WHERE MiseName Like '*駅*'", {"y", QVariant()}},
        {"UPDATE MiseMst SET Comment = 'z' WHERE MiseName Like '本?' AND MiseCd Like '0000#'", {"y", "z"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runLower(c.sql), QStringList{kSuccess}) << c.sql;
        EXPECT_EQ(queryColumn(MdbPath, "SELECT Comment FROM MiseMst ORDER BY MiseCd"), c.comments) << c.sql;
    }
}

// The lower box keeps the amounts, counts and dates of the program's tables of their kind,
// and no box runs a PRAGMA.
TEST_F(UtilitySqlTest, LowerBoxRefusesValuesOfTheWrongKindAndNoBoxRunsAPragma) {
    const QByteArray before = readFileBytes(MdbPath);
    const char* const refused[] = {
        "UPDATE MainTbl SET Syusi = 'abc'",
        "UPDATE MainTbl SET Kakutoku = 1.5 WHERE KanriNo = 1",
        "UPDATE MainTbl SET WorkDate = '2004/13/45'",
        "UPDATE MainTbl SET WorkDate = 'yesterday' WHERE KanriNo = 2",
        "INSERT INTO MainTbl (KanriNo, WorkDate) VALUES (9, 38000)",
        "UPDATE MiseMst SET PKankin = 'x'",
        "UPDATE KanriTbl SET KanriNo = 'x'",
        "PRAGMA user_version = 7",
        "PRAGMA schema_version = 99",
        "pragma journal_mode = WAL",
    };
    for (const char* sql : refused) {
        EXPECT_EQ(runLower(sql), (QStringList{kError, kFailed})) << sql;
        EXPECT_EQ(readFileBytes(MdbPath), before) << sql;
    }
    for (const char* sql : {"PRAGMA user_version", "PRAGMA table_info(MainTbl)", "pragma integrity_check"}) {
        EXPECT_EQ(runUpper(sql), QStringList{kError}) << sql;
    }
    EXPECT_EQ(readFileBytes(MdbPath), before);

    // Values of their kind pass: digits are numbers, a date literal a date, NULL is NULL.
    EXPECT_EQ(runLower("UPDATE MainTbl SET Syusi = '700', WorkDate = #2004/1/7#, Kakutoku = NULL WHERE KanriNo = 1"),
              QStringList{kSuccess});
    EXPECT_EQ(queryRows(MdbPath, "SELECT Syusi, typeof(Syusi), WorkDate FROM MainTbl WHERE KanriNo = 1"),
              (QList<QVariantList>{{700, "integer", "2004-01-07 00:00:00"}}));
}

TEST_F(UtilitySqlTest, EnterInABoxRunsItsButton) {
    w.show();
    QApplication::setActiveWindow(&w);
    auto pressEnter = [](QLineEdit* box) {
        box->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    };
    {
        MsgBoxRecorder boxes;
        w.Txt_Sql->setText("SELECT MiseCd FROM MiseMst ORDER BY MiseCd");
        pressEnter(w.Txt_Sql);
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(grid().TextMatrix(2, 0), QStringLiteral("00002"));
    }
    {
        MsgBoxRecorder boxes;
        w.Txt_Sql2->setText("DELETE FROM TmpTbl");
        pressEnter(w.Txt_Sql2);
        EXPECT_EQ(boxes.prompts(), QStringList{kSuccess});
        EXPECT_EQ(queryColumn(MdbPath, "SELECT count(*) FROM TmpTbl"), QVariantList{0});
    }
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
