#include "platform/db/SqlFunctions.h"

#include "platform/db/DateText.h"
#include "platform/db/DialectFunctions.h"
#include "platform/db/JetFormat.h"
#include "platform/db/SqlValues.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <cctype>
#include <cmath>
#include <functional>
#include <cstring>
#include <sqlite3.h>

namespace {

using namespace SqlValues;

// The calendar date of a stored date text; invalid for anything else. Called once per
// record by the reports, so it reads the bytes in place.
QDate argDate(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return {};
    int f[6];
    if (!DateText::fields(argBytes(v), f)) return {};
    return QDate(f[0], f[1], f[2]);
}

template <class F>
void datePart(sqlite3_context* ctx, sqlite3_value* v, F part) {
    if (const QDate d = argDate(v); d.isValid())
        sqlite3_result_int(ctx, part(d));
    else
        sqlite3_result_null(ctx);
}

void sqlYear(sqlite3_context* ctx, int, sqlite3_value** argv) {
    datePart(ctx, argv[0], [](const QDate& d) { return d.year(); });
}

void sqlMonth(sqlite3_context* ctx, int, sqlite3_value** argv) {
    datePart(ctx, argv[0], [](const QDate& d) { return d.month(); });
}

void sqlWeekDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Qt numbers Monday 1 .. Sunday 7; the program numbers Sunday 1 .. Saturday 7.
    datePart(ctx, argv[0], [](const QDate& d) { return d.dayOfWeek() % 7 + 1; });
}

// --- Str and Format -----------------------------------------------------------------

// Str(v): a number with a leading blank where the sign would stand (" 5", "-5"); a date
// as dateValueText; NULL for NULL and for a text that is neither.
void sqlStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        char date[19];
        const int n = DateText::shown(argBytes(argv[0]), date);
        if (n >= 0) return sqlite3_result_text(ctx, date, n, SQLITE_TRANSIENT);
    }
    const Value v = argValue(argv[0]);
    switch (v.kind) {
    case Value::Number: resultText(ctx, (v.number >= 0 ? QStringLiteral(" ") : QString()) + plainNumber(v.number)); return;
    case Value::Date: resultText(ctx, dateValueText(v.date)); return;
    default: sqlite3_result_null(ctx);
    }
}

// Format(v) and Format(v, pattern): see JetFormat.h. A pattern that stays the same for
// every row is read once.
void sqlFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const bool patterned = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL;
    auto* pattern = patterned ? static_cast<JetFormat::Pattern*>(sqlite3_get_auxdata(ctx, 1)) : nullptr;
    const bool fresh = !pattern;
    if (fresh) pattern = JetFormat::newPattern(patterned ? argText(argv[1]) : QString());
    const JetFormat::Result r = JetFormat::format(argValue(argv[0]), *pattern);
    // Kept for the next rows (SQLite may also let it go at once).
    if (fresh && patterned) sqlite3_set_auxdata(ctx, 1, pattern, JetFormat::deletePattern);
    else if (fresh) JetFormat::deletePattern(pattern);
    switch (r.kind) {
    case JetFormat::Result::Text: return resultText(ctx, r.text);
    case JetFormat::Result::Null: return sqlite3_result_null(ctx);
    default: sqlite3_result_error(ctx, "unreadable format", -1);
    }
}

// --- The dialect's everyday functions and operators ------------------------------------
// Conventions: an empty (NULL) argument gives NULL unless the dialect says otherwise; an
// argument the function cannot use (a text that is no number, an unknown interval) is an
// error, which fails the statement; division by zero gives NULL, as SQLite's own does.

std::function<QDateTime()>& sqlClock() {
    static std::function<QDateTime()> c;
    return c;
}
QDateTime nowValue() {
    const QDateTime t = sqlClock() ? sqlClock()() : QDateTime::currentDateTime();
    return DateText::wallClock(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

void sqlDiv(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        if (x[1] == 0) return sqlite3_result_null(ctx);
        sqlite3_result_double(ctx, x[0] / x[1]);
    });
}

void sqlIntDiv(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        const double a = roundEven(x[0]), b = roundEven(x[1]);
        if (b == 0) return sqlite3_result_null(ctx);
        resultNumber(ctx, std::trunc(a / b));
    });
}

void sqlMod(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        const double a = roundEven(x[0]), b = roundEven(x[1]);
        if (b == 0) return sqlite3_result_null(ctx);
        resultNumber(ctx, std::fmod(a, b));
    });
}

void sqlPow(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) { resultNumber(ctx, std::pow(x[0], x[1])); });
}

