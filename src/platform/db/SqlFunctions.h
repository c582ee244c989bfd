#pragma once
// SQL functions and the collation that every connection carries, so that queries can
// be written as the program's users know them:
//   year(d), month(d)  the year and month of a stored date
//   WeekDay(d)         1 (Sunday) to 7 (Saturday)
//   COLLATE JAPANESE   Japanese text order; texts that the collator finds equal are
//                      ordered by their code points, so no two different texts tie.
// Stored dates are 19-character texts "YYYY-MM-DD HH:MM:SS" (see DateText.h).

struct sqlite3;

bool registerSqlFunctions(sqlite3* db);
