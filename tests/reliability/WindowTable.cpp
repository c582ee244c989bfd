/*
 * Builds the one table of windows that the reliability tests loop over, and the sample rows those
 * windows open on. Each entry pairs a name with a factory. dialog<W> points the global database
 * and settings paths at the test folder, makes the window, hands it what its opener would and runs
 * its load step. The main window is instead made through a MainEnvironment with a fixed clock. The
 * table is built on the first call to allWindows and shared after that. The hand-overs and entries
 * name rows that fillSample adds, so it runs on the new database before any window opens.
 */
#include "reliability/WindowTable.h"

#include "category_reports/BalanceReports.h"
#include "category_reports/DetailLists.h"
#include "events/Ibe_Kensaku.h"
#include "events/Ibe_KensakuAll.h"
#include "events/Ibe_Touroku.h"
#include "record_entry/Syusi_Syusei.h"
#include "main_window/main.h"
#include "masters/AreaMaker_Touroku.h"
#include "masters/Kisyu_Touroku.h"
#include "masters/MasterList.h"
#include "masters/Mise_Touroku.h"
#include "utility/ReadMe.h"
#include "utility/Utility_Chart.h"
#include "utility/Utility_Sql.h"
#include "utility/Utility_Kankin.h"
#include "utility/Utility_MstKoukan.h"
#include "utility/Utility_Setting.h"
#include "period_reports/Syusi_Day.h"
#include "period_reports/Syusi_Month.h"
#include "period_reports/Syusi_MonthDetail.h"
#include "period_reports/Syusi_Week.h"
#include "period_reports/Syusi_WeekDetail.h"
#include "period_reports/Syusi_Year.h"
#include "platform/ui/OpenWindow.h"
#include "rankings/Ranking_BIG.h"
#include "rankings/Ranking_Kakutoku.h"
#include "rankings/Ranking_Syusi.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/InputDriver.h"
#include "support/PlayRecord.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A dialog opened as OpenWindow opens it, on the folder's database and settings.
template <class W, class HandOver = NoHandOver<W>>
std::function<std::unique_ptr<QWidget>(const QString&)> dialog(HandOver handOver = {}) {
    // Order matters here. MdbPath and IniPath are set before the window is made, so its
    // constructor and load step already see the folder's files. The hand-over then fills the
    // fields an opener would set, and only after that does Form_Load run on them.
    return [handOver](const QString& folder) -> std::unique_ptr<QWidget> {
        MdbPath = folder + QStringLiteral("/Tavo.mdb");
        IniPath = folder + QStringLiteral("/Tavo.ini");
        auto w = std::make_unique<W>();
        KeepOpenOnEscape(w.get());
        handOver(*w);
        w->Form_Load();
        return w;
    };
}

// The clock is fixed at 2005/1/3 10:00, the day of sample play record 1. No earlier instance is
// reported, and ending the program does nothing, so the test process stays alive.
std::unique_ptr<QWidget> mainWindow(const QString& folder) {
    MainEnvironment env;
    env.prevInstance = [] { return false; };
    env.programFolder = folder;
    env.now = [] { return QDateTime(QDate(2005, 1, 3), QTime(10, 0)); };
    env.endProgram = [] {};
    return std::make_unique<class main>(env);
}

// The reports' message for a fill that failed.
const QString kDisplayError = QStringLiteral("表示エラー？");
// The event lists' messages: a failed search, a failed connection, an empty list.
const QString kSearchFailed = QStringLiteral("検索失敗・・・");
// kNoConnection is what Ibe_KensakuAll's load gives for an unreadable file. kSearchFailed and
// kNoEvents are what Ibe_Kensaku's load may give for a read-only file.
const QString kNoConnection = QStringLiteral("ＤＢへの接続失敗・・・");
const QString kNoEvents = QStringLiteral("該当データなし！");

using Entry = std::vector<std::pair<QString, QString>>;

