// The dialect's documented examples, typed into the query window's upper box as a user
// types them, each with the answer its documentation gives. The book:
//
//   KanriNo  WorkDate             Syusi  MiseCd
//   1        2003/12/31 (Wed)     2000   00001
//   2        2004/01/04 (Sun)      500   00002
//   3        2005/03/15 (Tue)    -2000   00001
//
// Today is 2004/01/04 13:05:09, a Sunday; January 1, 2004 was a Thursday, so the week of
// Sunday 2003/12/28 holds three days of 2004 and the week of 2004/01/04 is the first full one.

#include "utility/Utility_Chart.h"
#include "utility/Utility_Sql.h"
#include "utility/TypedStatements.h"

#include "platform/dialect/DialectFunctions.h"
#include "platform/ui/ChartControl.h"
#include "platform/ui/FlexGrid.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/GridText.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct Example {
    const char* typed;
    QList<QStringList> shown;  // the grid's data rows
};

class DialectExamplesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        execSql(MdbPath,
                "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'Abc駅前'), ('00002', '本町');"
                "INSERT INTO MainTbl (KanriNo, WorkDate, Syusi, MiseCd) VALUES"
                " (1, '2003-12-31 00:00:00', 2000, '00001'),"
                " (2, '2004-01-04 00:00:00', 500, '00002'),"
                " (3, '2005-03-15 00:00:00', -2000, '00001')");
        setSqlClock([] { return QDateTime(QDate(2004, 1, 4), QTime(13, 5, 9)); });
        w.Form_Load();
    }
    void TearDown() override { setSqlClock({}); }
    // Types the statement into the upper box and presses its button: the messages shown.
    QStringList run(const char* typed) {
        MsgBoxRecorder boxes;
        w.Txt_Sql->setText(QString::fromUtf8(typed));
        w.Cmd_Try->click();
        return boxes.prompts();
    }
    // The same in the lower box.
    QStringList runLower(const char* typed) {
        MsgBoxRecorder boxes;
        w.Txt_Sql2->setText(QString::fromUtf8(typed));
        w.Cmd_Try2->click();
        return boxes.prompts();
    }
    const QStringList failed{QString::fromUtf8("エラー"), QString::fromUtf8("失敗・・・")};
    void check(const Example& x) {
        SCOPED_TRACE(x.typed);
        EXPECT_EQ(run(x.typed), QStringList());
        EXPECT_EQ(dataRows(*w.MSHFlexGrid_Kensaku), x.shown);
    }
    void checkAll(const Example* first, const Example* last) {
        for (const Example* x = first; x != last; ++x) check(*x);
    }
    TempMdb mdb;
    Utility_Sql w{nullptr};
};

