// Typed statements under their limits: each runaway ends with the reason it was stopped,
// at the limit the program sets and with no other limit reached first; sorts stay in
// memory; what a statement may be, and call, is decided when it is prepared.

#include "platform/db/StatementGuard.h"

#include "platform/db/Db.h"
#include "platform/dialect/DialectFunctions.h"
#include "support/StatementMeters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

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
    qint64 rowsRead = 0;
    void SetUp() override {
        ASSERT_TRUE(db.open(dir.filePath("t.db"), Db::Mode::CreateNew));
        ASSERT_TRUE(registerDialectFunctions(db));
        ASSERT_TRUE(db.exec("CREATE TABLE t (n INTEGER, c CURRENCY, d DATETIME, s TEXT); INSERT INTO t VALUES (1, 2, "
                            "'2004-01-04 00:00:00', 'a')"));
    }
    // Steps a statement to its end, reading every row as a reader would; the reason it
    // stopped ("" when it ran through), or "refused" when it was not prepared.
    QString run(const QString& sql, StatementGuard::Access access, std::function<bool()> stop = {},
                const StatementLimits& limits = small()) {
        rowsRead = 0;
        StatementGuard guard(db, access, limits, std::move(stop));
        Stmt q(db, sql);
        if (!q.ok()) return QStringLiteral("refused");
        while (q.next()) {
            ++rowsRead;
            qint64 chars = 0;
            for (int c = 0; c < q.columnCount(); ++c) chars += q.toText(c).size();
            if (!guard.takeRow(chars)) break;
        }
        if (!guard.stopReason().isEmpty()) return guard.stopReason();
        return q.failed() ? QStringLiteral("failed: ") + q.error() : QString();
    }
};

// Each runaway meets the one limit it runs into: the clock stands still unless the case
// is about time, so that no limit races another on a busy machine.
TEST_F(StatementGuardTest, RunawayStatementsStopWithTheirReason) {
    const struct {
        QString sql;
        qint64 clockStep;
        const char* reason;
    } cases[] = {
        {QString(kEndless) + "SELECT x FROM c", 0, "row cap"},
        {QString(kEndless) + "SELECT x, JetString(100, 'y') FROM c", 0, "size cap"},
        {QString(kEndless) + "SELECT x FROM c ORDER BY x DESC", 0, "memory limit"},
        {QString(kEndless) + "SELECT count(*) FROM c", 100, "time limit"},
        {"SELECT JetString(2000000, 'y')", 0, "failed: string or blob too big"},
        {"SELECT n FROM t", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        StatementClock clock(c.clockStep);
        EXPECT_EQ(run(c.sql, StatementGuard::Access::Read).toStdString(), c.reason);
    }
    // The connection is as it was once the guard is gone.
    Stmt q(db, QStringLiteral("SELECT zeroblob(2000000)"));
    EXPECT_TRUE(q.next());
}

// Preparing a statement is held to the limits too: views within views, which SQLite writes
// out in full as it prepares (three copies of the one below at each level; ten seconds for
// eight levels, over a minute for ten), stop at the time limit, which SQLite's own looks
// at the progress, between steps, never reach.
TEST_F(StatementGuardTest, PreparingIsHeldToTheLimits) {
    ASSERT_TRUE(db.exec("CREATE VIEW v0 AS SELECT * FROM t"));
    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE VIEW v%1 AS SELECT x.n, y.s FROM v%2 AS x, v%2 AS y "
                                           "WHERE x.n = (SELECT count(*) FROM v%2)")
                                .arg(i)
                                .arg(i - 1)));
    StatementClock clock(100);
    StatementGuard guard(db, StatementGuard::Access::Read, small());
    EXPECT_FALSE(Stmt(db, QStringLiteral("SELECT * FROM v8")).ok());
    EXPECT_EQ(guard.stopReason().toStdString(), "time limit");
}

