#include "MonthReportFixture.h"

#include "main_window/Launchers.h"
#include "period_reports/Syusi_Month.h"
#include "period_reports/Syusi_MonthDetail.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/VbColor.h"

#include <QPushButton>
#include <memory>

namespace {

const QString kNotInteger = QStringLiteral("数字の整数を入力してください。");
const QString kFiveYears = QStringLiteral("５年以内を入力してください。");

class MonthTest : public MonthReportTest {
protected:
    // Opened on January 2004, then listed again for the period given.
    Syusi_Month& open(const char* period = "1") {
        window = std::make_unique<Syusi_Month>(nullptr, [] { return QDate(2004, 1, 20); });
        window->Form_Load();
        if (QByteArray(period) != "1") update("2004", "1", period);
        return *window;
    }
    void update(const QString& y, const QString& m, const QString& period) {
        window->Cmb_S_Date[0]->setText(y);
        window->Cmb_S_Date[1]->setText(m);
        window->Cmb_Kankaku->setText(period);
        window->Cmb_S_Kousin->click();
    }
    FlexGrid& grid() { return *window->MSHFlexGrid_Kensaku; }
    std::unique_ptr<Syusi_Month> window;
};

// January 2004 over one year: 12 months newest first back to February 2003; the range starts
// after 2003/1/31, so January 2003 counts nowhere; months without a balance show "-----" and
// empty day counts while their running balance is that of the months before them.
TEST_F(MonthTest, ListsTwelveMonthsNewestFirstWithRunningBalanceAndDays) {
    PlayRecord("2003-01-31").syusi(100000).miseCd("00001").store();  // before the range
    PlayRecord("2003-02-01").syusi(-3000).miseCd("00001").store();
    PlayRecord("2003-02-01").syusi(1000).miseCd("00001").store();  // one loss day of -2000
    PlayRecord("2003-02-28").syusi(500).miseCd("00001").store();  // one win day
    PlayRecord("2003-05-10").syusi(0).miseCd("00001").store();  // a month whose sum is 0: one day, neither
    PlayRecord("2003-07-07").miseCd("00001").store();  // a month with records but no balance
    PlayRecord("2003-12-01").syusi(5000).miseCd("00001").store();
    PlayRecord("2003-12-01").syusi(-8000).miseCd("00002").store();  // one date in two shops: a loss day of the month
    PlayRecord("2004-01-02").syusi(1).miseCd("00001").store();
    PlayRecord("2004-01-03").syusi(2).miseCd("00001").store();
    PlayRecord("2004-01-04").syusi(-1).miseCd("00001").store();
    PlayRecord("2004-01-31").syusi(0.5).miseCd("00001").store();
    PlayRecord("2004-02-01").syusi(77777).miseCd("00001").store();  // after the range
    open();

    EXPECT_TRUE(boxes.prompts().isEmpty());
    ASSERT_EQ(grid().Rows(), 13);
    EXPECT_EQ(rowTexts(grid(), 0), (QStringList{"＼", "収支", "積立収支", "勝利日数", "敗北日数", "勝率"}));
    EXPECT_EQ(columnTexts(grid(), 0),
              (QStringList{"2004年 1月", "2003年12月", "2003年11月", "2003年10月", "2003年 9月", "2003年 8月",
                           "2003年 7月", "2003年 6月", "2003年 5月", "2003年 4月", "2003年 3月", "2003年 2月"}));
    const struct {
        int row;
        const char *syusi, *running, *win, *loss, *rate;
        long syusiColour, runningColour;
    } rows[] = {
        {1, "2.5円", "-4497.5円", "3日", "1日", "0.750", 0, VbColors::Red},
        {2, "-3000円", "-4500円", "0日", "1日", "0.000", VbColors::Red, VbColors::Red},
        {3, "-----", "-1500円", "", "", "", 0, VbColors::Red},
        {6, "-----", "-1500円", "", "", "", 0, VbColors::Red},
        {7, "-----", "-1500円", "", "", "", 0, VbColors::Red},  // records without a balance
        {9, "0円", "-1500円", "0日", "0日", "0.000", 0, VbColors::Red},
        {10, "-----", "-1500円", "", "", "", 0, VbColors::Red},
        {12, "-1500円", "-1500円", "1日", "1日", "0.500", VbColors::Red, VbColors::Red},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(rowTexts(grid(), r.row).mid(1), (QStringList{QString::fromUtf8(r.syusi), QString::fromUtf8(r.running),
                                                              QString::fromUtf8(r.win), QString::fromUtf8(r.loss),
                                                              QString::fromUtf8(r.rate)}));
        EXPECT_EQ(grid().CellForeColor(r.row, 1), r.syusiColour);
        EXPECT_EQ(grid().CellForeColor(r.row, 2), r.runningColour);
    }
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

TEST_F(MonthTest, PeriodsOfOneToFiveYearsAndAnEmptyDatabase) {
    open("5");
    ASSERT_EQ(grid().Rows(), 61);
    EXPECT_EQ(grid().TextMatrix(1, 0), "2004年 1月");
    EXPECT_EQ(grid().TextMatrix(60, 0), "1999年 2月");
    for (int r = 1; r <= 60; ++r) {
        EXPECT_EQ(rowTexts(grid(), r).mid(1), (QStringList{"-----", "0円", "", "", ""})) << r;
    }
    update("2004", "12", " 2 ");
    ASSERT_EQ(grid().Rows(), 25);
    EXPECT_EQ(grid().TextMatrix(1, 0), "2004年12月");
    EXPECT_EQ(grid().TextMatrix(24, 0), "2003年 1月");
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// A refused period is told and changes nothing: the rows shown stay (the database is not
// read), and the pointer stays the arrow.
TEST_F(MonthTest, RefusedPeriodsAreToldAndLeaveTheGrid) {
    PlayRecord("2004-01-05").syusi(100).miseCd("00001").store();
    open();
    PlayRecord("2004-01-06").syusi(900).miseCd("00001").store();
    const struct {
        const char* period;
        const QString& message;
    } cases[] = {
        {"0", kFiveYears}, {"6", kFiveYears}, {"", kFiveYears}, {"  ", kFiveYears}, {"99999999999", kFiveYears},
        {"1.5", kNotInteger}, {"a", kNotInteger}, {"１", kNotInteger}, {"-1", kNotInteger},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        boxes.clear();
        update("2004", "1", c.period);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].prompt, c.message);
        EXPECT_EQ(boxes.boxes()[0].icon(), 48);
        EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Arrow);
        EXPECT_EQ(grid().Rows(), 13);
        EXPECT_EQ(grid().TextMatrix(1, 1), "100円");
    }
}

