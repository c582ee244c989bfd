#pragma once
// The texts that the report, list and ranking grids show for stored values, so that every
// window writes amounts, dates, times and rates the same way. Values come as the database
// layer reads them (a null, a 64-bit integer, a double or a text); a null, or a value that
// is no number or no stored date, gives the empty text, so a missing value never stops a fill.
//
// Colours are classic colour numbers (VbColors): the grid and the labels take them as they are.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace ReportFormat {

// A stored number in its plain form: no digit grouping, "-" before a negative value, a
// fraction only when one is stored ("-500", "12.5"); "" for a null or a text.
QString PlainNumber(const QVariant& v);
// The number's sign as the grids compare it (money may carry a fraction): -1, 0 or 1.
int SignOf(const QVariant& v);

// A stored text (names, comments); "" for a null.
QString StoredText(const QVariant& v);

// Plain number followed by a unit: "円" for amounts, "枚" for medals, "回転" for games,
// "回" for counts; "" for a null.
QString WithUnit(const QVariant& v, const QString& unit);
inline QString Yen(const QVariant& v) { return WithUnit(v, QStringLiteral("円")); }
// An investment as the day list and the rankings show it: "-" before a positive value
// ("-500円"); zero and below keep their own sign.
QString InvestmentYen(const QVariant& v);
// A recovery: "+" before a positive value ("+800円").
QString RecoveryYen(const QVariant& v);
// A whole sum of yen, "+" before a positive one ("+300円", "0円", "-200円").
QString SignedYen(qint64 yen);
// A whole sum of yen in its plain form ("300円", "-200円").
QString Yen(qint64 yen);
// Red (255) for a negative balance, black otherwise.
long BalanceColor(double balance);

// Weekday number of a date: 1 Sunday .. 7 Saturday.
int WeekdayNumber(const QDate& d);
// Red (255) for Sunday, blue (&HFF0000) for Saturday, black (0) otherwise.
long WeekdayColor(int weekdayNumber);
inline long WeekdayColor(const QDate& d) { return WeekdayColor(WeekdayNumber(d)); }

// "YYYY/MM/DD".
QString Ymd(const QDate& d);
// "YYYY/MM/DD（aaa）" with the one-character weekday name ("2004/01/05（月）").
QString YmdWeekday(const QDate& d);
// Stored date values (the layer's date texts): "YYYY/MM/DD", "YYYY/MM/DD（aaa）", the
// clock time "HH:MM" and "YYYY/MM/DD hh:mm:ss"; "" for a null or a text that is no date.
QString YmdOf(const QVariant& stored);
QString YmdWeekdayOf(const QVariant& stored);
QDate DateOf(const QVariant& stored);
QString ClockOf(const QVariant& stored);
QString DateTimeOf(const QVariant& stored);

// Stored minutes as "h:mm" (90 -> "1:30"); "" for a null or a value out of range.
QString PlayTimeOf(const QVariant& minutes);

// A rate with three decimals ("0.667", "0.000").
QString RateText(double rate);

}  // namespace ReportFormat
