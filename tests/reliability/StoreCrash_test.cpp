// The store under a killed program and under two programs at once. A child process (see
// child/reliability_child.cpp) saves, renumbers or creates the database and reports each
// finished step; it is killed with SIGKILL at random moments, and the file must then be
// sound: it passes SQLite's integrity check, every step reported done is in it, no
// management number or code is used twice, the counter is above the highest number, and a
// renumbering or a creation left the old file or the new one, never a mixture.
//
// The seeds are fixed, so the kill moments are drawn the same way in every run (the
// child's speed still varies); the figures go to the test log.

#include "platform/db/Db.h"
#include "reliability/ChildProcess.h"
#include "store/Indexes.h"
#include "store/Make_Mdb.h"
#include "store/Mst_Seiri.h"
#include "support/DbRows.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace {

// Lines the child reported, split into words.
QList<QStringList> reports(QProcess& p) {
    QList<QStringList> out;
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines)
        if (!line.isEmpty()) out << QString::fromUtf8(line).split(u' ');
    return out;
}

// What makes a file sound after any interruption: opens as a database (a journal left by
// the kill is rolled back here), passes the integrity check, and the counter is above every
// management number.
void expectSound(const QString& path) {
    Db db;
    ASSERT_TRUE(db.open(path)) << db.lastError().toStdString();
    EXPECT_EQ(queryColumn(path, QStringLiteral("PRAGMA integrity_check")), QVariantList{QStringLiteral("ok")});
    const QVariantList counter = queryColumn(path, QStringLiteral("SELECT KanriNo FROM KanriTbl"));
    ASSERT_EQ(counter.size(), 1);
    const qint64 highest = queryColumn(path, QStringLiteral("SELECT coalesce(max(KanriNo), 0) FROM MainTbl")).value(0).toLongLong();
    EXPECT_GT(counter[0].toLongLong(), highest);
}

