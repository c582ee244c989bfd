#pragma once
// The dialect's weeks, in one place for Format, DatePart and DateDiff, which all take the
// day that opens a week and the week that opens a year as their last arguments:
//   first day of the week   1 Sunday .. 7 Saturday; 0, the system's, is Sunday
//   first week of the year  1 the week of January 1; 2 the first week with four days of
//                           the year; 3 the first full week; 0, the system's, is 1
// The days before the first week of a year belong to the last week of the year before
// (DatePart("ww", #2004/01/03#, 1, 3) is 52). Under the four-day rule a week belongs to
// the year that holds four of its days, so the last days of December can be week 1 of
// the next year; under the other two rules a year's weeks run on to its end (the week of
// December 31 is 53, or 54 in a leap year that begins on a Saturday).

#include <QDate>

struct sqlite3_context;
struct sqlite3_value;

namespace Weeks {

struct Rule {
    int firstDay = 1;   // 1 Sunday .. 7 Saturday
    int firstWeek = 1;  // 1, 2 or 3 as above
};

// The weekday of a date counted from the rule's first day: 1 .. 7.
int weekday(const QDate& d, int firstDay);
// The first day of the week that holds the date.
QDate weekStart(const QDate& d, int firstDay);
// The week of the year of a date: 1 .. 54.
int weekOfYear(const QDate& d, const Rule& rule);

// Reads the rule from a call's arguments: the first day at argv[at], the first week at
// argv[at + 1], each where given and not Null. A value out of its range fails the call
// with "invalid procedure call" and gives false.
bool readRule(sqlite3_context* ctx, int argc, sqlite3_value** argv, int at, Rule& out);

}  // namespace Weeks