// Format's first day of the week and first week of the year, DatePart's first week of the
// year, Medium Time as a Japanese system shows it.
const Example kWeeksAndTimes[] = {
    {"SELECT Format(#2004/01/04#, \"ww\", 2)", {{"1"}}},
    {"SELECT Format(#2004/01/04#, \"w\", 2)", {{"7"}}},
    {"SELECT Format(#2004/01/04#, \"yyyy\", 2)", {{"2004"}}},
    {"SELECT Format(1234.5, \"#,##0\", 2)", {{"1,235"}}},
    {"SELECT DatePart(\"ww\", #2004/01/04#, 1, 2)", {{"1"}}},
    {"SELECT DatePart(\"ww\", #2004/01/04#, 1, 3)", {{"1"}}},
    {"SELECT Format(#2016/03/14 13:04:05#, \"Medium Time\")", {{"01:04 午後"}}},
    // the first week of the year: the week of January 1 (1 and 0, the system's), the first
    // with four days of the year (2), the first full week (3); the days before it belong
    // to the last week of the year before
    {"SELECT DatePart('ww', #2004/01/04#), DatePart('ww', #2004/01/04#, 1, 1), DatePart('ww', #2004/01/04#, 1, 0), "
     "DatePart('ww', #2004/01/03#, 1, 1)",
     {{"2", "2", "2", "1"}}},
    {"SELECT DatePart('ww', #2004/01/03#, 1, 2), DatePart('ww', #2004/01/03#, 1, 3), DatePart('ww', #2004/01/01#, 2, 2), "
     "DatePart('ww', #2004/12/31#, 1, 3), DatePart('ww', #2005/01/01#, 1, 3)",
     {{"53", "52", "1", "52", "52"}}},
    {"SELECT Format(#2004/01/03#, 'ww', 1, 3), Format(#2004/01/04#, 'ww', 1, 3), Format(#2004/01/04#, 'w', 1), "
     "Format(#2004/01/04#, 'w', 0), Format(#2004/01/04#, 'yyyy/mm/dd w ww', 2, 2)",
     {{"52", "1", "1", "1", "2004/01/04 7 1"}}},
    {"SELECT Format(WorkDate, 'ww', 2, 2) AS W FROM MainTbl ORDER BY KanriNo", {{"1"}, {"1"}, {"11"}}},
    // the day that opens a week, for DateDiff's weeks alike
    {"SELECT DateDiff('ww', #2004/01/03#, #2004/01/04#), DateDiff('ww', #2004/01/03#, #2004/01/04#, 2), "
     "DateDiff('ww', #2004/01/03#, #2004/01/05#, 2, 3)",
     {{"1", "0", "1"}}},
    {"SELECT Format(#2016/03/14 00:04:05#, 'Medium Time'), Format(#2016/03/14 12:00:00#, 'Medium Time'), "
     "Format(#9:30#, 'Medium Time')",
     {{"12:04 午前", "12:00 午後", "09:30 午前"}}},
    // Date$ writes today as a text of its own form
    {"SELECT Date$(), Date()", {{"01-04-2004", "2004/01/04"}}},
    // Mod and \ within the range of their whole numbers
    {"SELECT 2147483647 Mod 2, -2147483648 \\ 2, 2147483647.4 \\ 1, 2 ^ 30 Mod 7", {{"1", "-1073741824", "2147483647", "1"}}},
};

TEST_F(DialectExamplesTest, WeeksTimesAndWholeNumbers) {
    checkAll(std::begin(kWeeksAndTimes), std::end(kWeeksAndTimes));
}

