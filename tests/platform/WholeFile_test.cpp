// A file written whole: the old file or the new one, never a part of either.

#include "platform/app/WholeFile.h"
#include "support/FileFaults.h"
#include "support/TempMdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using WholeFile::Outcome;

unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QStringList namesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(WholeFile, ReplacesTheFileItNamesKeepingItsPermissionsAndLeavesNothingBeside) {
    TempMdb dir;
    const QString file = dir.file("a.ini");
    writeFileBytes(file, "old\n");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    ASSERT_EQ(WholeFile::Replace(file, "new\n"), Outcome::Written);
    EXPECT_EQ(readFileBytes(file), "new\n");
    EXPECT_EQ(modeOf(file), 0640u);

    // A link is followed: the file it names takes the content and the link stays a link.
    const QString link = dir.file("link.ini");
    ASSERT_TRUE(QFile::link("a.ini", link));  // relative to the link's folder
    ASSERT_EQ(WholeFile::Replace(link, "through the link\n"), Outcome::Written);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFileBytes(file), "through the link\n");

    ASSERT_EQ(WholeFile::Replace(dir.file("fresh.ini"), ""), Outcome::Written);
    EXPECT_EQ(readFileBytes(dir.file("fresh.ini")), "");
    EXPECT_EQ(namesIn(dir.dir()), (QStringList{"a.ini", "fresh.ini", "link.ini"}));
}

TEST(WholeFile, AWriteThatCannotBeCompletedLeavesTheOldFileByteForByte) {
    const QByteArray old = "[Tavo]\nMiseOrder=Name\n";
    const QByteArray longer(4096, 'x');
    const struct {
        const char* name;
        std::function<Outcome(const QString& dir, const QString& file)> write;
        Outcome outcome;
    } cases[] = {
        {"a full disk", [&](const QString&, const QString& f) { FullDisk full(10); return WholeFile::Replace(f, longer); },
         Outcome::Failed},
        {"a disk with no byte free", [&](const QString&, const QString& f) { FullDisk full(0); return WholeFile::Replace(f, longer); },
         Outcome::Failed},
        {"a folder that takes no new file",
         [&](const QString& d, const QString& f) {
             ReadOnlyFolder folder(d);
             EXPECT_TRUE(folder.holds());
             return WholeFile::Replace(f, longer);
         },
         Outcome::Failed},
        {"a file with another name",
         [&](const QString& d, const QString& f) {
             EXPECT_EQ(::link(QFile::encodeName(f).constData(), QFile::encodeName(d + "/other.ini").constData()), 0);
             const Outcome o = WholeFile::Replace(f, longer);
             EXPECT_EQ(readFileBytes(d + "/other.ini"), old);
             EXPECT_TRUE(QFile::remove(d + "/other.ini"));
             return o;
         },
         Outcome::Linked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempMdb dir;
        const QString file = dir.file("a.ini");
        writeFileBytes(file, old);
        EXPECT_EQ(c.write(dir.dir(), file), c.outcome);
        EXPECT_EQ(readFileBytes(file), old);
        EXPECT_EQ(namesIn(dir.dir()), QStringList{"a.ini"});  // no part of a new file left beside
    }
}

TEST(WholeFile, WhatIsNoRegularFileIsLeftAlone) {
    TempMdb dir;
    const QString fifo = dir.file("pipe"), folder = dir.file("folder");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {fifo, folder, QString("/dev/null")}) {
        Outcome o = Outcome::Written;
        EXPECT_TRUE(ReturnsPromptly([&] { o = WholeFile::Replace(path, "x"); }, fifo)) << path.toStdString();
        EXPECT_EQ(o, Outcome::NotRegular) << path.toStdString();
    }
    EXPECT_EQ(WholeFile::Replace(dir.file("no-such-folder/a.ini"), "x"), Outcome::Failed);
    EXPECT_EQ(namesIn(dir.dir()), (QStringList{"folder", "pipe"}));
}

// A file written held stays locked until its writer closes it (or dies).
TEST(WholeFile, AHeldFileIsLockedUntilItsWriterLetsGo) {
    TempMdb dir;
    const QString file = dir.file("note");
    int held = -1;
    ASSERT_EQ(WholeFile::Replace(file, "noted\n", &held), Outcome::Written);
    const auto lockedByAnother = [&] {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
        const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
        ::close(fd);
        return locked;
    };
    EXPECT_TRUE(lockedByAnother());
    EXPECT_EQ(readFileBytes(file), "noted\n");
    ::close(held);
    EXPECT_FALSE(lockedByAnother());
}

}  // namespace
