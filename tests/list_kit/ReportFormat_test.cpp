/*
 * Tests the stateless formatters in ReportFormat. Amounts become yen texts in three sign
 * conventions plus a red or black colour. Stored date and time texts become display texts, or
 * become empty when no such date or time exists. Rates get three decimals. WriteYen and WriteDays
 * put these texts and colours into FlexGrid cells.
 */
#include "list_kit/ReportFormat.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/VbColor.h"
#include "support/DbRows.h"

#include <gtest/gtest.h>

namespace {

using namespace ReportFormat;

// An invalid QVariant standing for a stored value that is missing.
const QVariant kNull;

TEST(ReportFormatTest, AmountTexts) {
    // InvestmentYen prints a positive amount as negative and leaves zero and negative amounts as
    // they are. RecoveryYen adds a plus sign only to positive amounts. A whole double such as
    // 1500.0 prints with no decimals, a 13-digit integer prints in full, and anything that is not
    // a number gives "".
    const struct {
        QVariant value;
        const char *yen, *investment, *recovery;
    } cases[] = {
        {qint64(500), "500円", "-500円", "+500円"},
        {qint64(0), "0円", "0円", "0円"},
        {qint64(-300), "-300円", "-300円", "-300円"},
        {12.5, "12.5円", "-12.5円", "+12.5円"},
        {-0.25, "-0.25円", "-0.25円", "-0.25円"},
        {1500.0, "1500円", "-1500円", "+1500円"},
        {qint64(1234567890123), "1234567890123円", "-1234567890123円", "+1234567890123円"},
        {kNull, "", "", ""},
        {QVariant(QStringLiteral("abc")), "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Yen(c.value), QString::fromUtf8(c.yen)) << c.yen;
        EXPECT_EQ(InvestmentYen(c.value), QString::fromUtf8(c.investment)) << c.yen;
        EXPECT_EQ(RecoveryYen(c.value), QString::fromUtf8(c.recovery)) << c.yen;
    }
    EXPECT_EQ(WithUnit(qint64(120), "枚"), "120枚");
    EXPECT_EQ(SignedYen(300), "+300円");
    // Zero gets no sign, unlike positive amounts.
    EXPECT_EQ(SignedYen(0), "0円");
    EXPECT_EQ(SignedYen(-200), "-200円");
    EXPECT_EQ(Yen(qint64(300)), "300円");
    // One colour rule for amounts and for stored values: red below zero, fractions
    // included; black for zero, for none and for a text.
    EXPECT_EQ(BalanceColor(Currency::fromYen(-1)), VbColors::Red);
    EXPECT_EQ(BalanceColor(Currency::fromYen(0)), VbColors::Black);
    EXPECT_EQ(BalanceColor(std::nullopt), VbColors::Black);
    EXPECT_EQ(BalanceColorOf(QVariant(qint64(-1))), VbColors::Red);
    // A tiny negative fraction still counts as below zero.
    EXPECT_EQ(BalanceColorOf(QVariant(-0.0001)), VbColors::Red);
    EXPECT_EQ(BalanceColorOf(QVariant(qint64(5))), VbColors::Black);
    EXPECT_EQ(BalanceColorOf(QVariant()), VbColors::Black);
    // A numeric-looking text is not read as a number, so "-5" stays black.
    EXPECT_EQ(BalanceColorOf(QVariant(QStringLiteral("-5"))), VbColors::Black);
}

TEST(ReportFormatTest, DatesTimesAndRates) {
    EXPECT_EQ(YmdOf("2004-01-05 00:00:00"), "2004/01/05");
    EXPECT_EQ(YmdWeekdayOf("2004-01-05 00:00:00"), "2004/01/05（月）");
    EXPECT_EQ(YmdWeekday(QDate(2005, 1, 2)), "2005/01/02（日）");
    // Only the time part is used; the date part of the stored value is ignored.
    EXPECT_EQ(ClockOf("1899-12-30 09:05:00"), "09:05");
    EXPECT_EQ(DateTimeOf("2005-03-07 22:01:02"), "2005/03/07 22:01:02");
    // Years below 1000 are padded to four digits.
    EXPECT_EQ(DateTimeOf("0999-01-02 03:04:05"), "0999/01/02 03:04:05");
    // An hour of 24 is refused rather than rolled over to the next day.
    EXPECT_EQ(DateTimeOf("2005-03-07 24:00:00"), "");  // no such time
    EXPECT_EQ(YmdOf(kNull), "");
    EXPECT_EQ(YmdOf("2004-02-30 00:00:00"), "");  // no such day
    // The list's own date writing agrees with Qt's at the edges of the year's width.
    for (const QDate& d : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(2004, 2, 29), QDate(9999, 12, 31),
                           QDate(12345, 6, 7), QDate(-44, 3, 15)})
        EXPECT_EQ(Ymd(d), d.toString(QStringLiteral("yyyy/MM/dd"))) << d.year();
    EXPECT_EQ(ClockOf(QVariant(QStringLiteral("not a date"))), "");
    // 90 splits into 1 and 30 (90 = 60 + 30), with the remainder always written as two digits.
    EXPECT_EQ(PlayTimeOf(qint64(90)), "1:30");
    EXPECT_EQ(PlayTimeOf(kNull), "");
    // 0.6666… rounds to three decimals as 0.667.
    EXPECT_EQ(RateText(2.0 / 3.0), "0.667");
    EXPECT_EQ(RateText(0), "0.000");
    EXPECT_EQ(RateText(1), "1.000");
    // Sunday red, Saturday blue, the other days black.
    const long colours[] = {VbColors::Red, 0, 0, 0, 0, 0, VbColors::Blue};
    for (int d = 0; d < 7; ++d) {
        const QDate day = QDate(2005, 1, 2).addDays(d);
        // 2005-01-02 is a Sunday, so the numbering runs from Sunday = 1 to Saturday = 7.
        EXPECT_EQ(WeekdayNumber(day), d + 1);
        EXPECT_EQ(WeekdayColor(day), colours[d]) << d;
    }
}

// A balance cell is red only when negative, and "" for no amount; the three day cells.
TEST(ReportFormatTest, BalanceAndDayCells) {
    FlexGrid g;
    g.setCols(6);
    g.setRows(4);
    WriteYen(g, 1, 0, Currency::fromYen(-300));
    // A fraction below one yen keeps its decimals and stays black.
    WriteYen(g, 2, 0, Currency::fromDouble(0.5));
    WriteYen(g, 3, 0, std::nullopt);
    EXPECT_EQ(g.TextMatrix(1, 0), "-300円");
    EXPECT_EQ(g.CellForeColor(1, 0), VbColors::Red);
    EXPECT_EQ(g.TextMatrix(2, 0), "0.5円");
    EXPECT_EQ(g.CellForeColor(2, 0), VbColors::Black);
    EXPECT_EQ(g.TextMatrix(3, 0), "");
    // Days{2, 1} fills three cells from column 3: win days, loss days, then the rate 2 / 3 written
    // as 0.667.
    WriteDays(g, 2, 3, Figures::Days{2, 1});
    EXPECT_EQ(g.TextMatrix(2, 3), "2日");
    EXPECT_EQ(g.TextMatrix(2, 4), "1日");
    EXPECT_EQ(g.TextMatrix(2, 5), "0.667");
    WriteDays(g, 3, 3, Figures::Days{0, 3});
    // With no win days the rate is 0.000, including when there are loss days.
    EXPECT_EQ(g.TextMatrix(3, 5), "0.000");
}

}  // namespace
