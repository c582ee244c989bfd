// The queries of the program, written as the original engine's users write them (date
// literals between "#", years and weekdays compared with quoted digits, DELETE * ...),
// give through the translator the same rows as the same query written for SQLite, on a
// small database that holds every case the queries tell apart (missing masters, null
// balances, Sundays, leap days, events of every pattern).

#include "platform/db/Db.h"
#include "platform/dialect/DialectFunctions.h"
#include "platform/dialect/JetSql.h"
#include "utility/TypedStatements.h"
#include "support/DbRows.h"
#include "support/TempMdb.h"

#include <gtest/gtest.h>

namespace {

// Each row is built so that some query in the lists below has something to tell apart. MiseMst
// '00004' points at area '00009', which AreaMst lacks. MainTbl row 7 names model '00099', which
// KisyuMst lacks, and has a null Syusi. Row 3 has no MiseCd and rows 4 and 10 have no KisyuCd.
// WorkDate includes 2004-02-29, and IbentMst has one event for each Ptn from '1' to '6'. Dates are
// stored as 'YYYY-MM-DD HH:MM:SS' text.
const char* const kFixture = R"(
INSERT INTO AreaMst VALUES ('00001', '北', 2, NULL, '2004-01-02 10:00:00'), ('00002', '南', 5, 'c', '2004-01-03 10:00:00'),
  ('00003', '東', NULL, NULL, '2004-01-01 10:00:00');
INSERT INTO MakerMst VALUES ('00001', 'M1', 1, NULL, '2004-01-01 00:00:00'), ('00002', 'M2', 3, NULL, '2004-01-05 00:00:00'),
  ('00003', 'M3', NULL, NULL, NULL);
INSERT INTO MiseMst (MiseCd, MiseName, AreaCd, PKankin, SKankin, Rank, KousinDate) VALUES
  ('00001', '駅前', '00001', 5.5, 6, 3, '2004-01-01 09:00:00'), ('00002', '本町', '00002', 5, NULL, 4, '2004-01-04 09:00:00'),
  ('00003', '港', NULL, NULL, NULL, 1, '2004-01-02 09:00:00'), ('00004', '丘', '00009', 6, 6, NULL, '2004-01-03 09:00:00');
INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd, HatubaiDate, Rank, Type, KousinDate) VALUES
  ('00001', 'K1', '00001', '2003-05-01 00:00:00', 2, 'AT', '2004-01-01 00:00:00'),
  ('00002', 'K2', '00002', '2002-01-01 00:00:00', 5, 'ST', '2004-01-03 00:00:00'),
  ('00003', 'K3', NULL, NULL, NULL, NULL, '2004-01-02 00:00:00'),
  ('00004', 'K4', '00001', '2004-01-01 00:00:00', 1, 'A', '2004-01-04 00:00:00');
INSERT INTO MainTbl (KanriNo, WorkDate, Tousi, Kaisyu, Syusi, Kakutoku, MiseCd, KisyuCd, BIG, REG, AT, CT) VALUES
  (1, '2000-01-02 00:00:00', 1000, 3000, 2000, 600, '00001', '00001', 5, 2, 0, 1),
  (2, '2000-06-15 00:00:00', 5000, 0, -5000, NULL, '00002', '00002', NULL, 1, NULL, 2),
  (3, '2000-12-31 00:00:00', 2000, 2500, 500, 150, NULL, '00003', 3, NULL, 1, 3),
  (4, '2001-01-01 00:00:00', 3000, 1000, -2000, -100, '00003', NULL, 0, 4, 2, NULL),
  (5, '2004-01-04 00:00:00', 4000, 9000, 5000, 1500, '00001', '00002', 9, 0, NULL, 4),
  (6, '2004-01-05 00:00:00', 1500, 1500, 0, 0, '00004', '00001', 1, 3, 3, 5),
  (7, '2004-01-05 00:00:00', 2500, NULL, NULL, NULL, '00001', '00099', NULL, 6, 4, 6),
  (8, '2004-01-31 00:00:00', 6000, 7000, 1000, 300, '00002', '00001', 7, NULL, 5, 7),
  (9, '2004-02-01 00:00:00', 7000, 1200, -5800, -700, '00003', '00003', 2, 5, 6, 8),
  (10, '2004-02-29 00:00:00', 800, 4800, 4000, 1200, '00002', NULL, 4, 7, 8, 9);
INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Ptn, Data, DataDate, Rank, KousinDate) VALUES
  ('00001', '00001', 'E1', '00001', '1', '5', NULL, 3, '2004-01-01 00:00:00'),
  ('00001', '00002', 'E1', '00001', '2', '2', NULL, 3, '2004-01-01 00:00:00'),
  ('00002', '00001', 'E2', '00002', '3', '12', NULL, 5, '2004-01-02 00:00:00'),
  ('00003', '00001', 'E3', NULL, '4', '0105', NULL, 1, '2004-01-03 00:00:00'),
  ('00004', '00001', 'E4', '00003', '5', NULL, NULL, 2, '2004-01-04 00:00:00'),
  ('00005', '00001', 'E5', '00004', '6', NULL, '2004-01-05 00:00:00', 4, '2004-01-05 00:00:00');
INSERT INTO TmpTbl VALUES ('00001', '00001'), ('00002', '00001'), ('00005', '00001');
)";

