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
