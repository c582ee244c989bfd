#include "main_window/main.h"

#include "main_window/Completion.h"
#include "main_window/Launchers.h"
#include "main_window/Touroku.h"
#include "platform/app/AppInfo.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "store/Globals.h"
#include "store/Ini.h"
#include "store/ValueLists.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace FormControls;

namespace {

const QString kClockFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");
const QString kNoTime = QStringLiteral("9999/99/99 99:99:99");

}  // namespace

MainEnvironment MainEnvironment::fromProcess() {
    MainEnvironment env;
    env.prevInstance = [] { return PrevInstance(); };
    env.programFolder = ProgramFolder();
    env.commandLine = CommandLine();
    env.now = [] { return QDateTime::currentDateTime(); };
    env.endProgram = [] { QCoreApplication::exit(0); };
    return env;
}

main::main(MainEnvironment env, QWidget* parent) : QWidget(parent), m_env(std::move(env)) {
    buildWindow();
    Form_Load();
}

void main::buildWindow() {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Tavo"));
    setFixedSize(Twips(8205), Twips(4920));

    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1(0)"));
    SSTab1->setGeometry(4, 4, width() - 8, 248);
    const QString captions[4] = {QStringLiteral("登録"), QStringLiteral("検索"), QStringLiteral("マスタ登録"),
                                 QStringLiteral("ユーティリティ")};
    for (int i = 0; i < 4; ++i) {
        TabPages[i] = named(new QWidget, QStringLiteral("SSTab1_Page%1").arg(i));
        SSTab1->addTab(TabPages[i], captions[i]);
    }
    buildEntryPage(TabPages[0]);
    LauncherPages = new Launchers(TabPages[1], TabPages[2], TabPages[3], this);
    SSTab1->setCurrentIndex(0);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
        const int previous = m_currentTab;
        m_currentTab = SSTab1->currentIndex();
        SSTab1_Click(previous);
    });

    Lbl_Ver = label(this, QStringLiteral("Lbl_Ver"), QString(), 10, 256, 200, 18);
    Lbl_Title2 = label(this, QStringLiteral("Lbl_Title2"), QStringLiteral("NowTime   ："), 10, 278, 92, 18);
    Lbl_Time = label(this, QStringLiteral("Lbl_Time"), kNoTime, 104, 278, 160, 18);
    Lbl_Title1 = label(this, QStringLiteral("Lbl_Title1"), QStringLiteral("LastUpDate："), 10, 300, 92, 18);
    Lbl_Final = label(this, QStringLiteral("Lbl_Final"), kNoTime, 104, 300, 160, 18);
    Cmd_End = button(this, QStringLiteral("Cmd_End"), QStringLiteral("終了"), width() - 96, 268, 84, 48);
    connect(Cmd_End, &QPushButton::clicked, this, &main::Cmd_End_Click);

    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &main::Timer1_Timer);
    Timer1->start();

    setKeyboardOrder({Cmb_M_Date[0], Cmb_M_Date[1], Cmb_M_Date[2], Cmb_Mise, Cmb_Area, Cmb_Kisyu, Cmb_Maker,
                      Cmb_Tousi, Cmb_Kaisyu, Cmb_Syusi, Txt_T_Kakutoku, Txt_SouGame, Txt_T_BIG, Txt_T_REG,
                      Txt_T_AT, Txt_T_CT, Cmb_Kadou[0], Cmb_Kadou[1], Cmb_Kadou[2], TxtComment, Cmb_Clear,
                      Cmd_Touroku, Cmd_End});
}

