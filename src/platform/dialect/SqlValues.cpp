#include "platform/dialect/SqlValues.h"

#include "platform/db/DateText.h"
#include "platform/dialect/DateReading.h"

#include <cmath>
#include <sqlite3.h>

namespace SqlValues {

QString argText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

QByteArrayView argBytes(sqlite3_value* v) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArrayView(t, sqlite3_value_bytes(v));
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
// time "hh:mm:ss" alone on day zero, else both. Cut from its stored text, by the one rule
// every list and conversion shows stored dates by.
QString dateValueText(const QDateTime& dt) { return DateText::shown(DateText::fromDateTime(dt).toLatin1()); }

Value argValue(sqlite3_value* v) {
    Value out;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        out.kind = Value::Number;
        out.number = sqlite3_value_double(v);
        return out;
    case SQLITE_TEXT: {
        int f[6];
        if (DateText::fields(argBytes(v), f)) {
            out.kind = Value::Date;
            out.date = DateText::wallClock(QDate(f[0], f[1], f[2]), QTime(f[3], f[4], f[5]));
            return out;
        }
        out.text = argText(v);
        bool ok = false;
        const double d = out.text.trimmed().toDouble(&ok);
        out.kind = ok ? Value::Number : Value::Text;
        out.number = d;
        return out;
    }
    case SQLITE_BLOB:
        // The empty value counts as 0; other bytes are read as a text.
        if (sqlite3_value_bytes(v) == 0) {
            out.kind = Value::Number;
            return out;
        }
        out.kind = Value::Text;
        out.text = argText(v);
        return out;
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

void resultDate(sqlite3_context* ctx, const QDateTime& dt) {
    if (!dt.isValid() || dt.date().year() < 100 || dt.date().year() > 9999)
        return sqlite3_result_error(ctx, "date out of range", -1);
    resultText(ctx, DateText::fromDateTime(dt));
}

// A whole number as an integer, anything else as a double.
void resultNumber(sqlite3_context* ctx, double d) {
    if (d == std::trunc(d) && std::fabs(d) < 9e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        resultDouble(ctx, d);
}

// Past the Double range the dialect's arithmetic stops with its overflow error, and where
// a call gives no number at all ((-8) ^ (1 / 3)) with its invalid call.
void resultDouble(sqlite3_context* ctx, double d) {
    if (std::isnan(d)) return resultError(ctx, "invalid procedure call");
    if (std::isinf(d)) return resultError(ctx, "overflow");
    sqlite3_result_double(ctx, d);
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// A number argument: numbers as they are, a text that reads as a number, a date as its
// day number; false for anything else.
bool numberArg(sqlite3_value* v, double& out) {
    const Value x = argValue(v);
    if (x.kind == Value::Number) {
        out = x.number;
        return true;
    }
    if (x.kind == Value::Date) {
        out = dayNumber(x.date);
        return true;
    }
    return false;
}

bool wholeArg(sqlite3_context* ctx, sqlite3_value* v, double least, double most, qint64& out) {
    double d;
    if (!numberArg(v, d) || !std::isfinite(d) || roundEven(d) < least || roundEven(d) > most) {
        resultError(ctx, "invalid procedure call");
        return false;
    }
    out = qint64(roundEven(d));
    return true;
}

// A date argument: a stored date, a text that names a date, or a day number.
std::optional<QDateTime> dateArg(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT: return DateReading::looseDate(argText(v));
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return fromDayNumber(sqlite3_value_double(v));
    default: return std::nullopt;
    }
}

// A number as the dialect writes it into a text: whole numbers as digits, others with up
// to 15 significant digits and the zero before the point ("0.625").
QString numberText(double d) {
    QString t = plainNumber(d);
    if (t.startsWith(u'.')) t.prepend(u'0');
    if (t.startsWith(QStringLiteral("-."))) t.insert(1, u'0');
    return t;
}

// Any value as a text: "" for NULL, numbers by numberText, stored dates as dates are shown.
QString textOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return numberText(sqlite3_value_double(v));
    default: {
        QString date = DateText::shown(argBytes(v));
        return date.isNull() ? argText(v) : date;
    }
    }
}

// Whole numbers as the dialect rounds them: halves to the even neighbour.
double roundEven(double d) { return std::nearbyint(d); }

bool isEmpty(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_BLOB && sqlite3_value_bytes(v) == 0; }

void resultError(sqlite3_context* ctx, const char* why) { sqlite3_result_error(ctx, why, -1); }
void resultNull(sqlite3_context* ctx) { sqlite3_result_null(ctx); }

}  // namespace SqlValues
