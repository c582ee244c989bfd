#pragma once
// The typed-query dialect's functions beyond those of SqlFunctions.h, registered on every
// connection with them (the translation of JetSql.h calls them):
//   Fix, Sgn, Val                    whole part toward zero, sign, the number a text begins with
//   DateValue, TimeSerial            the date a text or value names; a clock time from its parts
//   MonthName, WeekdayName           as a Japanese system names them ("1月", "日曜日")
//   Space, JetString                 n blanks; n times one character (the dialect's String)
//   JetReplace, JetTrim, JetLTrim,   Replace and the Trims of the dialect (a Japanese system's
//   JetRTrim                         Trim takes the ideographic blank too)
//   JetLike(v, pattern, ado)         Like (LikePattern.h); ado 1: % and _ are wildcards too
//   JetAnd, JetOr, JetXor, JetEqv,   the logical operators on numbers, bit by bit, with the
//   JetImp, JetNot                   dialect's rules for Null
// None of them takes longer than its input and output need, or makes a value longer than
// the connection's length limit; the few that may walk long texts ask the running typed
// statement whether to stop (StatementGuard.h).

#include <QString>

struct sqlite3;

bool registerDialectFunctions(sqlite3* db);

namespace DialectText {
// The place of `sought` in `text` from `from` on (0-based), -1 when it is not there; in
// time that grows with the two lengths added, not multiplied. `gaveUp` is set when the
// running statement was stopped meanwhile.
qsizetype find(const QString& text, const QString& sought, qsizetype from, bool ignoreCase, bool* gaveUp = nullptr);
}  // namespace DialectText
