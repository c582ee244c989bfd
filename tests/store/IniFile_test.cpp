// The settings file as the user's folder may hold it: lines of other programs in other
// encodings, and names that are no regular file or far too large.

#include "store/Globals.h"
#include "store/Ini.h"
#include "support/GlobalsScope.h"
#include "support/TempMdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Shift-JIS lines of another program: "[他社ソフト]", "表示=ソフト", "予約=能力" and the
// comment ";表]". Several of their second bytes are "\" or "]", and none of them is UTF-8.
const QByteArray kSjisSection = "[\x91\xbc\x8e\xd0\x83\x5c\x83\x74\x83\x67]";
const QByteArray kSjisKey = "\x95\x5c\x8e\xa6=\x83\x5c\x83\x74\x83\x67";
const QByteArray kSjisKey2 = "\x97\x5c\x96\xf1=\x94\x5c\x97\xcd";
const QByteArray kSjisComment = ";\x95\x5c]";

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { IniPath = dir.file("Tavo.ini"); }
    GlobalsScope globals;
    TempMdb dir;
};

TEST_F(IniFileTest, LinesTheProgramDoesNotWriteSurviveASaveByteForByte) {
    const QByteArray written = "MiseOrder=Rank\r\nKisyuOrder=Name\r\nAreaOrder=AreaCd\r\nMakerOrder=MakerCd\r\n";
    const struct {
        const char* name;
        QByteArray before, after;
    } cases[] = {
        {"another program's section before ours",
         kSjisSection + "\r\n" + kSjisKey + "\r\n\r\n[Tavo]\r\nMiseOrder=Name\r\n",
         kSjisSection + "\r\n" + kSjisKey + "\r\n\r\n[Tavo]\r\nMiseOrder=Rank\r\n"
                        "KisyuOrder=Name\r\nAreaOrder=AreaCd\r\nMakerOrder=MakerCd\r\n"},
        {"no section of ours, no line end at the end",
         kSjisComment + "\r\n" + kSjisSection + "\r\n" + kSjisKey,
         kSjisComment + "\r\n" + kSjisSection + "\r\n" + kSjisKey + "\r\n[Tavo]\r\n" + written},
        {"other keys inside our section, a mark of UTF-8 at the start",
         "\xEF\xBB\xBF; \xE8\xA8\xAD\xE5\xAE\x9A\n[tavo]\n" + kSjisKey2 + "\nmakerorder = Rank\n" + kSjisComment +
             "\n\n" + kSjisSection + "\nMiseOrder=x\n",
         "\xEF\xBB\xBF; \xE8\xA8\xAD\xE5\xAE\x9A\n[tavo]\n" + kSjisKey2 + "\nMakerOrder=MakerCd\n" + kSjisComment +
             "\nMiseOrder=Rank\nKisyuOrder=Name\nAreaOrder=AreaCd\n\n" + kSjisSection + "\nMiseOrder=x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(IniPath, c.before);
        setListOrders("Rank", "Name", "AreaCd", "MakerCd");
        ASSERT_TRUE(Write_Ini());
        EXPECT_EQ(readFileBytes(IniPath), c.after);
        setListOrders({}, {}, {}, {});
        Read_Ini();
        EXPECT_EQ(listOrders(), QStringList({"Rank", "Name", "AreaCd", "MakerCd"}));
    }
}

// Runs `f` on a thread of its own. When it has not returned after a generous while (a
// read waiting on the pipe at `fifo` for a writer that never comes), the pipe's other end
// is opened and closed to let it go, so the test fails instead of hanging.
template <class F>
bool returnsWithoutWaiting(F f, const QString& fifo) {
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return false;
}

// A file a little over the 1 MiB that is read: the first key lies inside, the second on
// the line the limit cuts through, the third past it.
QByteArray oversized() {
    QByteArray b = "[Tavo]\nMiseOrder=Rank\n";
    const QByteArray filler = "; " + QByteArray(97, 'x') + '\n';
    const qsizetype cutLineStart = (1 << 20) - 13;  // the limit falls after "KisyuOrder=Na"
    while (b.size() + filler.size() + 3 <= cutLineStart) b += filler;
    b += "; " + QByteArray(cutLineStart - b.size() - 3, 'x') + '\n';
    b += "KisyuOrder=Name\nAreaOrder=Name\n";
    return b;
}

TEST_F(IniFileTest, WhatIsNoRegularFileOrTooLargeReadsPromptlyAsDefaultsAndIsNotWritten) {
    const QString target = dir.file("real.ini");
    writeFileBytes(target, "[Tavo]\nMiseOrder=Name\n");
    const QByteArray big = oversized();
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
        QStringList read;
        bool written;
    } cases[] = {
        {"a pipe", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }, {"", "", "", ""}, false},
        {"a link to /dev/zero", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); }, {"", "", "", ""}, false},
        {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, {"", "", "", ""}, false},
        {"1 MiB and more", [&](const QString& p) { writeFileBytes(p, big); }, {"Rank", "", "", ""}, false},
        {"a link to a settings file", [&](const QString& p) { ASSERT_TRUE(QFile::link(target, p)); }, {"Name", "", "", ""}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QStringLiteral("case%1").arg(++n);
        ASSERT_TRUE(QDir(dir.dir()).mkdir(folder));
        IniPath = dir.file(folder + "/Tavo.ini");
        c.make(IniPath);

        setListOrders("x", "x", "x", "x");
        ASSERT_TRUE(returnsWithoutWaiting([] { Read_Ini(); }, IniPath));
        EXPECT_EQ(listOrders(), c.read);

        const QFileInfo before(IniPath);
        const QByteArray bytesBefore = before.isFile() ? readFileBytes(IniPath) : QByteArray();
        setListOrders("Rank", "Rank", "Rank", "Rank");
        bool written = false;
        ASSERT_TRUE(returnsWithoutWaiting([&] { written = Write_Ini(); }, IniPath));
        EXPECT_EQ(written, c.written);
        const QFileInfo after(IniPath);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());  // a link stays a link
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.isDir(), before.isDir());
        if (!c.written && before.isFile()) EXPECT_EQ(readFileBytes(IniPath), bytesBefore);
    }
    // Through the link, the file it names took the orders.
    EXPECT_EQ(readFileBytes(target), "[Tavo]\nMiseOrder=Rank\nKisyuOrder=Rank\nAreaOrder=Rank\nMakerOrder=Rank\n");
}

}  // namespace
