// A file written whole: the old file or the new one, never a part of either.

#include "platform/app/WholeFile.h"
#include "support/FileFaults.h"
#include "support/TempMdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
        // Root may write it as well: the user's permission bits decide, not the error a
        // write would give.
        {"a read-only file",
         [&](const QString&, const QString& f) {
             EXPECT_EQ(::chmod(QFile::encodeName(f).constData(), 0444), 0);
             return WholeFile::Replace(f, longer);
         },
         Outcome::ReadOnly},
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

// What a write killed half way leaves beside the file: its new file, which nobody holds.
// The next write removes such files, and so does RemoveLeftovers (through a link too, beside
// the file it names), but not one that a running write holds, nor names of other making.
TEST(WholeFile, NewFilesOfKilledWritesAreRemovedButNotOneBeingWritten) {
    TempMdb dir;
    const QString file = dir.file("a.ini");
    writeFileBytes(file, "old\n");
    ASSERT_TRUE(QFile::link("a.ini", dir.file("link.ini")));
    const QStringList leftovers{"a.ini.new-0badf00d", "a.ini.new-7"};
    const QStringList others{"a.ini.new-", "a.ini.new-0badf00d.txt", "a.ini.new-backup", "b.ini.new-1234abcd"};
    for (const QString& n : others) writeFileBytes(dir.file(n), "not a leftover");
    const QString live = dir.file("a.ini.new-22222222");
    writeFileBytes(live, "being written");
    const int writer = ::open(QFile::encodeName(live).constData(), O_WRONLY);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    QStringList after = others + QStringList{"a.ini", "a.ini.new-22222222", "link.ini"};
    after.sort();

    const std::pair<const char*, std::function<void()>> sweeps[] = {
        {"a write", [&] { EXPECT_EQ(WholeFile::Replace(file, "new\n"), Outcome::Written); }},
        {"a write through the link", [&] { EXPECT_EQ(WholeFile::Replace(dir.file("link.ini"), "new\n"), Outcome::Written); }},
        {"RemoveLeftovers", [&] { WholeFile::RemoveLeftovers(file); }},
        {"RemoveLeftovers through the link", [&] { WholeFile::RemoveLeftovers(dir.file("link.ini")); }},
    };
    for (const auto& [what, sweep] : sweeps) {
        SCOPED_TRACE(what);
        for (const QString& n : leftovers) writeFileBytes(dir.file(n), "half a file");
        sweep();
        EXPECT_EQ(namesIn(dir.dir()), after);
        EXPECT_EQ(readFileBytes(live), "being written");
    }
    ::close(writer);  // its writer gone, it is a leftover too
    WholeFile::RemoveLeftovers(file);
    EXPECT_FALSE(QFile::exists(live));
}

// A writer killed while it writes, as a second process: while it lives its new file is not
// taken for a leftover; once it is dead the next write removes the file.
TEST(WholeFile, AKilledWritersNewFileStaysWhileItLivesAndGoesWithTheNextWrite) {
    TempMdb dir;
    const QString file = dir.file("a.ini");
    writeFileBytes(file, "old\n");
    const QByteArray big(64 << 20, 'x');
    int caught = 0;
    for (int round = 0; round < 50 && caught == 0; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            WholeFile::Replace(file, big);
            ::_exit(0);
        }
        // A new file counts once its writer holds it: seen in the moment between its
        // creation and the writer's lock, a sweep may rightly take it.
        QString seen;
        while (seen.isEmpty() && ::waitpid(pid, nullptr, WNOHANG) == 0) {
            for (const QString& n : QDir(dir.dir()).entryList({"a.ini.new-*"}, QDir::Files)) {
                const int fd = ::open(QFile::encodeName(dir.file(n)).constData(), O_RDONLY | O_CLOEXEC);
                if (fd < 0) continue;
                const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
                ::close(fd);
                if (held) {
                    seen = dir.file(n);
                    break;
                }
            }
        }
        if (!seen.isEmpty()) WholeFile::RemoveLeftovers(file);  // the writer may still be at work
        const bool stayed = !seen.isEmpty() && QFile::exists(seen);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        if (seen.isEmpty()) continue;
        // Gone while the writer lived: only by taking the file's name.
        if (!stayed) { EXPECT_EQ(QFileInfo(file).size(), big.size()); }
        if (stayed && QFile::exists(seen)) {
            ++caught;
            EXPECT_EQ(WholeFile::Replace(file, "new\n"), Outcome::Written);
            EXPECT_EQ(namesIn(dir.dir()), QStringList{"a.ini"});
        }
        writeFileBytes(file, "old\n");
    }
    EXPECT_GT(caught, 0) << "no writer was caught writing";
}

}  // namespace
