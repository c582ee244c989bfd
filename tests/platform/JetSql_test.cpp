#include "platform/dialect/JetSql.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* jet;
    const char* sqlite;
};

// What each rewrite makes of a typed statement; everything else passes as typed.
const Case kRewrites[] = {
    // date literals: blanks, one- and two-digit parts, times, m/d/yyyy, a clock time alone
    {"SELECT * FROM MainTbl WHERE WorkDate = #2004/1/5#",
     "SELECT * FROM MainTbl WHERE WorkDate = '2004-01-05 00:00:00'"},
    {"WHERE WorkDate BETWEEN # 2000 / 1 / 1 # AND #2000/12/31#",
     "WHERE WorkDate BETWEEN '2000-01-01 00:00:00' AND '2000-12-31 00:00:00'"},
    {"#2004/01/05 9:05#", "'2004-01-05 09:05:00'"},
    {"#2004-1-5 23:59:59#", "'2004-01-05 23:59:59'"},
    {"#1/5/2004#", "'2004-01-05 00:00:00'"},
    {"WHERE WorkTimeSt >= #9:30#", "WHERE WorkTimeSt >= '1899-12-30 09:30:00'"},
    // digit strings compared with a number: year, month, WeekDay, arithmetic, either side,
    // BETWEEN and IN, every comparison
    {"WHERE year(WorkDate) = '2004' AND month(WorkDate) = '1'", "WHERE year(WorkDate) = 2004 AND month(WorkDate) = 1"},
    {"WHERE year(WorkDate) IN ('2003','2005') AND Len(x) NOT IN ( '1' )",
     "WHERE year(WorkDate) IN (2003,2005) AND Len(x) NOT IN ( 1 )"},
    {"WHERE Day(d) <> '4' AND Kaisyu - Tousi > '0'", "WHERE Day(d) <> 4 AND JetSub(Kaisyu, Tousi) > 0"},
    {"WHERE WeekDay(WorkDate) = '1 ' AND Weekday(MA.WorkDate)<>\"7\"",
     "WHERE WeekDay(WorkDate) = 1 AND Weekday(MA.WorkDate)<>7"},
    {"WHERE '2004' <= YEAR(WorkDate)", "WHERE 2004 <= YEAR(WorkDate)"},
    {"WHERE month(WorkDate) BETWEEN '3' AND '05'", "WHERE month(WorkDate) BETWEEN 3 AND 05"},
    {"WHERE month(Format(WorkDate, 'YYYY')) = '1'", "WHERE month(Format(WorkDate, 'YYYY')) = 1"},
    // ... but no other quoted digits: codes stay texts
    {"WHERE MiseCd = '00001' AND year(WorkDate) = 'x'", "WHERE MiseCd = '00001' AND year(WorkDate) = 'x'"},
    // a literal with letters of two cases compares without regard to case
    {"WHERE MiseName = 'Abc' OR x IN ('a', 'B') OR y BETWEEN 'a' AND 'b' OR z LIKE 'A*'",
     "WHERE MiseName COLLATE JETTEXT = 'Abc' OR x COLLATE JETTEXT IN ('a', 'B') OR (SELECT \"JetX\" BETWEEN \"JetLo\" "
     "AND \"JetHi\" OR \"JetX\" BETWEEN \"JetHi\" AND \"JetLo\" FROM (SELECT y COLLATE JETTEXT AS \"JetX\", 'a' AS "
     "\"JetLo\", 'b' AS \"JetHi\")) OR JetLike(z, 'A*', 0)"},
    // a range either way round: literal numbers and dates put in order, other bounds tried
    // both ways, the value and each bound computed once (a sum of the query, and a range
    // in a table's definition, written out twice)
    {"WHERE x Between 10 And -1 AND d NOT BETWEEN #2004/3/16# AND #2004/1/1#",
     "WHERE x Between -1 And 10 AND d NOT BETWEEN '2004-01-01 00:00:00' AND '2004-03-16 00:00:00'"},
    {"WHERE x Not Between a And (SELECT Max(b) FROM t)",
     "WHERE NOT (SELECT \"JetX\" BETWEEN \"JetLo\" AND \"JetHi\" OR \"JetX\" BETWEEN \"JetHi\" AND \"JetLo\" FROM "
     "(SELECT x AS \"JetX\", a AS \"JetLo\", (SELECT Max(b) FROM t) AS \"JetHi\"))"},
    {"HAVING Sum(x) Between a And (SELECT Max(b) FROM t)",
     "HAVING (Sum(x) BETWEEN a AND (SELECT Max(b) FROM t) OR Sum(x) BETWEEN (SELECT Max(b) FROM t) AND a)"},
    {"CREATE TABLE T (A INTEGER CHECK (A Between 1 And B))",
     "CREATE TABLE T (A INTEGER CHECK (-(A BETWEEN 1 AND B OR A BETWEEN B AND 1)))"},
    // double-quoted texts, "&" after the arithmetic, "+", "/", "\\", Mod, "^", True and False
    {"SELECT MiseCd & \" \" & MiseName AS N FROM MiseMst WHERE MiseName = \"it's \"\"A\"\"\"",
     "SELECT JetConcat(JetConcat(MiseCd, ' '), MiseName) AS N FROM MiseMst WHERE MiseName COLLATE JETTEXT = 'it''s \"A\"'"},
    {"SELECT Str(d) & ' ' & Kaisyu - Tousi AS a, x + y * -2 ^ 2 AS b, a / b \\ c Mod d AS c FROM t",
     "SELECT JetConcat(JetConcat(Str(d), ' '), JetSub(Kaisyu, Tousi)) AS a, JetAdd(x, JetMul(y, -JetPow(2, 2))) AS b, "
     "JetMod(JetIntDiv(JetDiv(a, b), c), d) AS c FROM t"},
    // truth values are -1 and 0 where their value is seen, conditions where they select
    {"WHERE (Syusi > 0) = True OR x = false", "WHERE -(Syusi > 0) = -1 OR x = 0"},
    {"SELECT -Sum(Syusi > 0), Syusi <= 0 AS L, True, NOT x FROM t WHERE Syusi > 0 AND NOT (a = 1 OR b = 2)",
     "SELECT -Sum(-(Syusi > 0)) AS \"-Sum(Syusi > 0)\", -(Syusi <= 0) AS L, -1 AS \"True\", JetNot(x) AS \"NOT x\" FROM t "
     "WHERE Syusi > 0 AND NOT (a = 1 OR b = 2)"},
    {"WHERE a = 1 Xor b = 2 OR x And 6", "WHERE JetXor(-(a = 1), JetOr(-(b = 2), JetAnd(x, 6)))"},
    {"WHERE a = 1 Xor b = 2 Eqv c < 3", "WHERE (((a = 1) <> (b = 2)) = (c < 3))"},
    {"SELECT x AS True, y AS [False] FROM t", "SELECT x AS True, y AS [False] FROM t"},
    // TOP n: its LIMIT, with the rows that tie with the n-th when there is an order
    {"SELECT TOP 5 * FROM MainTbl ORDER BY Syusi DESC",
     "SELECT * FROM MainTbl ORDER BY Syusi DESC LIMIT (SELECT count(*) FROM (SELECT rank() OVER (ORDER BY Syusi DESC) "
     "AS \"r\" FROM MainTbl) WHERE \"r\" <= 5)"},
    {"select distinct top 2 MiseCd from MainTbl;", "select distinct MiseCd from MainTbl LIMIT 2"},
    {"SELECT * FROM (SELECT TOP 3 KanriNo FROM MainTbl) AS T WHERE KanriNo IN (SELECT TOP 1 KanriNo FROM MainTbl)",
     "SELECT * FROM (SELECT KanriNo FROM MainTbl LIMIT 3) AS T WHERE KanriNo IN (SELECT KanriNo FROM MainTbl LIMIT 1)"},
    {"SELECT TOP 40 PERCENT KanriNo FROM MainTbl",
     "SELECT KanriNo FROM MainTbl LIMIT (SELECT (CAST((count(*) * 40 / 100.0) AS INTEGER) + ((count(*) * 40 / 100.0) > "
     "CAST((count(*) * 40 / 100.0) AS INTEGER))) FROM (SELECT KanriNo FROM MainTbl))"},
    // DELETE * FROM
    {"DELETE * FROM TmpTbl", "DELETE FROM TmpTbl"},
    // a change finds its rows before the first one changes: by their rowids (by their keys
    // in a table without rowids: ChangesFindTheirRowsFirst)
    {"delete  *  from TmpTbl WHERE x = 1", "delete  from TmpTbl WHERE rowid IN (SELECT rowid FROM TmpTbl WHERE x = 1)"},
    {"DELETE FROM T AS a WHERE a.x = (SELECT Max(x) FROM T)",
     "DELETE FROM T AS a WHERE rowid IN (SELECT rowid FROM T AS a WHERE a.x = (SELECT Max(x) FROM T))"},
    // LIKE by the dialect's patterns (the lower box's wildcards unless told otherwise)
    {"WHERE MiseName LIKE '*駅*'", "WHERE JetLike(MiseName, '*駅*', 0)"},
    {"WHERE MiseName NOT Like \"A?C\"", "WHERE NOT JetLike(MiseName, 'A?C', 0)"},
    // string literals, comments and names are never rewritten inside
    {"SELECT '#2004/1/5# & TOP 1 * ?', [Top & True] FROM t", "SELECT '#2004/1/5# & TOP 1 * ?', [Top & True] FROM t"},
    {"SELECT TOP 1 x FROM t -- & True", "SELECT x FROM t LIMIT 1"},
    {"SELECT 1\u3000FROM t", "SELECT 1 FROM t"},
    {"SELECT\u3000KanriNo\u3000FROM MainTbl", "SELECT KanriNo FROM MainTbl"},
    // functions that SQLite knows by other meanings, the dialect's choices; DISTINCTROW
    {"SELECT DISTINCTROW Left(a, 1) AS l, Right(a, 1) AS r, Round(a) AS n, Date() AS d, IsNull(a) AS i, Trim(a) AS t FROM t "
     "LEFT JOIN u ON 1",
     "SELECT JetLeft(a, 1) AS l, JetRight(a, 1) AS r, JetRound(a) AS n, JetDate() AS d, -(a IS NULL) AS i, JetTrim(a) AS t "
     "FROM t LEFT JOIN u ON 1"},
    {"SELECT IIf(Syusi > 0, 'win', 'loss') AS r, Switch(x = 1, 'one', x = 2, True) AS s FROM t",
     "SELECT CASE WHEN Syusi > 0 THEN 'win' ELSE 'loss' END AS r, CASE WHEN x = 1 THEN 'one' WHEN x = 2 THEN -1 END AS s "
     "FROM t"},
    // expressions of the first SELECT's list are named as typed
    {"SELECT Syusi & '円', #2004/1/5#, \"a\", Syusi, MA.KanriNo, MA.*, Syusi S, COUNT(*) AS n FROM MainTbl MA",
     "SELECT JetConcat(Syusi, '円') AS \"Syusi & '円'\", '2004-01-05 00:00:00' AS \"#2004/1/5#\", 'a' AS \"\"\"a\"\"\", Syusi, "
     "MA.KanriNo, MA.*, Syusi S, COUNT(*) AS n FROM MainTbl MA"},
    // assignments are no comparisons; the rows and their new values are found first
    {"UPDATE t SET a = 'Abc', b = x & 'y' WHERE c = 'Abc'",
     "UPDATE t SET a = \"JetNew\".\"JetValue1\", b = \"JetNew\".\"JetValue2\" FROM (SELECT t.rowid AS \"JetKey1\", "
     "'Abc' AS \"JetValue1\", JetConcat(x, 'y') AS \"JetValue2\" FROM t WHERE c COLLATE JETTEXT = 'Abc') AS \"JetNew\" "
     "WHERE t.rowid = \"JetNew\".\"JetKey1\""},
    {"UPDATE MainTbl SET Comment = 'a;b' ;  ",
     "UPDATE MainTbl SET Comment = \"JetNew\".\"JetValue1\" FROM (SELECT MainTbl.rowid AS \"JetKey1\", 'a;b' AS "
     "\"JetValue1\" FROM MainTbl) AS \"JetNew\" WHERE MainTbl.rowid = \"JetNew\".\"JetKey1\"  "},
    // NOT NULL in a column's definition is its constraint, wherever it stands; within
    // parentheses there, and anywhere else, Not Null
    {"CREATE TABLE T (A INTEGER NOT NULL, B TEXT(10) NOT NULL)", "CREATE TABLE T (A INTEGER NOT NULL, B TEXT(10) NOT NULL)"},
    {"CREATE TABLE T (A INTEGER UNIQUE NOT NULL, B INTEGER DEFAULT 0 NOT NULL, C TEXT PRIMARY KEY NOT NULL)",
     "CREATE TABLE T (A INTEGER UNIQUE NOT NULL, B INTEGER DEFAULT 0 NOT NULL, C TEXT PRIMARY KEY NOT NULL)"},
    {"CREATE TEMP TABLE IF NOT EXISTS T (A TEXT DEFAULT 'x' & 'y' NOT NULL CHECK (A <> 'Ab' AND NOT NULL))",
     "CREATE TEMP TABLE IF NOT EXISTS T (A TEXT DEFAULT JetConcat('x', 'y') NOT NULL CHECK (JetAnd(-(A COLLATE JETTEXT <> "
     "'Ab'), JetNot(NULL))))"},
    {"ALTER TABLE T ADD COLUMN D INTEGER DEFAULT 1 NOT NULL", "ALTER TABLE T ADD COLUMN D INTEGER DEFAULT 1 NOT NULL"},
    {"SELECT NOT NULL, 1 WHERE x IS NOT NULL", "SELECT JetNot(NULL) AS \"NOT NULL\", 1 WHERE x IS NOT NULL"},
};

