#pragma once
// How the dialect's SQL functions read their arguments and write their results, in one
// place for every file of them (the date, text and number functions and Format): stored
// dates are dates, texts that name numbers or dates are those, and a zero-length blob is
// the dialect's empty value (what Nz(Null) gives), 0 to arithmetic and "" to texts.

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <optional>

struct sqlite3_context;
struct sqlite3_value;

namespace SqlValues {

// The value of an argument as the functions see it.
struct Value {
    enum Kind { Null, Number, Date, Text } kind = Null;
    double number = 0;
    QDateTime date;
    QString text;
};
Value argValue(sqlite3_value* v);

QString argText(sqlite3_value* v);
QByteArrayView argBytes(sqlite3_value* v);
bool isNull(sqlite3_value* v);
// The empty value of Nz(Null).
bool isEmpty(sqlite3_value* v);

// A number argument: numbers as they are, a text that reads as a number, a date as its
// day number, the empty value as 0; false for anything else.
bool numberArg(sqlite3_value* v, double& out);
// A whole-number argument, rounded as the dialect rounds, within [least, most]; anything
// else (no number, not finite, out of the range) fails the call with "invalid procedure
// call" and gives false.
bool wholeArg(sqlite3_context* ctx, sqlite3_value* v, double least, double most, qint64& out);
// A date argument: a stored date, a text that names a date (DateReading::looseDate), or a
// day number.
std::optional<QDateTime> dateArg(sqlite3_value* v);
// Any value as a text: "" for NULL and the empty value, numbers by numberText, stored
// dates as dates are shown.
QString textOf(sqlite3_value* v);

// A date value as a day number (days since day zero, the time as the fraction) and back.
double dayNumber(const QDateTime& dt);
std::optional<QDateTime> fromDayNumber(double n);

// A number as the original's conversions write it: whole numbers as digits, others with
// up to 15 significant digits and no zero before the point (".5", "-.25"), exponents as
// "1E+20".
QString plainNumber(double d);
// The same with the zero before the point ("0.625"), as the dialect writes a number into
// a text.
QString numberText(double d);
// A stored date as the original shows a date value: "YYYY/MM/DD" at midnight, the clock
// time "hh:mm:ss" alone on day zero, else both (DateText::shown).
QString dateValueText(const QDateTime& dt);

// Whole numbers as the dialect rounds them: halves to the even neighbour.
double roundEven(double d);

void resultText(sqlite3_context* ctx, const QString& s);
// A whole number as an integer, anything else as a double (resultDouble).
void resultNumber(sqlite3_context* ctx, double d);
// A double; an error for one past the Double range ("overflow") or for no number
// ("invalid procedure call"), which SQLite would keep as infinity or make a Null.
void resultDouble(sqlite3_context* ctx, double d);
// A date in the stored form; an error outside the years 100 to 9999.
void resultDate(sqlite3_context* ctx, const QDateTime& dt);
void resultError(sqlite3_context* ctx, const char* why);
void resultNull(sqlite3_context* ctx);

// Runs `f` with every argument a number; NULL when one is NULL, an error when one is no
// number.
template <class F>
void numbers(sqlite3_context* ctx, int argc, sqlite3_value** argv, F f) {
    double x[4] = {0, 0, 0, 0};
    for (int i = 0; i < argc && i < 4; ++i) {
        if (isNull(argv[i])) return resultNull(ctx);
        if (!numberArg(argv[i], x[i])) return resultError(ctx, "not a number");
    }
    f(x);
}

}  // namespace SqlValues