// Comparisons with ANY, SOME and ALL over a subquery; time literals with AM and PM.
const Example kQuantified[] = {
    {"SELECT KanriNo FROM MainTbl WHERE Syusi > ALL (SELECT Syusi FROM MainTbl WHERE MiseCd = '00002')", {{"1"}}},
    {"SELECT KanriNo FROM MainTbl WHERE Syusi < ANY (SELECT Syusi FROM MainTbl WHERE MiseCd = '00001') ORDER BY KanriNo",
     {{"2"}, {"3"}}},
    {"SELECT KanriNo FROM MainTbl WHERE Syusi >= SOME (SELECT Syusi FROM MainTbl WHERE MiseCd = '00002') ORDER BY KanriNo",
     {{"1"}, {"2"}}},
    {"SELECT KanriNo FROM MainTbl WHERE Syusi = ANY (SELECT Syusi FROM MainTbl WHERE KanriNo <> 1) AND "
     "Syusi <> ALL (SELECT Syusi FROM MainTbl WHERE KanriNo = 2)",
     {{"3"}}},
    // = ALL: every value is the one; <> ANY: one value is another
    {"SELECT 500 = ALL (SELECT Syusi FROM MainTbl WHERE KanriNo = 2), 500 = ALL (SELECT Syusi FROM MainTbl), "
     "500 <> ANY (SELECT Syusi FROM MainTbl), 500 <> ANY (SELECT Syusi FROM MainTbl WHERE KanriNo = 2)",
     {{"-1", "0", "-1", "0"}}},
    // over an empty subquery ALL holds and ANY does not
    {"SELECT KanriNo FROM MainTbl WHERE Syusi > ALL (SELECT Syusi FROM MainTbl WHERE MiseCd = '00009') ORDER BY KanriNo",
     {{"1"}, {"2"}, {"3"}}},
    {"SELECT 1 > ALL (SELECT Syusi FROM MainTbl WHERE False), 1 > ANY (SELECT Syusi FROM MainTbl WHERE False), "
     "1 = ALL (SELECT Syusi FROM MainTbl WHERE False), 1 <> ANY (SELECT Syusi FROM MainTbl WHERE False)",
     {{"-1", "0", "-1", "0"}}},
    // a Null in the subquery decides nothing that a value decides; where it could decide,
    // the comparison is Null, not true
    {"SELECT 1000 > ALL (SELECT IIf(KanriNo = 3, Null, Syusi) FROM MainTbl), "
     "3000 > ALL (SELECT IIf(KanriNo = 3, Null, Syusi) FROM MainTbl), "
     "1000 > ANY (SELECT IIf(KanriNo = 3, Null, Syusi) FROM MainTbl), "
     "0 > ANY (SELECT IIf(KanriNo = 3, Null, Syusi) FROM MainTbl), "
     "Null > ALL (SELECT Syusi FROM MainTbl)",
     {{"0", "", "-1", "", ""}}},
    {"SELECT KanriNo FROM MainTbl WHERE Not (Syusi <= ALL (SELECT IIf(KanriNo = 1, Null, Syusi) FROM MainTbl)) "
     "ORDER BY KanriNo",
     {{"1"}, {"2"}}},
    // on a sum of the grouped records, and beside a text
    {"SELECT MiseCd, Sum(Syusi) AS S FROM MainTbl GROUP BY MiseCd HAVING Sum(Syusi) >= ALL "
     "(SELECT Sum(Syusi) FROM MainTbl GROUP BY MiseCd)",
     {{"00002", "500"}}},
    {"SELECT MiseCd FROM MiseMst WHERE 'ABC駅前' = ANY (SELECT MiseName FROM MiseMst AS M WHERE M.MiseCd = MiseMst.MiseCd)",
     {{"00001"}}},
    // a text with letters of two cases against texts of both cases: the bounds in the same
    // order as the comparison ('ab' is below 'B', above 'a')
    {"SELECT 'ab' > ALL (SELECT IIf(KanriNo = 1, 'B', 'a') FROM MainTbl), "
     "'ab' < ANY (SELECT IIf(KanriNo = 1, 'B', 'a') FROM MainTbl), "
     "'Ab' = ALL (SELECT IIf(KanriNo = 1, 'B', 'a') FROM MainTbl), "
     "'Ab' <> ANY (SELECT IIf(KanriNo = 1, 'B', 'a') FROM MainTbl), "
     "'AB' = ALL (SELECT IIf(KanriNo = 1, 'ab', 'aB') FROM MainTbl)",
     {{"0", "-1", "0", "-1", "-1"}}},
    // time literals with AM and PM; twelve o'clock at night is 0, at noon 12
    {"SELECT Hour(#4:35:17 PM#)", {{"16"}}},
    {"SELECT Hour(#12:00:00 AM#), Hour(#12:30 PM#), Minute(#12:30 am#), Hour(#4:35 am#), Hour(#11:59:59 PM#)",
     {{"0", "12", "30", "4", "23"}}},
    {"SELECT #4:35:17 PM#, #2004/1/5 4:35 PM#, #1/5/2004 12:00 AM#", {{"16:35:17", "2004/01/05 16:35:00", "2004/01/05"}}},
};

TEST_F(DialectExamplesTest, QuantifiedComparisonsAndTwelveHourTimes) {
    checkAll(std::begin(kQuantified), std::end(kQuantified));
}