// a + b: two texts are joined; a date and a number of days give a date; else a sum.
void sqlAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    // The empty value adds nothing, to a number or to a text.
    if (isEmpty(argv[0])) return sqlite3_result_value(ctx, argv[1]);
    if (isEmpty(argv[1])) return sqlite3_result_value(ctx, argv[0]);
    const Value a = argValue(argv[0]), b = argValue(argv[1]);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT &&
        !(a.kind == Value::Date && b.kind == Value::Number) && !(a.kind == Value::Number && b.kind == Value::Date))
        return resultText(ctx, argText(argv[0]) + argText(argv[1]));
    if ((a.kind == Value::Date && b.kind == Value::Number) || (a.kind == Value::Number && b.kind == Value::Date)) {
        const auto d = fromDayNumber(a.kind == Value::Date ? dayNumber(a.date) + b.number : a.number + dayNumber(b.date));
        return d ? resultDate(ctx, *d) : sqlite3_result_error(ctx, "date out of range", -1);
    }
    if (a.kind != Value::Number || b.kind != Value::Number) return sqlite3_result_error(ctx, "not a number", -1);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        sqlite3_int64 r;
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    resultNumber(ctx, a.number + b.number);
}

// a - b: a date less a number of days is a date, a date less a date the days between.
void sqlSub(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    const Value a = argValue(argv[0]), b = argValue(argv[1]);
    if (a.kind == Value::Date && b.kind == Value::Date) return resultNumber(ctx, dayNumber(a.date) - dayNumber(b.date));
    if (a.kind == Value::Date && b.kind == Value::Number) {
        const auto d = fromDayNumber(dayNumber(a.date) - b.number);
        return d ? resultDate(ctx, *d) : sqlite3_result_error(ctx, "date out of range", -1);
    }
    if (a.kind != Value::Number || b.kind != Value::Number) return sqlite3_result_error(ctx, "not a number", -1);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        sqlite3_int64 r;
        if (!__builtin_sub_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    resultNumber(ctx, a.number - b.number);
}

// Appends a value as textOf writes it, in UTF-8.
void appendText(QByteArray& out, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER: out += QByteArray::number(sqlite3_value_int64(v)); return;
    case SQLITE_TEXT: {
        const QByteArrayView bytes = argBytes(v);
        char date[19];
        const int n = DateText::shown(bytes, date);
        if (n >= 0)
            out.append(date, n);
        else
            out.append(bytes);
        return;
    }
    default: out += textOf(v).toUtf8();
    }
}

// a & b: both as texts, an empty value as ""; NULL only when both are.
void sqlConcat(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) && isNull(argv[1])) return sqlite3_result_null(ctx);
    QByteArray out;
    out.reserve(64);
    appendText(out, argv[0]);
    appendText(out, argv[1]);
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// Nz(x): for Null the empty value, which arithmetic reads as 0 and texts as "" (Nz(Null) + 2
// is 2, Nz(Null) & "a" is "a"); Nz(x, y): y for Null.
void sqlNz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!isNull(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_zeroblob(ctx, 0);
}

// True is -1, as every truth value the dialect shows.
void sqlIsNull(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_int(ctx, isNull(argv[0]) ? -1 : 0); }

// A count argument of the text functions: a whole number not below `least`.
bool countArg(sqlite3_context* ctx, sqlite3_value* v, int least, qint64& out) { return wholeArg(ctx, v, least, 2e9, out); }

void sqlMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i])) return sqlite3_result_null(ctx);
    qint64 start, length = -1;
    if (!countArg(ctx, argv[1], 1, start) || (argc > 2 && !countArg(ctx, argv[2], 0, length))) return;
    resultText(ctx, textOf(argv[0]).mid(start - 1, length));
}

void sqlLeft(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    qint64 n;
    if (countArg(ctx, argv[1], 0, n)) resultText(ctx, textOf(argv[0]).left(n));
}

void sqlRight(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    qint64 n;
    if (countArg(ctx, argv[1], 0, n)) resultText(ctx, textOf(argv[0]).right(n));
}

void sqlLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, textOf(argv[0]).size());
}