// A play record the entry checks accept.
const Entry kPlayRecord{
    {"Cmb_Mise", "00001 駅前店"}, {"Cmb_Kisyu", "00001 機種A"}, {"Cmb_M_Date(0)", "2005"}, {"Cmb_M_Date(1)", "3"},
    {"Cmb_M_Date(2)", "7"}, {"Cmb_Tousi", "10000"}, {"Cmb_Kaisyu", "25000"}, {"Cmb_Syusi", "15000"},
    {"Txt_T_Kakutoku", "1500"}, {"Txt_SouGame", "3000"}, {"Txt_T_BIG", "7"}, {"Txt_T_REG", "3"}, {"Txt_T_AT", "0"},
    {"Txt_T_CT", "1"}, {"Cmb_Kadou(0)", "2:30"}, {"Cmb_Kadou(1)", "9:00"}, {"Cmb_Kadou(2)", "11:30"},
    {"TxtComment", "good day"}};
// This is the code-list text for a new entry: the master entries choose it so that their save adds
// a row. The random-input test treats a delete with this text showing as having nothing to delete.
const QString kNew = QStringLiteral("新規登録");

}  // namespace

const std::vector<WindowSpec>& allWindows() {
    // The fields come in this order: name, open, answering, skipped, unreadableOnLoad, entry,
    // readOnlyOnLoad, writes; any left out take their defaults. The first answering name is the
    // save that the tests press with the entry. kPlayRecord's figures agree with each other: 25000
    // back less 10000 in is the 15000 balance, and 9:00 to 11:30 is the 2:30 play time.
    static const std::vector<WindowSpec> windows{
        {"main", mainWindow, {"Cmd_Touroku"}, {"Cmd_End", "Cmd_MdbMade"}, {}, kPlayRecord},
        {"Syusi_Syusei", dialog<Syusi_Syusei>([](Syusi_Syusei& w) { w.SyuseiKanriNo = 1; }), {"Cmd_Touroku"}, {}, {},
         kPlayRecord},
        {"Mise_Touroku", dialog<Mise_Touroku>(), {"Cmb_Touroku", "Cmb_Delete"}, {}, {},
         {{"Cmb_M_MiseCd", kNew}, {"Txt_M_MiseName", "新店"}, {"Cmb_Area", "00002 大阪"}, {"Txt_M_Rank", "3"}}},
        {"Kisyu_Touroku", dialog<Kisyu_Touroku>(), {"Cmd_K_Touroku", "Cmd_Delete"}, {}, {},
         {{"Cmb_K_KisyuCd", kNew}, {"Txt_K_KisyuName", "新機種"}, {"Txt_K_Rank", "3"}}},
        {"Area_Touroku", dialog<Area_Touroku>(), {"Cmd_Touroku", "Cmd_Delete"}, {}, {},
         {{"Cmb_AreaCd", kNew}, {"Txt_AreaName", "新地域"}, {"Txt_Rank", "3"}}},
        {"Maker_Touroku", dialog<Maker_Touroku>(), {"Cmd_Touroku", "Cmd_Delete"}, {}, {},
         {{"Cmb_MakerCd", kNew}, {"Txt_MakerName", "新メーカー"}, {"Txt_Rank", "3"}}},
        {"Ibe_Touroku", dialog<Ibe_Touroku>(), {"Cmd_I_Touroku", "Cmb_Delete"}, {}, {},
         {{"Cmb_I_IbeCd", kNew}, {"Cmb_I_Mise", "00001 駅前店"}, {"Txt_I_IbeName", "新イベント"}, {"Chk_I_ID(0)", "1"},
          {"Txt_I_ID1(0)", "15"}}},
        {"Mise_Kensaku", dialog<Mise_Kensaku>(), {}, {}},
        {"Kisyu_Kensaku", dialog<Kisyu_Kensaku>(), {}, {}},
        {"Area_Kensaku", dialog<Area_Kensaku>(), {}, {}},
        {"Maker_Kensaku", dialog<Maker_Kensaku>(), {}, {}},
        {"Utility_MstKoukan", dialog<Utility_MstKoukan>(),
         {"Cmb_MiseMst", "Cmb_AreaMst", "Cmd_KisyuMst", "Cmb_MakerMst", "Cmd_IbentMst"}, {}, {},
         {{"Cmb_MiseCd(0)", "00001 駅前店"}, {"Cmb_MiseCd(1)", "00002 国道店"}}},
        {"Utility_Setting", dialog<Utility_Setting>(), {"Cmd_Setting"}, {}, {}, {}, {}, QStringLiteral("Tavo.ini")},
        {"Utility_Kankin", dialog<Utility_Kankin>(), {}, {}},
        {"ReadMe", dialog<ReadMe>(), {}, {}},
        // The query window runs what the user types, one statement a press: its lower box
        // answers every press; a typed SQL fragment is no statement and changes nothing.
        {"Utility_Sql", dialog<Utility_Sql>(), {"Cmd_Try2"}, {}, {},
         {{"Txt_Sql", "SELECT * FROM MiseMst"}, {"Txt_Sql2", "UPDATE MiseMst SET Rank = 5 WHERE MiseCd = '00001'"}}},
        {"Utility_Chart", dialog<Utility_Chart>(), {}, {}},
        {"Syusi_Day", dialog<Syusi_Day>([](Syusi_Day& w) {
             // This is the same day as sample record 1, so the day window opens on a day that has
             // a row.
             w.TodayFlg = 1;
             w.DayKensakuYear = QStringLiteral("2005");
             w.DayKensakuMonth = QStringLiteral("1");
             w.DayKensakuDay = QStringLiteral("3");
         }),
         {}, {}, kDisplayError},
        {"Syusi_Month", dialog<Syusi_Month>(), {}, {}, kDisplayError},
        {"Syusi_MonthDetail", dialog<Syusi_MonthDetail>([](Syusi_MonthDetail& w) {
             // January 2005 holds sample records 1 and 2; record 3 falls in December 2004.
             w.MonthDetailYear = QStringLiteral("2005");
             w.MonthDetailMonth = QStringLiteral("1");
         }),
         {}, {}, kDisplayError},
        {"Syusi_Year", dialog<Syusi_Year>(), {}, {}, kDisplayError},
        {"Syusi_WeekDetail", dialog<Syusi_WeekDetail>([](Syusi_WeekDetail& w) { w.WeekDetailWeekNum = QStringLiteral("2"); }),
         {}, {}, kDisplayError},
        {"Syusi_Week", dialog<Syusi_Week>(), {}, {}, kDisplayError},
        {"Syusi_Mise", dialog<Syusi_Mise>(), {}, {}, kDisplayError},
        {"Syusi_Kisyu", dialog<Syusi_Kisyu>(), {}, {}, kDisplayError},
        {"Syusi_Area", dialog<Syusi_Area>(), {}, {}, kDisplayError},
        {"Syusi_Maker", dialog<Syusi_Maker>(), {}, {}, kDisplayError},
        {"Syusi_MiseDetail", dialog<Syusi_MiseDetail>([](Syusi_MiseDetail& w) {
             // This is the code and name of a sample shop; the model, area and maker detail
             // windows below are likewise handed the sample rows with code 00001.
             w.MiseDetailMiseCd = QStringLiteral("00001");
             w.MiseDetailMiseName = QStringLiteral("駅前店");
         }),
         {}, {}, kDisplayError},
        {"Syusi_KisyuDetail", dialog<Syusi_KisyuDetail>([](Syusi_KisyuDetail& w) {
             w.KisyuDetailKisyuCd = QStringLiteral("00001");
             w.KisyuDetailKisyuName = QStringLiteral("機種A");
         }),
         {}, {}, kDisplayError},
        {"Syusi_AreaDetail", dialog<Syusi_AreaDetail>([](Syusi_AreaDetail& w) {
             w.AreaDetailAreaCd = QStringLiteral("00001");
             w.AreaDetailAreaName = QStringLiteral("東京");
         }),
         {}, {}, kDisplayError},
        {"Syusi_MakerDetail", dialog<Syusi_MakerDetail>([](Syusi_MakerDetail& w) {
             w.MakerDetailMakerCd = QStringLiteral("00001");
             w.MakerDetailMakerName = QStringLiteral("メーカーA");
         }),
         {}, {}, kDisplayError},
        {"Ranking_Kakutoku", dialog<Ranking_Kakutoku>(), {}, {}, kDisplayError},
        {"Ranking_Syusi", dialog<Ranking_Syusi>(), {}, {}, kDisplayError},
        {"Ranking_BIG", dialog<Ranking_BIG>(), {}, {}, kDisplayError},
        {"Ibe_Kensaku", dialog<Ibe_Kensaku>(), {}, {}, kSearchFailed, {}, {kSearchFailed, kNoEvents}},
        {"Ibe_KensakuAll", dialog<Ibe_KensakuAll>(), {}, {}, kNoConnection},
    };
    return windows;
}

