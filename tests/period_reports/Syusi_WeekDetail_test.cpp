#include "PeriodReportFixture.h"

#include "period_reports/Syusi_WeekDetail.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

const QStringList kHeaders = {"稼動日", "機種名", "収支", "積立収支", "投資", "回収"};
constexpr long R = VbColors::Red, B = VbColors::Blue, K = VbColors::Black;

class WeekDetailTest : public PeriodReportTest {
protected:
    // Opened as the weekday report opens it.
    Syusi_WeekDetail& open(const QString& weekNum) {
        window = std::make_unique<Syusi_WeekDetail>(nullptr);
        window->WeekDetailWeekNum = weekNum;
        window->Form_Load();
        return *window;
    }
    FlexGrid& grid() { return *window->MSHFlexGrid_Kensaku; }
    QStringList totals() {
        return {window->Txt_SouKadou->text(), window->Txt_SouTousi->text(), window->Txt_SouKaisyu->text()};
    }
    std::unique_ptr<Syusi_WeekDetail> window;
};

// Three Sundays, newest first: the running balance sums from the oldest record up.
TEST_F(WeekDetailTest, ListsTheWeekdayNewestFirstWithTheRunningBalanceFromTheOldestUp) {
    PlayRecord("2005-01-02").syusi(500).tousi(1000).kaisyu(1500).kisyuCd("00002").store();
    PlayRecord("2005-01-09").syusi(-3000).tousi(3000).kaisyu(0).kisyuCd("00001").store();
    PlayRecord("2005-01-16").syusi(1000).tousi(2000).kaisyu(3000).kisyuCd("00009")
        .store();  // a model code that names no model
    PlayRecord("2005-01-10").syusi(7000).tousi(1).kaisyu(7001).store();  // a Monday
    open("1");

    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(window->windowTitle(), "曜日別収支詳細");
    EXPECT_EQ(window->Lbl_WeekName->text(), "曜日：日曜日");
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    ASSERT_EQ(grid().Rows(), 4);
    EXPECT_EQ(rowTexts(grid(), 1), (QStringList{"2005/01/16（日）", "", "1000円", "-1500円", "2000円", "3000円"}));
    EXPECT_EQ(rowTexts(grid(), 2), (QStringList{"2005/01/09（日）", "海物語", "-3000円", "-2500円", "3000円", "0円"}));
    EXPECT_EQ(rowTexts(grid(), 3), (QStringList{"2005/01/02（日）", "北斗", "500円", "500円", "1000円", "1500円"}));
    EXPECT_EQ(columnColours(grid(), 0), (std::vector<long>{R, R, R}));
    EXPECT_EQ(columnColours(grid(), 2), (std::vector<long>{K, R, K}));
    EXPECT_EQ(columnColours(grid(), 3), (std::vector<long>{R, R, K}));
    EXPECT_EQ(columnColours(grid(), 4), (std::vector<long>{K, K, K}));
    EXPECT_EQ(totals(), (QStringList{"3日", "6000円", "4500円"}));
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

// Records of one date in the order of entry, counted as one play day; a balance not
// entered adds nothing; no investment entered at all gives "0円".
TEST_F(WeekDetailTest, OneDateIsOnePlayDayAndMissingValuesAddNothing) {
    PlayRecord("2005-01-08").kanriNo(7).store();
    PlayRecord("2005-01-08").kanriNo(5).syusi(-200).kaisyu(800).store();
    PlayRecord("2005-01-01").kanriNo(9).store();
    open("7");
    EXPECT_EQ(window->Lbl_WeekName->text(), "曜日：土曜日");
    EXPECT_EQ(rowTexts(grid(), 1), (QStringList{"2005/01/08（土）", "", "-200円", "-200円", "", "800円"}));
    EXPECT_EQ(rowTexts(grid(), 2), (QStringList{"2005/01/08（土）", "", "", "0円", "", ""}));
    EXPECT_EQ(rowTexts(grid(), 3), (QStringList{"2005/01/01（土）", "", "", "0円", "", ""}));
    EXPECT_EQ(columnColours(grid(), 0), (std::vector<long>{B, B, B}));
    EXPECT_EQ(columnColours(grid(), 2), (std::vector<long>{R, K, K}));
    EXPECT_EQ(totals(), (QStringList{"2日", "0円", "800円"}));
}

// Amounts with a fraction of a yen are summed exactly and shown rounded, halves away from 0.
TEST_F(WeekDetailTest, TotalsOfAmountsWithFractions) {
    PlayRecord("2005-01-02").syusi(0.5).tousi(1000.4).kaisyu(0.25).store();
    PlayRecord("2005-01-09").syusi(1).tousi(2000.4).store();
    open("1");
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(totals(), (QStringList{"2日", "3001円", "0円"}));
}

// An empty weekday: one empty row, no message, the totals left empty. An empty weekday
// number (the report's grid was empty) lists every record under "曜日：曜日".
TEST_F(WeekDetailTest, EmptyWeekdayShowsNothingAndAnEmptyNumberListsEveryWeekday) {
    PlayRecord("2005-01-03").syusi(100).tousi(100).kaisyu(200).store();  // Monday
    PlayRecord("2005-01-05").syusi(-50).tousi(50).kaisyu(0).store();  // Wednesday
    open("3");
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(window->Lbl_WeekName->text(), "曜日：火曜日");
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(rowTexts(grid(), 1), QStringList(6, QString()));
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    EXPECT_EQ(totals(), QStringList(3, QString()));

    open(" ");
    EXPECT_EQ(window->Lbl_WeekName->text(), "曜日：曜日");
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"2005/01/05（水）", "2005/01/03（月）"}));
    EXPECT_EQ(columnTexts(grid(), 3), (QStringList{"50円", "100円"}));
    EXPECT_EQ(totals(), (QStringList{"2日", "150円", "200円"}));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(WeekDetailTest, GridLayout) {
    open("1");
    const int widths[] = {1700, 2500, 1500, 1500, 1200, 1200};
    ASSERT_EQ(grid().Cols(), 6);
    EXPECT_EQ(grid().FixedCols(), 1);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid().ColWidth(c), widths[c]) << c;
        EXPECT_EQ(grid().ColAlignment(c), FlexGrid::RightCenter) << c;
        EXPECT_EQ(grid().CellAlignment(0, c), FlexGrid::CenterTop) << c;
    }
}