// Between holds with its bounds either way round (the second may be greater than the
// third), with Not, on dates, texts, numbers and bounds from subqueries; a Null bound
// leaves it Null. String takes a character code above 255 Mod 256.
const Example kRangesAndTexts[] = {
    {"SELECT 5 Between 10 And 1, 5 Between 1 And 10, 5 Not Between 10 And 1, 0 Between 10 And 1, "
     "10 Between 10 And 1, 1 Not Between 10 And 1",
     {{"-1", "-1", "0", "0", "-1", "0"}}},
    {"SELECT Count(*) FROM MainTbl WHERE WorkDate Between #2004/03/16# And #2004/01/01#", {{"1"}}},
    {"SELECT KanriNo FROM MainTbl WHERE WorkDate Not Between #2005/12/31# And #2004/01/01#", {{"1"}}},
    {"SELECT KanriNo FROM MainTbl WHERE WorkDate Between '2005/3/15' And '2004/1/4' ORDER BY KanriNo", {{"2"}, {"3"}}},
    {"SELECT KanriNo FROM MainTbl WHERE Syusi Between '2000' And '500' ORDER BY KanriNo", {{"1"}, {"2"}}},
    {"SELECT 'b' Between 'c' And 'a', 'B' Between 'c' And 'a', 'd' Between 'c' And 'a', 'B' Not Between 'C' And 'a'",
     {{"-1", "-1", "0", "0"}}},
    // the names in the order of their column ("0" before "Abc駅前" before "本町")
    {"SELECT MiseCd FROM MiseMst WHERE MiseName Between '本町' And '0' ORDER BY MiseCd", {{"00001"}, {"00002"}}},
    {"SELECT MiseCd FROM MiseMst WHERE MiseName Not Between 'ABC駅前' And '0'", {{"00002"}}},
    // bounds from subqueries, one of them depending on the record
    {"SELECT KanriNo FROM MainTbl WHERE Syusi Between (SELECT Max(Syusi) FROM MainTbl) And "
     "(SELECT Min(Syusi) FROM MainTbl WHERE Syusi > 0) ORDER BY KanriNo",
     {{"1"}, {"2"}}},
    {"SELECT KanriNo FROM MainTbl WHERE Syusi Not Between (SELECT Max(Syusi) FROM MainTbl) And 0", {{"3"}}},
    {"SELECT KanriNo FROM MainTbl AS T WHERE 0 Between T.Syusi And "
     "(SELECT Max(Syusi) FROM MainTbl WHERE KanriNo <> T.KanriNo)",
     {{"3"}}},
    {"SELECT MiseCd FROM MainTbl GROUP BY MiseCd HAVING Sum(Syusi) Between 1000 And -1000 ORDER BY MiseCd",
     {{"00001"}, {"00002"}}},
    // a Null bound or value: Null, either way round, with Not too
    {"SELECT 5 Between Null And 10, 5 Between 10 And Null, Null Between 1 And 10, 15 Not Between Null And 10, "
     "10 Between Null And 10",
     {{"", "", "", "", ""}}},
    {"SELECT String(2, 321), String(3, 65), String(2, 'xyz'), String(2, 256 + 97), String(1, 65536 + 66)",
     {{"AA", "AAA", "xx", "aa", "B"}}},
    // a Null text gives Null; a Null count or a Null given to Replace is an error (below)
    {"SELECT Left(Null, 2) Is Null, Mid(Null, 1) Is Null, Right(Null, 1) Is Null, String(Null, 'a') Is Null",
     {{"-1", "-1", "-1", "-1"}}},
};

// TOP with its order in a subquery that reads the record around it, the zero-length text
// "[]" of Like, and numbers past fifteen digits as the dialect writes them.
const Example kLastForms[] = {
    // the best record of each shop, the worst balance of each, the records that tie for
    // the first place, the better half
    {"SELECT KanriNo FROM MainTbl AS a WHERE KanriNo IN (SELECT TOP 1 KanriNo FROM MainTbl AS b "
     "WHERE b.MiseCd = a.MiseCd ORDER BY Syusi DESC) ORDER BY KanriNo",
     {{"1"}, {"2"}}},
    {"SELECT MiseCd, (SELECT TOP 1 Syusi FROM MainTbl AS b WHERE b.MiseCd = MiseMst.MiseCd ORDER BY Syusi) AS Worst "
     "FROM MiseMst ORDER BY MiseCd",
     {{"00001", "-2000"}, {"00002", "500"}}},
    {"SELECT MiseCd, (SELECT Count(*) FROM MainTbl AS c WHERE c.KanriNo IN (SELECT TOP 1 KanriNo FROM MainTbl AS b "
     "WHERE b.MiseCd = MiseMst.MiseCd ORDER BY b.MiseCd)) AS N FROM MiseMst ORDER BY MiseCd",
     {{"00001", "2"}, {"00002", "1"}}},
    {"SELECT MiseCd, (SELECT Sum(Syusi) FROM MainTbl AS c WHERE c.KanriNo IN (SELECT TOP 50 PERCENT KanriNo "
     "FROM MainTbl AS b WHERE b.MiseCd = MiseMst.MiseCd ORDER BY Syusi DESC)) AS S FROM MiseMst ORDER BY MiseCd",
     {{"00001", "2000"}, {"00002", "500"}}},
    {"SELECT 'ab' Like 'a[]b', 'a' Like '[]a[]', 'ab' Like 'a[]c', 'ab' Like '[]*'", {{"-1", "-1", "0", "-1"}}},
    {"SELECT 1E+20, 1E20 * 10, 1.5E-7, -2.5E+30, 123456789012345", {{"1E+20", "1E+21", "1.5E-07", "-2.5E+30",
                                                                    "123456789012345"}}},
    // near the end of the range, and past the whole numbers of 64 bits: still numbers
    {"SELECT Round(1E308, 2), 9223372036854775807 * 2, 1E308 + 1E292", {{"1E+308", "1.84467440737096E+19", "1E+308"}}},
};

