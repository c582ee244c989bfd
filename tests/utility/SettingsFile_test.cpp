// The list-order settings window saving into a settings file that other programs share.

#include "utility/Utility_Setting.h"
#include "store/Globals.h"
#include "store/Ini.h"
#include "support/FileFaults.h"
#include "support/GlobalsScope.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "[他社ソフト]" and "表示=ソフト" in Shift-JIS, as another program keeps them.
const QByteArray kOther = "[\x91\xbc\x8e\xd0\x83\x5c\x83\x74\x83\x67]\r\n\x95\x5c\x8e\xa6=\x83\x5c\x83\x74\x83\x67\r\n";

TEST(SettingsFile, SavingRewritesOnlyTheOrdersAndRefusesAFileItCannotRewriteWhole) {
    GlobalsScope globals;
    TempMdb dir;
    QByteArray big = "[Tavo]\nMiseOrder=Name\n";
    while (big.size() <= (1 << 20)) big += "; " + QByteArray(98, 'x') + '\n';

    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
        std::optional<QByteArray> after;  // nothing: the file must be as it was
        const char* message;
    } cases[] = {
        {"another program's lines in Shift-JIS", [](const QString& p) { writeFileBytes(p, kOther + "[Tavo]\r\nMiseOrder=Name\r\n"); },
         kOther + "[Tavo]\r\nMiseOrder=Rank\r\nKisyuOrder=KisyuCd\r\nAreaOrder=AreaCd\r\nMakerOrder=MakerCd\r\n",
         "設定終了！"},
        {"a file over 1 MiB", [&](const QString& p) { writeFileBytes(p, big); }, std::nullopt, "設定の保存に失敗しました。"},
        {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, std::nullopt, "設定の保存に失敗しました。"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QStringLiteral("case%1").arg(++n);
        ASSERT_TRUE(QDir(dir.dir()).mkdir(folder));
        IniPath = dir.file(folder + "/Tavo.ini");
        c.make(IniPath);
        const QByteArray before = QFileInfo(IniPath).isFile() ? readFileBytes(IniPath) : QByteArray();
        Read_Ini();  // as the program starts

        Utility_Setting window(nullptr);
        window.Form_Load();
        window.Opt_Mise[1]->click();
        MsgBoxRecorder boxes;
        window.Cmd_Setting->click();
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(MiseOrder, "Rank");  // the choice holds for this run in any case
        if (QFileInfo(IniPath).isFile()) { EXPECT_EQ(readFileBytes(IniPath), c.after.value_or(before)); }
    }
}