void main::buildEntryPage(QWidget* p) {
    // Rows from the top; each control is placed as on the form, left to right.
    const int yDate = 8, yShop = 36, yModel = 64, yMoney = 92, yMoneyNote = 115, yCounts = 134, yTime = 162,
              yComment = 190;

    Lbl_S_Date[0] = label(p, indexed("Lbl_S_Date", 0), QStringLiteral("日付"), 8, yDate, 30);
    Cmb_M_Date[0] = combo(p, indexed("Cmb_M_Date", 0), 40, yDate, 66);
    Lbl_S_Date[1] = label(p, indexed("Lbl_S_Date", 1), QStringLiteral("年"), 110, yDate, 16);
    Cmb_M_Date[1] = combo(p, indexed("Cmb_M_Date", 1), 128, yDate, 48);
    Lbl_S_Date[2] = label(p, indexed("Lbl_S_Date", 2), QStringLiteral("月"), 180, yDate, 16);
    Cmb_M_Date[2] = combo(p, indexed("Cmb_M_Date", 2), 198, yDate, 48);
    Lbl_S_Date[3] = label(p, indexed("Lbl_S_Date", 3), QStringLiteral("日"), 250, yDate, 16);
    Lbl_Weekday = label(p, QStringLiteral("Lbl_Weekday"), QStringLiteral("（日）"), 270, yDate, 48);
    Cmb_Clear = button(p, QStringLiteral("Cmb_Clear"), QStringLiteral("クリア"), 446, yDate - 2, 80, 26);

    Lbl_Mise = label(p, QStringLiteral("Lbl_Mise"), QStringLiteral("店"), 8, yShop, 30);
    Cmb_Mise = combo(p, QStringLiteral("Cmb_Mise"), 40, yShop, 300);
    Cmb_Area = combo(p, QStringLiteral("Cmb_Area"), 346, yShop, 180);

    Lbl_T_Kisyu = label(p, QStringLiteral("Lbl_T_Kisyu"), QStringLiteral("機種"), 8, yModel, 30);
    Cmb_Kisyu = combo(p, QStringLiteral("Cmb_Kisyu"), 40, yModel, 300);
    Cmb_Maker = combo(p, QStringLiteral("Cmb_Maker"), 346, yModel, 180);

    Lbl_Syusi = label(p, QStringLiteral("Lbl_Syusi"), QStringLiteral("収支"), 8, yMoney, 30);
    Lbl_Tousi = label(p, QStringLiteral("Lbl_Tousi"), QStringLiteral("－"), 40, yMoney, 14);
    Cmb_Tousi = combo(p, QStringLiteral("Cmb_Tousi"), 56, yMoney, 88);
    Lbl_Tousi2 = label(p, QStringLiteral("Lbl_Tousi2"), QStringLiteral("円　＋"), 148, yMoney, 42);
    Cmb_Kaisyu = combo(p, QStringLiteral("Cmb_Kaisyu"), 192, yMoney, 88);
    Lbl_Syusi2 = label(p, QStringLiteral("Lbl_Syusi2"), QStringLiteral("＝"), 284, yMoney, 14);
    Cmb_Syusi = combo(p, QStringLiteral("Cmb_Syusi"), 300, yMoney, 96);
    Lbl_Syusi3 = label(p, QStringLiteral("Lbl_Syusi3"), QStringLiteral("円"), 400, yMoney, 16);
    Lbl_Tousi3 = label(p, QStringLiteral("Lbl_Tousi3"), QStringLiteral("投資額"), 58, yMoneyNote, 80, 16);
    Lbl_Kaisyu = label(p, QStringLiteral("Lbl_Kaisyu"), QStringLiteral("換金額"), 194, yMoneyNote, 80, 16);
    makeNote(Lbl_Tousi3);
    makeNote(Lbl_Kaisyu);

    Lbl_Kakutoku = label(p, QStringLiteral("Lbl_Kakutoku"), QStringLiteral("獲得"), 8, yCounts, 30);
    Txt_T_Kakutoku = textBox(p, QStringLiteral("Txt_T_Kakutoku"), 10, 40, yCounts, 70);
    Lbl_SouGame = label(p, QStringLiteral("Lbl_SouGame"), QStringLiteral("総G"), 116, yCounts, 26);
    Txt_SouGame = textBox(p, QStringLiteral("Txt_SouGame"), 10, 144, yCounts, 70);
    Lbl_T_BIG = label(p, QStringLiteral("Lbl_T_BIG"), QStringLiteral("BIG"), 222, yCounts, 24);
    Txt_T_BIG = textBox(p, QStringLiteral("Txt_T_BIG"), 5, 248, yCounts, 44);
    Lbl_T_REG = label(p, QStringLiteral("Lbl_T_REG"), QStringLiteral("REG"), 300, yCounts, 26);
    Txt_T_REG = textBox(p, QStringLiteral("Txt_T_REG"), 5, 328, yCounts, 44);
    Lbl_T_AT = label(p, QStringLiteral("Lbl_T_AT"), QStringLiteral("AT"), 380, yCounts, 18);
    Txt_T_AT = textBox(p, QStringLiteral("Txt_T_AT"), 5, 400, yCounts, 44);
    Lbl_T_CT = label(p, QStringLiteral("Lbl_T_CT"), QStringLiteral("CT"), 452, yCounts, 18);
    Txt_T_CT = textBox(p, QStringLiteral("Txt_T_CT"), 5, 472, yCounts, 44);

    Lbl_Kadou = label(p, QStringLiteral("Lbl_Kadou"), QStringLiteral("稼動"), 8, yTime, 30);
    Cmb_Kadou[0] = combo(p, indexed("Cmb_Kadou", 0), 40, yTime, 76);
    Lbl_Kadou2 = label(p, QStringLiteral("Lbl_Kadou2"), QStringLiteral("＝"), 120, yTime, 14);
    Cmb_Kadou[1] = combo(p, indexed("Cmb_Kadou", 1), 136, yTime, 76);
    Lbl_Kadou3 = label(p, QStringLiteral("Lbl_Kadou3"), QStringLiteral("－"), 216, yTime, 14);
    Cmb_Kadou[2] = combo(p, indexed("Cmb_Kadou", 2), 232, yTime, 76);

    Lbl_Comment = label(p, QStringLiteral("Lbl_Comment"), QStringLiteral("ｺﾒﾝﾄ"), 8, yComment, 30);
    TxtComment = textBox(p, QStringLiteral("TxtComment"), 200, 40, yComment, 396);
    Cmd_Touroku = button(p, QStringLiteral("Cmd_Touroku"), QStringLiteral("登録"), 446, yComment - 2, 80, 26);

    for (int i = 0; i < 3; ++i)
        connect(Cmb_M_Date[i], &EditCombo::LostFocus, this, [this, i] { Cmb_M_Date_LostFocus(i); });
    ConnectEntryLists(this, entryControls(), Cmb_Clear, [this] { return m_env.now().date(); });
    connect(Cmd_Touroku, &QPushButton::clicked, this, &main::Cmd_Touroku_Click);
    ConnectCompletion(this, entryControls());
}

