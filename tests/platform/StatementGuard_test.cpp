// Typed statements under their limits: each runaway ends with the reason it was stopped,
// sorts stay in memory, and what a statement may be is decided when it is prepared.

#include "platform/db/StatementGuard.h"

#include "platform/db/Db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char* const kEndless = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ";

StatementLimits small() {
    StatementLimits l;
    l.timeMs = 1500;
    l.memoryBytes = 24 << 20;
    l.rows = 5000;
    l.chars = 100000;
    l.valueBytes = 1 << 20;
    l.growthBytes = 4 << 20;
    return l;
}

// The temporary files SQLite holds open (deleted at once on Linux, so only /proc sees them).
int openTemporaryFiles() {
    int n = 0;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        const QString target = fd.symLinkTarget();
        if (target.contains(QLatin1String("etilqs"))) ++n;
    }
    return n;
}

struct StatementGuardTest : ::testing::Test {
    QTemporaryDir dir;
    Db db;
    void SetUp() override {
        ASSERT_TRUE(db.open(dir.filePath("t.db"), Db::Mode::CreateNew));
        ASSERT_TRUE(db.exec("CREATE TABLE t (n INTEGER, c CURRENCY, d DATETIME, s TEXT); INSERT INTO t VALUES (1, 2, "
                            "'2004-01-04 00:00:00', 'a')"));
    }
    // Steps a statement to its end, reading every row as a reader would; the reason it
    // stopped ("" when it ran through), or "refused" when it was not prepared.
    QString run(const QString& sql, StatementGuard::Access access, std::function<bool()> stop = {},
                const StatementLimits& limits = small()) {
        StatementGuard guard(db, access, limits, std::move(stop));
        Stmt q(db, sql);
        if (!q.ok()) return QStringLiteral("refused");
        while (q.next()) {
            qint64 chars = 0;
            for (int c = 0; c < q.columnCount(); ++c) chars += q.toText(c).size();
            if (!guard.takeRow(chars)) break;
        }
        if (!guard.stopReason().isEmpty()) return guard.stopReason();
        return q.failed() ? QStringLiteral("failed: ") + q.error() : QString();
    }
};

TEST_F(StatementGuardTest, RunawayStatementsStopWithTheirReason) {
    const struct {
        QString sql;
        const char* reason;
    } cases[] = {
        {QString(kEndless) + "SELECT x FROM c", "row cap"},
        {QString(kEndless) + "SELECT x, printf('%.100c', 'y') FROM c", "size cap"},
        {QString(kEndless) + "SELECT x FROM c ORDER BY x DESC", "memory limit"},
        {QString(kEndless) + "SELECT count(*) FROM c", "time limit"},
        {"SELECT zeroblob(2000000)", "failed: string or blob too big"},
        {"SELECT n FROM t", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(run(c.sql, StatementGuard::Access::Read).toStdString(), c.reason);
    }
    // The connection is as it was once the guard is gone.
    Stmt q(db, QStringLiteral("SELECT zeroblob(2000000)"));
    EXPECT_TRUE(q.next());
}

TEST_F(StatementGuardTest, SortsStayInMemoryAndTheUserCanStopThem) {
    int temporaryFiles = 0, polls = 0;
    StatementLimits roomy = small();
    roomy.memoryBytes = 1LL << 30;
    const QString reason = run(QString(kEndless) + "SELECT x, printf('%.50c', 'y') FROM c ORDER BY x DESC",
                               StatementGuard::Access::Read, [&] {
                                   temporaryFiles = std::max(temporaryFiles, openTemporaryFiles());
                                   return ++polls == 3;
                               }, roomy);
    EXPECT_EQ(reason.toStdString(), "stopped");
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(temporaryFiles, 0);
}

TEST_F(StatementGuardTest, AnEndlessInsertStopsBeforeTheFileGrowsBeyondTheCap) {
    const qint64 before = QFileInfo(db.path()).size();
    ASSERT_TRUE(db.exec("BEGIN"));
    const QString reason = run(QString(kEndless) + "INSERT INTO t (s) SELECT printf('%.200c', 'y') FROM c",
                               StatementGuard::Access::Actions);
    EXPECT_TRUE(reason.startsWith("failed: database or disk is full")) << reason.toStdString();
    ASSERT_TRUE(db.exec("ROLLBACK"));
    EXPECT_LE(QFileInfo(db.path()).size(), before + (5 << 20));
}

TEST_F(StatementGuardTest, WhatAStatementMayBe) {
    ASSERT_TRUE(db.exec("CREATE TEMP TABLE keep (a)"));
    const struct {
        const char* sql;
        bool read, actions;  // prepared for a reader, for an action
    } cases[] = {
        {"SELECT n FROM t", true, true},
        {"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x FROM c LIMIT 2) SELECT x FROM c", true, true},
        {"UPDATE t SET n = 2", false, true},
        {"CREATE TABLE u (a)", false, true},
        {"PRAGMA user_version = 7", false, false},
        {"PRAGMA schema_version", false, false},
        {"ATTACH 'other.db' AS o", false, false},
        {"BEGIN", false, false},
        {"SAVEPOINT a", false, false},
        {"CREATE TEMP TABLE u (a)", false, false},
        {"DROP TABLE temp.keep", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(run(c.sql, StatementGuard::Access::Read) != "refused", c.read);
        EXPECT_EQ(run(c.sql, StatementGuard::Access::Actions) != "refused", c.actions);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("other.db")));
}

TEST_F(StatementGuardTest, KindChecksRefuseValuesOfTheWrongKind) {
    ASSERT_TRUE(installKindChecks(db, {"t"}));
    const struct {
        const char* sql;
        bool ok;
    } cases[] = {
        {"UPDATE t SET n = '5', c = '12.5', d = '2004-02-29 00:00:00', s = 5", true},  // numbers in texts are numbers
        {"UPDATE t SET n = NULL, c = NULL, d = NULL", true},
        {"INSERT INTO t VALUES (2, -3, '1899-12-30 09:30:00', NULL)", true},
        {"UPDATE t SET c = 'abc'", false},
        {"UPDATE t SET n = 1.5", false},
        {"UPDATE t SET d = '2004/01/04'", false},
        {"UPDATE t SET d = '2004-02-30 00:00:00'", false},
        {"UPDATE t SET d = 38000", false},
        {"INSERT INTO t (n) VALUES ('x')", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(run(c.sql, StatementGuard::Access::Actions).isEmpty(), c.ok);
    }
    Stmt q(db, QStringLiteral("SELECT count(*), typeof(max(n)) FROM t"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.toInt(0), 2);
}

}  // namespace
