// Statements a user of the dialect types into the query window's upper box, each with the
// grid it must show on a small book whose answers are worked out by hand:
//
//   KanriNo  WorkDate             Tousi  Kaisyu  Syusi  MiseCd  Comment  KousinDate
//   1        2003/12/31 (Wed)     1000   3000    2000   00001   Good     -
//   2        2004/01/04 (Sun)      800   1300     500   00002   -        2004/01/04 21:30:45
//   3        2005/03/15 (Tue)     3000   1000   -2000   00001   -        -
//   shops: 00001 "Abc駅前", 00002 "本町"; today is 2004/01/04 13:05:09.
//
// Sums: Kaisyu 5300, Tousi 4800, so the recovery rate 5300 / 4800 = 1.1041...

#include "utility/Utility_Sql.h"

#include "platform/db/SqlFunctions.h"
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

struct Typed {
    const char* sql;
    QList<QStringList> grid;  // header row first
};

const Typed kTyped[] = {
    // 1. "/" gives a fraction; "\" and Mod work on rounded whole numbers; "^" first, then
    //    negation (-2 ^ 2 is -4)
    {"SELECT KanriNo, Kaisyu / Tousi FROM MainTbl ORDER BY KanriNo",
     {{"KanriNo", "Kaisyu / Tousi"}, {"1", "3"}, {"2", "1.625"}, {"3", "0.333333333333333"}}},
    {"SELECT Format(SUM(Kaisyu)/SUM(Tousi),\"0.000\") AS R FROM MainTbl", {{"R"}, {"1.104"}}},
    {"SELECT year(WorkDate) AS Y, SUM(Kaisyu) / SUM(Tousi) AS R FROM MainTbl GROUP BY year(WorkDate)",
     {{"Y", "R"}, {"2003", "3"}, {"2004", "1.625"}, {"2005", "0.333333333333333"}}},
    {"SELECT 7 \\ 2, -7 \\ 2, 7 Mod 3, -7 mod 3, 2.5 \\ 1, 10 / 4, 2 ^ 3 * 2, -2 ^ 2, 1 / 0",
     {{"7 \\ 2", "-7 \\ 2", "7 Mod 3", "-7 mod 3", "2.5 \\ 1", "10 / 4", "2 ^ 3 * 2", "-2 ^ 2", "1 / 0"},
      {"3", "-3", "1", "-1", "2", "2.5", "16", "-4", ""}}},
    // 2. arithmetic before "&"; "+" joins two texts; "&" reads an empty value as ""
    {"SELECT Str(WorkDate) & \" \" & Kaisyu - Tousi AS T FROM MainTbl WHERE KanriNo = 2", {{"T"}, {"2004/01/04 500"}}},
    {"SELECT MiseCd + MiseName AS N, 1 + '2' AS S, 'a' & Null & 5 & 0.5 AS C FROM MiseMst ORDER BY MiseCd",
     {{"N", "S", "C"}, {"00001Abc駅前", "3", "a50.5"}, {"00002本町", "3", "a50.5"}}},
    {"SELECT WorkDate + 1 AS D, WorkDate - #2003/12/25# AS N FROM MainTbl WHERE KanriNo = 1",
     {{"D", "N"}, {"2004/01/01", "6"}}},
    // 3. the ideographic blank separates words
    {"SELECT　KanriNo　FROM MainTbl WHERE KanriNo = 1", {{"KanriNo"}, {"1"}}},
    // 4. quoted digits beside a number, in IN and every comparison; dates beside a date
    {"SELECT KanriNo FROM MainTbl WHERE year(WorkDate) IN ('2003','2005') ORDER BY KanriNo", {{"KanriNo"}, {"1"}, {"3"}}},
    {"SELECT KanriNo FROM MainTbl WHERE month(WorkDate) <> '1' AND '2004' >= year(WorkDate)", {{"KanriNo"}, {"1"}}},
    {"SELECT KanriNo FROM MainTbl WHERE Kaisyu - Tousi > '0' AND Syusi >= '500' ORDER BY KanriNo",
     {{"KanriNo"}, {"1"}, {"2"}}},
    {"SELECT KanriNo FROM MainTbl WHERE WorkDate = \"2004/01/04\"", {{"KanriNo"}, {"2"}}},
    {"SELECT KanriNo FROM MainTbl WHERE WorkDate = Date()", {{"KanriNo"}, {"2"}}},
    {"SELECT KanriNo FROM MainTbl WHERE WorkDate = #2004/01/04#", {{"KanriNo"}, {"2"}}},
    {"SELECT KanriNo FROM MainTbl WHERE WorkDate < Now() ORDER BY KanriNo", {{"KanriNo"}, {"1"}, {"2"}}},
    // 5. the everyday functions
    {"SELECT Nz(Comment, 'なし') AS A, Nz(Comment) & '|' AS B, IsNull(Comment) AS C, IsNull(KanriNo) AS D "
     "FROM MainTbl WHERE KanriNo = 3",
     {{"A", "B", "C", "D"}, {"なし", "|", "1", "0"}}},
    {"SELECT Mid('ABCDE', 2, 3), Mid('ABCDE', 4), Left('ABCDE', 2), Right('ABCDE', 2), Len('ABCDE'), "
     "InStr('ABCDE', 'cd'), InStr(3, 'ABCABC', 'B'), InStr(1, 'ABC', 'b', 0)",
     {{"Mid('ABCDE', 2, 3)", "Mid('ABCDE', 4)", "Left('ABCDE', 2)", "Right('ABCDE', 2)", "Len('ABCDE')",
       "InStr('ABCDE', 'cd')", "InStr(3, 'ABCABC', 'B')", "InStr(1, 'ABC', 'b', 0)"},
      {"BCD", "DE", "AB", "DE", "5", "3", "5", "0"}}},
    {"SELECT Trim('  a b  ') & '|' AS A, LTrim('  a ') & '|' AS B, RTrim('  a ') & '|' AS C, UCase('abｃ') AS D, "
     "LCase('ABＣ') AS E",
     {{"A", "B", "C", "D", "E"}, {"a b|", "a |", "  a|", "ABＣ", "abｃ"}}},
    {"SELECT Day(WorkDate) AS A, Hour(KousinDate) AS B, Minute(KousinDate) AS C, WeekDay(WorkDate) AS D, "
     "WeekDay(WorkDate, 2) AS E FROM MainTbl WHERE KanriNo = 2",
     {{"A", "B", "C", "D", "E"}, {"4", "21", "30", "1", "7"}}},
    {"SELECT DateSerial(2004, 2, 30) AS A, DateSerial(2004, 13, 1) AS B, DateAdd('m', 1, #2004/01/31#) AS C, "
     "DateAdd('d', -4, WorkDate) AS D, DateDiff('d', #2003/12/31#, WorkDate) AS E, DateDiff('m', #2003/12/31#, WorkDate) AS F, "
     "DateDiff('yyyy', #2003/12/31#, WorkDate) AS G, DatePart('q', WorkDate) AS H, DatePart('ww', WorkDate) AS I "
     "FROM MainTbl WHERE KanriNo = 2",
     {{"A", "B", "C", "D", "E", "F", "G", "H", "I"},
      {"2004/03/01", "2005/01/01", "2004/02/29", "2003/12/31", "4", "1", "1", "1", "2"}}},
    {"SELECT Now() AS A, Date() AS B", {{"A", "B"}, {"2004/01/04 13:05:09", "2004/01/04"}}},
    {"SELECT CInt(2.5) AS A, CInt(3.5) AS B, CLng(-2.5) AS C, CDbl('1.5') * 2 AS D, CStr(0.625) AS E, Abs(-3) AS F, "
     "Int(-1.5) AS G, Int(1.5) AS H, Round(2.5) AS I, Round(0.125, 2) AS J",
     {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}, {"2", "4", "-2", "3", "0.625", "3", "-2", "1", "2", "0.12"}}},
    {"SELECT DISTINCTROW MiseCd FROM MainTbl ORDER BY MiseCd", {{"MiseCd"}, {"00001"}, {"00001"}, {"00002"}}},
    {"SELECT Format(WorkDate, 'aaa') AS A, Format(WorkDate, 'aaaa') AS B, Format(WorkDate, 'ddd') AS C, "
     "Format(WorkDate, 'dddd') AS D, Format(WorkDate, 'yyyy/mm/dd(aaa)') AS E FROM MainTbl WHERE KanriNo = 2",
     {{"A", "B", "C", "D", "E"}, {"日", "日曜日", "Sun", "Sunday", "2004/01/04(日)"}}},
    //    texts compare without regard to case
    {"SELECT MiseCd FROM MiseMst WHERE MiseName = 'ABC駅前' OR MiseName IN ('本町X')", {{"MiseCd"}, {"00001"}}},
    {"SELECT KanriNo FROM MainTbl WHERE Comment = \"GOOD\" AND UCase(Comment) = 'good'", {{"KanriNo"}, {"1"}}},
    // 6. headers as typed, or the alias; values as the grid shows them
    {"SELECT Syusi & '円', #2004/1/5#, Syusi AS 収支, MA.KanriNo FROM MainTbl AS MA WHERE KanriNo = 1",
     {{"Syusi & '円'", "#2004/1/5#", "収支", "KanriNo"}, {"2000円", "2004/01/05", "2000", "1"}}},
};

class TypedQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        execSql(MdbPath,
                "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'Abc駅前'), ('00002', '本町');"
                "INSERT INTO MainTbl (KanriNo, WorkDate, Tousi, Kaisyu, Syusi, MiseCd, Comment, KousinDate) VALUES"
                " (1, '2003-12-31 00:00:00', 1000, 3000, 2000, '00001', 'Good', NULL),"
                " (2, '2004-01-04 00:00:00', 800, 1300, 500, '00002', NULL, '2004-01-04 21:30:45'),"
                " (3, '2005-03-15 00:00:00', 3000, 1000, -2000, '00001', NULL, NULL)");
        setSqlClock([] { return QDateTime(QDate(2004, 1, 4), QTime(13, 5, 9)); });
        w.Form_Load();
    }
    void TearDown() override { setSqlClock({}); }
    TempMdb mdb;
    Utility_Sql w{nullptr};
};

TEST_F(TypedQueriesTest, EachStatementShowsItsAnswer) {
    for (const Typed& t : kTyped) {
        SCOPED_TRACE(t.sql);
        MsgBoxRecorder boxes;
        w.Txt_Sql->setText(QString::fromUtf8(t.sql));
        w.Cmd_Try->click();
        EXPECT_EQ(boxes.prompts(), QStringList());
        EXPECT_EQ(allRows(*w.MSHFlexGrid_Kensaku), t.grid);
    }
}

}  // namespace