// InStr([start,] text, sought[, compare]): the place of `sought` from `start` on, 0 when it
// is not there; without regard to case unless compare is 0 (binary).
void sqlInStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const bool hasStart = argc >= 3;
    qint64 start = 1;
    if (hasStart && (isNull(argv[0]) || !countArg(ctx, argv[0], 1, start))) {
        if (isNull(argv[0])) sqlite3_result_error(ctx, "invalid use of Null", -1);
        return;
    }
    sqlite3_value* text = argv[hasStart ? 1 : 0];
    sqlite3_value* sought = argv[hasStart ? 2 : 1];
    if (isNull(text) || isNull(sought)) return sqlite3_result_null(ctx);
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    if (argc == 4) {
        double c;
        if (!numberArg(argv[3], c)) return sqlite3_result_error(ctx, "invalid procedure call", -1);
        if (c == 0) cs = Qt::CaseSensitive;
    }
    const QString t = textOf(text), s = textOf(sought);
    if (start > t.size()) return sqlite3_result_int(ctx, 0);
    bool gaveUp = false;
    const qint64 at = DialectText::find(t, s, start - 1, cs == Qt::CaseInsensitive, &gaveUp);
    if (gaveUp) return sqlite3_result_error(ctx, "interrupted", -1);
    sqlite3_result_int64(ctx, at + 1);
}

template <bool Upper>
void sqlCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, Upper ? textOf(argv[0]).toUpper() : textOf(argv[0]).toLower());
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

// The first day of the week an argument names: 1 Sunday .. 7 Saturday, 0 (the system's)
// is Sunday. False for anything else.
bool firstDayArg(sqlite3_context* ctx, int argc, sqlite3_value** argv, int index, int& out) {
    out = 1;
    if (argc <= index || isNull(argv[index])) return true;
    double d;
    if (!numberArg(argv[index], d) || d < 0 || d > 7) {
        sqlite3_result_error(ctx, "invalid procedure call", -1);
        return false;
    }
    out = d == 0 ? 1 : int(d);
    return true;
}
// The weekday of a date counted from `firstDay` (1 .. 7).
int weekdayFrom(const QDate& d, int firstDay) { return (d.dayOfWeek() % 7 + 1 - firstDay + 7) % 7 + 1; }

void sqlWeekDay2(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    int first;
    if (!firstDayArg(ctx, argc, argv, 1, first)) return;
    datePartOf(ctx, argv[0], [first](const QDateTime& d) { return weekdayFrom(d.date(), first); });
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

// DateDiff(interval, a, b[, firstday]): how many interval boundaries lie between a and b
// (negative when b is earlier): "yyyy" counts new years, "m" months, "d" and "y" midnights,
// "ww" first days of the week, "w" whole weeks, "h", "n" and "s" whole hours, minutes, seconds.
void sqlDateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[1]) || isNull(argv[2])) return sqlite3_result_null(ctx);
    const Interval iv = intervalArg(argv[0]);
    const auto a = dateArg(argv[1]), b = dateArg(argv[2]);
    int first;
    if (iv == Interval::None || !a || !b) return sqlite3_result_error(ctx, "invalid procedure call", -1);
    if (!firstDayArg(ctx, argc, argv, 3, first)) return;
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
        const qint64 startA = -(weekdayFrom(da, first) - 1), startB = days - (weekdayFrom(db, first) - 1);
        r = (startB - startA) / 7;
        break;
    }
    case Interval::Hour: r = floorDiv(sb, 3600) - floorDiv(sa, 3600); break;
    case Interval::Minute: r = floorDiv(sb, 60) - floorDiv(sa, 60); break;
    case Interval::Second: r = secs; break;
    default: r = days; break;
    }
    sqlite3_result_int64(ctx, r);
}

// DatePart(interval, d[, firstday]): "ww" counts weeks from the one holding January 1.
void sqlDatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[1])) return sqlite3_result_null(ctx);
    const Interval iv = intervalArg(argv[0]);
    const auto d = dateArg(argv[1]);
    int first;
    if (iv == Interval::None || !d) return sqlite3_result_error(ctx, "invalid procedure call", -1);
    if (!firstDayArg(ctx, argc, argv, 2, first)) return;
    const QDate date = d->date();
    int r = 0;
    switch (iv) {
    case Interval::Year: r = date.year(); break;
    case Interval::Quarter: r = (date.month() - 1) / 3 + 1; break;
    case Interval::Month: r = date.month(); break;
    case Interval::DayOfYear: r = date.dayOfYear(); break;
    case Interval::Day: r = date.day(); break;
    case Interval::Weekday: r = weekdayFrom(date, first); break;
    case Interval::Week: r = (date.dayOfYear() - 1 + weekdayFrom(QDate(date.year(), 1, 1), first) - 1) / 7 + 1; break;
    case Interval::Hour: r = d->time().hour(); break;
    case Interval::Minute: r = d->time().minute(); break;
    case Interval::Second: r = d->time().second(); break;
    default: break;
    }
    sqlite3_result_int(ctx, r);
}