TEST_F(DialectExamplesTest, TopInACorrelatedSubqueryEmptyBracketsAndLongNumbers) {
    checkAll(std::begin(kLastForms), std::end(kLastForms));
}

TEST_F(DialectExamplesTest, RangesEitherWayRoundAndTextFunctions) {
    checkAll(std::begin(kRangesAndTexts), std::end(kRangesAndTexts));
}

// The lower box and the chart read the range as the upper box does.
TEST_F(DialectExamplesTest, RangesEitherWayRoundInTheLowerBoxAndTheChart) {
    MsgBoxRecorder boxes;
    w.Txt_Sql2->setText(QStringLiteral("UPDATE MainTbl SET Comment = 'r' WHERE WorkDate Between #2005/12/31# And #2004/01/01#"));
    w.Cmd_Try2->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8("成功！")});
    EXPECT_EQ(queryRows(MdbPath, QStringLiteral("SELECT KanriNo FROM MainTbl WHERE Comment = 'r' ORDER BY KanriNo")),
              (QList<QVariantList>{{2}, {3}}));
    Utility_Chart chart{nullptr};
    chart.Form_Load();
    chart.Txt_Sql->setText(QStringLiteral(
        "SELECT Str(WorkDate), Syusi FROM MainTbl WHERE Syusi Not Between 1000 And -1000 ORDER BY WorkDate"));
    chart.Cmd_Try->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8("成功！")});
    ASSERT_EQ(chart.MSChart1->pointCount(), 2);
    EXPECT_EQ(chart.MSChart1->pointLabel(0), QStringLiteral("2003/12/31"));
    EXPECT_EQ(chart.MSChart1->pointLabel(1), QStringLiteral("2005/03/15"));
}

// How deep a statement may nest, as the read-me says: 64 parentheses within each other
// (the translation's own limit), and fewer where SQLite's parser stops sooner. The
// deepest of each form answers; one level more is refused with "エラー".
struct Nesting {
    const char* form;
    int deepest;
    QString (*typed)(int levels);
};
const Nesting kNestings[] = {
    {"parentheses", 64, [](int n) { return "SELECT " + QString(n, u'(') + "1" + QString(n, u')'); }},
    {"sums in parentheses", 18,
     [](int n) { return "SELECT " + QString("(1 + ").repeated(n) + "1" + QString(")").repeated(n); }},
    {"IIf", 18,
     [](int n) { return "SELECT " + QString("IIf(KanriNo > 0, ").repeated(n) + "1" + QString(", 0)").repeated(n) +
                        " FROM MainTbl"; }},
    {"calls", 31, [](int n) { return "SELECT " + QString("Len(").repeated(n) + "1" + QString(")").repeated(n); }},
    {"subqueries of In", 11,
     [](int n) { return "SELECT KanriNo FROM MainTbl WHERE " +
                        QString("KanriNo IN (SELECT KanriNo FROM MainTbl WHERE ").repeated(n) + "1" +
                        QString(")").repeated(n); }},
    {"Between in its value", 6,
     [](int n) {
         QString v = "Syusi";
         for (int k = 0; k < n; ++k) v = "(" + v + " Between (SELECT Min(Syusi) FROM MainTbl) And KanriNo)";
         return "SELECT Count(*) FROM MainTbl WHERE " + v;
     }},
    {"signs", 47, [](int n) { return "SELECT " + QString("- ").repeated(n) + "1"; }},
    {"Nots", 31, [](int n) { return "SELECT " + QString("Not ").repeated(n) + "1"; }},
};