// One query in two spellings that must give the same result. Only the native text receives params.
// The jet text carries the same values as literals, so it runs with no bindings.
struct Query {
    // Text in the original engine's dialect, which goes through JetSql::translate before it runs.
    const char* jet;
    const char* native;  // nullptr: the same text
    // Values bound to the native text's ? marks, in order and starting at index 1. When native is
    // nullptr this list is empty, because the jet text then runs unchanged as the native query.
    QVariantList params;
};

// Shared pieces of the composed queries.
#define MISE_LIST "SELECT A.MiseCd, A.MiseName, B.AreaName, A.PKankin, A.SKankin, A.Rank, A.Address1, A.Address2, A.Tel, A.Fax, A.Parking, A.Resting, A.Comment, A.KousinDate FROM MiseMst A LEFT OUTER JOIN AreaMst B ON A.AreaCd = B.AreaCd "
// LEFT OUTER JOIN keeps model K3, whose MakerCd is null, with a null MakerName instead of dropping
// it.
#define KISYU_LIST "SELECT A.KisyuCd, A.KisyuName, B.MakerName, A.HatubaiDate, A.Rank, A.Type, A.Comment, A.KousinDate FROM KisyuMst As A LEFT OUTER JOIN MakerMst As B ON A.MakerCd = B.MakerCd "
// The parentheses nest each join inside the next, the form Jet accepts for more than one join. Row
// 6 keeps its shop '丘' but gets a null AreaName, since area '00009' is missing from AreaMst.
#define RECORD_JOINS "FROM ((MainTbl As MA LEFT JOIN KisyuMst As K ON MA.KisyuCd = K.KisyuCd) LEFT JOIN MiseMst As M ON MA.MiseCd = M.MiseCd) LEFT JOIN AreaMst A ON M.AreaCd = A.AreaCd "
// The RIGHT JOINs keep every MainTbl row, so Mak.MakerCd IS NULL catches five rows. Rows 3 and 9
// have model K3, which has no maker. Row 7 has the unknown model '00099'. Rows 4 and 10 have no
// model at all.
#define MAKER_JOINS "FROM ((MakerMst As Mak RIGHT JOIN KisyuMst AS K ON Mak.MakerCd = K.MakerCd) RIGHT JOIN MainTbl As MA ON K.KisyuCd = MA.KisyuCd) LEFT JOIN MiseMst As M ON MA.MiseCd = M.MiseCd "
// MA.* plus the three looked-up names. The rankings append a WHERE that drops null values and an
// ORDER BY on one column.
#define RANKING "SELECT MA.*, M.MiseName, K.KisyuName, A.AreaName " RECORD_JOINS
// Groups by MA.MiseCd, so MAX only picks the single name in each group. Rows with a null MiseCd
// form a group of their own. With no WHERE, the order is 00001 (2000+5000+null = 7000), null
// (500), 00002 (0), 00004 (0), 00003 (-7800). The tie at 0 is settled by MA.MiseCd.
#define MISE_REPORT "SELECT MA.MiseCd,MAX(M.MiseName) AS M_MiseName, MAX(A.AreaName) AS M_AreaName,       SUM(MA.Syusi) AS S_Syusi FROM (MainTbl As MA LEFT JOIN MiseMst As M ON MA.MiseCd = M.MiseCd) LEFT JOIN AreaMst As A ON M.AreaCd = A.AreaCd "
// Here M is MakerMst, not MiseMst as in the other pieces. Its WHERE M.MakerCd therefore filters by
// maker.
#define KISYU_REPORT "SELECT MA.KisyuCd, MAX(K.KisyuName) AS M_KisyuName, MAX(M.MakerName) AS M_MakerName ,       SUM(MA.Syusi) AS S_Syusi FROM (MainTbl As MA LEFT JOIN KisyuMst As K ON MA.KisyuCd = K.KisyuCd) LEFT JOIN MakerMst As M ON K.MakerCd = M.MakerCd "
// Columns only: every user appends its own FROM clause.
#define EVENT_COLUMNS "SELECT I.IbentCd, I.IbentName, M.MiseName, A.AreaName, I.Rank, I.Comment, I.Ptn, I.Data, I.DataDate "
// The callers append the WHERE and ORDER BY. The weekday list compares Weekday with an unquoted 1.
#define DETAIL_BY_KISYU "SELECT MA.WorkDate, K.KisyuName, MA.Syusi, MA.Tousi, MA.Kaisyu FROM MainTbl AS MA LEFT JOIN KisyuMst As K ON MA.KisyuCd = K.KisyuCd "
// Paired with WHERE KisyuCd IS NULL, this lists rows 4 and 10 with their shop names.
#define DETAIL_BY_MISE "SELECT MA.WorkDate, M.MiseName, MA.Syusi, MA.Tousi, MA.Kaisyu FROM MainTbl AS MA LEFT JOIN MiseMst As M ON MA.MiseCd = M.MiseCd "

// Bound values use the fixture's text form, so the end dates compare equal to stored midnights.
// BETWEEN up to d2000b still includes row 3, dated exactly 2000-12-31 00:00:00.
const QString d2000a = "2000-01-01 00:00:00", d2000b = "2000-12-31 00:00:00", d2004end = "2004-12-31 00:00:00";
// Two MainTbl rows (6 and 7) share this date. IbentMst's Ptn '6' event also uses it as its
// DataDate.
const QString jan5 = "2004-01-05 00:00:00";