std::string windowName(const WindowSpec& w) { return w.name; }

// One InputDriver sets every input in the order the entry lists them, so if a name appeared twice,
// its later text would be the one left.
void typeEntry(QWidget* window, const WindowSpec& spec) {
    const InputDriver input(window);
    for (const auto& [name, text] : spec.entry) input.set(name, text);
}

// Masters go in first, then the play records, which name shop and model codes 00001 and 00002.
// KanriTbl's counter is set to 4, one above the highest management number the three records take
// (1 to 3). Model 00002 has no maker.
void fillSample(const QString& dbPath) {
    execSql(dbPath, QStringLiteral(
        "INSERT INTO AreaMst (AreaCd, AreaName, Rank) VALUES ('00001', '東京', 1), ('00002', '大阪', 2);"
        "INSERT INTO MakerMst (MakerCd, MakerName, Rank) VALUES ('00001', 'メーカーA', 1);"
        "INSERT INTO MiseMst (MiseCd, MiseName, AreaCd, PKankin, SKankin, Rank) VALUES"
        "  ('00001', '駅前店', '00001', 4.0, 20.0, 1), ('00002', '国道店', '00002', 3.5, 18.0, 2);"
        "INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd, Rank) VALUES"
        "  ('00001', '機種A', '00001', 1), ('00002', '機種B', NULL, 2);"
        "INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Ptn, Data) VALUES"
        "  ('00001', '00001', '月末', '00001', '1', '31');"
        "UPDATE KanriTbl SET KanriNo = 4;"));
    // Each record's balance is its return less its stake: 15000 − 10000 = 5000 here, 0 − 20000 =
    // −20000 and 8000 − 5000 = 3000 below. Only this record has start and end times, 10:00 to
    // 12:00 for its 120 minutes, and a comment.
    PlayRecord("2005-01-03").kanriNo(1).tousi(10000).kaisyu(15000).syusi(5000).kakutoku(750).miseCd("00001")
        .kisyuCd("00001").souGame(2000).big(5).reg(3).workTime(120).workTimeSt(QTime(10, 0)).workTimeEd(QTime(12, 0))
        .comment("first").kousinDate(QDate(2005, 1, 3), QTime(12, 0)).storeIn(dbPath);
    PlayRecord("2005-01-04").kanriNo(2).tousi(20000).kaisyu(0).syusi(-20000).kakutoku(0).miseCd("00002")
        .kisyuCd("00002").souGame(1500).big(0).reg(1).workTime(90).kousinDate(QDate(2005, 1, 4), QTime(12, 0))
        .storeIn(dbPath);
    // This record is dated in 2004, outside the day handed to Syusi_Day and the month handed to
    // Syusi_MonthDetail.
    PlayRecord("2004-12-31").kanriNo(3).tousi(5000).kaisyu(8000).syusi(3000).kakutoku(400).miseCd("00001")
        .kisyuCd("00002").souGame(800).big(2).reg(0).workTime(60).kousinDate(QDate(2004, 12, 31), QTime(12, 0))
        .storeIn(dbPath);
}
