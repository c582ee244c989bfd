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
#include "utility/TypedStatements.h"

#include "platform/dialect/DialectFunctions.h"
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

// One statement as the user types it into the upper box, held as UTF-8 because many statements and
// answers hold Japanese text, together with the grid it must leave behind.
struct Typed {
    const char* sql;
    // Every cell is compared as the grid shows it as text, so an empty value is "" (for example 1
    // / 0), a date is "2004/01/05" and True is "-1"; each row must have as many cells as the
    // header row.
    QList<QStringList> grid;  // header row first
};

// The answers follow from the three records SetUp inserts; for example, record 2 gives Kaisyu /
// Tousi = 1300 / 800 = 1.625, and Date() and Now() read the clock SetUp fixes. Each statement here
// is also cut into unfinished texts through TypedQueryStatements.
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
     {{"A", "B", "C", "D"}, {"なし", "|", "-1", "0"}}},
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
    //    DISTINCTROW over one table lists every record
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

// Opens one query window on a fresh temporary book whose three records and two shops are the ones
// in the table at the head of the file. It fixes the clock, and checks each statement by typing
// it, pressing the button, and comparing message boxes and grid.
class TypedQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the global MdbPath at a new empty book before anything reads it; the window and
        // execSql both take the book from this path.
        MdbPath = mdb.create();
        execSql(MdbPath,
                "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'Abc駅前'), ('00002', '本町');"
                "INSERT INTO MainTbl (KanriNo, WorkDate, Tousi, Kaisyu, Syusi, MiseCd, Comment, KousinDate) VALUES"
                " (1, '2003-12-31 00:00:00', 1000, 3000, 2000, '00001', 'Good', NULL),"
                " (2, '2004-01-04 00:00:00', 800, 1300, 500, '00002', NULL, '2004-01-04 21:30:45'),"
                " (3, '2005-03-15 00:00:00', 3000, 1000, -2000, '00001', NULL, NULL)");
        // Fixes the clock at 2004/01/04 13:05:09, so WorkDate = Date() picks record 2 alone, and
        // WorkDate < Now() picks records 1 and 2, since record 2's midnight is before 13:05.
        setSqlClock([] { return QDateTime(QDate(2004, 1, 4), QTime(13, 5, 9)); });
        // Loads the window only after the book holds its records and the clock is fixed.
        w.Form_Load();
    }
    // Puts back the real clock, so a fixed time does not carry into later tests of the same run.
    void TearDown() override { setSqlClock({}); }
    // Types the statement into the upper box, presses its button and compares the grid.
    void check(const Typed& t) {
        // Names the statement in every failure below, since one test runs a whole table through
        // one window.
        SCOPED_TRACE(t.sql);
        // Records every message box shown while the button runs; a refused statement shows "エラー",
        // so any prompt at all fails the check.
        MsgBoxRecorder boxes;
        // Replaces the box's whole text, so the statement checked before leaves nothing behind in
        // it.
        w.Txt_Sql->setText(QString::fromUtf8(t.sql));
        w.Cmd_Try->click();
        EXPECT_EQ(boxes.prompts(), QStringList());
        // Reads back the whole grid, header first, which also fails if the statement left the grid
        // of the statement before in place.
        EXPECT_EQ(allRows(*w.MSHFlexGrid_Kensaku), t.grid);
    }
    // Declared before the window, so the window is built after the temporary book and destroyed
    // before it.
    TempMdb mdb;
    // Built with no parent and loaded in SetUp; the same window serves every statement of a test.
    Utility_Sql w{nullptr};
};

// Runs the statements of kTyped in their order through the one window. The first failing check
// does not stop the rest, because EXPECT is used rather than ASSERT.
TEST_F(TypedQueriesTest, EachStatementShowsItsAnswer) {
    for (const Typed& t : kTyped) check(t);
}

// The same book with two records more, so that the win records are three and two
// balances tie:
//   4        2005/03/16           500 (ties with record 2)    00002
//   5        2005/03/17           -300                        00003 "駅南" (shop 00003)
// Wins: records 1, 2 and 4; balances in order 2000, 500, 500, -300, -2000.
class DialectQueriesTest : public TypedQueriesTest {
protected:
    // Adds to the base book after the base SetUp has made it and fixed the clock, so the
    // statements here see five records and four shops.
    void SetUp() override {
        TypedQueriesTest::SetUp();
        // Record 4 ties record 2 at Syusi 500, so TOP and sorting have a tie to keep. Shop 00004
        // is named "a_c%" so that a bracketed _ or % in Like can be told from a wildcard. Records
        // 4 and 5 list no Comment or KousinDate.
        execSql(MdbPath,
                "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00003', '駅南'), ('00004', 'a_c%');"
                "INSERT INTO MainTbl (KanriNo, WorkDate, Tousi, Kaisyu, Syusi, MiseCd) VALUES"
                " (4, '2005-03-16 00:00:00', 1000, 1500, 500, '00002'),"
                " (5, '2005-03-17 00:00:00', 800, 500, -300, '00003')");
    }
};

