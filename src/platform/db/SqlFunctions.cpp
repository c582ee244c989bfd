#include "platform/db/SqlFunctions.h"

#include "platform/db/DateText.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace {

// The calendar date of a stored date text; invalid for anything else. Called once per
// record by the reports, so it reads the bytes in place.
QDate argDate(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return {};
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    int f[6];
    if (!DateText::fields(QByteArrayView(t, sqlite3_value_bytes(v)), f)) return {};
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

QString argText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// A number as the original's conversions write it: whole numbers as digits, others with
// up to 15 significant digits and no zero before the point (".5", "-.25"), exponents as
// "1E+20".
QString plainNumber(double d) {
    if (d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    QString t = QString::number(d, 'g', 15).replace(u'e', u'E');
    if (t.startsWith(QStringLiteral("0."))) t.remove(0, 1);
    if (t.startsWith(QStringLiteral("-0."))) t.remove(1, 1);
    return t;
}

// A stored date as the original shows a date value: "YYYY/MM/DD" at midnight, the clock
// time "hh:mm:ss" alone on day zero, else both.
QString dateValueText(const QDateTime& dt) {
    if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("yyyy/MM/dd"));
    if (dt.date() == DateText::dayZero()) return dt.toString(QStringLiteral("HH:mm:ss"));
    return dt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// The value of an argument as the two functions see it.
struct Value {
    enum Kind { Null, Number, Date, Text } kind = Null;
    double number = 0;
    QDateTime date;
    QString text;
};

Value argValue(sqlite3_value* v) {
    Value out;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        out.kind = Value::Number;
        out.number = sqlite3_value_double(v);
        return out;
    case SQLITE_TEXT: {
        out.text = argText(v);
        if (const auto dt = DateText::parse(out.text)) {
            out.kind = Value::Date;
            out.date = *dt;
            return out;
        }
        bool ok = false;
        const double d = out.text.trimmed().toDouble(&ok);
        out.kind = ok ? Value::Number : Value::Text;
        out.number = d;
        return out;
    }
    default:
        return out;
    }
}

// A date value as a day number (days since day zero, the time as the fraction) and back,
// as the original converts between the two.
double dayNumber(const QDateTime& dt) {
    return double(DateText::dayZero().daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}
std::optional<QDateTime> fromDayNumber(double n) {
    if (!std::isfinite(n) || std::fabs(n) > 3e6) return std::nullopt;
    const double days = std::floor(n);
    const int ms = int(std::llround((n - days) * 86400000.0));
    return DateText::wallClock(DateText::dayZero().addDays(qint64(days))).addMSecs(ms);
}

// Str(v): a number with a leading blank where the sign would stand (" 5", "-5"); a date
// as dateValueText; NULL for NULL and for a text that is neither.
void sqlStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const Value v = argValue(argv[0]);
    switch (v.kind) {
    case Value::Number: resultText(ctx, (v.number >= 0 ? QStringLiteral(" ") : QString()) + plainNumber(v.number)); return;
    case Value::Date: resultText(ctx, dateValueText(v.date)); return;
    default: sqlite3_result_null(ctx);
    }
}

// A number by a pattern of "0" (a digit always written), "#" (a digit written only when
// needed), "." and ","; any other character is written as it stands. Halves are rounded
// away from zero.
QString formatNumber(double value, const QString& pattern) {
    const int firstPlace = int(pattern.indexOf(QRegularExpression(QStringLiteral("[0#.]"))));
    int lastPlace = -1;
    for (int i = 0; i < pattern.size(); ++i)
        if (pattern[i] == u'0' || pattern[i] == u'#' || pattern[i] == u'.' || pattern[i] == u',') lastPlace = i;
    const QString prefix = pattern.left(firstPlace), suffix = pattern.mid(lastPlace + 1);
    const QString body = pattern.mid(firstPlace, lastPlace - firstPlace + 1);
    const int point = int(body.indexOf(u'.'));
    const QString intPattern = point < 0 ? body : body.left(point);
    const QString fracPattern = point < 0 ? QString() : body.mid(point + 1);
    const int minIntDigits = int(intPattern.count(u'0'));
    const int decimals = int(fracPattern.count(u'0') + fracPattern.count(u'#'));
    const int minDecimals = int(fracPattern.count(u'0'));
    const bool grouping = intPattern.contains(u',');

    const double scale = std::pow(10.0, decimals);
    const double rounded = std::floor(std::fabs(value) * scale + 0.5) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    QString intDigits = decimals > 0 ? digits.left(digits.indexOf(u'.')) : digits;
    QString fracDigits = decimals > 0 ? digits.mid(digits.indexOf(u'.') + 1) : QString();
    if (intDigits == QStringLiteral("0")) intDigits.clear();
    while (intDigits.size() < minIntDigits) intDigits.prepend(u'0');
    while (fracDigits.size() > minDecimals && fracDigits.endsWith(u'0')) fracDigits.chop(1);
    if (grouping)
        for (int i = int(intDigits.size()) - 3; i > 0; i -= 3) intDigits.insert(i, u',');
    QString out = intDigits;
    if (!fracDigits.isEmpty()) out += u'.' + fracDigits;
    if (value < 0 && rounded != 0) out.prepend(u'-');
    return prefix + out + suffix;
}

// A date by a pattern of yyyy, yy, m, mm, d, dd, h, hh, n, nn, s, ss (any letter case);
// "m" and "mm" are minutes right after an hour or right before seconds, else the month.
// Any other character is written as it stands.
QString formatDate(const QDateTime& dt, const QString& pattern) {
    struct Part {
        QChar letter;  // lower case; 0 for a literal character
        int length;
        QString literal;
    };
    std::vector<Part> parts;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        if (QStringLiteral("ymdhns").contains(c)) {
            int j = i;
            while (j < pattern.size() && pattern[j].toLower() == c) ++j;
            parts.push_back({c, j - i, QString()});
            i = j;
        } else {
            parts.push_back({QChar(), 0, QString(pattern[i])});
            ++i;
        }
    }
    auto neighbour = [&](int i, int step) -> QChar {
        for (int j = i + step; j >= 0 && j < int(parts.size()); j += step)
            if (!parts[j].letter.isNull()) return parts[j].letter;
        return QChar();
    };
    QString out;
    for (int i = 0; i < int(parts.size()); ++i) {
        const Part& p = parts[i];
        if (p.letter.isNull()) {
            out += p.literal;
            continue;
        }
        const auto two = [&](int v) { return p.length >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')) : QString::number(v); };
        switch (p.letter.unicode()) {
        case u'y':
            out += p.length >= 3 ? QString::number(dt.date().year())
                                 : QStringLiteral("%1").arg(dt.date().year() % 100, 2, 10, QChar(u'0'));
            break;
        case u'm': {
            const bool minutes = neighbour(i, -1) == u'h' || neighbour(i, 1) == u's';
            out += two(minutes ? dt.time().minute() : dt.date().month());
            break;
        }
        case u'd': out += two(dt.date().day()); break;
        case u'h': out += two(dt.time().hour()); break;
        case u'n': out += two(dt.time().minute()); break;
        case u's': out += two(dt.time().second()); break;
        }
    }
    return out;
}

// Format(v) and Format(v, pattern): a number or a date by the pattern ("0", "00000",
// "0.0", "#0", "YYYY/MM/DD", "HH:MM", ...). A pattern with "0" or "#" is a number pattern;
// a date is then its day number, and a number is a day number for a date pattern. NULL
// stays NULL; a text that is no number and no date comes back as it is.
void sqlFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const Value v = argValue(argv[0]);
    if (v.kind == Value::Null) return sqlite3_result_null(ctx);
    if (v.kind == Value::Text) return resultText(ctx, v.text);
    const QString pattern = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? argText(argv[1]) : QString();
    if (pattern.isEmpty())
        return resultText(ctx, v.kind == Value::Number ? plainNumber(v.number) : dateValueText(v.date));
    if (pattern.contains(u'0') || pattern.contains(u'#'))
        return resultText(ctx, formatNumber(v.kind == Value::Number ? v.number : dayNumber(v.date), pattern));
    const auto dt = v.kind == Value::Date ? std::optional(v.date) : fromDayNumber(v.number);
    if (!dt) return sqlite3_result_null(ctx);
    resultText(ctx, formatDate(*dt, pattern));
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

bool registerSqlFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function(db, "year", 1, flags, nullptr, sqlYear, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_create_function(db, "month", 1, flags, nullptr, sqlMonth, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_create_function(db, "WeekDay", 1, flags, nullptr, sqlWeekDay, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_create_function(db, "Str", 1, flags, nullptr, sqlStr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_create_function(db, "Format", 1, flags, nullptr, sqlFormat, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_create_function(db, "Format", 2, flags, nullptr, sqlFormat, nullptr, nullptr) == SQLITE_OK;
    auto* collator = new QCollator(QLocale(QLocale::Japanese, QLocale::Japan));
    collator->setCaseSensitivity(Qt::CaseSensitive);
    // On failure SQLite calls the destructor itself.
    ok = ok && sqlite3_create_collation_v2(db, "JAPANESE", SQLITE_UTF8, collator, japaneseCompare,
                                           destroyCollator) == SQLITE_OK;
    return ok;
}
