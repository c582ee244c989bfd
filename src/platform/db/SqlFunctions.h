#pragma once
// The SQL functions and the collation that the program's own queries rely on, carried by
// every connection:
//   year(d), month(d)  the year and month of a stored date
//   WeekDay(d)         1 (Sunday) to 7 (Saturday)
//   IsStoredDate(v)    1 for a stored date text of a real calendar day and time (or NULL),
//                      0 for anything else (the checks of typed changes use it)
//   COLLATE JAPANESE   Japanese text order; texts that the collator finds equal are
//                      ordered by their code points, so no two different texts tie.
// Stored dates are 19-character texts "YYYY-MM-DD HH:MM:SS" (see DateText.h).
// The typed-query dialect's functions are not among them: its own library registers them
// where a typed statement runs.

struct sqlite3;

bool registerSqlFunctions(sqlite3* db);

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
