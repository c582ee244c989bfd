/*
 * Exercises BoundList, which runs a query against a database file and writes the result into a
 * FlexGrid: a header row of column names or given headers, then one row per record, each value
 * shown according to its stored type. Each refresh opens the file by its path, so the fixture
 * creates the table once through Db, and the tests read it back through the list or through a
 * separate Db connection. A failed refresh returns false, sets error() and leaves the grid as it
 * was.
 */
#include "platform/ui/BoundList.h"

#include "platform/db/Db.h"
#include "support/GridText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small file with a table of every stored type, read as a list window reads it.
struct BoundListTest : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("t.db"));
    FlexGrid grid;
    // Declared after grid, so the grid is built before the list that takes it and destroyed after
    // it.
    BoundList list{grid};

    // The third row puts a date-shaped text in Memo, a whole double in Rate and a time-only stamp
    // in Stamp: the cases the display has to tell apart.
    BoundListTest() {
        Db db(path, Db::Mode::CreateNew);
        EXPECT_TRUE(db.exec(QStringLiteral(
            "CREATE TABLE t (Cd VARCHAR(5), Rate DOUBLE, Num INTEGER, Memo TEXT, Stamp DATETIME);"
            "INSERT INTO t VALUES ('00001', 2.5, 3, 'a', '2004-01-05 00:00:00');"
            "INSERT INTO t VALUES ('00002', NULL, NULL, NULL, '2004-01-05 12:34:56');"
            "INSERT INTO t VALUES ('00003', 3, -40, '2004-01-05 12:00:00', '1899-12-30 09:05:00');")));
    }
    // Num of every row, read past the list.
    QStringList queryNums() {
        // Uses its own connection, so it reports what is stored rather than what the grid shows;
        // NULL comes back as an empty text.
        Db db(path);
        Stmt q(db, QStringLiteral("SELECT Num FROM t ORDER BY Cd"));
        QStringList out;
        while (q.next()) out << q.toText(0);
        return out;
    }
};

TEST_F(BoundListTest, ShowsEveryRowByItsStoredTypeUnderTheColumnNames) {
    ASSERT_TRUE(list.refresh(path, QStringLiteral("SELECT * FROM t ORDER BY Cd"))) << list.error().toStdString();
    EXPECT_EQ(list.recordCount(), 3);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(rowTexts(grid, 0), (QStringList{"Cd", "Rate", "Num", "Memo", "Stamp"}));
    // A stamp at midnight shows as the date alone, with slashes.
    EXPECT_EQ(rowTexts(grid, 1), (QStringList{"00001", "2.5", "3", "a", "2004/01/05"}));
    // NULL shows as an empty cell; a date-time keeps its clock.
    EXPECT_EQ(rowTexts(grid, 2), (QStringList{"00002", "", "", "", "2004/01/05 12:34:56"}));
    // A whole double shows without a fraction; a text that looks like a date stays a text;
    // a clock time alone shows without its day.
    EXPECT_EQ(rowTexts(grid, 3), (QStringList{"00003", "3", "-40", "2004-01-05 12:00:00", "09:05:00"}));
}

TEST_F(BoundListTest, GivenHeadersAndBoundParametersAndAFreshResultEachTime) {
    list.setHeaders({"コード", "率"});
    ASSERT_TRUE(list.refresh(path, QStringLiteral("SELECT Cd, Rate FROM t ORDER BY Cd")));
    EXPECT_EQ(rowTexts(grid, 0), (QStringList{"コード", "率"}));
    EXPECT_EQ(list.recordCount(), 3);

    // A value with a quote is a value, not SQL.
    ASSERT_TRUE(list.refresh(path, QStringLiteral("SELECT Cd, Rate FROM t WHERE Cd = ? OR Cd = ?"),
                             {QStringLiteral("00002"), QStringLiteral("x' OR '1'='1")}));
    // Only 00002 matches: the quoted value is bound as a parameter, so the OR inside it never
    // becomes SQL.
    EXPECT_EQ(list.recordCount(), 1);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(rowTexts(grid, 1), (QStringList{"00002", ""}));

    // An empty result leaves the header row alone.
    ASSERT_TRUE(list.refresh(path, QStringLiteral("SELECT Cd, Rate FROM t WHERE Cd = ?"), {QStringLiteral("09999")}));
    EXPECT_EQ(list.recordCount(), 0);
    // Rows() is 1, the header row alone, which still holds the given headers.
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(rowTexts(grid, 0), (QStringList{"コード", "率"}));
}

TEST_F(BoundListTest, AnExpressionThatYieldsAStoredDateShowsAsADate) {
    ASSERT_TRUE(list.refresh(path, QStringLiteral("SELECT MAX(Stamp) AS Last, COUNT(*) AS N, AVG(Num) FROM t")));
    EXPECT_EQ(rowTexts(grid, 0), (QStringList{"Last", "N", "AVG(Num)"}));
    // AVG skips the NULL, giving (3 + -40) / 2 = -18.5, and MAX over the stamps still shows as a
    // date-time.
    EXPECT_EQ(rowTexts(grid, 1), (QStringList{"2004/01/05 12:34:56", "3", "-18.5"}));
}

TEST_F(BoundListTest, NoReadStaysOpenSoAWriterIsNeverBlocked) {
    ASSERT_TRUE(list.refresh(path, QStringLiteral("SELECT * FROM t")));
    Db writer(path);
    // With a zero busy timeout, any lock left by the refresh would make the commit fail at once
    // instead of waiting.
    writer.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    Txn txn(writer);
    ASSERT_TRUE(txn.ok());
    ASSERT_TRUE(writer.exec(QStringLiteral("UPDATE t SET Num = 1")));
    EXPECT_TRUE(txn.commit()) << writer.lastError().toStdString();
}

TEST_F(BoundListTest, WhatCannotBeListedLeavesTheGridAsItWasAndSaysWhy) {
    ASSERT_TRUE(list.refresh(path, QStringLiteral("SELECT Cd, Rate FROM t ORDER BY Cd")));
    const QStringList first = rowTexts(grid, 1);
    // Each of these is refused: an unknown column, and statements that are not a plain read.
    for (const char* sql : {"SELECT Nope FROM t", "UPDATE t SET Num = 0", "DELETE FROM t", "BEGIN"}) {
        EXPECT_FALSE(list.refresh(path, QString::fromUtf8(sql))) << sql;
        EXPECT_FALSE(list.error().isEmpty()) << sql;
        EXPECT_EQ(grid.Rows(), 4) << sql;
        EXPECT_EQ(rowTexts(grid, 1), first) << sql;
    }
    // The stored numbers are unchanged, so the refused UPDATE and DELETE never ran.
    EXPECT_EQ(queryNums(), (QStringList{"3", "", "-40"}));

    EXPECT_FALSE(list.refresh(dir.filePath(QStringLiteral("missing.db")), QStringLiteral("SELECT 1")));
    EXPECT_EQ(grid.Rows(), 4);
    // Refreshing from a missing path fails without creating the file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
}

}  // namespace
