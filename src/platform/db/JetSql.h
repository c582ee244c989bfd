#pragma once
// Statements that the user types in the query windows are written in the dialect of the
// original file format's engine; this turns one such statement into SQLite's. It is a
// tokenizer with a few rewrites, not a parser: string literals are never changed inside,
// everything that is not rewritten passes as typed, and SQLite judges the result.
//
//   #2004/1/5#, # 2004/1/5 12:30 #   the stored date text '2004-01-05 00:00:00'; a clock
//                                    time alone stands on day zero (see DateText.h)
//   "text"                           'text' (the engine's strings may use double quotes)
//   year(d) = '2004'                 year(d) = 2004: a digit string compared with year,
//                                    month or WeekDay is a number (also on the left side,
//                                    and both bounds of BETWEEN)
//   a & b                            a || b
//   SELECT TOP 5 ...                 SELECT ... LIMIT 5 (at the end of that SELECT)
//   DELETE * FROM t                  DELETE FROM t
//   LIKE 'a*b?'                      LIKE 'a%b_' ESCAPE '\' ("[*]" stands for "*" itself)
//   True, False                      1, 0 (so that they equal the result of a comparison)
//
// One statement per text: a ";" may end it, but nothing may follow.
// The system's own queries do not come through here: they are written in SQLite with
// bound parameters.

#include <QString>
#include <optional>

namespace JetSql {

// The SQLite text of one typed statement, or nothing with the reason in `error` (a date
// literal that names no date, a second statement, an unclosed literal).
std::optional<QString> translate(const QString& jet, QString* error = nullptr);

}  // namespace JetSql
