#pragma once
// SQL functions and the collations that every connection carries, so that queries can
// be written as the program's users know them:
//   year(d), month(d)  the year and month of a stored date
//   WeekDay(d)         1 (Sunday) to 7 (Saturday); WeekDay(d, firstday) counted from firstday
//   Str(v)             a number with the blank that stands for its sign (" 5", "-5", " .5");
//                      a date as "YYYY/MM/DD" (a time with it, or alone on day zero)
//   Format(v, p)       a number or a date by a pattern: "0", "00000", "0.0", "0.000", "#0",
//                      "#,##0", "YYYY", "YYYY/MM/DD", "HH:MM", "YYYY/MM/DD hh:mm:ss", the
//                      weekday "aaa" (日) "aaaa" (日曜日) "ddd" (Sun) "dddd" (Sunday), ...;
//                      Format(v) without a pattern writes the plain number or the date
//   COLLATE JAPANESE   Japanese text order; texts that the collator finds equal are
//                      ordered by their code points, so no two different texts tie.
//   COLLATE JETTEXT    the same order without regard to case ("abc" equals "ABC").
// The functions of the typed-query dialect (see JetSql.h), which the translation calls:
//   Nz, Mid, Len, InStr, UCase, LCase, Day, Hour, Minute, Second, DateSerial, DateAdd,
//   DateDiff, DatePart, Now, CInt, CLng, CDbl, CStr, Int; JetLeft, JetRight, JetDate,
//   JetRound, JetIsNull for Left, Right, Date, Round, IsNull; JetDiv, JetIntDiv, JetMod,
//   JetPow, JetAdd, JetSub, JetConcat for / \ Mod ^ + - &. Texts that name dates
//   ("2004/01/04") are dates to them; rounding goes to the even neighbour as the dialect's.
//   IsStoredDate(v) tells a stored date text (or NULL) from anything else.
// Stored dates are 19-character texts "YYYY-MM-DD HH:MM:SS" (see DateText.h).

#include <QDateTime>
#include <functional>

struct sqlite3;

bool registerSqlFunctions(sqlite3* db);

// The clock of Now() and Date(); the machine's clock when empty (tests set their own).
void setSqlClock(std::function<QDateTime()> now);

// --- The classic Currency type: exact sums --------------------------------------------
// The classic engine keeps a Currency value as a whole number of ten-thousandths and sums
// such values exactly; SQLite's own SUM goes through binary fractions as soon as one value
// has a fraction, and counts a text ("500円") by its leading number. Every connection
// therefore carries one aggregate more:
//   SumCurrency(x)     the exact sum of the amounts among x, in ten-thousandths: a whole
//                      number (the count as an integer while it fits 64 bits, else its 16
//                      bytes, the native 128-bit integer); NULL when no value was an
//                      amount. An integer is that many whole units, a floating-point
//                      number is read by CurrencyOfDouble; NULL, a text and bytes are no
//                      amount and add nothing. A floating-point value no amount can be, or
//                      a sum beyond 64 bits of whole units, fails the statement.

#include <optional>

// A floating-point amount in ten-thousandths: its whole part exact, its fraction to the
// nearest ten-thousandth (halves away from zero). Nothing for a value that is not finite
// or not below 2^63 in size.
std::optional<__int128> CurrencyOfDouble(double v);

// The largest sum SumCurrency gives, in ten-thousandths: 64 bits of whole units.
inline constexpr __int128 kMaxCurrencySum = __int128(0x7fffffffffffffffLL) * 10000;

bool registerSumCurrency(sqlite3* db);