// Each case translated with `options`, to its SQLite.
template <size_t N>
void expectTranslations(const Case (&cases)[N], const JetSql::Options& options = {}) {
    for (const Case& c : cases) {
        QString error;
        const auto out = JetSql::translate(QString::fromUtf8(c.jet), options, &error);
        ASSERT_TRUE(out.has_value()) << c.jet << ": " << error.toStdString();
        EXPECT_EQ(out->toStdString(), std::string(c.sqlite)) << c.jet;
    }
}

TEST(JetSqlTest, RewritesTheEnginesDialect) { expectTranslations(kRewrites); }

// With the kinds of the book's columns: a text beside a date column is a date, beside a
// number column a number; beside a text column it stays a text.
TEST(JetSqlTest, ReadsALiteralAsTheColumnBesideIt) {
    JetSql::Schema schema;
    schema.columns = {{"workdate", JetSql::Type::Date}, {"syusi", JetSql::Type::Number}, {"misecd", JetSql::Type::Text}};
    const Case cases[] = {
        {"WHERE WorkDate = \"2004/01/04\" AND MA.WorkDate <= '2004-1-4 9:30'",
         "WHERE WorkDate = '2004-01-04 00:00:00' AND MA.WorkDate <= '2004-01-04 09:30:00'"},
        {"WHERE WorkDate = Date() AND WorkDate < Now() AND WorkDate IN ('2004/1/4', \"2004/1/5\")",
         "WHERE WorkDate = JetDate() AND WorkDate < Now() AND WorkDate IN ('2004-01-04 00:00:00', '2004-01-05 00:00:00')"},
        {"WHERE Syusi > '100' AND MiseCd = '00001' AND Str(WorkDate) = '2004/01/04'",
         "WHERE Syusi > 100 AND MiseCd = '00001' AND Str(WorkDate) = '2004/01/04'"},
        {"WHERE WorkDate = 'soon'", "WHERE WorkDate = 'soon'"},
    };
    for (const Case& c : cases) {
        const auto out = JetSql::translate(QString::fromUtf8(c.jet), {JetSql::Wildcards::Dao, &schema});
        ASSERT_TRUE(out.has_value()) << c.jet;
        EXPECT_EQ(out->toStdString(), std::string(c.sqlite)) << c.jet;
    }
}

