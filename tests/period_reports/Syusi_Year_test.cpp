/*
 * Drives the year-by-year balance window through its fixture: the window is built with a clock
 * that returns a fixed today in 2005, then Form_Load does the first fill. Records stored before
 * open() are seen by that fill; later input only takes effect through update(), which types the
 * start year and the period and then clicks the update button. The tests read the grid back: the
 * header row, one row per year counting down from the start year, the balances, the running
 * balance, the colours, and the message boxes for bad input or an unreadable database.
 */
#include "PeriodReportFixture.h"

#include "period_reports/Syusi_Year.h"
#include "platform/ui/EditCombo.h"

#include <QPushButton>
#include <memory>

namespace {

// The header row, which is written again on every update, even one that a bad period stops.
const QStringList kHeaders = {"＼", "収支", "積立収支", "勝利日数", "敗北日数", "勝率"};
// Shown for a period that is not plain digits: a fraction, a sign or full-width digits.
const QString kNotDigits = QStringLiteral("数字の整数を入力してください。");
// Shown for a whole number outside 1 to 100, for an empty period, and for a digit run too long to
// hold.
const QString kOutOfRange = QStringLiteral("１００年以内を入力してください。");
// Negative sums are drawn red and all other cells black.
constexpr long R = VbColors::Red, K = VbColors::Black;

class YearReportTest : public PeriodReportTest {
protected:
    // The injected clock fixes the default start year and the list of years, whatever the real
    // date is.
    Syusi_Year& open() {
        window = std::make_unique<Syusi_Year>(nullptr, [this] { return today; });
        window->Form_Load();
        return *window;
    }
    FlexGrid& grid() { return *window->MSHFlexGrid_Kensaku; }
    // The window reads both texts only when the button is clicked, so setting them alone changes
    // nothing.
    void update(const QString& year, const QString& period) {
        window->Cmb_S_Date[0]->setText(year);
        window->Cmb_Kankaku->setText(period);
        window->Cmb_S_Kousin->click();
    }
    QDate today{2005, 3, 7};
    std::unique_ptr<Syusi_Year> window;
};

TEST_F(YearReportTest, EmptyDatabaseListsTenYearsUpToTheCurrentOne) {
    open();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(window->windowTitle(), "年別収支");
    EXPECT_EQ(window->Cmb_S_Date[0]->Text(), "2005");
    EXPECT_EQ(window->Cmb_Kankaku->Text(), "10");
    // The year list offers 100 entries and the period list only multiples of ten; any other period
    // can still be typed.
    EXPECT_EQ(window->Cmb_S_Date[0]->ListCount(), 100);
    EXPECT_EQ(window->Cmb_Kankaku->Items(), (QStringList{"10", "20", "30", "40", "50"}));
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    ASSERT_EQ(grid().Rows(), 11);
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"2005年", "2004年", "2003年", "2002年", "2001年", "2000年", "1999年", "1998年",
                                           "1997年", "1996年"}));
    // A year with no records shows dashes for its balance and empty day counts, but its running
    // balance is still a number: 0円 when nothing is stored.
    EXPECT_EQ(columnTexts(grid(), 1), QStringList(10, "-----"));
    EXPECT_EQ(columnTexts(grid(), 2), QStringList(10, "0円"));
    for (int c = 3; c <= 5; ++c) EXPECT_EQ(columnTexts(grid(), c), QStringList(10, "")) << c;
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
    const int widths[] = {1000, 2000, 2000, 1200, 1200, 1000};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid().ColWidth(c), widths[c]);
        // Every column is right-aligned except the last, the rate, which keeps General alignment.
        EXPECT_EQ(grid().ColAlignment(c), c < 5 ? FlexGrid::RightCenter : FlexGrid::General);
    }
    EXPECT_EQ(grid().FixedCols(), 1);
}