// CInt and CLng: rounded to the even neighbour, an error beyond the type's range.
template <qint64 Low, qint64 High>
void sqlWhole(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        const double r = roundEven(x[0]);
        if (r < double(Low) || r > double(High)) return sqlite3_result_error(ctx, "overflow", -1);
        sqlite3_result_int64(ctx, qint64(r));
    });
}

void sqlCDbl(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) { sqlite3_result_double(ctx, x[0]); });
}

void sqlCStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]));
}

// Int(x): the whole number at or below x.
void sqlInt(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) { resultNumber(ctx, std::floor(x[0])); });
}

// Round(x[, places]): halves to the even neighbour, as the dialect rounds.
void sqlRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        const int places = argc > 1 ? int(roundEven(x[1])) : 0;
        if (places < 0 || places > 15) return sqlite3_result_error(ctx, "invalid procedure call", -1);
        const double scale = std::pow(10.0, places);
        const double r = roundEven(x[0] * scale) / scale;
        if (places == 0) return resultNumber(ctx, r);
        sqlite3_result_double(ctx, r);
    });
}

// IsStoredDate(v): 1 when v is NULL or a stored date text of a real calendar day and time.
void sqlIsStoredDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_int(ctx, 1);
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_int(ctx, 0);
    int f[6];
    sqlite3_result_int(ctx, DateText::fields(argBytes(argv[0]), f) ? 1 : 0);
}

// JETTEXT: texts compared without regard to case, in Japanese order otherwise. Codes and
// other texts of ASCII letters and digits alone are compared byte by byte with the case
// folded, which gives the same answer without the collator.
int jetTextCompare(void* arg, int n1, const void* s1, int n2, const void* s2) {
    const auto* a = static_cast<const unsigned char*>(s1);
    const auto* b = static_cast<const unsigned char*>(s2);
    auto plain = [](const unsigned char* s, int n) {
        for (int i = 0; i < n; ++i)
            if (!std::isalnum(s[i])) return false;
        return true;
    };
    if (plain(a, n1) && plain(b, n2)) {
        for (int i = 0; i < n1 && i < n2; ++i) {
            const int ca = std::tolower(a[i]), cb = std::tolower(b[i]);
            if (ca != cb) return ca < cb ? -1 : 1;
        }
        return n1 == n2 ? 0 : n1 < n2 ? -1 : 1;
    }
    const QString fa = QString::fromUtf8(static_cast<const char*>(s1), n1).toCaseFolded();
    const QString fb = QString::fromUtf8(static_cast<const char*>(s2), n2).toCaseFolded();
    if (fa == fb) return 0;
    const int c = static_cast<const QCollator*>(arg)->compare(fa, fb);
    return c != 0 ? c : QString::compare(fa, fb, Qt::CaseSensitive);
}

int japaneseCompare(void* arg, int n1, const void* s1, int n2, const void* s2) {
    // The same text is equal in every order; the common case when a report takes the
    // greatest of a name over the records of one entry.
    if (n1 == n2 && std::memcmp(s1, s2, size_t(n1)) == 0) return 0;
    const auto* collator = static_cast<const QCollator*>(arg);
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    const int c = collator->compare(a, b);
    if (c != 0) return c;
    return QString::compare(a, b, Qt::CaseSensitive);
}

void destroyCollator(void* arg) { delete static_cast<QCollator*>(arg); }

}  // namespace

void setSqlClock(std::function<QDateTime()> now) { sqlClock() = std::move(now); }

