// The settings file as the user's folder may hold it: lines of other programs in other
// encodings, and names that are no regular file or far too large.

#include "platform/ini/PrivateProfile.h"
#include "store/Globals.h"
#include "store/Ini.h"
#include "support/FileFaults.h"
#include "support/GlobalsScope.h"
#include "support/TempMdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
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
         "\xEF\xBB\xBF; \xE8\xA8\xAD\xE5\xAE\x9A\n[tavo]\n" + kSjisKey2 + "\nmakerorder = MakerCd\n" + kSjisComment +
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
        ASSERT_TRUE(ReturnsPromptly([] { Read_Ini(); }, IniPath));
        EXPECT_EQ(listOrders(), c.read);

        const QFileInfo before(IniPath);
        const QByteArray bytesBefore = before.isFile() ? readFileBytes(IniPath) : QByteArray();
        setListOrders("Rank", "Rank", "Rank", "Rank");
        bool written = false;
        ASSERT_TRUE(ReturnsPromptly([&] { written = Write_Ini(); }, IniPath));
        EXPECT_EQ(written, c.written);
        const QFileInfo after(IniPath);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());  // a link stays a link
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.isDir(), before.isDir());
        if (!c.written && before.isFile()) { EXPECT_EQ(readFileBytes(IniPath), bytesBefore); }
    }
    // Through the link, the file it names took the orders.
    EXPECT_EQ(readFileBytes(target), "[Tavo]\nMiseOrder=Rank\nKisyuOrder=Rank\nAreaOrder=Rank\nMakerOrder=Rank\n");
}

}  // namespace

