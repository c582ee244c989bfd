#pragma once
// Statements that the user types in the query windows are written in the dialect of the
// original file format's engine; this turns one such statement into SQLite's. It is a
// tokenizer with rewrites and a small expression layer, not a full parser: string literals
// are never changed inside, clauses pass as typed, and SQLite judges the result.
//
//   #2004/1/5#, # 2004/1/5 12:30 #   the stored date text '2004-01-05 00:00:00'; a clock
//                                    time alone stands on day zero (see DateText.h)
//   "text"                           'text' (the engine's strings may use double quotes)
//   a ^ b, a * b, a / b, a \ b,      the dialect's arithmetic, in its order: ^, negation,
//   a Mod b, a + b, a - b, a & b     * and /, \, Mod, + and -, then & (so that
//                                    "x" & a - b joins the difference); / always gives a
//                                    fraction, \ and Mod work on rounded whole numbers,
//                                    + joins two texts, & reads an empty value as ""
//   comparisons                      a text literal is read as the other side reads:
//                                    '2004' is a number beside year(d), Syusi or Len(x)
//                                    (=, <>, <, >, <=, >=, IN, BETWEEN, either side);
//                                    "2004/01/04" is a date beside a date column or Date();
//                                    a literal with letters compares without regard to case
//   Left(, Right(, Date(, Round(,    the dialect's functions of those names (SQLite has
//   IsNull(                          keywords or functions of its own under them)
//   SELECT TOP 5 ...                 SELECT ... LIMIT 5 (at the end of that SELECT)
//   SELECT DISTINCTROW ...           SELECT ...
//   DELETE * FROM t                  DELETE FROM t
//   LIKE 'a*b?'                      LIKE 'a%b_' ESCAPE '\' ("[*]" stands for "*" itself)
//   True, False                      1, 0 (so that they equal the result of a comparison)
//   SELECT Syusi & '円', ...         the column is named "Syusi & '円'" as typed (an
//                                    expression without a name of its own in the first
//                                    SELECT's list)
//
// One statement per text: a ";" may end it, but nothing may follow. The dialect has no
// PRAGMA: such a statement is refused. The functions the translation calls are registered
// on every connection (SqlFunctions.h).
// The system's own queries do not come through here: they are written in SQLite with
// bound parameters.

#include <QHash>
#include <QString>
#include <optional>

class Db;

namespace JetSql {

// What a value is, as far as the text of a statement tells.
enum class Type { Unknown, Number, Text, Date };

// The kinds of the columns of a database, by column name in lower case: a name that
// stands for columns of different kinds in different tables is Unknown.
using ColumnTypes = QHash<QString, Type>;
ColumnTypes columnTypes(Db& db);

// The SQLite text of one typed statement, or nothing with the reason in `error` (a date
// literal that names no date, a second statement, an unclosed literal, a PRAGMA).
// `columns` tells the kinds of bare column names (a date column beside "2004/01/04").
std::optional<QString> translate(const QString& jet, QString* error = nullptr, const ColumnTypes* columns = nullptr);

}  // namespace JetSql
