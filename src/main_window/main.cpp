#include "main_window/main.h"

#include "main_window/Launchers.h"
#include "record_entry/Touroku.h"
#include "platform/app/AppInfo.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/FocusFrames.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/QtJapanese.h"
#include "platform/ui/Twips.h"
#include "store/Globals.h"
#include "store/Indexes.h"
#include "store/Ini.h"
#include "store/ValueLists.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <vector>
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
    // Typing starts in the entry: the window opens with the focus on its first control, the
    // year, whose text is selected as a Tab into it selects it, so that a year typed at once
    // replaces today's instead of running on after it.
    Cmb_M_Date[0]->setFocus();
    Cmb_M_Date[0]->lineEdit()->selectAll();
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

    // The keyboard order: the row of page tabs, then the controls of every page, one page after
    // the other (those of the pages not shown are passed over), and the end button last. Tab
    // from the tabs therefore goes into the page shown, never straight to 終了, whose Enter
    // ends the program; after 終了 it comes round to the tabs.
    std::vector<QWidget*> order{SSTab1->tabBar(),
                                Cmb_M_Date[0], Cmb_M_Date[1], Cmb_M_Date[2], Cmb_Mise, Cmb_Area, Cmb_Kisyu,
                                Cmb_Maker, Cmb_Tousi, Cmb_Kaisyu, Cmb_Syusi, Txt_T_Kakutoku, Txt_SouGame,
                                Txt_T_BIG, Txt_T_REG, Txt_T_AT, Txt_T_CT, Cmb_Kadou[0], Cmb_Kadou[1],
                                Cmb_Kadou[2], TxtComment, Cmb_Clear, Cmd_Touroku};
    const Launchers& l = *LauncherPages;
    order.insert(order.end(), l.Cmd_Kensaku_Show.begin(), l.Cmd_Kensaku_Show.end());
    order.insert(order.end(), l.Cmd_Mst_Show.begin(), l.Cmd_Mst_Show.end());
    order.insert(order.end(), {l.Cmd_ReadMe, l.Cmd_MdbMade, l.Cmd_Setting, l.Cmd_Kankin, l.Cmd_MstSeiri,
                               l.Cmb_MstSeiri2, l.Cmd_SqlQuery, l.Cmd_Chart, Cmd_End});
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void main::buildEntryPage(QWidget* p) {
    const Rows rows{8, 180, 70, 396};
    buildEntryRows(p, rows);
    Lbl_Weekday = label(p, QStringLiteral("Lbl_Weekday"), QStringLiteral("（日）"), 270, rows.top, 48);
    Cmb_Clear = button(p, QStringLiteral("Cmb_Clear"), QStringLiteral("クリア"), 446, rows.top - 2, 80, 26);

    // The money row: investment, recovery, balance.
    const int y = rows.money();
    Lbl_Tousi = label(p, QStringLiteral("Lbl_Tousi"), QStringLiteral("－"), 40, y, 14);
    Cmb_Tousi = combo(p, QStringLiteral("Cmb_Tousi"), 56, y, 88);
    Lbl_Tousi2 = label(p, QStringLiteral("Lbl_Tousi2"), QStringLiteral("円　＋"), 148, y, 42);
    Cmb_Kaisyu = combo(p, QStringLiteral("Cmb_Kaisyu"), 192, y, 88);
    Lbl_Syusi2 = label(p, QStringLiteral("Lbl_Syusi2"), QStringLiteral("＝"), 284, y, 14);
    Cmb_Syusi = combo(p, QStringLiteral("Cmb_Syusi"), 300, y, 96);
    Lbl_Syusi3 = label(p, QStringLiteral("Lbl_Syusi3"), QStringLiteral("円"), 400, y, 16);
    Lbl_Tousi3 = label(p, QStringLiteral("Lbl_Tousi3"), QStringLiteral("投資額"), 58, rows.moneyNote(), 80, 16);
    Lbl_Kaisyu = label(p, QStringLiteral("Lbl_Kaisyu"), QStringLiteral("換金額"), 194, rows.moneyNote(), 80, 16);
    makeNote(Lbl_Tousi3);
    makeNote(Lbl_Kaisyu);

    Cmd_Touroku = button(p, QStringLiteral("Cmd_Touroku"), QStringLiteral("登録"), 446, rows.top + 180, 80, 26);

    for (int i = 0; i < 3; ++i)
        connect(Cmb_M_Date[i], &EditCombo::LostFocus, this, [this, i] { Cmb_M_Date_LostFocus(i); });
    connectEntry(this, [this] { return m_env.now().date(); });
    connect(Cmd_Touroku, &QPushButton::clicked, this, &main::Cmd_Touroku_Click);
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
    // A file made before the indexes existed gets them now, once; a file that cannot be
    // written is read as it is. Before the last save is shown: a start killed while it
    // made them has its file's time put back here.
    // The same connection then reads the entry lists.
    Db db;
    Ensure_Indexes(MdbPath, db);
    Disp_LastUpDate();
    Set_Cmb(db);
}

void main::CenterOnScreen() {
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
}

void main::Disp_LastUpDate() {
    if (!FileExists(MdbPath)) {
        Lbl_Final->setText(QStringLiteral("????" "/??" "/?? ??:??:??"));
        return;
    }
    if (const auto t = FileModified(MdbPath)) Lbl_Final->setText(t->toString(kClockFormat));
}

void main::Set_Cmb() {
    Db db;
    Set_Cmb(db);
}

void main::Set_Cmb(Db& db) {
    const EntryControls c = entryControls();
    if (!db.isOpen()) db.open(MdbPath);
    FillEntryLists(c, db);
    db.close();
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
    ::Cmd_Touroku_Click(fields, TourokuTarget::NewRecord(), m_env.now());
}

void PrepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Tavo"));
    InstallQtJapanese();
    SetDesktopFonts();
    PressFocusedButtonOnEnter();
    ShowFocusFramesAtOnce();
}
