#include "main_window/Launchers.h"

#include "category_reports/BalanceReports.h"
#include "events/Ibe_Kensaku.h"
#include "events/Ibe_Touroku.h"
#include "masters/AreaMaker_Touroku.h"
#include "masters/Kisyu_Touroku.h"
#include "masters/MasterList.h"
#include "masters/Mise_Touroku.h"
#include "utility/ReadMe.h"
#include "utility/Utility_Chart.h"
#include "utility/Utility_Kankin.h"
#include "utility/Utility_Sql.h"
#include "utility/Utility_MstKoukan.h"
#include "utility/Utility_Setting.h"
#include "period_reports/Syusi_Day.h"
#include "period_reports/Syusi_Month.h"
#include "period_reports/Syusi_Week.h"
#include "period_reports/Syusi_Year.h"
#include "platform/app/AppInfo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/OpenWindow.h"
#include "platform/ui/MousePointer.h"
#include "rankings/Ranking_BIG.h"
#include "rankings/Ranking_Kakutoku.h"
#include "rankings/Ranking_Syusi.h"
#include "store/Globals.h"
#include "store/Make_Mdb.h"
#include "store/Mst_Seiri.h"
#include "store/SharedRoutines.h"

#include <QPushButton>

namespace {

// Opens one window (made, handed its values, loaded and shown modally by OpenWindow).
using Opener = void (*)();

// A button that opens a window. A window that is not part of the program yet has no
// opener, and its button is shown disabled.
struct Launch {
    const char* caption;
    Opener open;
};

const Launch kReports[11] = {
    {"日別収支", Open_Syusi_Day_Today},  // the day list: hand over TodayFlg = 0, so it always opens on today
    {"月別収支", [] { OpenWindow<Syusi_Month>(); }},
    {"年別収支", [] { OpenWindow<Syusi_Year>(); }},
    {"曜日別収支", [] { OpenWindow<Syusi_Week>(); }},
    {"店別収支", [] { OpenWindow<Syusi_Mise>(); }},
    {"機種別収支", [] { OpenWindow<Syusi_Kisyu>(); }},
    {"地域別収支", [] { OpenWindow<Syusi_Area>(); }},
    {"獲得枚数 ランキング", [] { OpenWindow<Ranking_Kakutoku>(); }},
    {"収支 ランキング", [] { OpenWindow<Ranking_Syusi>(); }},
    {"ＢＩＧ回数 ランキング", [] { OpenWindow<Ranking_BIG>(); }},
    {"メーカー別収支", [] { OpenWindow<Syusi_Maker>(); }},
};

const Launch kMasters[10] = {
    {"店マスタ登録", [] { OpenWindow<Mise_Touroku>(); }},
    {"店マスタ検索", [] { OpenWindow<Mise_Kensaku>(); }},
    {"機種マスタ登録", [] { OpenWindow<Kisyu_Touroku>(); }},
    {"機種マスタ検索", [] { OpenWindow<Kisyu_Kensaku>(); }},
    {"メーカーマスタ登録", [] { OpenWindow<Maker_Touroku>(); }},
    {"メーカーマスタ検索", [] { OpenWindow<Maker_Kensaku>(); }},
    {"地域マスタ登録", [] { OpenWindow<Area_Touroku>(); }},
    {"地域マスタ検索", [] { OpenWindow<Area_Kensaku>(); }},
    {"イベントマスタ登録", [] { OpenWindow<Ibe_Touroku>(); }},
    {"イベントマスタ検索", [] { OpenWindow<Ibe_Kensaku>(); }},
};

const Launch kReadMe{"ＲＥＡＤ　ＭＥ", [] { OpenWindow<ReadMe>(); }};
const Launch kSetting{"各種設定", [] { OpenWindow<Utility_Setting>(); }};
const Launch kKankin{"換金率計算", [] { OpenWindow<Utility_Kankin>(); }};
const Launch kMstKoukan{"マスタ　管理番号交換", [] { OpenWindow<Utility_MstKoukan>(); }};
const Launch kSqlQuery{"クエリアナライザ", [] { OpenWindow<Utility_Sql>(); }};
const Launch kChart{"自動グラフ作成", [] { OpenWindow<Utility_Chart>(); }};

void open(const Launch& l) {
    if (l.open) l.open();
}

QPushButton* launcher(QWidget* page, const QString& name, const Launch& l, int x, int y, int w, int h) {
    QPushButton* b = FormControls::button(page, name, QString::fromUtf8(l.caption), x, y, w, h);
    b->setEnabled(l.open != nullptr);
    return b;
}

// The outcome of a maintenance action, as the user reads it.
void showStatus(qint16 status) {
    MsgBox(status == 0 ? QStringLiteral("成功！") : QStringLiteral("失敗。ErrCd = ") + QString::number(status),
           MsgBoxStyle::Information);
}

bool confirmed(const QString& question) {
    return MsgBox(question, MsgBoxStyle::YesNo | MsgBoxStyle::Question) == MsgBoxResult::Yes;
}

}  // namespace