// The program's own limits, each reached alone: 30 seconds, 1.5 GB of SQLite's memory
// beyond its start, 3,000,000 rows, 400 million characters, values of 64 MiB. A limit set
// otherwise fails here, and a slow machine does not: the clock and the memory are counted.
TEST_F(StatementGuardTest, TheProgramsLimits) {
    const StatementLimits limits = typedStatementLimits();
    {
        StatementClock clock(100);
        const qint64 before = clock.now();
        EXPECT_EQ(run(QString(kEndless) + "SELECT count(*) FROM c", StatementGuard::Access::Read, {}, limits), "time limit");
        // Stopped at the first look past 30 s.
        EXPECT_GT(clock.now() - before - 100, 30000);
        EXPECT_LE(clock.now() - before - 100, 30100);
    }
    {
        StatementClock still(0);
        MemoryMeter meter(64);
        const qint64 before = sqlite3_memory_used() * 64;
        EXPECT_EQ(run(QString(kEndless) + "SELECT x, JetString(50, 'y') FROM c ORDER BY x DESC", StatementGuard::Access::Read,
                      {}, limits),
                  "memory limit");
        EXPECT_GT(meter.last() - before, 1536LL << 20);
        EXPECT_LT(meter.last() - before, (1536LL << 20) * 5 / 4);
    }
    {
        StatementClock still(0);
        EXPECT_EQ(run(QString(kEndless) + "SELECT x FROM c", StatementGuard::Access::Read, {}, limits), "row cap");
        EXPECT_EQ(rowsRead, 3000001);
        EXPECT_EQ(run(QString(kEndless) + "SELECT JetString(100000, 'y') FROM c", StatementGuard::Access::Read, {}, limits),
                  "size cap");
        EXPECT_EQ(rowsRead, 4001);
        EXPECT_EQ(run("SELECT Len(JetString(67108864, 'y'))", StatementGuard::Access::Read, {}, limits), "");
        EXPECT_EQ(run("SELECT JetString(67108865, 'y')", StatementGuard::Access::Read, {}, limits),
                  "failed: string or blob too big");
    }
}

// The memory cap holds for the process, not only for SQLite's count of its own memory: a
// sort holds about twice that count, and a reader holds the rows it keeps. Either is
// stopped within about the cap beyond what the process held before, and what the statement
// freed is given back once its rows are let go.
TEST_F(StatementGuardTest, TheMemoryCapHoldsForTheProcess) {
    if (!ProcessMemory::resetPeak()) GTEST_SKIP() << "the peak memory cannot be counted afresh here";
    StatementLimits limits = small();
    limits.memoryBytes = 192 << 20;
    limits.timeMs = 1 << 30;
    // The program's row cap: kept rows take some 180 bytes each, so the memory cap comes first.
    limits.rows = 3000000;
    limits.chars = 1LL << 40;
    StatementClock still(0);
    for (const bool keepRows : {false, true}) {
        SCOPED_TRACE(keepRows ? "a reader keeping its rows" : "a sort");
        const qint64 before = ProcessMemory::resident();
        ASSERT_TRUE(ProcessMemory::resetPeak());
        QString reason;
        {
            QList<QByteArray> kept;
            StatementGuard guard(db, StatementGuard::Access::Read, limits);
            Stmt q(db, QString(kEndless) + (keepRows ? "SELECT x, JetString(40, 'y') FROM c" : "SELECT x FROM c ORDER BY x DESC"));
            while (q.next()) {
                if (keepRows) kept << q.toText(1).toUtf8();
                if (!guard.takeRow(0)) break;
            }
            reason = guard.stopReason();
        }
        releaseTypedStatementMemory();
        EXPECT_EQ(reason.toStdString(), "memory limit");
        // The system counts resident memory to within some hundred kilobytes.
        const qint64 grown = ProcessMemory::peak() - before;
        EXPECT_GT(grown, limits.memoryBytes - (4 << 20));
        EXPECT_LT(grown, limits.memoryBytes + (24 << 20));
        EXPECT_LT(ProcessMemory::resident() - before, 24 << 20);
    }
}

TEST_F(StatementGuardTest, SortsStayInMemoryAndTheUserCanStopThem) {
    int temporaryFiles = 0, polls = 0;
    StatementLimits roomy = small();
    roomy.memoryBytes = 1LL << 30;
    roomy.timeMs = 1 << 30;
    // The user's stop is asked every 50 ms.
    StatementClock clock(50);
    const QString reason = run(QString(kEndless) + "SELECT x, JetString(50, 'y') FROM c ORDER BY x DESC",
                               StatementGuard::Access::Read, [&] {
                                   temporaryFiles = std::max(temporaryFiles, openTemporaryFiles());
                                   return ++polls == 3;
                               }, roomy);
    EXPECT_EQ(reason.toStdString(), "stopped");
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(temporaryFiles, 0);
}