// Every row of every table, sorted: two files with the same text hold the same records.
QStringList everything(const QString& path) {
    QStringList out;
    for (const QVariant& t :
         queryColumn(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        QStringList rows;
        for (const QVariantList& row : queryRows(path, QStringLiteral("SELECT * FROM %1").arg(t.toString()))) {
            QStringList cols;
            for (const QVariant& v : row) cols << (v.isNull() ? QStringLiteral("-") : v.toString());
            rows << cols.join(u'|');
        }
        rows.sort();
        out << t.toString() << rows;
    }
    // And the indexes: a renumbering sets them aside for a while, and must never leave
    // them so.
    for (const QVariant& i : queryColumn(
             path, QStringLiteral("SELECT name || ': ' || sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                  "ORDER BY name")))
        out << i.toString();
    return out;
}

void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to));
    QFile(to).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The comments of the play records, one per record (a comment stored twice is a record
// stored twice).
QSet<QString> storedComments(const QString& path) {
    QSet<QString> out;
    const QVariantList all = queryColumn(path, QStringLiteral("SELECT Comment FROM MainTbl"));
    for (const QVariant& c : all) out.insert(c.toString());
    EXPECT_EQ(out.size(), all.size()) << "a play record stored twice";
    return out;
}

// Kills `action` ("seiri" or "make") of the child on `path` at random moments: before each
// round the file is a copy of `before`; afterwards it must be sound and hold `oldRows`
// (only when the child did not report the action done) or `newRows`. Three runs to the end
// first time the action (the slowest counts), so that the kills fall across all of it and
// a little after.
struct KillFigures {
    qint64 runMs = 0;
    int kills = 0, oldFiles = 0, newFiles = 0;
};
KillFigures killAtRandomMoments(const char* action, const QString& before, const QString& path,
                                const QStringList& oldRows, const QStringList& newRows, quint32 seed) {
    KillFigures f;
    const QStringList args{QString::fromLatin1(action), path};
    for (int run = 0; run < 3; ++run) {  // the slowest of three runs: the first may find cold caches
        copyFile(before, path);
        QProcess child;
        EXPECT_EQ(startChild(child, args), "start\n");
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(child.waitForFinished(60000));
        f.runMs = std::max(f.runMs, t.elapsed());
        EXPECT_EQ(everything(path), newRows);
    }
    std::mt19937 rnd(seed);
    std::uniform_int_distribution<qint64> wait(0, f.runMs + f.runMs / 2);
    for (int round = 0; round < 30 && !::testing::Test::HasFailure(); ++round) {
        copyFile(before, path);
        QProcess child;
        EXPECT_EQ(startChild(child, args), "start\n");
        QThread::msleep(wait(rnd));
        killChild(child);
        ++f.kills;
        const bool reportedDone = reports(child).contains({QStringLiteral("done"), QStringLiteral("0")});
        if (!QFile::exists(path)) {
            ADD_FAILURE() << action << " round " << round << ": the database is gone";
            break;
        }
        expectSound(path);
        const QStringList rows = everything(path);
        if (rows == oldRows && !reportedDone)
            ++f.oldFiles;
        else if (rows == newRows)
            ++f.newFiles;
        else
            ADD_FAILURE() << action << " round " << round << ": the file is neither the old one nor the new one";
    }
    return f;
}

// The shop and the model of the records the child saves: the store keeps a record only
// under codes of entries.
void addTheSavedRecordsEntries(const QString& path) {
    execSql(path, QStringLiteral("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'Shop');"
                                 "INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', 'Model')"));
}

}  // namespace

// Saves in a loop, killed after a random few milliseconds, then started again on the same
// file; after every kill each reported save is there and no number is used twice.
TEST(StoreCrash, KilledWhileSavingPlayRecordsLosesNoReportedSave) {
    TempMdb dir;
    const QString path = dir.create();
    addTheSavedRecordsEntries(path);
    std::mt19937 rnd(40);
    std::uniform_int_distribution<int> wait(0, 40);
    QSet<QString> reported;
    int kills = 0, killedMidway = 0;
    for (int round = 0; round < 40 && !::testing::Test::HasFailure(); ++round) {
        const QString tag = QStringLiteral("k%1-").arg(round);
        QProcess child;
        const QByteArray first = startChild(child, {QStringLiteral("save"), path, tag, QStringLiteral("0")});
        ASSERT_TRUE(first.startsWith("ok ")) << first.toStdString();
        reported.insert(tag + QString::fromUtf8(first.mid(3).trimmed()));
        QThread::msleep(wait(rnd));
        killChild(child);
        ++kills;
        for (const QStringList& r : reports(child)) {
            ASSERT_EQ(r.value(0), QStringLiteral("ok")) << r.join(u' ').toStdString();
            reported.insert(tag + r.value(1));
        }
        expectSound(path);
        const QSet<QString> stored = storedComments(path);
        for (const QString& c : reported) EXPECT_TRUE(stored.contains(c)) << "reported save lost: " << c.toStdString();
        // A record stored but not reported was committed just before the kill.
        killedMidway += int(stored.size() - reported.size());
        reported = stored;
    }
    std::cout << "[ figures ] saving play records: " << kills << " kills, " << reported.size()
              << " records stored, " << killedMidway << " saves committed but killed before reporting\n";
}

// A renumbering killed at a random moment leaves the file as it was before or as the
// finished renumbering makes it, never anything in between.
TEST(StoreCrash, KilledRenumberingLeavesTheOldFileOrTheNewOne) {
    TempMdb dir;
    const QString before = dir.file(QStringLiteral("before.mdb"));
    ASSERT_EQ(Make_Mdb(before), 0);
    // Enough rows with gaps in every series that the renumbering takes a while to kill into.
    {
        Db db;
        ASSERT_TRUE(db.open(before));
        ASSERT_TRUE(db.exec(QStringLiteral(
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
            " INSERT INTO AreaMst (AreaCd, AreaName) SELECT printf('%05d', i * 3), 'Area' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
            " INSERT INTO MakerMst (MakerCd, MakerName) SELECT printf('%05d', i * 2), 'Maker' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
            " INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) SELECT printf('%05d', i * 5), 'Shop' || i,"
            "  printf('%05d', (i % 300 + 1) * 3) FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
            " INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) SELECT printf('%05d', i * 4), 'Model' || i,"
            "  printf('%05d', (i % 300 + 1) * 2) FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100)"
            " INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Data) SELECT printf('%05d', i * 7), '00001',"
            "  'Event' || i, printf('%05d', (i % 300 + 1) * 5), 'x' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)"
            " INSERT INTO MainTbl (KanriNo, MiseCd, KisyuCd, Comment) SELECT i * 3,"
            "  printf('%05d', (i % 300 + 1) * 5), printf('%05d', (i % 300 + 1) * 4), 'r' || i FROM n;"
            "UPDATE KanriTbl SET KanriNo = 12001;"
            "COMMIT;")))
            << db.lastError().toStdString();
    }
    const QStringList oldRows = everything(before);
    const QString after = dir.file(QStringLiteral("after.mdb"));
    copyFile(before, after);
    ASSERT_EQ(Mst_Seiri(after), 0);
    const QStringList newRows = everything(after);
    ASSERT_NE(oldRows, newRows);

    const KillFigures f =
        killAtRandomMoments("seiri", before, dir.file(QStringLiteral("Tavo.mdb")), oldRows, newRows, 4040);
    std::cout << "[ figures ] renumbering (" << f.runMs << " ms a run): " << f.kills << " kills, " << f.oldFiles
              << " left the old file, " << f.newFiles << " the renumbered one\n";
}

// The start's index step on a file made before the indexes, killed at a random moment: the
// next start finds the records as they were, makes the indexes and shows the time of the
// user's last save, whatever the kill interrupted.
TEST(StoreCrash, KilledIndexStepKeepsTheRecordsAndTheTimeOfTheLastSave) {
    TempMdb dir;
    const QString before = dir.file(QStringLiteral("before.mdb"));
    ASSERT_EQ(Make_Mdb(before), 0);
    {
        Db db;
        ASSERT_TRUE(db.open(before));
        ASSERT_TRUE(db.exec(QStringLiteral(
            "BEGIN;"
            "DROP INDEX MainTbl_Day; DROP INDEX MainTbl_MiseDay; DROP INDEX MainTbl_KisyuDay;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80000)"
            " INSERT INTO MainTbl (KanriNo, WorkDate, Syusi, MiseCd, KisyuCd, Comment) SELECT i,"
            "  printf('20%02d-%02d-%02d 00:00:00', i % 20, i % 12 + 1, i % 28 + 1), (i % 97) * 100 - 4000,"
            "  printf('%05d', i % 300 + 1), printf('%05d', i % 700 + 1), 'r' || i FROM n;"
            "UPDATE KanriTbl SET KanriNo = 80001;"
            "COMMIT;")))
            << db.lastError().toStdString();
    }
    // The records in short (a full comparison of every row is too slow for so many) and the
    // indexes.
    const auto everything = [](const QString& file) {
        QStringList out;
        for (const QVariant& v : queryRows(file, QStringLiteral("SELECT count(*), sum(KanriNo * Syusi), "
                                                                "group_concat(WorkDate || MiseCd || KisyuCd || Comment) "
                                                                "FROM MainTbl"))
                                     .value(0))
            out << v.toString();
        for (const QVariant& i : queryColumn(file, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' "
                                                                  "AND sql IS NOT NULL ORDER BY name")))
            out << i.toString();
        return out;
    };
    const QStringList oldRows = everything(before);
    const QString path = dir.file(QStringLiteral("Tavo.mdb"));
    const QDateTime saved = QDateTime::currentDateTime().addDays(-2).addMSecs(-123);
    const auto prepare = [&] {
        copyFile(before, path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(saved, QFileDevice::FileModificationTime));
    };
    const QStringList args{QStringLiteral("indexes"), path};
    qint64 runMs = 0;
    QStringList indexedRows;
    for (int run = 0; run < 2; ++run) {
        prepare();
        QProcess child;
        EXPECT_EQ(startChild(child, args), "start\n");
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(child.waitForFinished(60000));
        runMs = std::max(runMs, t.elapsed());
        EXPECT_EQ(QFileInfo(path).lastModified(), saved);
        indexedRows = everything(path);
    }
    ASSERT_NE(indexedRows, oldRows);
    std::mt19937 rnd(4747);
    std::uniform_int_distribution<qint64> wait(0, runMs + runMs / 4);
    int kills = 0, notedLeft = 0;
    for (int round = 0; round < 16 && !::testing::Test::HasFailure(); ++round) {
        prepare();
        QProcess child;
        EXPECT_EQ(startChild(child, args), "start\n");
        QThread::msleep(wait(rnd));
        killChild(child);
        ++kills;
        notedLeft += int(QFile::exists(path + QStringLiteral("-time")));
        // The next start.
        EXPECT_TRUE(Ensure_Indexes(path)) << round;
        EXPECT_EQ(QFileInfo(path).lastModified(), saved) << round;
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-time"))) << round;
        expectSound(path);
        EXPECT_EQ(everything(path), indexedRows) << round;
    }
    std::cout << "[ figures ] index step (" << runMs << " ms a run): " << kills << " kills, " << notedLeft
              << " left the time noted for the next start\n";
}

// A database creation killed at a random moment leaves the old file or a complete new one.
TEST(StoreCrash, KilledCreationLeavesTheOldFileOrTheNewOne) {
    TempMdb dir;
    const QString path = dir.create();
    for (const qint32 no : {1, 2}) PlayRecord().kanriNo(no).comment("old").storeIn(path);
    execSql(path, QStringLiteral("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'Shop');"
                                 "UPDATE KanriTbl SET KanriNo = 3;"));
    const QStringList oldRows = everything(path);
    const QString fresh = dir.file(QStringLiteral("fresh.mdb"));
    ASSERT_EQ(Make_Mdb(fresh), 0);
    const KillFigures f = killAtRandomMoments("make", path, dir.file(QStringLiteral("Tavo2.mdb")), oldRows,
                                              everything(fresh), 404040);
    // A killed creation leaves its unfinished new file beside the database, hidden; the
    // next creation clears all of them.
    const auto unfinished = [&] {
        return QDir(dir.dir()).entryList({QStringLiteral(".Tavo2.mdb.new-*")}, QDir::Files | QDir::Hidden).size();
    };
    const qsizetype left = unfinished();
    ASSERT_EQ(Make_Mdb(dir.file(QStringLiteral("Tavo2.mdb"))), 0);
    EXPECT_EQ(unfinished(), 0);
    std::cout << "[ figures ] database creation (" << f.runMs << " ms a run): " << f.kills << " kills, " << f.oldFiles
              << " left the old file, " << f.newFiles << " a new one; " << left
              << " unfinished files (with their journals) cleared by the next creation\n";
}

namespace {

// Two children doing `mode` ("save" or "shop") `each` times on `path` at the same time;
// returns how many steps they reported refused (each must report every step).
int refusedByTwoAtOnce(const char* mode, const QString& path, int each) {
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProgram(childProgram());
        p->setArguments({QString::fromLatin1(mode), path, p == &a ? QStringLiteral("a") : QStringLiteral("b"),
                         QString::number(each)});
        p->start();
    }
    int refused = 0;
    for (QProcess* p : {&a, &b}) {
        EXPECT_TRUE(p->waitForFinished(100000));
        const QList<QStringList> r = reports(*p);
        EXPECT_EQ(r.size(), each);
        for (const QStringList& line : r) refused += line.value(0) != QStringLiteral("ok");
    }
    return refused;
}

}  // namespace

