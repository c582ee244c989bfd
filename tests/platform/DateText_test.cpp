#include "platform/db/DateText.h"

#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

namespace {

// Stored dates and times are calendar values: no zone, no clock change, can shift them.
TEST(DateText, DatesAndClockTimesKeepTheirWallClockValuesInAnyZone) {
    const TimeZoneScope zone(TimeZoneScope::kMidnightGapZone);
    const QDate gapDay(2005, 10, 16);
    EXPECT_EQ(DateText::fromDate(gapDay), QStringLiteral("2005-10-16 00:00:00"));
    EXPECT_EQ(DateText::fromDateTime(DateText::wallClock(gapDay, QTime(0, 30))), QStringLiteral("2005-10-16 00:30:00"));
    const auto parsed = DateText::parse(QStringLiteral("2005-10-16 00:00:00"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->date(), gapDay);
    EXPECT_EQ(parsed->time(), QTime(0, 0));
    EXPECT_EQ(DateText::fromDateTime(*parsed), QStringLiteral("2005-10-16 00:00:00"));
}

TEST(DateText, StoredFormsAndWhatIsNotOne) {
    EXPECT_EQ(DateText::fromTime(QTime(9, 5)), QStringLiteral("1899-12-30 09:05:00"));
    EXPECT_EQ(DateText::fromDate(QDate(2004, 2, 29)), QStringLiteral("2004-02-29 00:00:00"));
    for (const char* bad : {"2005-02-30 00:00:00", "2005/01/01 00:00:00", "2005-01-01", "2005-01-01 24:00:00", ""})
        EXPECT_FALSE(DateText::parse(QString::fromLatin1(bad))) << bad;
}

// Dates are written digit by digit in the usual years; every value must read as Qt's own
// form of the stored format would write it, the years at the edges and beyond included.
TEST(DateText, WrittenAsTheStoredFormatInEveryYear) {
    const QTime times[] = {QTime(0, 0), QTime(9, 5, 7), QTime(23, 59, 59), QTime(12, 0, 0, 999)};
    for (const QDate& d : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(1000, 1, 1), QDate(1899, 12, 30), QDate(2024, 2, 29),
                           QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-5, 3, 4)})
        for (const QTime& t : times) {
            const QDateTime dt = DateText::wallClock(d, t);
            EXPECT_EQ(DateText::fromDateTime(dt), dt.toString(QString::fromLatin1(DateText::kFormat))) << d.toString().toStdString();
        }
    EXPECT_EQ(DateText::fromDateTime(QDateTime()), QString());
    EXPECT_EQ(DateText::fromDate(QDate()), QString());
}

}  // namespace