// An endless INSERT fails once the file has grown by the cap; the program's cap is 1 GiB.
TEST_F(StatementGuardTest, AnEndlessInsertStopsBeforeTheFileGrowsBeyondTheCap) {
    StatementClock still(0);
    const qint64 before = QFileInfo(db.path()).size();
    ASSERT_TRUE(db.exec("BEGIN"));
    const QString reason = run(QString(kEndless) + "INSERT INTO t (s) SELECT JetString(200, 'y') FROM c",
                               StatementGuard::Access::Actions);
    EXPECT_TRUE(reason.startsWith("failed: database or disk is full")) << reason.toStdString();
    ASSERT_TRUE(db.exec("ROLLBACK"));
    EXPECT_LE(QFileInfo(db.path()).size(), before + (5 << 20));

    // The program's own cap, read from the connection while a guard stands.
    Stmt pages(db, QStringLiteral("SELECT page_count, page_size FROM pragma_page_count, pragma_page_size"));
    ASSERT_TRUE(pages.next());
    StatementGuard guard(db, StatementGuard::Access::Actions);
    sqlite3_set_authorizer(db.handle(), nullptr, nullptr);
    Stmt cap(db, QStringLiteral("PRAGMA max_page_count"));
    ASSERT_TRUE(cap.next());
    EXPECT_EQ(cap.toInt(0) - pages.toInt(0), (1LL << 30) / pages.toInt(1));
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
        // the program's functions, and SQLite's that the dialect has or the translation writes
        {"SELECT count(*), sum(n), avg(n), min(n), max(n), abs(n), coalesce(n, 0), typeof(n), length(s) FROM t", true, true},
        {"SELECT instr(s, 'a') FROM t", true, true},  // the program's InStr, in step with its texts
        {"SELECT Format(n, '0.0'), JetLike(s, 'a*', 0), JetReplace(s, 'a', 'b'), JetString(2, s), rank() OVER () FROM t",
         true, true},
        // SQLite's others: no part of the dialect, and some can run for minutes in one call
        {"SELECT printf('%.2147483647c', 'x')", false, false},
        {"SELECT replace(s, 'a', 'b') FROM t", false, false},
        {"SELECT trim(s, 'a') FROM t", false, false},
        {"SELECT s FROM t WHERE s LIKE 'a%'", false, false},
        {"SELECT s FROM t WHERE s GLOB 'a*'", false, false},
        {"SELECT zeroblob(10), randomblob(10), json_array(1)", false, false},
        {"UPDATE t SET s = upper(s)", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(run(c.sql, StatementGuard::Access::Read) != "refused", c.read);
        EXPECT_EQ(run(c.sql, StatementGuard::Access::Actions) != "refused", c.actions);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("other.db")));
}

// A function that works long within one call asks the statement's limits meanwhile: it
// ends at the time limit, not when its work is done.
TEST_F(StatementGuardTest, ALongCallStopsAtTheLimit) {
    StatementLimits limits = small();
    limits.valueBytes = 64 << 20;
    StatementClock clock(100);
    const qint64 before = clock.now();
    EXPECT_EQ(run("SELECT JetLike(JetString(3000000, 'a'), '*' || JetString(3000, 'a') || 'b', 0)",
                  StatementGuard::Access::Read, {}, limits),
              "time limit");
    EXPECT_LE(clock.now() - before - 100, limits.timeMs + 100);
    EXPECT_FALSE(typedStatementMustStop());  // no statement runs any more
}

// The program's own statements that a typed one needs before it is prepared (the schema
// its translation reads) are free of what a typed statement may be or call, but held to its
// limits; the rules hold again for what is prepared afterwards.
TEST_F(StatementGuardTest, OwnStatementsAreFreeOfTheRulesButNotOfTheLimits) {
    StatementClock clock(100);
    StatementGuard guard(db, StatementGuard::Access::Read, small());
    bool read = false, endlessFailed = false;
    guard.ownStatements([&] {
        Stmt own(db, QStringLiteral("SELECT upper(name) FROM pragma_table_info('t')"));
        read = own.next() && own.toText(0) == "N";
        Stmt endless(db, QString(kEndless) + "SELECT count(*) FROM c");
        endless.next();
        endlessFailed = endless.failed();
    });
    EXPECT_TRUE(read);
    EXPECT_TRUE(endlessFailed);
    EXPECT_EQ(guard.stopReason(), "time limit");
    EXPECT_TRUE(guard.mustStop());
    Stmt typed(db, QStringLiteral("SELECT upper(s) FROM t"));
    EXPECT_FALSE(typed.ok());
}

// A reader that makes megabytes of each row meets the limits row by row, not only every
// thousand rows.
TEST_F(StatementGuardTest, AReaderOfLongRowsMeetsTheLimitsRowByRow) {
    StatementClock clock(100);
    StatementLimits limits = small();
    limits.chars = 1LL << 40;
    StatementGuard guard(db, StatementGuard::Access::Read, limits);
    int rows = 0;
    while (guard.takeRow(2 << 20) && rows < 1000) ++rows;
    EXPECT_EQ(guard.stopReason(), "time limit");
    EXPECT_EQ(rows, limits.timeMs / 100);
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
