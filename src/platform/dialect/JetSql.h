#pragma once
// Statements that the user types in the query windows are written in the dialect of the
// original file format's engine; this turns one such statement into SQLite's (its parts:
// JetSqlPrivate.h). Clauses pass as typed and SQLite judges them; every value in them is
// read by the dialect's own rules:
//
//   #2004/1/5#, # 2004/1/5 12:30 #   the stored date text '2004-01-05 00:00:00'; a clock
//   #4:35:17 PM#                     time alone stands on day zero (see DateText.h)
//   "text"                           'text' (the engine's strings may use double quotes)
//   a ^ b, -a, a * b, a / b, a \ b,  the dialect's arithmetic, in its order: ^, negation,
//   a Mod b, a + b, a - b, a & b     * and /, \, Mod, + and -, then & (so that
//                                    "x" & a - b joins the difference); / always gives a
//                                    fraction, \ and Mod work on rounded whole numbers,
//                                    + joins two texts, & reads an empty value as ""; all
//                                    of it as the dialect's functions, so a result past
//                                    the Double range is its overflow error
//   comparisons                      a text literal is read as the other side reads:
//                                    '2004' is a number beside year(d), Syusi or Len(x)
//                                    (=, <>, <, >, <=, >=, IN, BETWEEN, either side);
//                                    "2004/01/04" is a date beside a date column or Date();
//                                    a literal with letters compares without regard to case
//   x Between a And b                x within the two bounds in either order (5 Between
//                                    10 And 1 holds); a Null bound leaves it Null; x and
//                                    each bound computed once
//   a > ALL (SELECT ...), ANY, SOME  the comparison with every value of the subquery, or
//                                    with one: ALL holds over no values, ANY does not; a
//                                    Null among the values leaves Null where it could decide
//   true and false                   a comparison, Like, Between, In, Is Null, IsNull(),
//                                    True and False are -1 and 0 wherever their value is
//                                    seen (listed, summed, compared, computed with); as a
//                                    condition they select what they always did. Not, And,
//                                    Or, Xor, Eqv and Imp work on truth values, and bit by
//                                    bit on other numbers, as the dialect's do
//   a Like 'p'                       the dialect's patterns (JetLike): * any run, ? one
//                                    character, # one digit, [a-c] one of, [!a-c] none of,
//                                    [] nothing; with Wildcards::Ado also % and _ for * and ?
//   IIf(c, a, b), Switch(c1, v1, ...) the dialect's choices, as CASE of SQLite
//   Nz(x)                            an empty value for Null, which is 0 to arithmetic and
//                                    "" to texts (Nz(Null) + 2 is 2)
//   Left(, Right(, Date(, Round(,    the dialect's functions of those names (SQLite has
//   Trim(, Replace(, ...             keywords or functions of its own under them)
//   SELECT TOP 5 ... ORDER BY k      the first 5 rows and every further row that ties with
//                                    the fifth on k; TOP 5 PERCENT the first 5 % (rounded
//                                    up), with their ties too; in a subquery also where it
//                                    reads the record around it (the best record of each
//                                    shop), unless its list holds a star
//   SELECT DISTINCTROW ...           each record of the tables whose columns are listed
//                                    once, where the join would repeat it
//   DELETE * FROM t                  DELETE FROM t
//   DELETE ... WHERE, UPDATE         the rows the WHERE selects on the table as it was
//                                    before the statement, with the values computed on it:
//                                    found whole before the first row changes
//   SELECT Syusi & '円', ...         the column is named "Syusi & '円'" as typed (an
//                                    expression without a name of its own in the first
//                                    SELECT's list)
//
// One statement per text: a ";" may end it, but nothing may follow. The dialect has no
// PRAGMA: such a statement is refused, and so is one nested deeper than kMaxNesting, or
// one whose SQL, or any part of it, would be longer than a megabyte or so (a form that is
// written out more than once, nested in itself: ANY and ALL).
// The functions the translation calls are registered by whoever runs the statement, on the
// connection it runs on (DialectFunctions.h). The system's own queries do not come through here: they are
// written in SQLite with bound parameters.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class Db;

// The longest statement text that is run, in characters: the dialect's documented limit
// for one statement (about 64,000). A longer text is refused before it is translated or
// anything else is made of it (TypedStatement.h), so that no text can take the memory of
// its translation and preparation (a list of millions of values in IN takes gigabytes)
// before a limit is seen.
inline constexpr qsizetype kMaxStatementChars = 64000;

namespace JetSql {

// How deep a typed statement may nest: parentheses (and CASE ... END) within each other,
// or signs and Nots written one after another. SQLite's own parser stops some forms sooner
// (its stack holds a hundred steps: 18 calls of IIf within each other, 11 subqueries of
// In, 47 signs in a row); it refuses them with its "parser stack overflow".
inline constexpr int kMaxNesting = 64;

// What a value is, as far as the text of a statement tells.
enum class Type { Unknown, Number, Text, Date };

// The kinds of the columns of a database, by column name in lower case: a name that
// stands for columns of different kinds in different tables is Unknown.
using ColumnTypes = QHash<QString, Type>;

// What the translation knows of the database: the kinds of its columns, the columns of
// each table and, for a table without a rowid, the columns of its key, which tell its
// records apart (names in lower case; any other table's records are told by their rowid).
struct Schema {
    ColumnTypes columns;
    QHash<QString, QStringList> tables;
    QHash<QString, QStringList> keys;
};
Schema readSchema(Db& db);

// The wildcards of Like: the lower box's connection knows * and ?, the upper box's and the
// chart's also % and _.
enum class Wildcards { Dao, Ado };

struct Options {
    Wildcards wildcards = Wildcards::Dao;
    const Schema* schema = nullptr;  // the kinds of bare column names, the tables of DISTINCTROW
};

// The SQLite text of one typed statement, or nothing with the reason in `error` (a date
// literal that names no date, a second statement, an unclosed literal, a PRAGMA, nesting
// beyond kMaxNesting, a Like pattern or a call the dialect cannot read, the order of TOP
// without its keys). A statement cut anywhere, as it stands while it is typed, is either
// translated (SQLite then judges its clauses) or refused; the translation never reads
// past its last token.
std::optional<QString> translate(const QString& jet, const Options& options = {}, QString* error = nullptr);

}  // namespace JetSql
