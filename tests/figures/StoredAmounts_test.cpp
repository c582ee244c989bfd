// Every window reads a stored amount one way: a whole number exactly, a number with a
// fraction to the ten-thousandth with its whole yen exact however large, a text or bytes
// ("abc", "500円") as no amount; and every window sums exactly. So the same records give the
// same balance and the same days in each report, in the rankings and in the day list's
// totals, also where amounts were stored by typed statements or older files.

#include "category_reports/BalanceReports.h"
#include "period_reports/Syusi_Day.h"
#include "period_reports/Syusi_Month.h"
#include "period_reports/Syusi_MonthDetail.h"
#include "period_reports/Syusi_Week.h"
#include "period_reports/Syusi_Year.h"
#include "platform/ui/FlexGrid.h"
#include "rankings/Ranking_Syusi.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/DbRows.h"
#include "support/GridText.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QDate>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

QDate today() { return QDate(2005, 1, 15); }

// Cells of row `row` from column `from` on, `count` of them.
QStringList cells(const FlexGrid& g, int row, int from, int count) { return rowTexts(g, row).mid(from, count); }

// A report opened as the main window opens it: its balance cell and its three day cells
// (win days, loss days, rate) of the row that holds Sunday 2 January 2005.
template <class W>
QStringList report(int row, int balanceCol, int winCol) {
    auto w = std::make_unique<W>(nullptr, today);
    w->Form_Load();
    const FlexGrid& g = *w->MSHFlexGrid_Kensaku;
    return QStringList{g.TextMatrix(row, balanceCol)} + cells(g, row, winCol, 3);
}

// The month detail of January 2005: the balance of the 2nd (it shows no days).
QStringList monthDetail() {
    Syusi_MonthDetail w(nullptr);
    w.MonthDetailYear = QStringLiteral("2005");
    w.MonthDetailMonth = QStringLiteral("1");
    w.Form_Load();
    return {w.MSHFlexGrid_Kensaku->TextMatrix(2, 1)};
}

class StoredAmountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        Set_ListData();
        execSql(MdbPath, "INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', '駅前')");
        execSql(MdbPath, "INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00001', 'さくら')");
        execSql(MdbPath, "INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00001', '本店', '00001')");
        execSql(MdbPath, "INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00001', '海物語', '00001')");
    }
    // A record of shop and model 00001 with its balance stored as it stands (bytes as a
    // blob).
    static void add(const char* day, const QVariant& syusi) {
        const bool bytes = syusi.typeId() == QMetaType::QByteArray;
        PlayRecord(day).miseCd(QStringLiteral("00001")).kisyuCd(QStringLiteral("00001")).column("Syusi", bytes ? QVariant() : syusi).store();
        if (bytes) setBytes("Syusi", syusi.toByteArray());
    }
    // Stores `bytes` as a blob in `column` of the last record.
    static void setBytes(const char* column, const QByteArray& bytes) {
        execSql(MdbPath, QStringLiteral("UPDATE MainTbl SET %1 = x'%2' WHERE KanriNo = (SELECT MAX(KanriNo) FROM MainTbl)")
                             .arg(QLatin1String(column), QString::fromLatin1(bytes.toHex())));
    }

    TempMdb mdb;
    MsgBoxRecorder boxes;
};

