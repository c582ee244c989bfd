// The dialect's date functions: the parts of a date, dates made of parts or texts, dates
// moved and compared by intervals, the names of months and weekdays, and the clock.

#include "platform/db/DateText.h"
#include "platform/dialect/DateReading.h"
#include "platform/dialect/DialectFunctions.h"
#include "platform/dialect/FunctionGroups.h"
#include "platform/dialect/JetFormat.h"
#include "platform/dialect/SqlValues.h"
#include "platform/dialect/Weeks.h"

#include <QHash>
#include <cmath>
#include <sqlite3.h>

namespace {

using namespace SqlValues;

std::function<QDateTime()>& sqlClock() {
    static std::function<QDateTime()> c;
    return c;
}

QDateTime nowValue() {
    const QDateTime t = sqlClock() ? sqlClock()() : QDateTime::currentDateTime();
    return DateText::wallClock(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

// A truth argument: any number but 0 is true.
bool truthArg(sqlite3_context* ctx, sqlite3_value* v, bool& out) {
    double d = 0;
    if (!isNull(v) && !numberArg(v, d)) {
        resultError(ctx, "type mismatch");
        return false;
    }
    out = d != 0;
    return true;
}

template <class F>
void datePartOf(sqlite3_context* ctx, sqlite3_value* v, F part) {
    if (isNull(v)) return sqlite3_result_null(ctx);
    const auto d = dateArg(v);
    if (!d) return sqlite3_result_error(ctx, "not a date", -1);
    sqlite3_result_int(ctx, part(*d));
}

void sqlDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
    datePartOf(ctx, argv[0], [](const QDateTime& d) { return d.date().day(); });
}

void sqlHour(sqlite3_context* ctx, int, sqlite3_value** argv) {
    datePartOf(ctx, argv[0], [](const QDateTime& d) { return d.time().hour(); });
}

void sqlMinute(sqlite3_context* ctx, int, sqlite3_value** argv) {
    datePartOf(ctx, argv[0], [](const QDateTime& d) { return d.time().minute(); });
}

void sqlSecond(sqlite3_context* ctx, int, sqlite3_value** argv) {
    datePartOf(ctx, argv[0], [](const QDateTime& d) { return d.time().second(); });
}

void sqlWeekDay2(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Weeks::Rule rule;
    if (!Weeks::readRule(ctx, argc, argv, 1, rule)) return;
    datePartOf(ctx, argv[0], [&rule](const QDateTime& d) { return Weeks::weekday(d.date(), rule.firstDay); });
}

void sqlNow(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, nowValue()); }

void sqlDate(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, DateText::wallClock(nowValue().date())); }

void sqlDateSerial(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        int y = int(roundEven(x[0]));
        // Two-digit years as the dialect reads them.
        if (y >= 0 && y <= 29) y += 2000;
        else if (y >= 30 && y <= 99) y += 1900;
        if (y < 100 || y > 9999 || std::fabs(x[1]) > 120000 || std::fabs(x[2]) > 4e6)
            return sqlite3_result_error(ctx, "date out of range", -1);
        const QDate d = QDate(y, 1, 1).addMonths(int(roundEven(x[1])) - 1).addDays(qint64(roundEven(x[2])) - 1);
        resultDate(ctx, DateText::wallClock(d));
    });
}

// The interval texts of DateAdd, DateDiff and DatePart.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second, None };

Interval intervalArg(sqlite3_value* v) {
    static const QHash<QString, Interval> names = {
        {"yyyy", Interval::Year}, {"q", Interval::Quarter},  {"m", Interval::Month}, {"y", Interval::DayOfYear},
        {"d", Interval::Day},     {"w", Interval::Weekday},  {"ww", Interval::Week}, {"h", Interval::Hour},
        {"n", Interval::Minute},  {"s", Interval::Second},
    };
    if (sqlite3_value_type(v) != SQLITE_TEXT) return Interval::None;
    return names.value(argText(v).trimmed().toLower(), Interval::None);
}

void sqlDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[1]) || isNull(argv[2])) return sqlite3_result_null(ctx);
    const Interval iv = intervalArg(argv[0]);
    double n;
    const auto d = dateArg(argv[2]);
    if (iv == Interval::None || !numberArg(argv[1], n) || !d || std::fabs(n) > 4e8)
        return sqlite3_result_error(ctx, "invalid procedure call", -1);
    const qint64 k = qint64(roundEven(n));
    QDateTime r = *d;
    switch (iv) {
    case Interval::Year: r = r.addYears(int(k)); break;
    case Interval::Quarter: r = r.addMonths(int(k * 3)); break;
    case Interval::Month: r = r.addMonths(int(k)); break;
    case Interval::Week: r = r.addDays(k * 7); break;
    case Interval::Hour: r = r.addSecs(k * 3600); break;
    case Interval::Minute: r = r.addSecs(k * 60); break;
    case Interval::Second: r = r.addSecs(k); break;
    default: r = r.addDays(k); break;
    }
    resultDate(ctx, r);
}

qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// DateDiff(interval, a, b[, firstday[, firstweek]]): how many interval boundaries lie between a and b
// (negative when b is earlier): "yyyy" counts new years, "m" months, "d" and "y" midnights,
// "ww" first days of the week, "w" whole weeks, "h", "n" and "s" whole hours, minutes, seconds.
void sqlDateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[1]) || isNull(argv[2])) return sqlite3_result_null(ctx);
    const Interval iv = intervalArg(argv[0]);
    const auto a = dateArg(argv[1]), b = dateArg(argv[2]);
    Weeks::Rule rule;  // its first week changes no count, but it must be one
    if (iv == Interval::None || !a || !b) return sqlite3_result_error(ctx, "invalid procedure call", -1);
    if (!Weeks::readRule(ctx, argc, argv, 3, rule)) return;
    const QDate da = a->date(), db = b->date();
    const qint64 days = da.daysTo(db);
    const qint64 secs = qint64(days) * 86400 + (b->time().msecsSinceStartOfDay() - a->time().msecsSinceStartOfDay()) / 1000;
    const qint64 sa = a->time().msecsSinceStartOfDay() / 1000, sb = sa + secs;  // seconds from a's midnight
    qint64 r = 0;
    switch (iv) {
    case Interval::Year: r = db.year() - da.year(); break;
    case Interval::Quarter: r = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3); break;
    case Interval::Month: r = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month()); break;
    case Interval::Weekday: r = days / 7; break;
    case Interval::Week: {
        r = Weeks::weekStart(da, rule.firstDay).daysTo(Weeks::weekStart(db, rule.firstDay)) / 7;
        break;
    }
    case Interval::Hour: r = floorDiv(sb, 3600) - floorDiv(sa, 3600); break;
    case Interval::Minute: r = floorDiv(sb, 60) - floorDiv(sa, 60); break;
    case Interval::Second: r = secs; break;
    default: r = days; break;
    }
    sqlite3_result_int64(ctx, r);
}

// DatePart(interval, d[, firstday[, firstweek]]): "w" counts the weekday from the first
// day, "ww" the week of the year by both (Weeks.h).
void sqlDatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[1])) return sqlite3_result_null(ctx);
    const Interval iv = intervalArg(argv[0]);
    const auto d = dateArg(argv[1]);
    Weeks::Rule rule;
    if (iv == Interval::None || !d) return sqlite3_result_error(ctx, "invalid procedure call", -1);
    if (!Weeks::readRule(ctx, argc, argv, 2, rule)) return;
    const QDate date = d->date();
    int r = 0;
    switch (iv) {
    case Interval::Year: r = date.year(); break;
    case Interval::Quarter: r = (date.month() - 1) / 3 + 1; break;
    case Interval::Month: r = date.month(); break;
    case Interval::DayOfYear: r = date.dayOfYear(); break;
    case Interval::Day: r = date.day(); break;
    case Interval::Weekday: r = Weeks::weekday(date, rule.firstDay); break;
    case Interval::Week: r = Weeks::weekOfYear(date, rule); break;
    case Interval::Hour: r = d->time().hour(); break;
    case Interval::Minute: r = d->time().minute(); break;
    case Interval::Second: r = d->time().second(); break;
    default: break;
    }
    sqlite3_result_int(ctx, r);
}