// Every entry must return at least one row on the fixture, which the test asserts. Otherwise an
// empty result from both spellings would pass unnoticed. A jet text quotes years, months and
// weekdays as strings, while its native twin binds integers. Matching rows therefore show that the
// quoted digits compare like the numbers.
const std::vector<Query> kSelects = {
    // masters: codes, lookups, orders
    {"SELECT MAX(MiseCd) AS M_MiseCd FROM MiseMst ", nullptr, {}},
    {"SELECT MAX(KisyuCd) AS M_KisyuCd FROM KisyuMst ", nullptr, {}},
    {"SELECT MAX(IbentCd) AS M_IbentCd FROM IbentMst ", nullptr, {}},
    {"SELECT MAX(EdaCd) AS M_EdaCd FROM IbentMst WHERE IbentCd = '00001'", "SELECT MAX(EdaCd) AS M_EdaCd FROM IbentMst WHERE IbentCd = ?", {"00001"}},
    {"SELECT * FROM MiseMst WHERE MiseCd = '00001'", "SELECT * FROM MiseMst WHERE MiseCd = ?", {"00001"}},
    {"SELECT * FROM KisyuMst WHERE KisyuCd = '00002'", "SELECT * FROM KisyuMst WHERE KisyuCd = ?", {"00002"}},
    {"SELECT * FROM AreaMst WHERE AreaCd = '00002'", "SELECT * FROM AreaMst WHERE AreaCd = ?", {"00002"}},
    {"SELECT * FROM MakerMst WHERE MakerCd = '00002'", "SELECT * FROM MakerMst WHERE MakerCd = ?", {"00002"}},
    {"SELECT * FROM IbentMst WHERE IbentCd = '00001'", "SELECT * FROM IbentMst WHERE IbentCd = ?", {"00001"}},
    {"SELECT * FROM IbentMst WHERE IbentCd = '00001' ORDER BY EdaCd", "SELECT * FROM IbentMst WHERE IbentCd = ? ORDER BY EdaCd", {"00001"}},
    {"SELECT * FROM MainTbl WHERE KanriNo =5", "SELECT * FROM MainTbl WHERE KanriNo = ?", {5}},
    {"SELECT * FROM MiseMst ORDER BY Rank DESC, MiseCd", nullptr, {}},
    {"SELECT * FROM MiseMst ORDER BY MiseName, MiseCd", nullptr, {}},
    {"SELECT * FROM MiseMst ORDER BY MiseCd", nullptr, {}},
    {"SELECT * FROM KisyuMst ORDER BY Rank DESC, KisyuCd", nullptr, {}},
    {"SELECT * FROM KisyuMst ORDER BY KisyuName, KisyuCd", nullptr, {}},
    {"SELECT * FROM KisyuMst ORDER BY KisyuCd", nullptr, {}},
    {"SELECT * FROM AreaMst ORDER BY Rank DESC, AreaCd", nullptr, {}},
    {"SELECT * FROM AreaMst ORDER BY AreaName, AreaCd", nullptr, {}},
    {"SELECT * FROM AreaMst ORDER BY AreaCd ", nullptr, {}},
    {"SELECT * FROM AreaMst ORDER BY Rank Desc , AreaCd ", nullptr, {}},
    {"SELECT * FROM AreaMst ORDER BY KousinDate DESC ", nullptr, {}},
    {"SELECT * FROM MakerMst ORDER BY Rank DESC, MakerCd", nullptr, {}},
    {"SELECT * FROM MakerMst ORDER BY MakerName, MakerCd", nullptr, {}},
    {"SELECT * FROM MakerMst ORDER BY MakerCd ", nullptr, {}},
    {"SELECT * FROM MakerMst ORDER BY Rank Desc , MakerCd ", nullptr, {}},
    {"SELECT * FROM MakerMst ORDER BY KousinDate DESC ", nullptr, {}},
    {"SELECT IbentCd,MAX(IbentName) As M_IbentName FROM IbentMst GROUP BY IbentCd ORDER BY IbentCd ", nullptr, {}},
    {"SELECT IbentCd, MAX(IbentName) As M_IbentName FROM IbentMst GROUP BY IbentCd ORDER BY IbentCd", nullptr, {}},
    // the master lists
    {MISE_LIST "ORDER BY A.MiseCd ", nullptr, {}},
    {MISE_LIST "WHERE B.AreaCd = '00001' ORDER BY A.Rank DESC, A.MiseCd", MISE_LIST "WHERE B.AreaCd = ? ORDER BY A.Rank DESC, A.MiseCd", {"00001"}},
    {MISE_LIST "ORDER BY A.KousinDate DESC", nullptr, {}},
    {KISYU_LIST "ORDER BY A.KisyuCd ", nullptr, {}},
    {KISYU_LIST "WHERE B.MakerCd = '00001' ORDER BY A.Rank Desc, A.KisyuCd ", KISYU_LIST "WHERE B.MakerCd = ? ORDER BY A.Rank Desc, A.KisyuCd ", {"00001"}},
    {KISYU_LIST "ORDER BY A.Type, A.KisyuCd ", nullptr, {}},
    {KISYU_LIST "ORDER BY A.HatubaiDate Desc, A.KisyuCd ", nullptr, {}},
    {KISYU_LIST "ORDER BY A.KousinDate Desc, A.KisyuCd ", nullptr, {}},
    // the query chart window's examples
    {"SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl GROUP BY WorkDate ORDER BY WorkDate", nullptr, {}},
    {"SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE WorkDate BETWEEN #2000/1/1# AND #2000/12/31# GROUP BY WorkDate ORDER BY WorkDate",
     "SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE WorkDate BETWEEN ? AND ? GROUP BY WorkDate ORDER BY WorkDate", {d2000a, d2000b}},
    {"SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE KisyuCd = '00001' GROUP BY WorkDate ORDER BY WorkDate",
     "SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE KisyuCd = ? GROUP BY WorkDate ORDER BY WorkDate", {"00001"}},
    {"SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE MiseCd = '00001' GROUP BY WorkDate ORDER BY WorkDate",
     "SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE MiseCd = ? GROUP BY WorkDate ORDER BY WorkDate", {"00001"}},
    {"SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE Weekday(WorkDate) = 1 GROUP BY WorkDate ORDER BY WorkDate",
     "SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE WeekDay(WorkDate) = ? GROUP BY WorkDate ORDER BY WorkDate", {1}},
    // the day list
    {RANKING "WHERE MA.WorkDate = #2004/1/5# ORDER BY MA.KanriNo ", RANKING "WHERE MA.WorkDate = ? ORDER BY MA.KanriNo ", {jan5}},
    // month, year and weekday reports, with their win and loss days
    {"SELECT SUM(Syusi) AS S_Syusi FROM MainTbl WHERE year(WorkDate) = '2004' AND month(WorkDate) = '1'",
     "SELECT SUM(Syusi) AS S_Syusi FROM MainTbl WHERE year(WorkDate) = ? AND month(WorkDate) = ?", {2004, 1}},
    {"SELECT SUM(Syusi) As S_Syusi FROM MainTbl WHERE WorkDate > #2003/12/31# AND WorkDate <= #2004/1/31# ",
     "SELECT SUM(Syusi) As S_Syusi FROM MainTbl WHERE WorkDate > ? AND WorkDate <= ?", {"2003-12-31 00:00:00", "2004-01-31 00:00:00"}},
    {"SELECT COUNT(*) AS CNT FROM MainTbl WHERE year(WorkDate) = '2004' AND month(WorkDate) = '1' GROUP BY WorkDate HAVING SUM(Syusi) > 0 ",
     "SELECT COUNT(*) AS CNT FROM MainTbl WHERE year(WorkDate) = ? AND month(WorkDate) = ? GROUP BY WorkDate HAVING SUM(Syusi) > 0", {2004, 1}},
    {"SELECT COUNT(*) AS CNT FROM MainTbl WHERE year(WorkDate) = '2004' AND month(WorkDate) = '2' GROUP BY WorkDate HAVING SUM(Syusi) < 0 ",
     "SELECT COUNT(*) AS CNT FROM MainTbl WHERE year(WorkDate) = ? AND month(WorkDate) = ? GROUP BY WorkDate HAVING SUM(Syusi) < 0", {2004, 2}},
    {"SELECT SUM(Syusi) As S_Syusi FROM MainTbl WHERE WorkDate = #2004/1/5#", "SELECT SUM(Syusi) As S_Syusi FROM MainTbl WHERE WorkDate = ?", {jan5}},
    {"SELECT SUM(Syusi) As S_Syusi FROM MainTbl WHERE WorkDate >= #2004/2/1# AND WorkDate <= #2004/2/29#",
     "SELECT SUM(Syusi) As S_Syusi FROM MainTbl WHERE WorkDate >= ? AND WorkDate <= ?", {"2004-02-01 00:00:00", "2004-02-29 00:00:00"}},
    {"SELECT SUM(Syusi) AS S_Syusi FROM MainTbl WHERE year(WorkDate) = '2000'", "SELECT SUM(Syusi) AS S_Syusi FROM MainTbl WHERE year(WorkDate) = ?", {2000}},
    {"SELECT SUM(Syusi) As S_Syusi FROM MainTbl WHERE WorkDate >= #2000/1/1# AND WorkDate <= #2001/12/31# ",
     "SELECT SUM(Syusi) As S_Syusi FROM MainTbl WHERE WorkDate >= ? AND WorkDate <= ?", {d2000a, "2001-12-31 00:00:00"}},
    {"SELECT COUNT(*) AS CNT FROM MainTbl WHERE year(WorkDate) = '2000' GROUP BY WorkDate HAVING SUM(Syusi) > 0 ",
     "SELECT COUNT(*) AS CNT FROM MainTbl WHERE year(WorkDate) = ? GROUP BY WorkDate HAVING SUM(Syusi) > 0", {2000}},
    {"SELECT SUM(Syusi) AS S_Syusi FROM MainTbl WHERE WeekDay(WorkDate) = '1' AND WorkDate BETWEEN #2000/1/1# AND #2004/12/31# ",
     "SELECT SUM(Syusi) AS S_Syusi FROM MainTbl WHERE WeekDay(WorkDate) = ? AND WorkDate BETWEEN ? AND ?", {1, d2000a, d2004end}},
    {"SELECT COUNT(*) AS CNT FROM MainTbl WHERE WeekDay(WorkDate) = '1' GROUP BY WorkDate HAVING SUM(Syusi) < 0 ",
     "SELECT COUNT(*) AS CNT FROM MainTbl WHERE WeekDay(WorkDate) = ? GROUP BY WorkDate HAVING SUM(Syusi) < 0", {1}},
    {"SELECT COUNT(*) AS CNT FROM MainTbl WHERE WeekDay(WorkDate) = '7' GROUP BY WorkDate HAVING SUM(Syusi) > 0 ",
     "SELECT COUNT(*) AS CNT FROM MainTbl WHERE WeekDay(WorkDate) = ? GROUP BY WorkDate HAVING SUM(Syusi) > 0", {7}},
    // the weekday detail list (its list query compares the number unquoted, its totals quoted)
    {DETAIL_BY_KISYU "WHERE Weekday(WorkDate) = 1 ORDER BY WorkDate DESC, KanriNo ",
     DETAIL_BY_KISYU "WHERE WeekDay(WorkDate) = ? ORDER BY WorkDate DESC, KanriNo", {1}},
    {"SELECT COUNT(*) As Cnt FROM MainTbl AS MA LEFT JOIN KisyuMst As K ON MA.KisyuCd = K.KisyuCd WHERE Weekday(WorkDate) = '1' GROUP BY WorkDate ",
     "SELECT COUNT(*) As Cnt FROM MainTbl AS MA LEFT JOIN KisyuMst As K ON MA.KisyuCd = K.KisyuCd WHERE WeekDay(WorkDate) = ? GROUP BY WorkDate", {1}},
    {"SELECT SUM(MA.Tousi) As S_Tousi, SUM(MA.Kaisyu) As S_Kaisyu FROM MainTbl AS MA LEFT JOIN KisyuMst As K ON MA.KisyuCd = K.KisyuCd WHERE Weekday(WorkDate) = '1' ",
     "SELECT SUM(MA.Tousi) As S_Tousi, SUM(MA.Kaisyu) As S_Kaisyu FROM MainTbl AS MA LEFT JOIN KisyuMst As K ON MA.KisyuCd = K.KisyuCd WHERE WeekDay(WorkDate) = ?", {1}},
    // shop and model reports
    {MISE_REPORT "GROUP BY MA.MiseCd ORDER BY SUM(MA.Syusi) DESC, MA.MiseCd ", nullptr, {}},
    {MISE_REPORT "WHERE A.AreaCd = '00001' AND WorkDate BETWEEN #2004/1/1# AND #2004/12/31# GROUP BY MA.MiseCd ORDER BY SUM(MA.Syusi) DESC, MA.MiseCd ",
     MISE_REPORT "WHERE A.AreaCd = ? AND WorkDate BETWEEN ? AND ? GROUP BY MA.MiseCd ORDER BY SUM(MA.Syusi) DESC, MA.MiseCd", {"00001", "2004-01-01 00:00:00", d2004end}},
    {MISE_REPORT "WHERE WorkDate BETWEEN #2000/1/1# AND #2000/12/31# GROUP BY MA.MiseCd ORDER BY SUM(MA.Syusi) DESC, MA.MiseCd ",
     MISE_REPORT "WHERE WorkDate BETWEEN ? AND ? GROUP BY MA.MiseCd ORDER BY SUM(MA.Syusi) DESC, MA.MiseCd", {d2000a, d2000b}},
    {KISYU_REPORT "GROUP BY MA.KisyuCd ORDER BY SUM(MA.Syusi) DESC, MA.KisyuCd ", nullptr, {}},
    {KISYU_REPORT "WHERE M.MakerCd = '00001' GROUP BY MA.KisyuCd ORDER BY SUM(MA.Syusi) DESC, MA.KisyuCd ",
     KISYU_REPORT "WHERE M.MakerCd = ? GROUP BY MA.KisyuCd ORDER BY SUM(MA.Syusi) DESC, MA.KisyuCd", {"00001"}},
    {"SELECT COUNT(*) AS CNT FROM MainTbl WHERE MiseCd = '00001' AND WorkDate BETWEEN #2000/1/1# AND #2004/12/31# GROUP BY WorkDate HAVING SUM(Syusi) > 0 ",
     "SELECT COUNT(*) AS CNT FROM MainTbl WHERE MiseCd = ? AND WorkDate BETWEEN ? AND ? GROUP BY WorkDate HAVING SUM(Syusi) > 0", {"00001", d2000a, d2004end}},
    {"SELECT COUNT(*) AS CNT FROM MainTbl WHERE MiseCd IS NULL GROUP BY WorkDate HAVING SUM(Syusi) > 0 ", nullptr, {}},
    {"SELECT COUNT(*) AS CNT FROM MainTbl WHERE KisyuCd IS NULL GROUP BY WorkDate HAVING SUM(Syusi) < 0 ", nullptr, {}},
    // area and maker reports
    {"SELECT A.AreaCd, MAX(A.AreaName) AS M_AreaName, SUM(MA.Syusi) AS S_Syusi FROM (MainTbl As MA LEFT JOIN MiseMst As M ON MA.MiseCd = M.MiseCd) LEFT JOIN AreaMst As A ON M.AreaCd = A.AreaCd GROUP BY A.AreaCd ORDER BY SUM(MA.Syusi) DESC, A.AreaCd ", nullptr, {}},
    {"SELECT M.MakerCd, MAX(M.MakerName) As M_MakerName, SUM(MA.Syusi) AS S_Syusi FROM (MainTbl As MA LEFT JOIN KisyuMst As K ON MA.KisyuCd = K.KisyuCd) LEFT JOIN MakerMst As M ON K.MakerCd = M.MakerCd WHERE WorkDate BETWEEN #2004/1/1# AND #2004/12/31# GROUP BY M.MakerCd ORDER BY SUM(MA.Syusi) DESC, M.MakerCd ",
     "SELECT M.MakerCd, MAX(M.MakerName) As M_MakerName, SUM(MA.Syusi) AS S_Syusi FROM (MainTbl As MA LEFT JOIN KisyuMst As K ON MA.KisyuCd = K.KisyuCd) LEFT JOIN MakerMst As M ON K.MakerCd = M.MakerCd WHERE WorkDate BETWEEN ? AND ? GROUP BY M.MakerCd ORDER BY SUM(MA.Syusi) DESC, M.MakerCd", {"2004-01-01 00:00:00", d2004end}},
    {"SELECT COUNT(*) AS CNT FROM MainTbl As MA LEFT OUTER JOIN MiseMst As M ON MA.MiseCd = M.MiseCd WHERE M.AreaCd = '00001' GROUP BY WorkDate HAVING SUM(Syusi) > 0 ",
     "SELECT COUNT(*) AS CNT FROM MainTbl As MA LEFT OUTER JOIN MiseMst As M ON MA.MiseCd = M.MiseCd WHERE M.AreaCd = ? GROUP BY WorkDate HAVING SUM(Syusi) > 0", {"00001"}},
    {"SELECT COUNT(*) AS CNT FROM MainTbl AS MA LEFT OUTER JOIN MiseMst As M ON MA.MiseCd = M.MiseCd WHERE M.AreaCd IS NULL GROUP BY WorkDate HAVING SUM(Syusi) < 0 ", nullptr, {}},
    {"SELECT COUNT(*) AS CNT FROM MainTbl As MA LEFT OUTER JOIN KisyuMst As K ON MA.KisyuCd = K.KisyuCd WHERE K.MakerCd IS NULL GROUP BY WorkDate HAVING SUM(Syusi) > 0 ", nullptr, {}},
    // detail lists of one shop, model, area or maker
    {DETAIL_BY_KISYU "WHERE MiseCd = '00001' ORDER BY WorkDate DESC, KanriNo ", DETAIL_BY_KISYU "WHERE MiseCd = ? ORDER BY WorkDate DESC, KanriNo", {"00001"}},
    {DETAIL_BY_MISE "WHERE KisyuCd IS NULL ORDER BY WorkDate DESC, KanriNo ", nullptr, {}},
    {"SELECT SUM(Tousi) As S_Tousi, SUM(Kaisyu) As S_Kaisyu FROM MainTbl AS MA LEFT JOIN MiseMst As M ON MA.MiseCd = M.MiseCd WHERE KisyuCd = '00001'",
     "SELECT SUM(Tousi) As S_Tousi, SUM(Kaisyu) As S_Kaisyu FROM MainTbl AS MA LEFT JOIN MiseMst As M ON MA.MiseCd = M.MiseCd WHERE KisyuCd = ?", {"00001"}},
    {"SELECT MA.WorkDate, M.MiseName, K.KisyuName, MA.Syusi, MA.Tousi, MA.Kaisyu " RECORD_JOINS "WHERE A.AreaCd = '00001' ORDER BY WorkDate DESC, KanriNo ",
     "SELECT MA.WorkDate, M.MiseName, K.KisyuName, MA.Syusi, MA.Tousi, MA.Kaisyu " RECORD_JOINS "WHERE A.AreaCd = ? ORDER BY WorkDate DESC, KanriNo", {"00001"}},
    {"SELECT COUNT(*) As Cnt " RECORD_JOINS "WHERE A.AreaCd IS NULL GROUP BY WorkDate", nullptr, {}},
    {"SELECT MA.WorkDate, M.MiseName, K.KisyuName, MA.Syusi, MA.Tousi, MA.Kaisyu " MAKER_JOINS "WHERE Mak.MakerCd IS NULL ORDER BY WorkDate DESC, KanriNo ", nullptr, {}},
    {"SELECT SUM(Tousi) As S_Tousi, SUM(Kaisyu) As S_Kaisyu " MAKER_JOINS "WHERE Mak.MakerCd = '00001' ",
     "SELECT SUM(Tousi) As S_Tousi, SUM(Kaisyu) As S_Kaisyu " MAKER_JOINS "WHERE Mak.MakerCd = ?", {"00001"}},
    // events
    {"SELECT * FROM IbentMst WHERE Ptn = '1' And Data = '5'", "SELECT * FROM IbentMst WHERE Ptn = ? AND Data = ?", {"1", "5"}},
    {"SELECT * FROM IbentMst WHERE Ptn = '2' And Data = '2'", "SELECT * FROM IbentMst WHERE Ptn = ? AND Data = ?", {"2", "2"}},
    {"SELECT * FROM IbentMst WHERE Ptn = '3' And Data = '12'", "SELECT * FROM IbentMst WHERE Ptn = ? AND Data = ?", {"3", "12"}},
    {"SELECT * FROM IbentMst WHERE Ptn = '4' And Data = '0105'", "SELECT * FROM IbentMst WHERE Ptn = ? AND Data = ?", {"4", "0105"}},
    {"SELECT * FROM IbentMst WHERE Ptn = '5'", "SELECT * FROM IbentMst WHERE Ptn = ?", {"5"}},
    {"SELECT * FROM IbentMst WHERE Ptn = '6' AND DataDate = #2004/1/5#", "SELECT * FROM IbentMst WHERE Ptn = ? AND DataDate = ?", {"6", jan5}},
    {EVENT_COLUMNS "FROM TmpTbl AS T INNER JOIN ((IbentMst AS I LEFT JOIN MiseMst AS M ON I.MiseCd = M.MiseCd) LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd) ON (T.EdaCd = I.EdaCd) AND (T.MainCd = I.IbentCd) ORDER BY I.Rank DESC", nullptr, {}},
    {EVENT_COLUMNS "FROM (IbentMst As I LEFT JOIN MiseMst As M ON I.MiseCd = M.MiseCd) LEFT JOIN AreaMst As A ON M.AreaCd = A.AreaCd ORDER BY I.IbentCd, I.EdaCd ", nullptr, {}},
    {EVENT_COLUMNS "FROM (IbentMst As I LEFT JOIN MiseMst As M ON I.MiseCd = M.MiseCd) LEFT JOIN AreaMst As A ON M.AreaCd = A.AreaCd ORDER BY I.Rank DESC, I.IbentCd, I.EdaCd", nullptr, {}},
    {EVENT_COLUMNS "FROM (IbentMst As I LEFT JOIN MiseMst As M ON I.MiseCd = M.MiseCd) LEFT JOIN AreaMst As A ON M.AreaCd = A.AreaCd ORDER BY I.KousinDate DESC, I.IbentCd, I.EdaCd", nullptr, {}},
    // rankings
    {RANKING "WHERE MA.Kakutoku IS NOT NULL ORDER BY MA.Kakutoku DESC", nullptr, {}},
    {RANKING "WHERE MA.Syusi IS NOT NULL ORDER BY MA.Syusi DESC", nullptr, {}},
    {RANKING "WHERE MA.Syusi IS NOT NULL ORDER BY MA.Syusi", nullptr, {}},
    {RANKING "WHERE MA.Kaisyu IS NOT NULL ORDER BY MA.Kaisyu DESC", nullptr, {}},
    {RANKING "WHERE MA.Tousi IS NOT NULL ORDER BY MA.Tousi DESC", nullptr, {}},
    {RANKING "WHERE MA.BIG IS NOT NULL ORDER BY MA.BIG DESC", nullptr, {}},
    {RANKING "WHERE MA.AT IS NOT NULL ORDER BY MA.AT DESC", nullptr, {}},
    {RANKING "WHERE MA.REG IS NOT NULL ORDER BY MA.REG DESC", nullptr, {}},
    {RANKING "WHERE MA.CT IS NOT NULL ORDER BY MA.CT DESC", nullptr, {}},
};