TEST_F(DialectExamplesTest, NestingAsDeepAsTheReadMeSays) {
    for (const Nesting& x : kNestings) {
        EXPECT_EQ(run(x.typed(x.deepest).toUtf8().constData()), QStringList()) << x.form;
        EXPECT_EQ(run(x.typed(x.deepest + 1).toUtf8().constData()), QStringList{QString::fromUtf8("エラー")}) << x.form;
    }
}

// A change typed into the lower box sees the book as it was before it: its WHERE selects
// the rows, and its values are computed, before anything changes. Each case runs on a
// table of its own (no checks of the program's tables on it) holding the book's three
// records, and the table afterwards is compared with what a query typed into the upper
// box beforehand gives: the rows that the WHERE does not select (DELETE), every row with
// the values of the statement where the WHERE selects it (UPDATE), the rows and the rows
// the SELECT makes (INSERT).
struct Change {
    const char* typed;   // into the lower box
    const char* before;  // into the upper box first: what the table holds afterwards
};
const Change kChanges[] = {
    // the records up to 2004/01/01, and not one more
    {"DELETE FROM Book WHERE WorkDate Between (SELECT Min(WorkDate) FROM Book) And #2004/01/01#",
     "SELECT * FROM Book WHERE KanriNo Not In (SELECT KanriNo FROM Book WHERE WorkDate Between "
     "(SELECT Min(WorkDate) FROM Book) And #2004/01/01#) ORDER BY KanriNo"},
    {"DELETE FROM Book WHERE Syusi > 1500 OR Syusi = (SELECT Max(Syusi) FROM Book)",
     "SELECT * FROM Book WHERE KanriNo Not In (SELECT KanriNo FROM Book WHERE Syusi > 1500 OR "
     "Syusi = (SELECT Max(Syusi) FROM Book)) ORDER BY KanriNo"},
    // the best record of each shop
    {"DELETE * FROM Book WHERE Syusi >= (SELECT Max(Syusi) FROM Book AS b WHERE b.MiseCd = Book.MiseCd)",
     "SELECT * FROM Book WHERE KanriNo Not In (SELECT KanriNo FROM Book WHERE Syusi >= "
     "(SELECT Max(Syusi) FROM Book AS b WHERE b.MiseCd = Book.MiseCd)) ORDER BY KanriNo"},
    {"DELETE FROM Book AS a WHERE a.Syusi = (SELECT TOP 1 Syusi FROM Book AS b WHERE b.MiseCd = a.MiseCd "
     "ORDER BY Syusi DESC)",
     "SELECT * FROM Book WHERE KanriNo Not In (SELECT KanriNo FROM Book AS a WHERE a.Syusi = "
     "(SELECT Max(Syusi) FROM Book AS b WHERE b.MiseCd = a.MiseCd)) ORDER BY KanriNo"},
    // an UPDATE whose WHERE reads the column it changes
    {"UPDATE Book SET Syusi = -Syusi WHERE Syusi > 1500 OR Syusi = (SELECT Max(Syusi) FROM Book)",
     "SELECT KanriNo, WorkDate, IIf(Syusi > 1500 OR Syusi = (SELECT Max(Syusi) FROM Book), -Syusi, Syusi), MiseCd "
     "FROM Book ORDER BY KanriNo"},
    {"UPDATE Book SET WorkDate = #2006/01/01# WHERE WorkDate Between (SELECT Min(WorkDate) FROM Book) And #2004/01/01#",
     "SELECT KanriNo, IIf(WorkDate Between (SELECT Min(WorkDate) FROM Book) And #2004/01/01#, #2006/01/01#, WorkDate), "
     "Syusi, MiseCd FROM Book ORDER BY KanriNo"},
    // ... and values that read the table: each shop's sum as it was
    {"UPDATE Book SET Syusi = (SELECT Sum(Syusi) FROM Book AS b WHERE b.MiseCd = Book.MiseCd), MiseCd = '0000' & KanriNo",
     "SELECT KanriNo, WorkDate, (SELECT Sum(Syusi) FROM Book AS b WHERE b.MiseCd = Book.MiseCd), '0000' & KanriNo "
     "FROM Book ORDER BY KanriNo"},
    // an INSERT of rows that the table's own rows select
    {"INSERT INTO Book (KanriNo, WorkDate, Syusi, MiseCd) SELECT KanriNo + 10, WorkDate, Syusi, MiseCd FROM Book "
     "WHERE KanriNo >= (SELECT Max(KanriNo) FROM Book) OR Syusi = (SELECT Max(Syusi) FROM Book)",
     "SELECT * FROM Book UNION ALL SELECT KanriNo + 10, WorkDate, Syusi, MiseCd FROM Book WHERE KanriNo >= "
     "(SELECT Max(KanriNo) FROM Book) OR Syusi = (SELECT Max(Syusi) FROM Book) ORDER BY 1"},
};