// DateValue(x): the date of a text that names one, or of a date value (its time dropped).
void sqlDateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return resultNull(ctx);
    std::optional<QDate> d;
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        d = DateReading::readDate(argText(argv[0]));
    } else if (const auto dt = dateArg(argv[0])) {
        d = dt->date();
    }
    if (!d) return resultError(ctx, "type mismatch");
    resultDate(ctx, DateText::wallClock(*d));
}

// TimeSerial(h, m, s): the clock time of those parts, carried over as needed
// (TimeSerial(12 - 6, -15, 0) is 5:45:00); a time alone stands on day zero.
void sqlTimeSerial(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(x[i]) || std::fabs(x[i]) > 32768) return resultError(ctx, "overflow");
        const qint64 seconds = qint64(roundEven(x[0])) * 3600 + qint64(roundEven(x[1])) * 60 + qint64(roundEven(x[2]));
        resultDate(ctx, DateText::wallClock(DateText::dayZero()).addSecs(seconds));
    });
}

// MonthName(m[, short]): "1月" .. "12月"; short "1" .. "12", as a Japanese system names them.
void sqlMonthName(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return resultError(ctx, "invalid use of Null");
    qint64 m;
    bool abbreviated = false;
    if (!wholeArg(ctx, argv[0], 1, 12, m) || (argc > 1 && !truthArg(ctx, argv[1], abbreviated))) return;
    resultText(ctx, QString::number(m) + (abbreviated ? QString() : QStringLiteral("月")));
}

// WeekdayName(w[, short[, firstday]]): "日曜日" .. "土曜日", short "日" .. "土"; w counts
// from firstday (1 Sunday .. 7 Saturday; 0, the system's, is Sunday).
void sqlWeekdayName(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return resultError(ctx, "invalid use of Null");
    qint64 w;
    bool abbreviated = false;
    Weeks::Rule rule;
    if (!wholeArg(ctx, argv[0], 1, 7, w) || (argc > 1 && !truthArg(ctx, argv[1], abbreviated)) ||
        !Weeks::readRule(ctx, argc, argv, 2, rule))
        return;
    const int sunday0 = int((rule.firstDay - 1 + w - 1) % 7);
    resultText(ctx, JetFormat::weekdayName(sunday0, !abbreviated));
}

}  // namespace

void setSqlClock(std::function<QDateTime()> now) { sqlClock() = std::move(now); }

namespace DialectFunctionGroups {

bool registerDates(sqlite3* db) {
    const Function functions[] = {
        {"WeekDay", 2, sqlWeekDay2},
        {"Day", 1, sqlDay},
        {"Hour", 1, sqlHour},
        {"Minute", 1, sqlMinute},
        {"Second", 1, sqlSecond},
        {"Now", 0, sqlNow, false},
        {"JetDate", 0, sqlDate, false},
        {"DateSerial", 3, sqlDateSerial},
        {"DateAdd", 3, sqlDateAdd},
        {"DateDiff", 3, sqlDateDiff},
        {"DateDiff", 4, sqlDateDiff},
        {"DateDiff", 5, sqlDateDiff},
        {"DatePart", 2, sqlDatePart},
        {"DatePart", 3, sqlDatePart},
        {"DatePart", 4, sqlDatePart},
        {"DateValue", 1, sqlDateValue},
        {"TimeSerial", 3, sqlTimeSerial},
        {"MonthName", 1, sqlMonthName},
        {"MonthName", 2, sqlMonthName},
        {"WeekdayName", 1, sqlWeekdayName},
        {"WeekdayName", 2, sqlWeekdayName},
        {"WeekdayName", 3, sqlWeekdayName},
    };
    return registerAll(db, functions);
}

}  // namespace DialectFunctionGroups
