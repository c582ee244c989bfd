/*
 * Tests for the month detail window and for SplitLabelDigits. Each fixture test stores play
 * records, opens the window on a year and month given as text, and checks the grid's texts and
 * colours, any message boxes, and the mouse pointer. Opening again replaces the previous window,
 * so every case starts from a new window.
 */
#include "MonthReportFixture.h"

#include "period_reports/Syusi_Day.h"
#include "period_reports/Syusi_MonthDetail.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/VbColor.h"

#include <QPushButton>
#include <memory>

namespace {

class MonthDetailTest : public MonthReportTest {
protected:
    // Both fields are set before Form_Load because Form_Load reads them to build the rows.
    // Assigning to window destroys any window left by an earlier call.
    Syusi_MonthDetail& open(const QString& y, const QString& m) {
        window = std::make_unique<Syusi_MonthDetail>(nullptr);
        window->MonthDetailYear = y;
        window->MonthDetailMonth = m;
        window->Form_Load();
        return *window;
    }
    FlexGrid& grid() { return *window->MSHFlexGrid_Kensaku; }
    std::unique_ptr<Syusi_MonthDetail> window;
};

// January 2004: every day with its weekday colour; the balances of the days with records,
// "0円" elsewhere; the running balance starts on the 1st (December does not count) and
// keeps its colour on the days after a loss.
TEST_F(MonthDetailTest, ListsEveryDayOfTheMonthWithColoursAndTheRunningBalance) {
    PlayRecord("2003-12-31").syusi(7000).miseCd("00001").store();
    PlayRecord("2004-01-10").syusi(-5000).miseCd("00001").store();
    PlayRecord("2004-01-20").syusi(3000).miseCd("00001").store();
    // A record with no balance adds nothing, so 20 January shows 3000 + 500 = 3500円.
    PlayRecord("2004-01-20").miseCd("00001").store();
    PlayRecord("2004-01-20").syusi(500).miseCd("00001").store();
    PlayRecord("2004-01-25").syusi(2000).miseCd("00001").store();
    PlayRecord("2004-01-31").syusi(-0.5).miseCd("00001").store();
    PlayRecord("2004-02-01").syusi(9000).miseCd("00001").store();
    open("2004", "1");

    EXPECT_TRUE(boxes.prompts().isEmpty());
    ASSERT_EQ(grid().Rows(), 32);
    EXPECT_EQ(rowTexts(grid(), 0), (QStringList{"＼", "収支", "積立収支"}));
    EXPECT_EQ(grid().TextMatrix(1, 0), "2004/01/01（木）");
    EXPECT_EQ(grid().TextMatrix(5, 0), "2004/01/05（月）");
    EXPECT_EQ(grid().TextMatrix(31, 0), "2004/01/31（土）");
    for (int d = 1; d <= 31; ++d) {
        // 1 January 2004 is a Thursday, so d % 7 == 4 picks the Sundays (4, 11, 18, 25), shown
        // red, and d % 7 == 3 picks the Saturdays (3, 10, 17, 24, 31), shown blue.
        const long expected = (d % 7 == 4) ? VbColors::Red : (d % 7 == 3) ? VbColors::Blue : VbColors::Black;
        EXPECT_EQ(grid().CellForeColor(d, 0), expected) << d;
    }
    const struct {
        int day;
        const char *syusi, *running;
        long syusiColour, runningColour;
    } rows[] = {
        {1, "0円", "0円", 0, 0},
        {9, "0円", "0円", 0, 0},
        {10, "-5000円", "-5000円", VbColors::Red, VbColors::Red},
        {11, "0円", "-5000円", 0, VbColors::Red},
        {20, "3500円", "-1500円", 0, VbColors::Red},
        {24, "0円", "-1500円", 0, VbColors::Red},
        {25, "2000円", "500円", 0, 0},
        {31, "-0.5円", "499.5円", VbColors::Red, 0},
    };
    // The running balance sums only January: -5000 on the 10th, + 3500 gives -1500 on the 20th, +
    // 2000 gives 500 on the 25th, and - 0.5 gives 499.5 on the 31st. It stays red on every day
    // while it is below zero.
    for (const auto& r : rows) {
        EXPECT_EQ(grid().TextMatrix(r.day, 1), QString::fromUtf8(r.syusi)) << r.day;
        EXPECT_EQ(grid().TextMatrix(r.day, 2), QString::fromUtf8(r.running)) << r.day;
        EXPECT_EQ(grid().CellForeColor(r.day, 1), r.syusiColour) << r.day;
        EXPECT_EQ(grid().CellForeColor(r.day, 2), r.runningColour) << r.day;
    }
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

TEST_F(MonthDetailTest, HasAsManyRowsAsTheMonthHasDays) {
    const struct {
        const char *y, *m;
        int days;
        const char* last;
    } cases[] = {
        {"2004", "2", 29, "2004/02/29（日）"}, {"2005", "2", 28, "2005/02/28（月）"},
        {"2000", "2", 29, "2000/02/29（火）"}, {"2100", "2", 28, "2100/02/28（日）"},
        {"2004", "4", 30, "2004/04/30（金）"}, {"2004", "12", 31, "2004/12/31（金）"},
    };
    // 2000 is a leap year because it divides by 400. 2100 divides by 100 but not by 400, so its
    // February has 28 days.
    for (const auto& c : cases) {
        open(c.y, c.m);
        ASSERT_EQ(grid().Rows(), c.days + 1) << c.y << "/" << c.m;
        EXPECT_EQ(grid().TextMatrix(c.days, 0), QString::fromUtf8(c.last));
        EXPECT_EQ(grid().TextMatrix(c.days, 2), "0円");
    }
    // A row of the month report without a label hands two empty texts: no days, no message.
    open("", "");
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_EQ(grid().TextMatrix(0, 2), "積立収支");
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// "詳細" opens the day list on the chosen day with the label's digits as they stand; this
// window is not read again after the day list closes.
TEST_F(MonthDetailTest, DetailOpensTheDayListOnTheChosenDay) {
    PlayRecord("2004-01-05").syusi(1000).miseCd("00001").store();
    open("2004", "1");
    QStringList shown;
    recordShown([&](QDialog* d) {
        auto* day = qobject_cast<Syusi_Day*>(d);
        ASSERT_NE(day, nullptr);
        shown << QStringLiteral("%1 %2 %3 %4").arg(day->TodayFlg).arg(day->DayKensakuYear, day->DayKensakuMonth,
                                                                    day->DayKensakuDay);
        EXPECT_EQ(day->MSHFlexGrid_Kensaku->TextMatrix(1, 5), "1000円");
        // Emptying the table while the day list is open shows that the month grid is not filled
        // again afterwards, because row 5 still reads 1000円.
        execSql(MdbPath, "DELETE FROM MainTbl");
    });
    // Row 5 is 5 January, so the day list gets "01" and "05" with the zero padding of the label.
    grid().setRow(5);
    window->Cmd_Detail->click();
    EXPECT_EQ(shown, QStringList{"1 2004 01 05"});
    EXPECT_EQ(grid().TextMatrix(5, 1), "1000円");
}

TEST_F(MonthDetailTest, ADatabaseThatCannotBeOpenedIsADisplayError) {
    // The missing file gives one message. The header row stays, and no day rows are written.
    MdbPath = mdb.file("missing.mdb");
    open("2004", "1");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].prompt, "表示エラー？");
    EXPECT_EQ(boxes.boxes()[0].icon(), 48);
    EXPECT_EQ(grid().TextMatrix(0, 1), "収支");
    EXPECT_EQ(grid().TextMatrix(1, 0), "");
}

TEST(SplitLabelDigitsTest, SplitsAtEveryOtherCharacter) {
    EXPECT_EQ(SplitLabelDigits("2004/01/05（月）", 3), (QStringList{"2004", "01", "05"}));
    EXPECT_EQ(SplitLabelDigits("2004年 1月", 2), (QStringList{"2004", "1"}));
    EXPECT_EQ(SplitLabelDigits("2004年12月", 2), (QStringList{"2004", "12"}));
    // An empty label still gives the requested number of parts, each one empty.
    EXPECT_EQ(SplitLabelDigits("", 3), (QStringList{"", "", ""}));
    EXPECT_EQ(SplitLabelDigits("１2a3", 2), (QStringList{"", "23"}));
}

}  // namespace