// A save that cannot be written whole says so, and the file stays byte for byte as it was
// (the choice still holds for this run): on a full disk, in a folder that takes no new file
// (the file itself writable), with the two together, on a file that has another name (a
// hard link: a new file would part the two names), on a file of the reading limit that
// the save would grow past it, and on a read-only file (in a folder that takes new files,
// where renaming over it would replace it). Nothing is left beside the file.
TEST(SettingsFile, ASaveThatCannotBeWrittenWholeIsReportedAndLeavesTheFileByteForByte) {
    GlobalsScope globals;
    const QByteArray old = kOther + "[Tavo]\r\nMiseOrder=Name\r\nKisyuOrder=KisyuCd\r\n";
    QByteArray atLimit = "[Tavo]\nMiseOrder=Name\nKisyuOrder=KisyuCd\nAreaOrder=AreaCd\n";  // the save adds MakerOrder
    while (atLimit.size() < (1 << 20)) atLimit += ';';
    const struct {
        const char* name;
        QByteArray file;
        bool fullDisk, readOnlyFolder, linked;
        unsigned mode = 0644;
    } cases[] = {
        {"a full disk", old, true, false, false},
        {"a folder that takes no new file", old, false, true, false},
        {"a full disk in such a folder", old, true, true, false},
        {"a file with another name", old, false, false, true},
        {"a file of 1 MiB the save would grow", atLimit, false, false, false},
        // The permission bits decide, for root too (who could write the file all the same).
        {"a read-only file", old, false, false, false, 0444},
        {"a file without any permission", old, false, false, false, 0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempMdb dir;
        const QString folder = dir.file("program");
        ASSERT_TRUE(QDir().mkdir(folder));
        IniPath = folder + "/Tavo.ini";
        writeFileBytes(IniPath, c.file);
        ASSERT_EQ(::chmod(QFile::encodeName(IniPath).constData(), c.mode), 0);
        if (c.linked) {
            ASSERT_EQ(::link(QFile::encodeName(IniPath).constData(), QFile::encodeName(dir.file("Tavo.ini")).constData()), 0);
        }
        Read_Ini();

        Utility_Setting window(nullptr);
        window.Form_Load();
        window.Opt_Mise[1]->click();
        MsgBoxRecorder boxes;
        {
            std::optional<ReadOnlyFolder> readOnly;
            std::optional<FullDisk> full;
            if (c.readOnlyFolder) {
                readOnly.emplace(folder);
                ASSERT_TRUE(readOnly->holds());
            }
            if (c.fullDisk) full.emplace(16);
            window.Cmd_Setting->click();
        }
        EXPECT_EQ(boxes.prompts(), QStringList{"設定の保存に失敗しました。"});
        if (!boxes.boxes().empty()) { EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation); }
        EXPECT_EQ(MiseOrder, "Rank");
        EXPECT_EQ(readFileBytes(IniPath), c.file);
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(IniPath).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Tavo.ini"});
        if (c.linked) { EXPECT_EQ(readFileBytes(dir.file("Tavo.ini")), c.file); }
    }
}

// A save killed half way leaves its new file beside the settings file ("Tavo.ini.new-" and a
// number). The next start removes such files, and so does the next save, except the one a
// save of another running copy is writing now (it holds its file locked). Names that only
// look alike stay.
TEST(SettingsFile, TheNextStartOrSaveRemovesWhatKilledSavesLeftButNotARunningSavesFile) {
    GlobalsScope globals;
    TempMdb dir;
    IniPath = dir.file("Tavo.ini");
    const QByteArray file = kOther + "[Tavo]\r\nMiseOrder=Name\r\n";
    writeFileBytes(IniPath, file);
    const QStringList others{"Tavo.ini.new-backup", "Tavo.ini.new-1.txt", "Tavo.mdb.new-1a2b3c4d"};
    for (const QString& n : others) writeFileBytes(dir.file(n), "not the settings' new file");
    const QString running = dir.file("Tavo.ini.new-5e5e5e5e");
    writeFileBytes(running, "half of another copy's save");
    const int writer = ::open(QFile::encodeName(running).constData(), O_WRONLY);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    QStringList kept = others + QStringList{"Tavo.ini", "Tavo.ini.new-5e5e5e5e"};
    kept.sort();
    const auto leaveHalfSaves = [&] {
        for (const char* n : {"Tavo.ini.new-0badf00d", "Tavo.ini.new-3"}) writeFileBytes(dir.file(n), "[Tavo]\r\nMise");
    };
    const auto names = [&] { return QDir(dir.dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };

    leaveHalfSaves();
    Read_Ini();  // as the program starts
    EXPECT_EQ(names(), kept);
    EXPECT_EQ(readFileBytes(IniPath), file);
    EXPECT_EQ(MiseOrder, "Name");

    leaveHalfSaves();
    Utility_Setting window(nullptr);
    window.Form_Load();
    window.Opt_Mise[1]->click();
    MsgBoxRecorder boxes;
    window.Cmd_Setting->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"設定終了！"});
    EXPECT_EQ(names(), kept);
    EXPECT_EQ(readFileBytes(IniPath), kOther + "[Tavo]\r\nMiseOrder=Rank\r\nKisyuOrder=KisyuCd\r\nAreaOrder=AreaCd\r\nMakerOrder=MakerCd\r\n");
    EXPECT_EQ(readFileBytes(running), "half of another copy's save");

    ::close(writer);  // that copy was killed: its file goes at the next start
    Read_Ini();
    EXPECT_FALSE(QFile::exists(running));
}

}  // namespace