Launchers::Launchers(QWidget* reportPage, QWidget* masterPage, QWidget* utilityPage, QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("Launchers"));

    // Reports: days and periods on the left, categories in the middle, rankings (wider
    // captions) on the right; the maker report came last and sits under the other categories.
    const int reportPlace[11][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1},
                                    {1, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 3}};
    const int reportX[3] = {16, 186, 356}, reportW[3] = {150, 150, 170};
    for (int i = 0; i < 11; ++i) {
        const int col = reportPlace[i][0], row = reportPlace[i][1];
        Cmd_Kensaku_Show[i] = launcher(reportPage, FormControls::indexed("Cmd_Kensaku_Show", i), kReports[i], reportX[col],
                                       12 + row * 48, reportW[col], 40);
        connect(Cmd_Kensaku_Show[i], &QPushButton::clicked, this, [this, i] { Cmd_Kensaku_Show_Click(qint16(i)); });
    }

    // Masters: register and list of each master one under the other; shops and areas on the
    // left, models and makers in the middle, events on the right.
    const int masterPlace[10][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {0, 2}, {0, 3}, {2, 0}, {2, 1}};
    const int masterRowY[4] = {12, 56, 112, 156};
    for (int i = 0; i < 10; ++i) {
        const int col = masterPlace[i][0], row = masterPlace[i][1];
        Cmd_Mst_Show[i] =
            launcher(masterPage, FormControls::indexed("Cmd_Mst_Show", i), kMasters[i], 16 + col * 172, masterRowY[row], 160, 38);
        connect(Cmd_Mst_Show[i], &QPushButton::clicked, this, [this, i] { Cmd_Mst_Show_Click(qint16(i)); });
    }

    auto utilityY = [](int row) { return 12 + row * 48; };
    Cmd_ReadMe = launcher(utilityPage, QStringLiteral("Cmd_ReadMe"), kReadMe, 16, utilityY(0), 240, 40);
    Cmd_MdbMade = FormControls::button(utilityPage, QStringLiteral("Cmd_MdbMade"), QStringLiteral("データベース新規作成"), 16, utilityY(1), 240, 40);
    Cmd_Setting = launcher(utilityPage, QStringLiteral("Cmd_Setting"), kSetting, 16, utilityY(2), 240, 40);
    Cmd_Kankin = launcher(utilityPage, QStringLiteral("Cmd_Kankin"), kKankin, 16, utilityY(3), 240, 40);
    Cmd_MstSeiri = FormControls::button(utilityPage, QStringLiteral("Cmd_MstSeiri"), QStringLiteral("マスタ　デフラグ解消"), 276, utilityY(0), 240, 40);
    Cmb_MstSeiri2 = launcher(utilityPage, QStringLiteral("Cmb_MstSeiri2"), kMstKoukan, 276, utilityY(1), 240, 40);
    Cmd_SqlQuery = launcher(utilityPage, QStringLiteral("Cmd_SqlQuery"), kSqlQuery, 276, utilityY(2), 240, 40);
    Cmd_Chart = launcher(utilityPage, QStringLiteral("Cmd_Chart"), kChart, 276, utilityY(3), 240, 40);
    connect(Cmd_ReadMe, &QPushButton::clicked, this, &Launchers::Cmd_ReadMe_Click);
    connect(Cmd_MdbMade, &QPushButton::clicked, this, &Launchers::Cmd_MdbMade_Click);
    connect(Cmd_Setting, &QPushButton::clicked, this, &Launchers::Cmd_Setting_Click);
    connect(Cmd_Kankin, &QPushButton::clicked, this, &Launchers::Cmd_Kankin_Click);
    connect(Cmd_MstSeiri, &QPushButton::clicked, this, &Launchers::Cmd_MstSeiri_Click);
    connect(Cmb_MstSeiri2, &QPushButton::clicked, this, &Launchers::Cmb_MstSeiri2_Click);
    connect(Cmd_SqlQuery, &QPushButton::clicked, this, &Launchers::Cmd_SqlQuery_Click);
    connect(Cmd_Chart, &QPushButton::clicked, this, &Launchers::Cmd_Chart_Click);
}

void Launchers::Cmd_Kensaku_Show_Click(qint16 Index) {
    if (Index >= 0 && Index < qint16(std::size(kReports))) open(kReports[Index]);
}

void Launchers::Cmd_Mst_Show_Click(qint16 Index) {
    if (Index >= 0 && Index < qint16(std::size(kMasters))) open(kMasters[Index]);
}

void Launchers::Cmd_ReadMe_Click() { open(kReadMe); }
void Launchers::Cmd_Setting_Click() { open(kSetting); }
void Launchers::Cmd_Kankin_Click() { open(kKankin); }
void Launchers::Cmb_MstSeiri2_Click() { open(kMstKoukan); }
void Launchers::Cmd_SqlQuery_Click() { open(kSqlQuery); }
void Launchers::Cmd_Chart_Click() { open(kChart); }

// Creating the database replaces every record, so an existing file is asked about first.
// The file time shown at start and the entry lists stay as they are; the lists follow the
// new file when the entry page is next chosen.
void Launchers::Cmd_MdbMade_Click() {
    const QString replaceFile = QStringLiteral("既にMDBが存在しますが、本当に削除してよろしいのですか？");
    const QString createFile =
        QStringLiteral("MDBを新規作成します。") + QLatin1Char('\n') + QStringLiteral("よろしいですか？");
    if (FileExists(MdbPath) && !confirmed(replaceFile)) return;
    if (!confirmed(createFile)) return;
    showStatus(Make_Mdb(MdbPath));
}

// The codes the user knows may change, so the user is warned first; the run may take a
// while on a large file.
void Launchers::Cmd_MstSeiri_Click() {
    const QString question =
        QStringLiteral("マスタの削除等で発生した、マスタ管理番号の空番を整理するコマンドです。") + QLatin1Char('\n') +
        QStringLiteral("マスタの管理番号が変わってしまう恐れがあります。") + QLatin1Char('\n') +
        QStringLiteral("それでもよろしければ、「はい」を押してください。");
    if (!confirmed(question)) return;
    Mouse_Wait();
    const qint16 status = Mst_Seiri(MdbPath);
    Mouse_Normal();
    showStatus(status);
}