TEST_F(DialectExamplesTest, AChangeSeesTheBookAsItWas) {
    execSql(MdbPath, "CREATE TABLE Book (KanriNo INTEGER PRIMARY KEY, WorkDate DATETIME, Syusi INTEGER, MiseCd VARCHAR(5))");
    for (const Change& x : kChanges) {
        SCOPED_TRACE(x.typed);
        execSql(MdbPath, "DELETE FROM Book; INSERT INTO Book SELECT KanriNo, WorkDate, Syusi, MiseCd FROM MainTbl");
        ASSERT_EQ(run(x.before), QStringList());
        const QList<QStringList> expected = dataRows(*w.MSHFlexGrid_Kensaku);
        EXPECT_EQ(runLower(x.typed), QStringList{QString::fromUtf8("成功！")});
        ASSERT_EQ(run("SELECT * FROM Book ORDER BY KanriNo"), QStringList());
        EXPECT_EQ(dataRows(*w.MSHFlexGrid_Kensaku), expected);
    }
}

// A number past the Double range, or no number, is an error where it is stored too: the
// lower box says "エラー" and "失敗・・・" and the book stays as it was; and a chart of
// such a value is no chart.
TEST_F(DialectExamplesTest, AnOverflowIsStoredNowhereAndDrawnNowhere) {
    execSql(MdbPath, "UPDATE MiseMst SET PKankin = 5.5; "
                     "CREATE TABLE Book (KanriNo INTEGER PRIMARY KEY, Syusi DOUBLE, Comment TEXT);"
                     "INSERT INTO Book VALUES (1, 2.5, 'a')");
    const char* const refused[] = {
        "UPDATE MiseMst SET PKankin = 1E308 * 10",
        "UPDATE MiseMst SET PKankin = '1E309'",
        "UPDATE MiseMst SET PKankin = PKankin ^ 1000",
        "UPDATE MiseMst SET MiseName = 1E308 + 1E308",
        "UPDATE MainTbl SET Comment = Syusi * 1E306",
        "UPDATE Book SET Syusi = Syusi * 1E308",
        "UPDATE Book SET Comment = (-8) ^ (1 / 3)",
        "INSERT INTO Book VALUES (2, -1E308 * 2, 'b')",
        "INSERT INTO Book SELECT 3, Sum(1E308) / 2, 'c' FROM MainTbl",
    };
    const auto book = [] {
        return queryRows(MdbPath, QStringLiteral("SELECT * FROM MiseMst")) +
               queryRows(MdbPath, QStringLiteral("SELECT * FROM MainTbl")) +
               queryRows(MdbPath, QStringLiteral("SELECT * FROM Book"));
    };
    const auto before = book();
    for (const char* typed : refused) EXPECT_EQ(runLower(typed), failed) << typed;
    EXPECT_EQ(book(), before);
    Utility_Chart chart{nullptr};
    chart.Form_Load();
    for (const char* typed : {"SELECT Str(WorkDate), Syusi * 1E306 FROM MainTbl ORDER BY WorkDate",
                              "SELECT 'all', Sum(1E308) FROM MainTbl", "SELECT 'x', 2 ^ 0.5, (-2) ^ 0.5"}) {
        MsgBoxRecorder boxes;
        chart.Txt_Sql->setText(QString::fromUtf8(typed));
        chart.Cmd_Try->click();
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8("エラー")}) << typed;
        EXPECT_EQ(chart.MSChart1->pointCount(), 0) << typed;
    }
}