bool registerSqlFunctions(sqlite3* db) {
    if (!registerDialectFunctions(db)) return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Fn {
        const char* name;
        int args;
        void (*f)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic = true;
    };
    const Fn fns[] = {
        {"year", 1, sqlYear}, {"month", 1, sqlMonth}, {"WeekDay", 1, sqlWeekDay}, {"WeekDay", 2, sqlWeekDay2},
        {"Str", 1, sqlStr}, {"Format", 1, sqlFormat}, {"Format", 2, sqlFormat},
        {"JetDiv", 2, sqlDiv}, {"JetIntDiv", 2, sqlIntDiv}, {"JetMod", 2, sqlMod}, {"JetPow", 2, sqlPow},
        {"JetAdd", 2, sqlAdd}, {"JetSub", 2, sqlSub}, {"JetConcat", 2, sqlConcat},
        {"Nz", 1, sqlNz}, {"Nz", 2, sqlNz}, {"JetIsNull", 1, sqlIsNull},
        {"Mid", 2, sqlMid}, {"Mid", 3, sqlMid}, {"JetLeft", 2, sqlLeft}, {"JetRight", 2, sqlRight},
        {"Len", 1, sqlLen}, {"InStr", 2, sqlInStr}, {"InStr", 3, sqlInStr}, {"InStr", 4, sqlInStr},
        {"UCase", 1, sqlCase<true>}, {"LCase", 1, sqlCase<false>},
        {"Day", 1, sqlDay}, {"Hour", 1, sqlHour}, {"Minute", 1, sqlMinute}, {"Second", 1, sqlSecond},
        {"Now", 0, sqlNow, false}, {"JetDate", 0, sqlDate, false},
        {"DateSerial", 3, sqlDateSerial}, {"DateAdd", 3, sqlDateAdd},
        {"DateDiff", 3, sqlDateDiff}, {"DateDiff", 4, sqlDateDiff}, {"DateDiff", 5, sqlDateDiff},
        {"DatePart", 2, sqlDatePart}, {"DatePart", 3, sqlDatePart}, {"DatePart", 4, sqlDatePart},
        {"CInt", 1, sqlWhole<-32768, 32767>}, {"CLng", 1, sqlWhole<-2147483648LL, 2147483647LL>},
        {"CDbl", 1, sqlCDbl}, {"CStr", 1, sqlCStr}, {"Int", 1, sqlInt},
        {"JetRound", 1, sqlRound}, {"JetRound", 2, sqlRound}, {"IsStoredDate", 1, sqlIsStoredDate},
    };
    bool ok = true;
    for (const Fn& f : fns)
        ok = ok && sqlite3_create_function(db, f.name, f.args, f.deterministic ? flags : SQLITE_UTF8, nullptr, f.f,
                                           nullptr, nullptr) == SQLITE_OK;
    auto* collator = new QCollator(QLocale(QLocale::Japanese, QLocale::Japan));
    collator->setCaseSensitivity(Qt::CaseSensitive);
    // On failure SQLite calls the destructor itself.
    ok = ok && sqlite3_create_collation_v2(db, "JAPANESE", SQLITE_UTF8, collator, japaneseCompare,
                                           destroyCollator) == SQLITE_OK;
    auto* folded = new QCollator(QLocale(QLocale::Japanese, QLocale::Japan));
    folded->setCaseSensitivity(Qt::CaseSensitive);
    ok = ok && sqlite3_create_collation_v2(db, "JETTEXT", SQLITE_UTF8, folded, jetTextCompare, destroyCollator) ==
                   SQLITE_OK;
    return ok;
}

// --- The classic Currency type: exact sums --------------------------------------------

std::optional<__int128> CurrencyOfDouble(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9223372036854775808.0) return std::nullopt;
    // Both parts are exact: the whole part of a double of this size fits 64 bits, and the
    // difference of a double and its whole part is a double. Only the fraction is rounded,
    // so a large amount keeps its ten-thousandths as far as the double holds them.
    const double whole = std::trunc(v);
    return __int128(qint64(whole)) * 10000 + std::llround((v - whole) * 10000);
}

namespace {

struct CurrencyTally {
    __int128 sum;
    bool any;
};

void sumCurrencyStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    __int128 v;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: v = __int128(sqlite3_value_int64(argv[0])) * 10000; break;
    case SQLITE_FLOAT:
        if (const std::optional<__int128> c = CurrencyOfDouble(sqlite3_value_double(argv[0]))) {
            v = *c;
            break;
        }
        return sqlite3_result_error(ctx, "SumCurrency: a value no amount can be", -1);
    default: return;  // no amount
    }
    auto* t = static_cast<CurrencyTally*>(sqlite3_aggregate_context(ctx, sizeof(CurrencyTally)));
    if (!t) return sqlite3_result_error_nomem(ctx);
    t->sum += v;  // no 128-bit overflow: both stay far below its range
    t->any = true;
    if (t->sum > kMaxCurrencySum || t->sum < -kMaxCurrencySum) sqlite3_result_error(ctx, "SumCurrency: sum too large", -1);
}

void sumCurrencyFinal(sqlite3_context* ctx) {
    const auto* t = static_cast<CurrencyTally*>(sqlite3_aggregate_context(ctx, 0));
    if (!t || !t->any) return sqlite3_result_null(ctx);
    if (t->sum == __int128(qint64(t->sum))) return sqlite3_result_int64(ctx, qint64(t->sum));
    sqlite3_result_blob(ctx, &t->sum, sizeof t->sum, SQLITE_TRANSIENT);
}

}  // namespace

bool registerSumCurrency(sqlite3* db) {
    return sqlite3_create_function(db, "SumCurrency", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                   sumCurrencyStep, sumCurrencyFinal) == SQLITE_OK;
}
