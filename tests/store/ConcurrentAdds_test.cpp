// Two running copies of the program adding a shop or an event into one file at the same
// moment. Each copy is this test program started again, running only the adder below.

#include "platform/db/Db.h"
#include "store/IbentMst.h"
#include "store/MstStore.h"
#include "support/DbRows.h"
#include "support/TempMdb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// A copy's work: says it is ready, then adds one shop or one event to the file named in
// the environment and fails this run when the add fails.
TEST(ConcurrentAddsCopy, DISABLED_Adds) {
    const QString path = qEnvironmentVariable("TAVO_ADDS_DB");
    const QString kind = qEnvironmentVariable("TAVO_ADDS_KIND");
    const QString name = qEnvironmentVariable("TAVO_ADDS_NAME");
    if (path.isEmpty()) GTEST_SKIP() << "run by ConcurrentAdds only";
    const QDateTime saved(QDate(2005, 3, 4), QTime(12, 0));
    std::cout << "ready" << std::endl;
    qint16 status;
    if (kind == "shop") {
        MiseMstRec r;
        r.MiseName = name;
        r.KousinDate = saved;
        status = Ins_MiseMst(path, r);
    } else {
        IbentMstRec r;
        r.IbentName = name;
        r.Ptn = QStringLiteral("1");
        r.KousinDate = saved;
        Db db(path);
        QString code;
        status = Ins_IbentMst(db, r, code);
    }
    EXPECT_EQ(status, 0);
}

// Starts two copies while another connection holds the file's write lock, so that both
// have begun their add when the lock is let go; waits for both.
void runTwoCopiesAtOnce(const QString& path, const char* kind) {
    Db gate(path);
    ASSERT_TRUE(gate.exec("BEGIN IMMEDIATE"));
    QProcess copies[2];
    for (int c = 0; c < 2; ++c) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAVO_ADDS_DB", path);
        env.insert("TAVO_ADDS_KIND", kind);
        env.insert("TAVO_ADDS_NAME", QStringLiteral("copy %1").arg(c));
        copies[c].setProcessEnvironment(env);
        copies[c].start(QCoreApplication::applicationFilePath(),
                        {"--gtest_also_run_disabled_tests", "--gtest_filter=ConcurrentAddsCopy.DISABLED_Adds"});
    }
    for (QProcess& p : copies) {
        QByteArray out;
        while (!out.contains("ready") && p.waitForReadyRead(30000)) out += p.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready"));
    }
    QThread::msleep(300);  // both are at their add (well inside the three seconds a copy waits)
    ASSERT_TRUE(gate.exec("COMMIT"));
    for (QProcess& p : copies) {
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    }
}

TEST(ConcurrentAdds, TwoCopiesAddingAShopAtOnceBothSucceedWithDistinctCodes) {
    TempMdb t;
    const QString path = t.create();
    runTwoCopiesAtOnce(path, "shop");
    EXPECT_EQ(queryColumn(path, "SELECT MiseCd FROM MiseMst ORDER BY MiseCd"), (QVariantList{"00001", "00002"}));
    EXPECT_EQ(queryColumn(path, "SELECT MiseName FROM MiseMst ORDER BY MiseName"), (QVariantList{"copy 0", "copy 1"}));
}

TEST(ConcurrentAdds, TwoCopiesAddingAnEventAtOnceBothSucceedWithDistinctCodes) {
    TempMdb t;
    const QString path = t.create();
    runTwoCopiesAtOnce(path, "event");
    EXPECT_EQ(queryRows(path, "SELECT IbentCd, EdaCd FROM IbentMst ORDER BY IbentCd"),
              (QList<QVariantList>{{"00001", "00001"}, {"00002", "00001"}}));
}

}  // namespace