TEST(JetSqlTest, RefusesWhatCannotBeOneStatement) {
    const char* const refused[] = {
        "SELECT * FROM MainTbl WHERE WorkDate = #2004/2/30#",  // no such day
        "SELECT #2004/13/1#",
        "SELECT #25:00#",
        "SELECT #04/1/5#",                                     // the year is not known
        "SELECT #yesterday#",
        "SELECT #2004/1/5",                                    // unclosed
        "SELECT 'abc",
        "SELECT \"abc",
        "SELECT [MiseCd FROM MiseMst",
        "SELECT 1 /* open",
        "SELECT 1; SELECT 2",                                  // a second statement
        "DELETE FROM TmpTbl; DROP TABLE MainTbl",
        "PRAGMA user_version = 7",                             // the dialect has no PRAGMA
        "  pragma schema_version",
    };
    for (const char* jet : refused) {
        QString error;
        EXPECT_FALSE(JetSql::translate(QString::fromUtf8(jet), {}, &error).has_value()) << jet;
        EXPECT_FALSE(error.isEmpty()) << jet;
    }
}

// Nesting beyond 64 levels is refused with its reason, and no nesting or length crashes
// the translation or makes it run on: 2,000 parentheses, 20,000 signs, 20,000 Nots, a run
// of 100,000 operators; the choices and Like patterns it cannot read are refused too.
TEST(JetSqlTest, RefusesDeepNestingAndWhatItCannotRead) {
    const QString refused[] = {
        "SELECT " + QString(2000, u'(') + "1" + QString(2000, u')'),
        "SELECT " + QString(65, u'(') + "1" + QString(65, u')'),
        "SELECT " + QString("- ").repeated(20000) + "1",
        "SELECT " + QString("- ").repeated(65) + "1",
        "SELECT 1 WHERE " + QString("NOT ").repeated(20000) + "1",
        "SELECT " + QString("CASE WHEN 1 THEN ").repeated(20000) + "1" + QString(" END").repeated(20000),
        "SELECT 1" + QString(" + 1").repeated(100000),
        "SELECT Len(" + QString("Mid(").repeated(1000) + "'a'" + QString(", 1)").repeated(1000) + ")",
        "SELECT IIf(1, 2)",
        "SELECT Switch(1, 2, 3)",
        "SELECT IsNull(1, 2)",
        "SELECT Max(1, 2)",
        "SELECT Min(Syusi, 0) FROM MainTbl",
        "SELECT 1 WHERE 'a' LIKE 'a[b-'",
        "SELECT 1 WHERE 'a' LIKE '[z-a]'",
        // each ANY or ALL writes its subquery out twice: nested 40 deep, 2^40 times
        "SELECT 1 WHERE 1 > " + QString("ALL (SELECT 1 WHERE 1 > ").repeated(40) + "0" + QString(")").repeated(40),
    };
    for (const QString& jet : refused) {
        QString error;
        EXPECT_FALSE(JetSql::translate(jet, {}, &error).has_value()) << jet.left(80).toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    const QString deepest = "SELECT " + QString(64, u'(') + "- - 1" + QString(64, u')');
    EXPECT_TRUE(JetSql::translate(deepest).has_value());
    EXPECT_TRUE(JetSql::translate("SELECT " + QString("CASE WHEN 1 THEN ").repeated(32) + "1" +
                                  QString(" END").repeated(32) + " + " + QString(32, u'(') + "1" + QString(32, u')'))
                    .has_value());
    EXPECT_TRUE(JetSql::translate("SELECT 1" + QString(" + 1").repeated(900)).has_value());
}

// A DELETE or UPDATE with a WHERE finds its rows, and an UPDATE its new values, in a
// subquery that SQLite makes whole before the first row changes; the rows of a table
// without rowids are told by its key.
TEST(JetSqlTest, ChangesFindTheirRowsFirst) {
    JetSql::Schema schema;
    schema.tables = {{"ibentmst", {"ibentcd", "edacd", "rank"}}, {"maintbl", {"kanrino", "syusi"}}};
    schema.keys = {{"ibentmst", {"ibentcd", "edacd"}}, {"maintbl", {"kanrino"}}};
    const Case cases[] = {
        {"DELETE FROM IbentMst WHERE Rank > (SELECT Avg(Rank) FROM IbentMst)",
         "DELETE FROM IbentMst WHERE (\"ibentcd\", \"edacd\") IN (SELECT \"ibentcd\", \"edacd\" FROM IbentMst WHERE "
         "Rank > (SELECT Avg(Rank) FROM IbentMst))"},
        {"UPDATE main.MainTbl AS a SET Syusi = -Syusi WHERE Syusi > 0",
         "UPDATE main.MainTbl AS a SET Syusi = \"JetNew\".\"JetValue1\" FROM (SELECT a.\"kanrino\" AS \"JetKey1\", "
         "-Syusi AS \"JetValue1\" FROM main.MainTbl AS a WHERE Syusi > 0) AS \"JetNew\" WHERE a.\"kanrino\" = "
         "\"JetNew\".\"JetKey1\""},
        {"UPDATE IbentMst SET Rank = 1 FROM MainTbl WHERE Rank = Syusi",
         "UPDATE IbentMst SET Rank = \"JetNew\".\"JetValue1\" FROM (SELECT IbentMst.\"ibentcd\" AS \"JetKey1\", "
         "IbentMst.\"edacd\" AS \"JetKey2\", 1 AS \"JetValue1\" FROM IbentMst, MainTbl WHERE Rank = Syusi) AS "
         "\"JetNew\" WHERE IbentMst.\"ibentcd\" = \"JetNew\".\"JetKey1\" AND IbentMst.\"edacd\" = "
         "\"JetNew\".\"JetKey2\""},
        // no WHERE: every row, as typed
        {"DELETE FROM MainTbl", "DELETE FROM MainTbl"},
    };
    expectTranslations(cases, {JetSql::Wildcards::Dao, &schema});
}

// TOP with its order in a subquery keeps the rows ranked n or better by a filter on their
// ranks (SQLite's LIMIT cannot read the record around a subquery), each item under its
// own name; at the top, and where an item is a star, the LIMIT stays.
TEST(JetSqlTest, TopInASubqueryRanksItsRows) {
    const Case cases[] = {
        {"SELECT * FROM MainTbl AS a WHERE KanriNo IN (SELECT TOP 1 KanriNo FROM MainTbl AS b WHERE b.MiseCd = "
         "a.MiseCd ORDER BY Syusi DESC)",
         "SELECT * FROM MainTbl AS a WHERE KanriNo IN (SELECT \"JetItem1\" AS KanriNo FROM (SELECT KanriNo AS "
         "\"JetItem1\", rank() OVER (ORDER BY Syusi DESC) AS \"JetRank\" FROM MainTbl AS b WHERE b.MiseCd = a.MiseCd) "
         "WHERE \"JetRank\" <= 1 ORDER BY \"JetRank\")"},
        {"SELECT (SELECT TOP 50 PERCENT x & 'a', y AS z FROM t ORDER BY 2)",
         "SELECT (SELECT \"JetItem1\" AS \"x & 'a'\", \"JetItem2\" AS z FROM (SELECT JetConcat(x, 'a') AS "
         "\"JetItem1\", y AS \"JetItem2\", rank() OVER (ORDER BY y) AS \"JetRank\", count(*) OVER () AS "
         "\"JetCount\" FROM t) WHERE \"JetRank\" <= (CAST((\"JetCount\" * 50 / 100.0) AS INTEGER) + "
         "((\"JetCount\" * 50 / 100.0) > CAST((\"JetCount\" * 50 / 100.0) AS INTEGER))) ORDER BY \"JetRank\") AS "
         "\"(SELECT TOP 50 PERCENT x & 'a', y AS z FROM t ORDER BY 2)\""},
        {"SELECT 1 WHERE Exists (SELECT TOP 1 * FROM t ORDER BY x)",
         "SELECT 1 WHERE Exists (SELECT * FROM t ORDER BY x LIMIT (SELECT count(*) FROM (SELECT rank() OVER (ORDER BY x) "
         "AS \"r\" FROM t) WHERE \"r\" <= 1))"},
    };
    expectTranslations(cases);
}

// Between nested in its own value, or in its bounds, 60 levels deep: each level writes its
// operands once, so the statement grows by the same few characters per level; a form
// that writes a part out more than once (ANY and ALL) is refused once a part passes
// kMaxSqlChars, before the statement grows on.
TEST(JetSqlTest, EachOperandOnceAndNoPartBeyondTheLimit) {
    QString value = "Syusi", bound = "1";
    for (int level = 0; level < 60; ++level) {
        value = "(" + value + " Between (SELECT Min(Syusi) FROM MainTbl) And KanriNo)";
        bound = "(KanriNo Between " + bound + " And (SELECT Max(Syusi) FROM MainTbl))";
    }
    for (const QString& where : {value, "Syusi Between " + bound + " And KanriNo"}) {
        const QString jet = "SELECT Count(*) FROM MainTbl WHERE " + where;
        QString error;
        const auto out = JetSql::translate(jet, {}, &error);
        ASSERT_TRUE(out.has_value()) << error.toStdString();
        EXPECT_LT(out->size(), 4 * jet.size());
        EXPECT_EQ(out->count("(SELECT Min(Syusi) FROM MainTbl)") + out->count("(SELECT Max(Syusi) FROM MainTbl)"), 60);
    }
    const QString nested = "SELECT 1 WHERE 1 > " + QString("ALL (SELECT 1 WHERE 1 > ").repeated(14) + "0" +
                           QString(")").repeated(14);
    QString error;
    EXPECT_FALSE(JetSql::translate(nested, {}, &error).has_value());
    EXPECT_TRUE(error.startsWith("longer than")) << error.toStdString();
}

// The upper box's connection takes % and _ as wildcards too (JetLike's last argument).
TEST(JetSqlTest, LikeTellsTheConnectionsWildcards) {
    EXPECT_EQ(JetSql::translate("SELECT 1 WHERE a LIKE '%x_'", {JetSql::Wildcards::Ado})->toStdString(),
              "SELECT 1 WHERE JetLike(a, '%x_', 1)");
    EXPECT_EQ(JetSql::translate("SELECT 1 WHERE a LIKE '%x_'", {JetSql::Wildcards::Dao})->toStdString(),
              "SELECT 1 WHERE JetLike(a, '%x_', 0)");
}

}  // namespace