// The running balance of a long history of large amounts goes past the 32-bit range and
// stays exact.
TEST_F(WeekDetailTest, RunningBalanceBeyondThe32BitRangeStaysExact) {
    for (int i = 0; i < 3; ++i) PlayRecord(QDate(2005, 1, 2 + 7 * i)).syusi(1500000000).store();
    open("1");
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(columnTexts(grid(), 3), (QStringList{"4500000000円", "3000000000円", "1500000000円"}));
}

// Each failure says "表示エラー？": no database (4), a list that cannot be read (3), and a
// failure after the list (2), whose rows and play days stay while the amounts stay empty.
TEST_F(WeekDetailTest, FailuresShowTheErrorMessage) {
    const struct {
        const char* breakIt;
        int rows;
        QStringList totals;
    } cases[] = {
        {"missing file", 2, {"", "", ""}},
        {"ALTER TABLE KisyuMst RENAME TO Gone", 2, {"", "", ""}},
        {"UPDATE MainTbl SET Tousi = 9000000000000000000", 3, {"2日", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.breakIt);
        MdbPath = mdb.create();
        PlayRecord("2005-01-02").syusi(500).tousi(10).kaisyu(510).store();
        PlayRecord("2005-01-09").syusi(-500).tousi(600).kaisyu(100).store();
        if (QByteArray(c.breakIt) == "missing file") MdbPath = mdb.file("none.mdb");
        else execSql(MdbPath, QString::fromUtf8(c.breakIt));
        boxes.clear();
        open("1");
        ASSERT_EQ(boxes.prompts(), QStringList{kDispError});
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
        EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
        EXPECT_EQ(grid().Rows(), c.rows);
        EXPECT_EQ(totals(), c.totals);
    }
    EXPECT_FALSE(QFile::exists(mdb.file("none.mdb")));
}

}  // namespace