// Statements that change data: the same tables afterwards.
const std::vector<Query> kActions = {
    {"DELETE FROM MainTbl WHERE KanriNo = 3", "DELETE FROM MainTbl WHERE KanriNo = ?", {3}},
    {"DELETE * FROM MainTbl WHERE WorkDate = #2004/1/5#", "DELETE FROM MainTbl WHERE WorkDate = ?", {jan5}},
    {"DELETE FROM MiseMst WHERE MiseCd = '00004'", "DELETE FROM MiseMst WHERE MiseCd = ?", {"00004"}},
    {"DELETE FROM AreaMst WHERE AreaCd = '00003'", "DELETE FROM AreaMst WHERE AreaCd = ?", {"00003"}},
    {"DELETE FROM IbentMst WHERE IbentCd = '00001'", "DELETE FROM IbentMst WHERE IbentCd = ?", {"00001"}},
    {"DELETE FROM TmpTbl", nullptr, {}},
    {"INSERT INTO TmpTbl VALUES('00003','00001')", "INSERT INTO TmpTbl VALUES(?, ?)", {"00003", "00001"}},
    {"UPDATE MainTbl SET MiseCd = '99999' WHERE MiseCd = '00001'", "UPDATE MainTbl SET MiseCd = ? WHERE MiseCd = ?", {"99999", "00001"}},
    {"UPDATE MiseMst SET MiseCd = '00005' WHERE MiseCd = '00004'", "UPDATE MiseMst SET MiseCd = ? WHERE MiseCd = ?", {"00005", "00004"}},
    {"UPDATE MainTbl SET Comment = 'x' WHERE year(WorkDate) = '2000'", "UPDATE MainTbl SET Comment = ? WHERE year(WorkDate) = ?", {"x", 2000}},
};

