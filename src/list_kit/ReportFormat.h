#pragma once
// The texts that the report, list and ranking grids show for stored values, so that every
// window writes amounts, dates, times and rates the same way. Amounts come as the store's
// money type (Currency, read straight from the statement); other values as the database
// layer reads them (a null, a 64-bit integer, a double or a text). A null, or a value that
// is no number or no stored date, gives the empty text, so a missing value never stops a fill.
//
// Colours are classic colour numbers (VbColors): the grid and the labels take them as they are.

#include "figures/Figures.h"
#include "platform/db/Db.h"
#include "store/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

class FlexGrid;

namespace ReportFormat {

// A stored number in its plain form: no digit grouping, "-" before a negative value, a
// fraction only when one is stored ("-500", "12.5"); "" for a null or a text.
QString PlainNumber(const QVariant& v);

// A stored text (names, comments); "" for a null. The database layer's one reading.
using ::StoredText;

// Plain number followed by a unit: "枚" for medals, "回転" for games, "回" for counts;
// "" for a null.
QString WithUnit(const QVariant& v, const QString& unit);

// An amount in its plain form followed by "円" ("500円", "-12.5円"); "" for none.
QString Yen(Currency amount);
QString Yen(const std::optional<Currency>& amount);
// An investment as the day list and the rankings show it: "-" before a positive value
// ("-500円"); zero and below keep their own sign.
QString InvestmentYen(const std::optional<Currency>& amount);
// A recovery: "+" before a positive value ("+800円").
QString RecoveryYen(const std::optional<Currency>& amount);
// The same for a value read without its column's type (the rankings' generic columns):
// a whole number or a number with a fraction is an amount, anything else none.
std::optional<Currency> AmountOf(const QVariant& v);
inline QString Yen(const QVariant& v) { return Yen(AmountOf(v)); }
inline QString InvestmentYen(const QVariant& v) { return InvestmentYen(AmountOf(v)); }
inline QString RecoveryYen(const QVariant& v) { return RecoveryYen(AmountOf(v)); }
// A whole sum of yen, "+" before a positive one ("+300円", "0円", "-200円").
QString SignedYen(qint64 yen);
// A whole sum of yen in its plain form ("300円", "-200円").
QString Yen(qint64 yen);
// The one rule of balance colours: red (255) for a negative amount, black (0) for any
// other amount and for none. Every grid cell, total box and list of balances takes it.
long BalanceColor(const std::optional<Currency>& amount);
inline long BalanceColorOf(const QVariant& stored) { return BalanceColor(AmountOf(stored)); }

// A balance cell of a grid: red when the amount is negative (the colour given before the
// text, as the grids keep it), then the amount in yen ("" for none).
void WriteYen(FlexGrid& grid, int row, int col, const std::optional<Currency>& amount);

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

// Win and loss days: "3日".
QString DaysText(qint32 days);
// The win rate of the days, "0.667"; "0.000" without a win day.
inline QString RateText(const Figures::Days& d) { return RateText(Figures::WinRate(d)); }
// The three day cells of a report row: win days at column `winCol`, loss days next to
// it, the rate after them.
void WriteDays(FlexGrid& grid, int row, int winCol, const Figures::Days& d);

}  // namespace ReportFormat