// True is -1 and False 0 wherever a value is seen; as conditions they select the same
// records as before.
const Typed kTruth[] = {
    {"SELECT -Sum(Syusi > 0) AS Wins, Sum(Syusi < 0) AS Losses FROM MainTbl", {{"Wins", "Losses"}, {"3", "-2"}}},
    {"SELECT Syusi > 0 AS A, IsNull(Comment) AS B, True AS C, False AS D, Not True AS E, Comment Is Null AS F "
     "FROM MainTbl WHERE KanriNo = 2",
     {{"A", "B", "C", "D", "E", "F"}, {"-1", "-1", "-1", "0", "0", "-1"}}},
    {"SELECT KanriNo FROM MainTbl WHERE (Syusi > 0) = True ORDER BY KanriNo", {{"KanriNo"}, {"1"}, {"2"}, {"4"}}},
    {"SELECT KanriNo FROM MainTbl WHERE Not (Syusi > 0) And True ORDER BY KanriNo", {{"KanriNo"}, {"3"}, {"5"}}},
    {"SELECT KanriNo FROM MainTbl WHERE Syusi > 0 And Comment Is Null Or KanriNo = 3 ORDER BY KanriNo",
     {{"KanriNo"}, {"2"}, {"3"}, {"4"}}},
    {"SELECT 5 And 3 AS A, 5 Or 3 AS B, True Xor False AS C, True Eqv True AS D, False Imp True AS E, Not 0 AS F",
     {{"A", "B", "C", "D", "E", "F"}, {"1", "7", "-1", "-1", "-1", "-1"}}},
    {"SELECT Count(*) AS N, Sum(IIf(Syusi > 0, 1, 0)) AS W, Sum(MiseName Like '*駅*') AS E FROM MainTbl "
     "INNER JOIN MiseMst ON MainTbl.MiseCd = MiseMst.MiseCd",
     {{"N", "W", "E"}, {"5", "3", "-3"}}},
};

// Worked number: the wins are records 1, 2 and 4, each counting -1, so Sum(Syusi > 0) is -3 and
// its negation is 3; the losses are records 3 and 5, so Sum(Syusi < 0) is -2.
TEST_F(DialectQueriesTest, TruthValuesAreMinusOneAndZero) {
    for (const Typed& t : kTruth) check(t);
}

// Like in the upper box takes % and _ besides * and ?; # and lists on both connections.
const Typed kLike[] = {
    {"SELECT MiseCd FROM MiseMst WHERE MiseName Like '%駅%' ORDER BY MiseCd", {{"MiseCd"}, {"00001"}, {"00003"}}},
    {"SELECT MiseCd FROM MiseMst WHERE MiseName Like '*駅*' ORDER BY MiseCd", {{"MiseCd"}, {"00001"}, {"00003"}}},
    {"SELECT MiseCd FROM MiseMst WHERE MiseName Like '駅_' OR MiseName Like '本?'", {{"MiseCd"}, {"00002"}, {"00003"}}},
    {"SELECT MiseCd FROM MiseMst WHERE MiseName Like 'a[_]c[%]' OR MiseName Like '[!0-9]bc*'", {{"MiseCd"}, {"00001"}, {"00004"}}},
    {"SELECT KanriNo FROM MainTbl WHERE Str(WorkDate) Like '####/01/*' AND MiseCd Like '0000[1-2]'", {{"KanriNo"}, {"2"}}},
    {"SELECT MiseCd FROM MiseMst WHERE MiseName Not Like '*[駅町]*'", {{"MiseCd"}, {"00004"}}},
};

// In the upper box, '%駅%' and '*駅*' must give the same shops, 00001 and 00003. The bracket forms
// [_] and [%] match only the literal characters of shop 00004, and [!0-9] and [1-2] work as
// character classes.
TEST_F(DialectQueriesTest, LikeTakesTheWildcardsOfTheUpperBox) {
    for (const Typed& t : kLike) check(t);
}