// The tables compared after each action, covering every table the fixture fills. Each action must
// change at least one of them.
const char* const kTables[] = {"MainTbl", "MiseMst", "KisyuMst", "AreaMst", "MakerMst", "IbentMst", "TmpTbl"};

// Each test gets a freshly created database holding only the fixture rows.
class JetQueriesTest : public ::testing::Test {
protected:
    // Runs before every test, so each TEST_F starts from the same fixture data.
    void SetUp() override {
        ASSERT_TRUE(db.open(mdb.create()));
        // The native texts also call year, month and WeekDay, which are not SQLite built-ins.
        // Registration therefore has to succeed before the fixture and any query.
        ASSERT_TRUE(registerDialectFunctions(db));
        // The whole fixture runs as one multi-statement text. A failure reports the database's
        // last error and stops the test through ASSERT.
        ASSERT_TRUE(db.exec(QString::fromUtf8(kFixture))) << db.lastError().toStdString();
    }
    // Returns every row of the result as a list of column values, in the order the query yields.
    // Comparing two results is therefore order-sensitive, which is why most queries end in ORDER
    // BY.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) { return queryRows(db, sql, params); }
    // Translates a jet text the way the program does, against the schema read from this test's own
    // database.
    QString translated(const Query& q) {
        QString error;
        // With the kinds and keys of the book's tables, as the boxes translate.
        const JetSql::Schema schema = JetSql::readSchema(db);
        const auto t = JetSql::translate(QString::fromUtf8(q.jet), {JetSql::Wildcards::Dao, &schema}, &error);
        // On failure the expectation records the translator's message. An empty text comes back,
        // so the loop goes on with the remaining queries.
        EXPECT_TRUE(t.has_value()) << error.toStdString();
        return t.value_or(QString());
    }
    // Every table after running one statement, which is then undone.
    QList<QList<QVariantList>> tablesAfter(const QString& sql, const QVariantList& params) {
        // The native statement and then the translated one both start from the untouched fixture.
        // Without the undo, the second DELETE would find no rows left.
        Txn txn(db);
        EXPECT_TRUE(txn.ok());
        {
            Stmt s(db, sql);
            int i = 0;
            // Binding starts at index 1, matching the first ? mark.
            for (const QVariant& p : params) s.bind(++i, p);
            EXPECT_TRUE(s.exec()) << sql.toStdString() << ": " << s.error().toStdString();
            // Requires at least one changed row, so a statement that matches nothing cannot pass
            // by leaving equal tables.
            EXPECT_GT(db.changes(), 0) << sql.toStdString();
        }
        QList<QList<QVariantList>> out;
        // Ordering by the first two columns gives a fixed row order regardless of how the change
        // moved rows in storage. For example, MiseMst's renumbered '00005' comes after '00003'.
        for (const char* t : kTables) out << rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(t)));
        return out;
    }

    // Declared before db, so the database is opened inside it after it exists and closed before it
    // is destroyed.
    TempMdb mdb;
    Db db;
};