// Forms the read-me lists among those the dialect's translation does not take: the lower
// box refuses each, and the book's tables stay as they were.
TEST_F(DialectExamplesTest, DefinitionsTheReadMeListsAreRefused) {
    const char* const refused[] = {
        "CREATE TABLE T (A TEXT(10) WITH COMPRESSION)",
        "CREATE TABLE T (A TEXT(10) NOT NULL WITH COMP)",
        "CREATE PROCEDURE P AS SELECT * FROM MainTbl",
        "CREATE PROC P (x LONG) AS SELECT * FROM MainTbl WHERE KanriNo = x",
        "EXECUTE P",
        "DROP PROCEDURE P",
        "CREATE USER u pw",
        "CREATE GROUP g",
        "ADD USER u TO g",
        "GRANT SELECT ON TABLE MainTbl TO u",
        "REVOKE SELECT ON TABLE MainTbl FROM u",
        "ALTER DATABASE PASSWORD a b",
        "ALTER TABLE MainTbl ADD COLUMN X INTEGER",
    };
    const auto schema = [] { return queryRows(MdbPath, QStringLiteral("SELECT type, name, sql FROM sqlite_master")); };
    const auto before = schema();
    for (const char* typed : refused) EXPECT_EQ(runLower(typed), failed) << typed;
    EXPECT_EQ(schema(), before);
}

// What the dialect refuses is refused with "エラー", never answered with something else.
const char* const kRefused[] = {
    "SELECT 2 ^ 31 Mod 7",
    "SELECT 2147483648 \\ 2",
    "SELECT 7 Mod 2147483648",
    "SELECT -2147483649 \\ 1",
    "SELECT 2147483647.5 \\ 1",  // rounds to 2147483648
    "SELECT -2147483648 \\ -1",  // the quotient is beyond the range
    "SELECT Format(#2004/01/04#, 'ww', 8)",
    "SELECT Format(#2004/01/04#, 'ww', 1, 4)",
    "SELECT DatePart('ww', #2004/01/04#, 1, -1)",
    "SELECT DateDiff('ww', #2004/01/04#, #2004/02/04#, 1, 4)",
    "SELECT #13:00 PM#",
    "SELECT #0:30 AM#",
    "SELECT 1 > ALL (SELECT KanriNo, Syusi FROM MainTbl)",
    "SELECT Replace(Null, 'a', 'b')",
    "SELECT Replace('abc', Null, 'b')",
    "SELECT Replace('abc', 'a', Null)",
    "SELECT Left('abc', Null)",
    "SELECT Right('abc', Null)",
    "SELECT Mid('abc', Null)",
    "SELECT Mid('abc', 1, Null)",
    "SELECT String(2, -1)",
    // a number past the Double range, or no number at all, is an error wherever it is made
    "SELECT 1E308 * 10",
    "SELECT -1E308 - 1E308",
    "SELECT 1E308 + 1E308 - 1E308",
    "SELECT 1E308 / 0.5",
    "SELECT (-8) ^ (1 / 3)",
    "SELECT 10 ^ 309",
    "SELECT CDbl('1E309')",
    "SELECT Sum(1E308) FROM MainTbl",
    "SELECT KanriNo, Syusi * 1E306 FROM MainTbl",
};

TEST_F(DialectExamplesTest, RefusalsAreErrors) {
    for (const char* typed : kRefused) EXPECT_EQ(run(typed), QStringList{QString::fromUtf8("エラー")}) << typed;
}

}  // namespace

QStringList DialectExampleStatements() {
    QStringList out;
    const auto add = [&out](const auto& table) {
        for (const auto& x : table) out << QString::fromUtf8(x.typed);
    };
    add(kWeeksAndTimes);
    add(kQuantified);
    add(kRangesAndTexts);
    add(kLastForms);
    for (const char* typed : kRefused) out << QString::fromUtf8(typed);
    for (const Change& x : kChanges) out << QString::fromUtf8(x.typed) << QString::fromUtf8(x.before);
    return out;
}
