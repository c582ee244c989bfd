#include "utility/Utility_Setting.h"

#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "store/Ini.h"
#include "store/SharedRoutines.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace FormControls;

namespace {

// One group: its setting, its code column (the value of code order) and its options.
struct Group {
    QString* setting;
    const char* codeColumn;
    std::array<QRadioButton*, 3>& options;
};

// The groups in the order the settings are read and written.
std::array<Group, 4> groupsOf(Utility_Setting& w) {
    return {Group{&MiseOrder, "MiseCd", w.Opt_Mise}, Group{&KisyuOrder, "KisyuCd", w.Opt_Kisyu},
            Group{&AreaOrder, "AreaCd", w.Opt_Area}, Group{&MakerOrder, "MakerCd", w.Opt_Maker}};
}

}  // namespace

Utility_Setting::Utility_Setting(QWidget* parent) : QDialog(parent) { buildWindow(); }

void Utility_Setting::buildWindow() {
    setObjectName(QStringLiteral("Utility_Setting"));
    setWindowTitle(QStringLiteral("各種設定"));
    setFixedSize(Twips(6105), Twips(4440));

    const struct {
        QGroupBox*& frame;
        const char* name;
        const char* caption;
        int x, y;
        std::array<QRadioButton*, 3>& options;
        const char* optionName;
        const char* captions[3];
    } groups[] = {
        {Frm_Mise, "Frm_Mise", "店　表示順序", 120, 120, Opt_Mise, "Opt_Mise", {"店コードの昇順", "店ランクの降順", "店名の昇順"}},
        {Frm_Area, "Frm_Area", "地域　表示順序", 3090, 120, Opt_Area, "Opt_Area",
         {"地域コードの昇順", "地域ランクの降順", "地域名の昇順"}},
        {Frm_Kisyu, "Frm_Kisyu", "機種　表示順序", 120, 1680, Opt_Kisyu, "Opt_Kisyu",
         {"機種コードの昇順", "機種ランクの降順", "機種名の昇順"}},
        {Frame1, "Frame1", "メーカー　表示順序", 3090, 1680, Opt_Maker, "Opt_Maker",
         {"メーカーコードの昇順", "メーカーランクの降順", "メーカー名の昇順"}},
    };
    for (const auto& g : groups) {
        g.frame = frame(this, QString::fromUtf8(g.name), QString::fromUtf8(g.caption), Twips(g.x), Twips(g.y), Twips(2895),
                        Twips(1455));
        for (int i = 0; i < 3; ++i)
            g.options[size_t(i)] = option(g.frame, indexed(g.optionName, i), QString::fromUtf8(g.captions[i]), Twips(240),
                                          Twips(330 + 330 * i), Twips(2535));
    }
    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("※実践データ登録画面のみ"), Twips(120), Twips(3240),
                   Twips(3600));
    Cmd_Setting = button(this, QStringLiteral("Cmd_Setting"), QStringLiteral("設定"), Twips(120), Twips(3720), Twips(1095),
                         Twips(495));
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(4890), Twips(3720), Twips(1095),
                       Twips(495));
    connect(Cmd_Setting, &QPushButton::clicked, this, &Utility_Setting::Cmd_Setting_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Utility_Setting::Cmd_Close_Click);
    setKeyboardOrder({Opt_Mise[0], Opt_Area[0], Opt_Kisyu[0], Opt_Maker[0], Cmd_Setting, Cmd_Close});
}

// "Rank" and "Name" are compared exactly; any other value, the empty one too, is code order.
void Utility_Setting::Form_Load() {
    for (const Group& g : groupsOf(*this)) {
        const int chosen = *g.setting == QLatin1String("Rank") ? 1 : *g.setting == QLatin1String("Name") ? 2 : 0;
        g.options[size_t(chosen)]->setChecked(true);
    }
}

// The orders change for this run at once; the file keeps them for the next runs. A file
// that cannot be written is said so, since the choice would then be lost at the next start.
void Utility_Setting::Cmd_Setting_Click() {
    Mouse_Wait();
    for (const Group& g : groupsOf(*this)) {
        *g.setting = g.options[1]->isChecked()   ? QStringLiteral("Rank")
                     : g.options[2]->isChecked() ? QStringLiteral("Name")
                                                 : QString::fromLatin1(g.codeColumn);
    }
    const bool written = Write_Ini();
    Mouse_Normal();
    if (written)
        MsgBox(QStringLiteral("設定終了！"), MsgBoxStyle::Information);
    else
        MsgBox(QStringLiteral("設定の保存に失敗しました。"), MsgBoxStyle::Exclamation);
}