// Compares the translated jet text against its native twin, one query at a time.
TEST_F(JetQueriesTest, SelectsReturnTheRowsOfTheNativeQuery) {
    for (const Query& q : kSelects) {
        // Names the failing query by its jet text in the test output.
        SCOPED_TRACE(q.jet);
        // The native text gets the bindings, since it carries ? marks where the jet text has
        // literals.
        const QList<QVariantList> native = rows(QString::fromUtf8(q.native ? q.native : q.jet), q.params);
        // The translated text runs with no bindings, because every value stays in it as a literal.
        EXPECT_EQ(rows(translated(q)), native);
        // The fixture gives every query something to find.
        EXPECT_FALSE(native.isEmpty());
    }
    // Two answers worked out by hand: January 2004 (5000, 0, a null balance and 1000),
    // and the Sundays of 2000 to 2004 (2000, 500, 5000, -5800, 4000).
    const auto answer = [&](const char* jet) { return rows(translated({jet, nullptr, {}})); };
    // These hand-worked answers catch a mistake shared by both spellings, which the loop alone
    // cannot see. SUM skips row 7's null, giving a single row with 6000.
    EXPECT_EQ(answer("SELECT SUM(Syusi) FROM MainTbl WHERE year(WorkDate) = '2004' AND month(WorkDate) = '1'"),
              (QList<QVariantList>{{6000}}));
    // Weekday '1' matches rows 1, 3, 5, 9 and 10. Rows 2, 4, 6, 7 and 8 fall on other days, and
    // the BETWEEN bounds keep all five matches.
    EXPECT_EQ(answer("SELECT SUM(Syusi) FROM MainTbl WHERE WeekDay(WorkDate) = '1' AND WorkDate BETWEEN #2000/1/1# AND #2004/12/31#"),
              (QList<QVariantList>{{5700}}));
}

// Compares every table after the native statement with every table after the translated one. Each
// run is undone before the next.
TEST_F(JetQueriesTest, ActionsChangeWhatTheNativeStatementChanges) {
    for (const Query& q : kActions) {
        SCOPED_TRACE(q.jet);
        // Runs first and is rolled back, so the translated statement below sees the same fixture.
        const auto native = tablesAfter(QString::fromUtf8(q.native ? q.native : q.jet), q.params);
        EXPECT_EQ(tablesAfter(translated(q), {}), native);
    }
}

}  // namespace

// Outside the unnamed namespace, so other code can link to it. Returns the jet text of every
// select and then every action, in list order, without the native twins or bindings.
QStringList ProgramQueryStatements() {
    QStringList out;
    for (const auto* table : {&kSelects, &kActions})
        for (const Query& q : *table) out << QString::fromUtf8(q.jet);
    return out;
}
