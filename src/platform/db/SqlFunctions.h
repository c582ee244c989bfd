#pragma once
// SQL functions and the collation that every connection carries, so that queries can
// be written as the program's users know them:
//   year(d), month(d)  the year and month of a stored date
//   WeekDay(d)         1 (Sunday) to 7 (Saturday)
//   Str(v)             a number with the blank that stands for its sign (" 5", "-5", " .5");
//                      a date as "YYYY/MM/DD" (a time with it, or alone on day zero)
//   Format(v, p)       a number or a date by a pattern: "0", "00000", "0.0", "0.000", "#0",
//                      "#,##0", "YYYY", "YYYY/MM/DD", "HH:MM", "YYYY/MM/DD hh:mm:ss", ...;
//                      Format(v) without a pattern writes the plain number or the date
//   COLLATE JAPANESE   Japanese text order; texts that the collator finds equal are
//                      ordered by their code points, so no two different texts tie.
// Stored dates are 19-character texts "YYYY-MM-DD HH:MM:SS" (see DateText.h).

struct sqlite3;

bool registerSqlFunctions(sqlite3* db);
