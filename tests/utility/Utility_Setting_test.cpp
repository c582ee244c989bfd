// The list-order settings window, driven as the user drives it.

#include "utility/Utility_Setting.h"
#include "store/Globals.h"
#include "support/GlobalsScope.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class SettingTest : public ::testing::Test {
public:
    // IniPath is set after globals and folder are built, since members initialize in declaration
    // order, so the settings file lies inside this test's temporary folder.
    SettingTest() { IniPath = folder.file(QStringLiteral("Tavo.ini")); }
    // Each call destroys the previous window and runs Form_Load, which checks each group's option
    // from the current order globals.
    Utility_Setting& open() {
        window = std::make_unique<Utility_Setting>(nullptr);
        window->Form_Load();
        return *window;
    }
    // The chosen option of each group, in the order shops, models, areas, makers.
    std::vector<int> chosen() {
        std::vector<int> out;
        for (auto* g : {&window->Opt_Mise, &window->Opt_Kisyu, &window->Opt_Area, &window->Opt_Maker}) {
            // Stays -1 when no option of the group is checked; if several were checked, the last
            // index would win.
            int c = -1;
            for (int i = 0; i < 3; ++i)
                if ((*g)[size_t(i)]->isChecked()) c = i;
            out.push_back(c);
        }
        return out;
    }
    QByteArray file() const {
        QFile f(IniPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    GlobalsScope globals;
    TempMdb folder;
    std::unique_ptr<Utility_Setting> window;
};

// Empty settings open on option 0; "Rank" opens on 1 and "Name" on 2, while "rank" and "NAME" fall
// back to 0.
TEST_F(SettingTest, EachGroupOpensOnItsSetting) {
    const struct {
        QStringList settings;
        std::vector<int> options;
    } cases[] = {
        {{"", "", "", ""}, {0, 0, 0, 0}},
        {{"Rank", "Name", "rank", "NAME"}, {1, 2, 0, 0}},  // letter case counts: "rank" is code order
        {{"MiseCd", "Rank", "Name", "Rank"}, {0, 1, 2, 1}},
    };
    for (const auto& c : cases) {
        MiseOrder = c.settings[0];
        KisyuOrder = c.settings[1];
        AreaOrder = c.settings[2];
        MakerOrder = c.settings[3];
        open();
        EXPECT_EQ(chosen(), c.options) << c.settings.join(',').toStdString();
    }
    // Opening only reads the settings, so no file exists afterwards.
    EXPECT_EQ(window->windowTitle(), "各種設定");
    EXPECT_FALSE(QFile::exists(IniPath));
}

// With every order empty, the first options are checked, and Setting stores their code keys.
TEST_F(SettingTest, SettingStoresTheChoiceAndWritesTheFileInKeyOrder) {
    MiseOrder = KisyuOrder = AreaOrder = MakerOrder = QString();
    open();
    MsgBoxRecorder boxes;
    window->Cmd_Setting->click();
    EXPECT_EQ(listOrders(), (QStringList{"MiseCd", "KisyuCd", "AreaCd", "MakerCd"}));
    EXPECT_EQ(file(), "[Tavo]\nMiseOrder=MiseCd\nKisyuOrder=KisyuCd\nAreaOrder=AreaCd\nMakerOrder=MakerCd\n");
    ASSERT_EQ(boxes.prompts(), QStringList{"設定終了！"});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Information);

    // Opt_Area is left alone, so AreaOrder keeps "AreaCd" in the second write.
    window->Opt_Mise[1]->click();
    window->Opt_Kisyu[2]->click();
    window->Opt_Maker[1]->click();
    window->Cmd_Setting->click();
    EXPECT_EQ(listOrders(), (QStringList{"Rank", "Name", "AreaCd", "Rank"}));
    EXPECT_EQ(file(), "[Tavo]\nMiseOrder=Rank\nKisyuOrder=Name\nAreaOrder=AreaCd\nMakerOrder=Rank\n");
}

// Close drops the clicked option: the global stays "Name" and nothing is written.
TEST_F(SettingTest, ClosingWithoutSettingChangesNothing) {
    MiseOrder = QStringLiteral("Name");
    open();
    window->Opt_Mise[1]->click();
    window->Cmd_Close->click();
    EXPECT_EQ(MiseOrder, "Name");
    EXPECT_FALSE(QFile::exists(IniPath));
}

TEST_F(SettingTest, AFileThatCannotBeWrittenIsReportedAndTheOrdersHoldForThisRun) {
    // The file's folder does not exist, so the write fails.
    IniPath = folder.file(QStringLiteral("no-such-folder/Tavo.ini"));
    open();
    window->Opt_Area[2]->click();
    MsgBoxRecorder boxes;
    window->Cmd_Setting->click();
    ASSERT_EQ(boxes.prompts(), QStringList{"設定の保存に失敗しました。"});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
    // The Name option (index 2) is stored in memory although the file could not be saved.
    EXPECT_EQ(AreaOrder, "Name");
}

}  // namespace