// Year balances, the running balance from the year before the oldest row, and the days.
TEST_F(YearReportTest, BalancesRunningBalanceFromTheYearBeforeTheOldestRowAndDays) {
    PlayRecord("1994-12-31").syusi(-100000).store();  // before the running balance starts
    PlayRecord("1995-06-01").syusi(1000).store();  // the start year: in every running balance
    PlayRecord("1996-01-01").syusi(-3000).store();
    PlayRecord("2003-05-05").syusi(700).store();  // a year summing to 0
    PlayRecord("2003-05-06").syusi(-700).store();
    PlayRecord("2004-01-01").syusi(5000).store();  // three win dates, one loss date
    PlayRecord("2004-01-01").syusi(-1000).store();
    PlayRecord("2004-02-01").syusi(100).store();
    PlayRecord("2004-03-01").syusi(200).store();
    PlayRecord("2004-04-01").syusi(-50).store();
    PlayRecord("2004-05-01").store();  // a date that is neither
    PlayRecord("2005-12-31").syusi(-9000).store();
    PlayRecord("2006-01-01").syusi(77777).store();  // after the newest row
    open();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // The running balance starts with the year before the oldest listed row. The oldest row is
    // 1996, so 1995's 1000 counts and 1994's -100000 does not. That gives 1000-3000 = -2000 for
    // 1996, unchanged through 2003 (whose sum is 0), then +4250 = 2250 for 2004 and -9000 = -6750
    // for 2005. In 2004 the first date sums to 4000 and counts as one won date, which gives 3 wins
    // to 1 loss, or 0.750.
    const QStringList expected[] = {
        {"2005年", "-9000円", "-6750円", "0日", "1日", "0.000"},
        {"2004年", "4250円", "2250円", "3日", "1日", "0.750"},
        {"2003年", "0円", "-2000円", "1日", "1日", "0.500"},
        {"2002年", "-----", "-2000円", "", "", ""},
        {"1996年", "-3000円", "-2000円", "0日", "1日", "0.000"},
    };
    // Rows 1 to 4 are 2005 down to 2002, and row 10 is 1996.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rowTexts(grid(), i + 1), expected[i]) << i;
    EXPECT_EQ(rowTexts(grid(), 10), expected[4]);
    // Column 1 is red only for the negative years 2005 and 1996; the zero year and the dash rows
    // stay black. Column 2 is red everywhere but 2004, the only positive running balance.
    EXPECT_EQ(columnColours(grid(), 1), (std::vector<long>{R, K, K, K, K, K, K, K, K, R}));
    EXPECT_EQ(columnColours(grid(), 2), (std::vector<long>{R, K, R, R, R, R, R, R, R, R}));
    for (int c = 3; c <= 5; ++c)
        for (long colour : columnColours(grid(), c)) EXPECT_EQ(colour, K);

    // A later fill drops the colours of the earlier one.
    update("1996", "1");
    // A period of 1 gives the header plus the start year, and the running balance still begins
    // with 1995's 1000.
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_EQ(rowTexts(grid(), 1), (QStringList{"1996年", "-3000円", "-2000円", "0日", "1日", "0.000"}));
    update("2004", "1");
    // Starting at 2004 moves the running balance's start to 2003, whose sum is 0, so it equals the
    // year's own 4250; row 1, red for 2005 before, is now black.
    EXPECT_EQ(rowTexts(grid(), 1), (QStringList{"2004年", "4250円", "4250円", "3日", "1日", "0.750"}));
    EXPECT_EQ(grid().CellForeColor(1, 1), K);
    EXPECT_EQ(grid().CellForeColor(1, 2), K);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// The period: any whole number from 1 to 100, typed or picked; anything else gets its
// message and leaves the list as it was, headers written again.
TEST_F(YearReportTest, PeriodChecks) {
    PlayRecord("2004-01-01").syusi(100).store();
    open();
    // rows is the grid's row count after the update: the period plus the header when the period is
    // accepted, otherwise the 101 left by the last accepted period of 100.
    const struct {
        const char* period;
        QStringList messages;
        int rows;
    } cases[] = {
        {"5", {}, 6},
        {" 7 ", {}, 8},
        {"100", {}, 101},
        {"0", {kOutOfRange}, 101},
        {"101", {kOutOfRange}, 101},
        {"", {kOutOfRange}, 101},
        {"99999999999999999999", {kOutOfRange}, 101},
        {"1.5", {kNotDigits}, 101},
        {"-3", {kNotDigits}, 101},
        {"５", {kNotDigits}, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        boxes.clear();
        update("2005", QString::fromUtf8(c.period));
        EXPECT_EQ(boxes.prompts(), c.messages);
        for (const auto& b : boxes.boxes()) EXPECT_EQ(b.icon(), MsgBoxStyle::Exclamation);
        EXPECT_EQ(grid().Rows(), c.rows);
        EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
        // Row 2 is 2004 in every case, so its 100円 shows the list was rebuilt or kept with the
        // same data.
        EXPECT_EQ(grid().TextMatrix(2, 1), "100円");
        // With 101 rows the years run down to 2005-99 = 1906, which is 2005-101+2.
        EXPECT_EQ(grid().TextMatrix(grid().Rows() - 1, 0), QString::number(2005 - c.rows + 2) + "年");
    }
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

// "更新" takes any year that is a year, listed or not; a year text that is no year changes
// nothing and says nothing.
TEST_F(YearReportTest, UpdateTakesAnyYearAndIgnoresAYearThatIsNone) {
    open();
    update("1999", "3");
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"1999年", "1998年", "1997年"}));
    // Blanking a header cell shows that the headers are written again even when the year text is
    // rejected.
    grid().setTextMatrix(0, 1, "");
    pointerLog.clear();
    update("19a9", "5");
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"1999年", "1998年", "1997年"}));
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    // No pointer change is logged, so a rejected year stops before any wait cursor is shown.
    EXPECT_TRUE(pointerLog.empty());
}

TEST_F(YearReportTest, FailuresShowTheErrorMessage) {
    PlayRecord("2004-01-01").syusi(100).store();
    MdbPath = mdb.file("none.mdb");
    open();
    EXPECT_EQ(boxes.prompts(), QStringList{kDispError});
    // Opening fails before any year row is written, so one empty row stays under the headers.
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    EXPECT_EQ(rowTexts(grid(), 1), QStringList(6, ""));

    // Sums beyond the range of the database's numbers: the sums cannot be read.
    MdbPath = mdb.path();
    // Two such values sum past the 64-bit integer range, so the 2003 total cannot be read and the
    // display error appears again.
    PlayRecord("2003-01-01").kanriNo(50).syusi(9000000000000000000LL).store();
    PlayRecord("2003-01-02").kanriNo(51).syusi(9000000000000000000LL).store();
    boxes.clear();
    update("2005", "10");
    EXPECT_EQ(boxes.prompts(), QStringList{kDispError});
    EXPECT_EQ(grid().Rows(), 2);
}

}  // namespace