// Nz, TOP with ties and percent, DISTINCTROW over a join, IIf and Switch, and the
// everyday functions the dialect's users type.
const Typed kFunctions[] = {
    {"SELECT Nz(Null) + 2 AS A, Nz(Comment) & '|' AS B, Nz(Null) & 'x' AS C FROM MainTbl WHERE KanriNo = 2",
     {{"A", "B", "C"}, {"2", "|", "x"}}},
    // the three best balances, with the record that ties with the third
    {"SELECT TOP 3 KanriNo, Syusi FROM MainTbl ORDER BY Syusi DESC, MiseCd",
     {{"KanriNo", "Syusi"}, {"1", "2000"}, {"2", "500"}, {"4", "500"}}},
    {"SELECT TOP 2 KanriNo FROM MainTbl ORDER BY Syusi DESC", {{"KanriNo"}, {"1"}, {"2"}, {"4"}}},
    {"SELECT TOP 1 Syusi AS S FROM MainTbl ORDER BY S", {{"S"}, {"-2000"}}},
    {"SELECT TOP 40 PERCENT KanriNo FROM MainTbl ORDER BY WorkDate", {{"KanriNo"}, {"1"}, {"2"}}},
    {"SELECT TOP 50 PERCENT Syusi FROM MainTbl ORDER BY Syusi", {{"Syusi"}, {"-2000"}, {"-300"}, {"500"}, {"500"}}},
    {"SELECT DISTINCT TOP 2 Syusi FROM MainTbl ORDER BY Syusi DESC", {{"Syusi"}, {"2000"}, {"500"}}},
    {"SELECT TOP 1 MiseCd, Sum(Syusi) AS S FROM MainTbl GROUP BY MiseCd ORDER BY Sum(Syusi) DESC",
     {{"MiseCd", "S"}, {"00002", "1000"}}},
    {"SELECT KanriNo FROM MainTbl WHERE KanriNo IN (SELECT TOP 1 KanriNo FROM MainTbl ORDER BY Syusi) "
     "UNION SELECT TOP 1 KanriNo FROM MainTbl ORDER BY 1",
     {{"KanriNo"}, {"1"}, {"3"}}},
    // each shop of the records once, not once per record
    {"SELECT DISTINCTROW MiseMst.MiseCd, MiseName FROM MiseMst INNER JOIN MainTbl ON MiseMst.MiseCd = MainTbl.MiseCd "
     "ORDER BY MiseMst.MiseCd",
     {{"MiseCd", "MiseName"}, {"00001", "Abc駅前"}, {"00002", "本町"}, {"00003", "駅南"}}},
    {"SELECT DISTINCTROW M.* FROM MainTbl AS T, MiseMst AS M WHERE T.MiseCd = M.MiseCd AND T.Syusi > 0",
     {{"MiseCd", "MiseName", "AreaCd", "PKankin", "SKankin", "Rank", "Address1", "Address2", "Tel", "Fax", "Parking",
       "Resting", "Comment", "KousinDate"},
      {"00001", "Abc駅前", "", "", "", "", "", "", "", "", "", "", "", ""},
      {"00002", "本町", "", "", "", "", "", "", "", "", "", "", "", ""}}},
    {"SELECT KanriNo, IIf(Syusi > 0, '勝', IIf(Syusi < 0, '負', '分')) AS R, "
     "Switch(Syusi >= 1000, 'A', Syusi > 0, 'B') AS S FROM MainTbl WHERE KanriNo IN (1, 2, 3) ORDER BY KanriNo",
     {{"KanriNo", "R", "S"}, {"1", "勝", "A"}, {"2", "勝", "B"}, {"3", "負", ""}}},
    {"SELECT Fix(-2.5) AS A, Sgn(Syusi) AS B, Val('12,345円') AS C, DateValue('2004年1月4日') = WorkDate AS D, "
     "TimeSerial(21, 30, 45) = TimeValue AS E, MonthName(month(WorkDate)) AS F, WeekdayName(Weekday(WorkDate)) AS G, "
     "'[' & Space(2) & String(3, '*') & ']' AS H FROM MainTbl, (SELECT '1899-12-30 21:30:45' AS TimeValue) WHERE KanriNo = 2",
     {{"A", "B", "C", "D", "E", "F", "G", "H"}, {"-2", "1", "12", "-1", "-1", "1月", "日曜日", "[  ***]"}}},
    {"SELECT Format(Sum(Kaisyu) / Sum(Tousi), '0.0%') AS R, Format$(Sum(Syusi), '#,##0;▲#,##0') AS S, "
     "Left$(Mid$('ABCDE', 2), 2) AS T FROM MainTbl",
     {{"R", "S", "T"}, {"110.6%", "700", "BC"}}},
};

// Worked numbers over the five records: Kaisyu sums to 7300 and Tousi to 6600, so the rate 7300 /
// 6600 is shown as "110.6%"; Syusi sums to 700. TOP 2 ordered by Syusi DESC shows three records,
// because record 4 ties record 2. TOP 50 PERCENT of five records shows four, because the tied 500s
// stay together.
TEST_F(DialectQueriesTest, FunctionsTopAndDistinctRow) {
    for (const Typed& t : kFunctions) check(t);
}

}  // namespace

// Gives every statement of the four tables, without their grids, to the unfinished-statement test,
// which cuts each one after every word. Any statement added to a table here is therefore also
// typed there word by word.
QStringList TypedQueryStatements() {
    QStringList out;
    // A generic lambda, so one body walks the four arrays even though each has its own length.
    const auto add = [&out](const auto& table) {
        // Decodes from UTF-8, as check does, so the Japanese text reaches the prefix test
        // unchanged.
        for (const Typed& t : table) out << QString::fromUtf8(t.sql);
    };
    // The order here is kTyped, kTruth, kLike, then kFunctions; it sets the order of the list, and
    // the prefix test's sample of every seventh text depends on that order.
    add(kTyped);
    add(kTruth);
    add(kLike);
    add(kFunctions);
    // A statement found in more than one table appears more than once; the prefix test drops
    // duplicate texts itself.
    return out;
}
