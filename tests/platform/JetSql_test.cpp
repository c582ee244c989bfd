#include "platform/db/JetSql.h"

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
    {"WorkDate BETWEEN # 2000 / 1 / 1 # AND #2000/12/31#",
     "WorkDate BETWEEN '2000-01-01 00:00:00' AND '2000-12-31 00:00:00'"},
    {"#2004/01/05 9:05#", "'2004-01-05 09:05:00'"},
    {"#2004-1-5 23:59:59#", "'2004-01-05 23:59:59'"},
    {"#1/5/2004#", "'2004-01-05 00:00:00'"},
    {"WorkTimeSt >= #9:30#", "WorkTimeSt >= '1899-12-30 09:30:00'"},
    // digit strings compared with year, month and WeekDay, either side, and BETWEEN
    {"WHERE year(WorkDate) = '2004' AND month(WorkDate) = '1'", "WHERE year(WorkDate) = 2004 AND month(WorkDate) = 1"},
    {"WHERE WeekDay(WorkDate) = '1 ' AND Weekday(MA.WorkDate)<>\"7\"",
     "WHERE WeekDay(WorkDate) = 1 AND Weekday(MA.WorkDate)<>7"},
    {"WHERE '2004' <= YEAR(WorkDate)", "WHERE 2004 <= YEAR(WorkDate)"},
    {"WHERE month(WorkDate) BETWEEN '3' AND '05'", "WHERE month(WorkDate) BETWEEN 3 AND 05"},
    {"WHERE month(Format(WorkDate, 'YYYY')) = '1'", "WHERE month(Format(WorkDate, 'YYYY')) = 1"},
    // ... but no other quoted digits: codes stay texts
    {"WHERE MiseCd = '00001' AND year(WorkDate) = 'x'", "WHERE MiseCd = '00001' AND year(WorkDate) = 'x'"},
    // double-quoted texts, "&", True and False
    {"SELECT MiseCd & \" \" & MiseName FROM MiseMst WHERE MiseName = \"it's \"\"A\"\"\"",
     "SELECT MiseCd || ' ' || MiseName FROM MiseMst WHERE MiseName = 'it''s \"A\"'"},
    {"WHERE (Syusi > 0) = True OR x = false", "WHERE (Syusi > 0) = 1 OR x = 0"},
    // TOP n becomes the LIMIT of its own SELECT
    {"SELECT TOP 5 * FROM MainTbl ORDER BY Syusi DESC", "SELECT * FROM MainTbl ORDER BY Syusi DESC LIMIT 5"},
    {"select distinct top 2 MiseCd from MainTbl;", "select distinct MiseCd from MainTbl LIMIT 2"},
    {"SELECT * FROM (SELECT TOP 3 KanriNo FROM MainTbl ORDER BY KanriNo) AS T WHERE KanriNo IN (SELECT TOP 1 KanriNo FROM MainTbl)",
     "SELECT * FROM (SELECT KanriNo FROM MainTbl ORDER BY KanriNo LIMIT 3) AS T WHERE KanriNo IN (SELECT KanriNo FROM MainTbl LIMIT 1)"},
    // DELETE * FROM
    {"DELETE * FROM TmpTbl", "DELETE FROM TmpTbl"},
    {"delete  *  from TmpTbl WHERE x = 1", "delete  from TmpTbl WHERE x = 1"},
    // LIKE with the engine's wildcards; SQLite's own are plain characters there
    {"WHERE MiseName LIKE '*駅*'", "WHERE MiseName LIKE '%駅%'"},
    {"WHERE MiseName NOT Like \"A?C\"", "WHERE MiseName NOT Like 'A_C'"},
    {"WHERE Comment LIKE '100%*'", "WHERE Comment LIKE '100\\%%' ESCAPE '\\'"},
    {"WHERE Comment LIKE 'a[*]b_c'", "WHERE Comment LIKE 'a*b\\_c' ESCAPE '\\'"},
    // string literals, comments and names are never rewritten inside
    {"SELECT '#2004/1/5# & TOP 1 * ?', [Top & True] FROM t", "SELECT '#2004/1/5# & TOP 1 * ?', [Top & True] FROM t"},
    {"SELECT TOP 1 x FROM t -- & True", "SELECT x FROM t   LIMIT 1"},
    {"SELECT 1\u3000FROM t", "SELECT 1 FROM t"},
    {"UPDATE MainTbl SET Comment = 'a;b' ;  ", "UPDATE MainTbl SET Comment = 'a;b'   "},
};

TEST(JetSqlTest, RewritesTheEnginesDialect) {
    for (const Case& c : kRewrites) {
        QString error;
        const auto out = JetSql::translate(QString::fromUtf8(c.jet), &error);
        ASSERT_TRUE(out.has_value()) << c.jet << ": " << error.toStdString();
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
    };
    for (const char* jet : refused) {
        QString error;
        EXPECT_FALSE(JetSql::translate(QString::fromUtf8(jet), &error).has_value()) << jet;
        EXPECT_FALSE(error.isEmpty()) << jet;
    }
}

}  // namespace