// Two programs saving at once: every save done, each under a number of its own, the
// numbers 1..n without a gap, the counter n + 1.
TEST(StoreConcurrency, TwoProgramsSavingPlayRecordsShareNoNumber) {
    TempMdb dir;
    const QString path = dir.create();
    addTheSavedRecordsEntries(path);
    const int each = 120;
    EXPECT_EQ(refusedByTwoAtOnce("save", path, each), 0);
    expectSound(path);
    EXPECT_EQ(storedComments(path).size(), 2 * each);
    EXPECT_EQ(queryRows(path, QStringLiteral("SELECT count(DISTINCT KanriNo), min(KanriNo), max(KanriNo) FROM MainTbl")),
              (QList<QVariantList>{{2 * each, 1, 2 * each}}));
    EXPECT_EQ(queryColumn(path, QStringLiteral("SELECT KanriNo FROM KanriTbl")), QVariantList{2 * each + 1});
    std::cout << "[ figures ] two programs saving: " << 2 * each << " records\n";
}

// Two programs adding shops at once: every shop added, under codes of its own.
TEST(StoreConcurrency, TwoProgramsAddingShopsShareNoCode) {
    TempMdb dir;
    const QString path = dir.create();
    const int each = 100;
    const int refused = refusedByTwoAtOnce("shop", path, each);
    EXPECT_EQ(refused, 0) << "shops refused although nothing was wrong with them";
    expectSound(path);
    EXPECT_EQ(queryRows(path, QStringLiteral("SELECT count(*), count(DISTINCT MiseName), min(MiseCd), max(MiseCd) FROM MiseMst")),
              (QList<QVariantList>{{2 * each, 2 * each, QStringLiteral("00001"), QStringLiteral("%1").arg(2 * each, 5, 10, QLatin1Char('0'))}}));
    std::cout << "[ figures ] two programs adding shops: " << 2 * each << " shops, " << refused << " refused\n";
}