namespace {

// A file kept by hand: a mark of UTF-8, comments, blanks and tabs around names, values and
// brackets, a commented-out key, other programs' lines, mixed line ends and no line end at
// the end. A save changes the values of the keys it writes, adds the keys that are missing
// after the last line of the section, and leaves every other byte where it was.
TEST_F(IniFileTest, ASaveChangesTheValuesItWritesAndNotAByteElse) {
    const QByteArray before = "\xEF\xBB\xBF; Tavo\r\n"
                              "\r\n"
                              "  [ tavo ]  \r\n"
                              "\tMiseOrder  =   Name   \r\n"
                              "Foreign = keep  me \r\n"
                              ";KisyuOrder=Rank\r\n"
                              "kisyuorder=\"Rank\"\n"
                              " \t \r\n"
                              + kSjisSection + "\r\n" + kSjisKey + "\r\n"
                              "AreaOrder = Name\r\n"
                              "[Tavo]\r\n"
                              "MakerOrder=Name";
    const QByteArray after = "\xEF\xBB\xBF; Tavo\r\n"
                             "\r\n"
                             "  [ tavo ]  \r\n"
                             "\tMiseOrder  =   Rank   \r\n"
                             "Foreign = keep  me \r\n"
                             ";KisyuOrder=Rank\r\n"
                             "kisyuorder=Name\n"
                             "AreaOrder=AreaCd\r\n"
                             "MakerOrder=MakerCd\r\n"
                             " \t \r\n"
                             + kSjisSection + "\r\n" + kSjisKey + "\r\n"
                             "AreaOrder = Name\r\n"
                             "[Tavo]\r\n"
                             "MakerOrder=Name";
    writeFileBytes(IniPath, before);
    setListOrders("Rank", "Name", "AreaCd", "MakerCd");
    ASSERT_TRUE(Write_Ini());
    EXPECT_EQ(readFileBytes(IniPath), after);
    // Saved again unchanged: the same bytes.
    ASSERT_TRUE(Write_Ini());
    EXPECT_EQ(readFileBytes(IniPath), after);
    setListOrders({}, {}, {}, {});
    Read_Ini();
    EXPECT_EQ(listOrders(), QStringList({"Rank", "Name", "AreaCd", "MakerCd"}));
}

// Two programs saving at once (each reads the file, sets its four orders and saves it, over
// and over) while a third reads it: every reading finds one save whole, other programs'
// lines included, and the file ends as the last save left it.
TEST_F(IniFileTest, ProgramsSavingAtOnceLeaveOneWholeSaveTheLastOne) {
    const QByteArray foreign = kSjisSection + "\r\n" + kSjisKey + "\r\n";
    writeFileBytes(IniPath, foreign + "[Tavo]\r\nMiseOrder=x\r\nKisyuOrder=x\r\nAreaOrder=x\r\nMakerOrder=x\r\n");
    const QStringList keys{"MiseOrder", "KisyuOrder", "AreaOrder", "MakerOrder"};
    const auto save = [&](const QString& value) {
        PrivateProfile::File f = PrivateProfile::File::load(IniPath);
        for (const QString& k : keys)
            if (!f.set("Tavo", k, value)) return false;
        return f.save(IniPath);
    };
    constexpr int kSaves = 300;
    std::atomic<bool> writing{true};
    std::atomic<int> failedSaves{0};
    const auto writer = [&](char program) {
        for (int i = 0; i < kSaves; ++i)
            if (!save(QStringLiteral("%1%2").arg(program).arg(i))) ++failedSaves;
    };
    auto a = std::async(std::launch::async, writer, 'A');
    auto b = std::async(std::launch::async, writer, 'B');
    int readings = 0, torn = 0;
    auto stop = std::async(std::launch::async, [&] {
        a.wait();
        b.wait();
        writing = false;
    });
    while (writing) {
        const PrivateProfile::File f = PrivateProfile::File::load(IniPath);
        ++readings;
        const QString first = f.read("Tavo", keys[0], "", 64);
        bool whole = f.state() == PrivateProfile::File::State::Read && readFileBytes(IniPath).startsWith(foreign) &&
                     !first.isEmpty();
        for (const QString& k : keys) whole = whole && f.read("Tavo", k, "", 64) == first;
        torn += int(!whole);
    }
    stop.wait();
    EXPECT_EQ(failedSaves, 0);
    EXPECT_EQ(torn, 0) << "of " << readings << " readings";
    const QByteArray last = readFileBytes(IniPath);
    EXPECT_TRUE(last == foreign + "[Tavo]\r\nMiseOrder=A299\r\nKisyuOrder=A299\r\nAreaOrder=A299\r\nMakerOrder=A299\r\n" ||
                last == foreign + "[Tavo]\r\nMiseOrder=B299\r\nKisyuOrder=B299\r\nAreaOrder=B299\r\nMakerOrder=B299\r\n")
        << last.constData();
    EXPECT_EQ(QDir(dir.dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tavo.ini"});
}

// The limit of a reading holds for a save too: a file of exactly 1 MiB is read whole and
// saved while it stays within it; a save that would grow it past is refused, since the next
// reading would cut it, and the file stays as it was.
TEST_F(IniFileTest, AFileAtTheLimitIsSavedWhileItStaysWithinAndNeverGrowsPast) {
    QByteArray full = "[Tavo]\nMiseOrder=Name\nKisyuOrder=Name\nAreaOrder=Name\nMakerOrder=Name\n";
    while (full.size() + 102 <= PrivateProfile::kMaxFileBytes) full += "; " + QByteArray(99, 'x') + '\n';
    full += "; " + QByteArray(PrivateProfile::kMaxFileBytes - full.size() - 3, 'x') + '\n';
    ASSERT_EQ(full.size(), PrivateProfile::kMaxFileBytes);
    writeFileBytes(IniPath, full);
    Read_Ini();
    EXPECT_EQ(listOrders(), QStringList({"Name", "Name", "Name", "Name"}));

    setListOrders("Rank", "Rank", "Rank", "Rank");  // as long as before
    ASSERT_TRUE(Write_Ini());
    QByteArray saved = full;
    saved.replace("=Name", "=Rank");
    EXPECT_EQ(readFileBytes(IniPath), saved);

    setListOrders("Rank", "KisyuCd", "Rank", "Rank");  // three bytes longer
    EXPECT_FALSE(Write_Ini());
    EXPECT_EQ(readFileBytes(IniPath), saved);
    Read_Ini();
    EXPECT_EQ(listOrders(), QStringList({"Rank", "Rank", "Rank", "Rank"}));
}

}  // namespace
