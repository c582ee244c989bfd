/*
 * Tests the Db wrapper on throwaway files in a temporary directory that each fixture owns. makeDb
 * creates a new database with Mode::CreateNew and a table t whose name column uses the JAPANESE
 * collation. column reads the first column of every row as text through a Stmt. The tests cover
 * refused opens, bound values, StoredText, the connection's own date functions, collation order
 * and Txn rollback.
 */
#include "platform/db/Db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct DbTest : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // QDir::Hidden is included so that any hidden side file left behind by an open would show up
    // in the list compared at the end of the first test.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // A fresh database with one table, made through the creating open.
    void makeDb(Db& db) {
        ASSERT_TRUE(db.open(path("t.db"), Db::Mode::CreateNew)) << db.lastError().toStdString();
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (id INTEGER, d DATETIME, name TEXT COLLATE JAPANESE)")));
    }
    QStringList column(Db& db, const QString& sql) {
        QStringList out;
        Stmt s(db, sql);
        while (s.next()) out << s.toText(0);
        // next() returning false ends the loop both after the last row and on an error, so
        // failed() is checked afterwards to tell the two apart.
        EXPECT_FALSE(s.failed()) << s.error().toStdString();
        return out;
    }
};

TEST_F(DbTest, OpeningNeverCreatesAFileAndRefusesWhatIsNotADatabase) {
    Db db;
    EXPECT_FALSE(db.open(path("missing.mdb")));
    EXPECT_FALSE(db.isOpen());

    QFile empty(path("empty.mdb"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_FALSE(db.open(path("empty.mdb")));

    QFile junk(path("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_FALSE(db.open(path("junk.mdb")));
    EXPECT_FALSE(db.open(dir.path()));

    // Only the two files the test wrote remain, and the empty one is still zero bytes, so the
    // refused opens neither created a file nor wrote into one.
    EXPECT_EQ(files(), (QStringList{"empty.mdb", "junk.mdb"}));
    EXPECT_EQ(QFile(path("empty.mdb")).size(), 0);
}

TEST_F(DbTest, BindsParametersAndReadsStoredTypes) {
    Db db;
    makeDb(db);
    Stmt ins(db, QStringLiteral("INSERT INTO t (id, d, name) VALUES (?, ?, ?)"));
    // bindAll fills the placeholders in order. The name holds quotes that would break the
    // statement if spliced into its text, so reading it back unchanged shows it went in as a
    // value.
    ins.bindAll(qint64(7), QStringLiteral("2005-01-02 00:00:00"), QStringLiteral("x' OR '1"));
    ASSERT_TRUE(ins.exec());
    Stmt nul(db, QStringLiteral("INSERT INTO t (id, d, name) VALUES (?, ?, ?)"));
    nul.bind(1, 8).bind(2, QVariant()).bind(3, QString());
    ASSERT_TRUE(nul.exec());

    Stmt s(db, QStringLiteral("SELECT id, d, name FROM t ORDER BY id"));
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0), QVariant(qint64(7)));
    EXPECT_EQ(s.toText(2), QStringLiteral("x' OR '1"));
    ASSERT_TRUE(s.next());
    EXPECT_TRUE(s.isNull(1));
    EXPECT_TRUE(s.isNull(2));
    EXPECT_FALSE(s.next());
    EXPECT_FALSE(s.failed());

    Stmt bad(db, QStringLiteral("SELECT nothing FROM nowhere"));
    EXPECT_TRUE(bad.failed());
    EXPECT_FALSE(bad.exec());
}

// A place of a text read as every window reads it: a stored text as it is (blanks and all),
// nothing for a null or a number stored there.
TEST_F(DbTest, AStoredTextIsTheTextAloneAndNothingElse) {
    Db db;
    makeDb(db);
    // Only the storage class decides. Text comes back with its blanks, and empty text stays empty.
    // NULL, the integer 12 and the real 2.5 give empty text, while '12' stored as text reads as
    // 12.
    Stmt s(db, QStringLiteral("SELECT 'abc', ' 駅前 ', '', NULL, 12, 2.5, '12'"));
    ASSERT_TRUE(s.next());
    const QStringList expected{"abc", " 駅前 ", "", "", "", "", "12"};
    for (int col = 0; col < int(expected.size()); ++col) EXPECT_EQ(StoredText(s.value(col)), expected[col]) << col;
}

TEST_F(DbTest, DateFunctionsNumberSundayOne) {
    Db db;
    makeDb(db);
    ASSERT_TRUE(db.exec(QStringLiteral(
        "INSERT INTO t (id, d) VALUES (1, '2005-01-02 00:00:00'), (2, '2005-01-08 00:00:00'),"
        " (3, '2004-02-29 13:45:00'), (4, NULL), (5, 'not a date')")));
    // Sunday is 1 and Saturday is 7: 2005-01-02 and 2004-02-29 are Sundays and 2005-01-08 is a
    // Saturday. NULL and the unreadable text both give empty text.
    EXPECT_EQ(column(db, QStringLiteral("SELECT WeekDay(d) FROM t ORDER BY id")),
              (QStringList{"1", "7", "1", "", ""}));
    EXPECT_EQ(column(db, QStringLiteral("SELECT year(d) || '/' || month(d) FROM t WHERE id = 3")),
              (QStringList{"2004/2"}));
}

TEST_F(DbTest, JapaneseCollationOrdersScriptsAndNeverTies) {
    Db db;
    makeDb(db);
    const QStringList names = {QStringLiteral("漢字"), QStringLiteral("かな"), QStringLiteral("Latin"),
                               QStringLiteral("123"), QStringLiteral("カナ"), QStringLiteral("latin")};
    Stmt ins(db, QStringLiteral("INSERT INTO t (name) VALUES (?)"));
    for (const auto& n : names) {
        ins.reset();
        ins.bind(1, n);
        ASSERT_TRUE(ins.exec());
    }
    const QStringList sorted = column(db, QStringLiteral("SELECT name FROM t ORDER BY name"));
    ASSERT_EQ(sorted.size(), 6);
    EXPECT_EQ(sorted.first(), QStringLiteral("123"));
    EXPECT_LT(sorted.indexOf(QStringLiteral("Latin")), sorted.indexOf(QStringLiteral("かな")));
    EXPECT_LT(sorted.indexOf(QStringLiteral("かな")), sorted.indexOf(QStringLiteral("漢字")));
    EXPECT_LT(sorted.indexOf(QStringLiteral("カナ")), sorted.indexOf(QStringLiteral("漢字")));
    EXPECT_EQ(sorted.last(), QStringLiteral("漢字"));
    // A total order: texts that differ never compare equal.
    EXPECT_EQ(column(db, QStringLiteral("SELECT count(*) FROM t a JOIN t b ON a.name = b.name"))[0],
              QStringLiteral("6"));
}

TEST_F(DbTest, TransactionRollsBackUnlessCommitted) {
    Db db;
    makeDb(db);
    {
        // Leaving the scope without commit rolls the insert of 1 back. The second block commits,
        // so only 2 remains.
        Txn txn(db);
        ASSERT_TRUE(txn.ok());
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t (id) VALUES (1)")));
    }
    {
        Txn txn(db);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t (id) VALUES (2)")));
        EXPECT_TRUE(txn.commit());
    }
    EXPECT_EQ(column(db, QStringLiteral("SELECT id FROM t")), (QStringList{"2"}));
}

}  // namespace
