// The list-order settings window saving into a settings file that other programs share.

#include "utility/Utility_Setting.h"
#include "store/Globals.h"
#include "store/Ini.h"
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
        if (QFileInfo(IniPath).isFile()) EXPECT_EQ(readFileBytes(IniPath), c.after.value_or(before));
    }
}

}  // namespace