EntryControls main::entryControls() const {
    EntryControls c;
    c.Cmb_M_Date = Cmb_M_Date;
    c.Cmb_Mise = Cmb_Mise;
    c.Cmb_Kisyu = Cmb_Kisyu;
    c.Cmb_Area = Cmb_Area;
    c.Cmb_Maker = Cmb_Maker;
    c.Cmb_Syusi = Cmb_Syusi;
    c.Cmb_Kaisyu = Cmb_Kaisyu;
    c.Cmb_Tousi = Cmb_Tousi;
    c.Cmb_Kadou = Cmb_Kadou;
    c.Txt_T_Kakutoku = Txt_T_Kakutoku;
    c.Txt_SouGame = Txt_SouGame;
    c.Txt_T_BIG = Txt_T_BIG;
    c.Txt_T_REG = Txt_T_REG;
    c.Txt_T_AT = Txt_T_AT;
    c.Txt_T_CT = Txt_T_CT;
    c.TxtComment = TxtComment;
    return c;
}

void main::Form_Load() {
    if (m_env.prevInstance && m_env.prevInstance()) {
        const QString question = QStringLiteral("すでにアプリは起動しています。") + QLatin1Char('\n') +
                                 QStringLiteral("２重起動はメモリを大量に消費するのでおすすめしません。") +
                                 QLatin1Char('\n') + QStringLiteral("終了しますがよろしいですか？");
        if (MsgBox(question, MsgBoxStyle::YesNo | MsgBoxStyle::Question) == MsgBoxResult::Yes) {
            m_ended = true;
            Timer1->stop();
            if (m_env.endProgram) m_env.endProgram();
            return;
        }
    }
    Lbl_Ver->setText(QStringLiteral("Ver.") + QStringLiteral("1.3.0"));

    IniPath = m_env.programFolder + QStringLiteral("/Tavo.ini");
    Read_Ini();

    MdbPath = m_env.commandLine.isEmpty() ? m_env.programFolder + QStringLiteral("/Tavo.mdb") : m_env.commandLine;
    ConnectString = QStringLiteral("Provider = Microsoft.Jet.OLEDB.4.0;Data Source = ") + MdbPath;

    Set_ListData();
    Disp_LastUpDate();
    Set_Cmb();
}

void main::Disp_LastUpDate() {
    if (!FileExists(MdbPath)) {
        Lbl_Final->setText(QStringLiteral("????" "/??" "/?? ??:??:??"));
        return;
    }
    if (const auto t = FileModified(MdbPath)) Lbl_Final->setText(t->toString(kClockFormat));
}

void main::Set_Cmb() {
    const EntryControls c = entryControls();
    {
        Db db;
        db.open(MdbPath);
        FillEntryLists(c, db);
    }
    ResetEntryTexts(c, m_env.now().date());
    Cmb_M_Date_LostFocus(0);
}

void main::Timer1_Timer() { Lbl_Time->setText(m_env.now().toString(kClockFormat)); }

void main::SSTab1_Click(int /*previousTab*/) {
    if (SSTab1->currentIndex() == 0) Set_Cmb();
}

void main::Cmd_End_Click() {
    Timer1->stop();
    close();
    if (m_env.endProgram) m_env.endProgram();
}

void main::Cmb_Area_Click() { NarrowShopsByArea(entryControls()); }

void main::Cmb_Maker_Click() { NarrowModelsByMaker(entryControls()); }

void main::Cmb_Clear_Click() { ClearEntry(entryControls(), m_env.now().date()); }

void main::Cmb_M_Date_LostFocus(int /*index*/) { ShowWeekday(Cmb_M_Date, Lbl_Weekday); }

void main::Cmd_Touroku_Click() {
    EntryControlFields fields(entryControls());
    // After a save every input keeps its text, ready for the next record.
    if (::Cmd_Touroku_Click(fields, TourokuTarget::NewRecord(), m_env.now())) update();
}
