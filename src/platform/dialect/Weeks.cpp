/*
 * Gives a date's weekday, week start and week of the year under a Rule, and reads the Rule from a
 * call's arguments.
 */
#include "platform/dialect/Weeks.h"

#include "platform/dialect/SqlValues.h"

namespace Weeks {

// The first modulo maps Qt's Monday 1 .. Sunday 7 onto Sunday 1 .. Saturday 7; then it is shifted
// to count from firstDay. Example: a Monday with firstDay 2 gives (2 - 2 + 7) % 7 + 1 = 1.
int weekday(const QDate& d, int firstDay) { return (d.dayOfWeek() % 7 + 1 - firstDay + 7) % 7 + 1; }

QDate weekStart(const QDate& d, int firstDay) { return d.addDays(1 - weekday(d, firstDay)); }

namespace {

// The first day of the first week of a year.
QDate firstWeekStart(int year, const Rule& rule) {
    const QDate jan1(year, 1, 1);
    const QDate start = weekStart(jan1, rule.firstDay);
    // Jan 1 on the rule's first day gives 8 - 1 = 7 days.
    const int daysOfYear = 8 - weekday(jan1, rule.firstDay);  // days of the year in the week of January 1
    const bool counts = rule.firstWeek == 2 ? daysOfYear >= 4 : rule.firstWeek == 3 ? daysOfYear == 7 : true;
    return counts ? start : start.addDays(7);
}

}  // namespace

int weekOfYear(const QDate& d, const Rule& rule) {
    const QDate start = weekStart(d, rule.firstDay);
    // Under the four-day rule, late December can already belong to the next year's week 1.
    if (rule.firstWeek == 2 && start >= firstWeekStart(d.year() + 1, rule)) return 1;
    QDate first = firstWeekStart(d.year(), rule);
    if (start < first) first = firstWeekStart(d.year() - 1, rule);
    return int(first.daysTo(start) / 7) + 1;
}

bool readRule(sqlite3_context* ctx, int argc, sqlite3_value** argv, int at, Rule& out) {
    out = Rule();
    qint64 n;
    if (argc > at && !SqlValues::isNull(argv[at])) {
        if (!SqlValues::wholeArg(ctx, argv[at], 0, 7, n)) return false;
        // 0 means the system's value, taken as 1.
        out.firstDay = n == 0 ? 1 : int(n);
    }
    if (argc > at + 1 && !SqlValues::isNull(argv[at + 1])) {
        if (!SqlValues::wholeArg(ctx, argv[at + 1], 0, 3, n)) return false;
        out.firstWeek = n == 0 ? 1 : int(n);
    }
    return true;
}

}  // namespace Weeks