// Each case stores the records of Sunday 2 January 2005 (and of Monday the 3rd) as a typed
// statement could; every balance report then shows one balance and one count of days for
// them: the month, its detail, the year, Sunday in the weekday report, the shop, the model,
// the area and the maker.
TEST_F(StoredAmountsTest, EveryReportShowsTheSameExactBalanceAndDays) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, QVariant>> records;
        QStringList cells;  // balance, win days, loss days, rate
    } cases[] = {
        // Summed in binary fractions the day is 900000000000 yen.
        {"9.0e11 + 0.0001 yen of 899999999999.9998 and 0.0003",
         {{"2005-01-02", 899999999999.9998}, {"2005-01-02", 0.0003}},
         {"900000000000.0001円", "1日", "0日", "1.000"}},
        // Read through a double's scaled count, the fraction was lost above 9.007e11 yen.
        {"910000000000.0001 yen stored as one number", {{"2005-01-02", 910000000000.0001}},
         {"910000000000.0001円", "1日", "0日", "1.000"}},
        {"three times 300000000000.0001 yen",
         {{"2005-01-02", 300000000000.0001}, {"2005-01-02", 300000000000.0001}, {"2005-01-02", 300000000000.0001}},
         {"900000000000.0003円", "1日", "0日", "1.000"}},
        // A lost day in exact money: -0.0001 yen.
        {"-900000000000.0001 yen as -899999999999.9998 and -0.0003",
         {{"2005-01-02", -899999999999.9998}, {"2005-01-02", -0.0003}},
         {"-900000000000.0001円", "0日", "1日", "0.000"}},
        // Counted by their leading number, the texts made the 2nd 600 yen and the 3rd a
        // lost day of -700 yen.
        {"texts are no amount",
         {{"2005-01-02", 100}, {"2005-01-02", "abc"}, {"2005-01-02", "500円"}, {"2005-01-03", "-700円"}},
         {"100円", "1日", "0日", "1.000"}},
        {"bytes are no amount",
         {{"2005-01-02", 100}, {"2005-01-02", QByteArray("\x00\x01", 2)}, {"2005-01-03", QByteArray("5")}},
         {"100円", "1日", "0日", "1.000"}},
    };
    const struct {
        const char* name;
        std::function<QStringList()> read;
    } reports[] = {
        {"month", [] { return report<Syusi_Month>(1, 1, 3); }},
        {"month detail", [] { return monthDetail(); }},
        {"year", [] { return report<Syusi_Year>(1, 1, 3); }},
        {"weekday (Sunday)", [] { return report<Syusi_Week>(1, 2, 3); }},
        {"shop", [] { return report<Syusi_Mise>(1, 4, 5); }},
        {"model", [] { return report<Syusi_Kisyu>(1, 4, 5); }},
        {"area", [] { return report<Syusi_Area>(1, 3, 4); }},
        {"maker", [] { return report<Syusi_Maker>(1, 3, 4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        execSql(MdbPath, "DELETE FROM MainTbl");
        for (const auto& [day, syusi] : c.records) add(day, syusi);
        for (const auto& r : reports) {
            SCOPED_TRACE(r.name);
            const QStringList got = r.read();
            EXPECT_EQ(got, c.cells.mid(0, got.size()));
        }
        EXPECT_TRUE(boxes.prompts().isEmpty());
    }
}

// A text or bytes in an amount column ranks nowhere: the balance rankings, the recovery
// and the investment ranking list only the records whose value is a number.
TEST_F(StoredAmountsTest, TextAmountsRankNowhere) {
    PlayRecord("2005-01-02").syusi(100).tousi(500).kaisyu(600).store();
    for (const char* text : {"abc", "500円"}) {
        const QString t = QString::fromUtf8(text);
        PlayRecord("2005-01-03").column("Syusi", t).column("Tousi", t).column("Kaisyu", t).store();
    }
    PlayRecord("2005-01-04").store();
    setBytes("Syusi", QByteArray("\xff", 1));
    setBytes("Kaisyu", QByteArray("9"));
    ASSERT_EQ(queryColumn(MdbPath, "SELECT typeof(Syusi) || typeof(Tousi) || typeof(Kaisyu) FROM MainTbl ORDER BY KanriNo"),
              (QVariantList{"integerintegerinteger", "texttexttext", "texttexttext", "blobnullblob"}));

    Ranking_Syusi w(nullptr);
    w.Form_Load();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    const struct {
        FlexGrid* grid;
        QStringList values;  // column 1 of every row
    } grids[] = {
        {w.MSHFlexGrid_Kensaku, {"+100円"}},
        {w.MSHFlexGrid_Kensaku2, {"+100円"}},
        {w.MSHFlexGrid_Kensaku3, {"+600円"}},
        {w.MSHFlexGrid_Kensaku4, {"-500円"}},
    };
    for (const auto& g : grids) EXPECT_EQ(columnTexts(*g.grid, 1), g.values) << g.grid->objectName().toStdString();
}

// The day list's totals are the exact sums of the amounts its rows keep (kept whole after
// each row, halves to the even number): whole yen beyond 2^53 stay exact, a text adds
// nothing.
TEST_F(StoredAmountsTest, DayListTotalsAreExactSumsOfTheListedAmounts) {
    const struct {
        const char* what;
        std::vector<std::vector<std::pair<const char*, QVariant>>> records;  // the columns of each record
        QStringList totals;  // investment, recovery, balance
    } cases[] = {
        {"whole yen beyond 2^53",
         {{{"Syusi", 9007199254740993LL}, {"Tousi", 9007199254740993LL}, {"Kaisyu", 9007199254740993LL}},
          {{"Syusi", 2}, {"Tousi", 2}, {"Kaisyu", 2}}},
         {"-9007199254740995円", "+9007199254740995円", "+9007199254740995円"}},
        {"texts add nothing",
         {{{"Syusi", -300}, {"Tousi", 500}, {"Kaisyu", 200}}, {{"Syusi", "abc"}, {"Tousi", "500円"}, {"Kaisyu", "x"}}},
         {"-500円", "+200円", "-300円"}},
        {"fractions kept whole after each row",
         {{{"Syusi", 0.5}, {"Tousi", 1.5}, {"Kaisyu", 2.5}}, {{"Syusi", 899999999999.5}, {"Tousi", 0.5}, {"Kaisyu", 0.5}}},
         {"-2円", "+2円", "+900000000000円"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        execSql(MdbPath, "DELETE FROM MainTbl");
        for (const auto& columns : c.records) {
            PlayRecord r("2005-01-02");
            for (const auto& [name, value] : columns) r.column(name, value);
            r.store();
        }
        Syusi_Day w(nullptr, today);
        w.TodayFlg = 1;
        w.DayKensakuYear = QStringLiteral("2005");
        w.DayKensakuMonth = QStringLiteral("1");
        w.DayKensakuDay = QStringLiteral("2");
        w.Form_Load();
        EXPECT_EQ((QStringList{w.Txt_SouTousi->text(), w.Txt_SouKaisyu->text(), w.Txt_SouSyusi->text()}), c.totals);
    }
}

}  // namespace