// A year and month that form no date: no message, no fill, only the header row again.
TEST_F(MonthTest, UpdateWithNoDateOnlyWritesTheHeaderRow) {
    PlayRecord("2004-01-05").syusi(100).miseCd("00001").store();
    open();
    PlayRecord("2004-01-06").syusi(900).miseCd("00001").store();
    for (const auto& [y, m] : {std::pair{"abc", "1"}, {"2004", "13"}, {"2004", "0"}, {"", ""}}) {
        grid().setTextMatrix(0, 1, "x");
        grid().setRow(3);
        update(y, m, "1");
        EXPECT_TRUE(boxes.prompts().isEmpty());
        EXPECT_EQ(grid().TextMatrix(0, 1), "収支");
        EXPECT_EQ(grid().TextMatrix(1, 1), "100円");
        EXPECT_EQ(grid().Row(), 1);
    }
    update("2004", "1 ", "1");
    EXPECT_EQ(grid().TextMatrix(1, 1), "1000円");
}

// "詳細" hands the chosen row's year and month to the month detail; right after a fill that
// is the chosen month itself.
TEST_F(MonthTest, DetailOpensTheMonthDetailOfTheChosenRow) {
    PlayRecord("2003-02-14").syusi(-700).miseCd("00001").store();
    open();
    QStringList shown;
    recordShown([&](QDialog* d) {
        auto* detail = qobject_cast<Syusi_MonthDetail*>(d);
        ASSERT_NE(detail, nullptr);
        shown << detail->MonthDetailYear + "/" + detail->MonthDetailMonth;
        EXPECT_EQ(detail->MSHFlexGrid_Kensaku->Rows(), detail->MonthDetailMonth == "2" ? 29 : 32);
    });
    window->Cmd_Detail->click();
    grid().setRow(12);
    window->Cmd_Detail->click();
    EXPECT_EQ(shown, (QStringList{"2004/1", "2003/2"}));
    EXPECT_EQ(grid().TextMatrix(12, 1), "-700円");
}

// A database that cannot be opened, or whose records cannot be read: an empty grid with its
// header row and "表示エラー？".
TEST_F(MonthTest, ADatabaseThatCannotBeReadIsADisplayError) {
    execSql(MdbPath, "ALTER TABLE MainTbl RENAME TO Gone");
    for (const QString& path : {MdbPath, mdb.file("missing.mdb")}) {
        MdbPath = path;
        boxes.clear();
        open();
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].prompt, "表示エラー？");
        EXPECT_EQ(boxes.boxes()[0].icon(), 48);
        EXPECT_EQ(grid().Rows(), 2);
        EXPECT_EQ(rowTexts(grid(), 1), (QStringList{"", "", "", "", "", ""}));
        EXPECT_EQ(grid().TextMatrix(0, 5), "勝率");
    }
}

TEST_F(MonthTest, TheReportButtonOpensTheReportOnTheCurrentMonth) {
    QWidget reports, masters, utilities;
    Launchers launchers(&reports, &masters, &utilities, nullptr);
    EXPECT_TRUE(launchers.Cmd_Kensaku_Show[1]->isEnabled());
    QStringList shown;
    recordShown([&](QDialog* d) {
        auto* month = qobject_cast<Syusi_Month*>(d);
        ASSERT_NE(month, nullptr);
        const QDate now = QDate::currentDate();
        shown << month->Cmb_S_Date[0]->Text() + "/" + month->Cmb_S_Date[1]->Text() + " " + month->Cmb_Kankaku->Text();
        EXPECT_EQ(shown.back(), QStringLiteral("%1/%2 1").arg(now.year()).arg(now.month()));
        EXPECT_EQ(month->MSHFlexGrid_Kensaku->Rows(), 13);
    });
    launchers.Cmd_Kensaku_Show_Click(1);
    EXPECT_EQ(shown.size(), 1);
}

}  // namespace
