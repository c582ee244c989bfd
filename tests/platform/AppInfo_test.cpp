/*
 * Checks the single-instance lock, the joining of the command line, and the probes for file
 * existence and modification time. Each lock test uses its own temporary folder. otherRunning
 * reports whether another lock for the same program path is held; destroying the holder frees it.
 * Broken states such as a holder whose process ended, an empty lock file or a full disk are set up
 * by hand or through FileFaults.
 */
#include "platform/app/AppInfo.h"
#include "support/FileFaults.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AppInfo, InstanceLockIsKeyedByTheProgramPath) {
    QTemporaryDir locks;
    // The first lock is held on the heap so that reset() can release it partway through the test.
    auto first = std::make_unique<InstanceLock>("/opt/tavo/tavo", locks.path());
    EXPECT_FALSE(first->otherRunning());
    EXPECT_TRUE(InstanceLock("/opt/tavo/tavo", locks.path()).otherRunning());
    EXPECT_FALSE(InstanceLock("/home/me/tavo/tavo", locks.path()).otherRunning());
    first.reset();
    EXPECT_FALSE(InstanceLock("/opt/tavo/tavo", locks.path()).otherRunning());
}

TEST(AppInfo, LockOfACopyThatDiedIsTakenOver) {
    QTemporaryDir locks;
    QByteArray leftOver;
    QString lockPath;
    {
        InstanceLock running("/opt/tavo/tavo", locks.path());
        lockPath = running.lockFilePath();
        QFile f(lockPath);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        leftOver = f.readAll();
    }
    // The same lock file as a crashed copy leaves it: written, never removed, its process gone.
    QProcess gone;
    gone.start("true");
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    // Keeps everything from the first line break on and puts the finished process's id in front,
    // so the file reads as written by a copy whose process is gone.
    leftOver = QByteArray::number(pid) + leftOver.mid(leftOver.indexOf('\n'));
    QFile f(lockPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(leftOver);
    f.close();
    EXPECT_FALSE(InstanceLock("/opt/tavo/tavo", locks.path()).otherRunning());
}

// A lock file left empty (a full disk when it was made, a crash before it was written)
// is no running copy: every later start would otherwise ask whether to quit. On a full
// disk the lock still works.
TEST(AppInfo, ALockFileLeftEmptyOrMadeOnAFullDiskIsNoRunningCopy) {
    QTemporaryDir locks;
    // The temporary lock is destroyed at the end of this statement, leaving only its path; the
    // file is then recreated empty.
    const QString lockPath = InstanceLock("/opt/tavo/tavo", locks.path()).lockFilePath();
    QFile f(lockPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    EXPECT_FALSE(InstanceLock("/opt/tavo/tavo", locks.path()).otherRunning());

    QTemporaryDir fresh;
    // Under FullDisk(0), a disk with no room left, the first lock still excludes a second one in
    // the same folder.
    FullDisk full(0);
    const InstanceLock first("/opt/tavo/tavo", fresh.path());
    EXPECT_FALSE(first.otherRunning());
    EXPECT_TRUE(InstanceLock("/opt/tavo/tavo", fresh.path()).otherRunning());
}

TEST(AppInfo, CommandLineJoinsTheArgumentsWithOneBlank) {
    // The program name is dropped; the other arguments are joined with single blanks and keep
    // their quotes, and an empty last argument leaves a trailing blank.
    EXPECT_EQ(CommandLine(QStringList{"tavo"}), "");
    EXPECT_EQ(CommandLine(QStringList{"tavo", "/data/my book.mdb"}), "/data/my book.mdb");
    EXPECT_EQ(CommandLine(QStringList{"tavo", "a", "\"b\"", ""}), "a \"b\" ");
}

TEST(AppInfo, FileExistenceAndModificationTime) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Tavo.mdb");
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FileModified(path).has_value());
    // A directory does not count as an existing file, and a path containing a NUL character is
    // reported as absent.
    EXPECT_FALSE(FileExists(dir.path()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QDateTime when(QDate(2005, 6, 7), QTime(8, 9, 10));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    f.close();
    EXPECT_TRUE(FileExists(path));
    ASSERT_TRUE(FileModified(path).has_value());
    EXPECT_EQ(*FileModified(path), when);
    EXPECT_FALSE(FileExists(QString("bad") + QChar(0) + "name"));
}

}  // namespace
