/*
 * Builds the event search over the shared event list: the date options, the year, month and day
 * lists, and the all-rules button. Each search fills TmpTbl with the rules matched for one date,
 * then lists again in the order last chosen. The load step lends its connection to the listing
 * through m_db; later searches match through the file path.
 */
#include "events/Ibe_Kensaku.h"

#include "events/Ibe_KensakuAll.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/OpenWindow.h"
#include "platform/ui/Twips.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "store/Ibento.h"
#include "store/SharedRoutines.h"
#include "store/ValueLists.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace FormControls;

namespace {

// The inner join lists only matched rows whose rule is in IbentMst; the left joins keep a rule
// with no shop or area found, with empty names.
const EventListKind kSearch{
    "Ibe_Kensaku",
    "イベント検索",
    10800, 5625,
    840, 3855,
    "FROM TmpTbl AS T "
    "INNER JOIN IbentMst AS I ON T.EdaCd = I.EdaCd AND T.MainCd = I.IbentCd "
    "LEFT JOIN MiseMst AS M ON I.MiseCd = M.MiseCd "
    "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd ",
    // Equal ranks come as the database reads them until the user picks an order.
    "ORDER BY I.Rank DESC",
    {"ランク順", "イベントコード", "更新日付"},
    {"ORDER BY I.Rank DESC, I.IbentCd, I.EdaCd", "ORDER BY I.IbentCd, I.EdaCd",
     "ORDER BY I.KousinDate DESC, I.IbentCd, I.EdaCd"},
    {120, 1320, 2760},
    {1095, 1455, 1215},
    "該当データなし！",
    "検索失敗・・・",
    "検索失敗・・・",
};

}  // namespace

Ibe_Kensaku::Ibe_Kensaku(QWidget* parent, std::function<QDateTime()> now)
    : EventListWindow(parent, kSearch), m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); }) {
    buildWindow();
}

void Ibe_Kensaku::buildWindow() {
    Frm_Day = frame(this, QStringLiteral("Frm_Day"), QString(), Twips(240), Twips(120), Twips(9735), Twips(615));
    const char* const dayCaptions[3] = {"明日のイベント", "今日のイベント", "指定日付のイベント"};
    const int dayLeft[3] = {120, 1680, 3240}, dayWidth[3] = {1455, 1455, 1815};
    for (int i = 0; i < 3; ++i)
        Opt_Day[size_t(i)] = option(Frm_Day, indexed("Opt_Day", i), QString::fromUtf8(dayCaptions[i]),
                                    Twips(dayLeft[i]), Twips(240) - 2, Twips(dayWidth[i]));
    Opt_Day[0]->setChecked(true);

    const char* const dateUnits[4] = {nullptr, "年", "月", "日"};
    const int listLeft[3] = {5040, 6360, 7440}, listWidth[3] = {855, 615, 615};
    // Each unit label stands 105 twips right of its list: the year list at 5040, 855 wide, puts 年
    // at 6000. Element 0 of Lbl_Date stays unset.
    for (int i = 0; i < 3; ++i) {
        Cmb_Date[size_t(i)] = combo(Frm_Day, indexed("Cmb_Date", i), Twips(listLeft[i]), Twips(240) - 4, Twips(listWidth[i]));
        Lbl_Date[size_t(i) + 1] = label(Frm_Day, indexed("Lbl_Date", i + 1), QString::fromUtf8(dateUnits[i + 1]),
                                        Twips(listLeft[i] + listWidth[i] + 105), Twips(240) - 4, Twips(255));
    }

    fitOptionRow({Opt_Day[0], Opt_Day[1], Opt_Day[2], Cmb_Date[0], Lbl_Date[1], Cmb_Date[1], Lbl_Date[2], Cmb_Date[2], Lbl_Date[3]});

    Cmd_AllData = button(this, QStringLiteral("Cmd_AllData"), QStringLiteral("全マスタ表示"), Twips(4560), Twips(4920),
                         Twips(1335), Twips(495));
    fitRow({Frm_Order, Cmd_AllData});

    setKeyboardOrder({Opt_Day[0], Opt_Day[1], Opt_Day[2], Cmb_Date[0], Cmb_Date[1], Cmb_Date[2], MSHFlexGrid_Kensaku,
                      Opt_Order[0], Opt_Order[1], Opt_Order[2], Cmd_AllData, Cmd_Close});

    for (int i = 0; i < 3; ++i)
        connect(Opt_Day[size_t(i)], &QRadioButton::clicked, this, [this, i] { Opt_Day_Click(i); });
    // A pick and leaving a list both call the check; the texts noted at the first search make the
    // second call do nothing.
    for (EditCombo* list : Cmb_Date) {
        connect(list, &EditCombo::Click, this, &Ibe_Kensaku::Cmb_Date_Change);
        connect(list, &EditCombo::LostFocus, this, &Ibe_Kensaku::Cmb_Date_Change);
    }
    connect(Cmd_AllData, &QPushButton::clicked, this, &Ibe_Kensaku::Cmd_AllData_Click);
}

void Ibe_Kensaku::Disp_Init() {
    // Read once, so tomorrow's match and today's date in the lists come from the same moment.
    const QDateTime now = m_now();
    // The day's rules are matched and then listed on one connection.
    Db db;
    db.open(MdbPath);
    // A failed match is reported, yet the listing still runs and shows what TmpTbl holds.
    if (Set_Ibent_TmpTbl(db, now.date().addDays(1)) != 0)
        MsgBox(QStringLiteral("検索失敗・・・"), MsgBoxStyle::Exclamation);

    FillDateLists(Cmb_Date);
    const QDate today = now.date();
    Cmb_Date[0]->setText(today.toString(QStringLiteral("yyyy")));
    Cmb_Date[1]->setText(QString::number(today.month()));
    Cmb_Date[2]->setText(QString::number(today.day()));

    // Cleared after the load step because db is destroyed at return, which would otherwise leave
    // m_db pointing at nothing.
    m_db = &db;
    EventListWindow::Disp_Init();
    m_db = nullptr;
}

void Ibe_Kensaku::Opt_Day_Click(int Index) {
    QDate date;
    if (Index == 0 || Index == 1) {
        // The clock is read at each click: index 0 gives its date plus one day, index 1 its date.
        date = m_now().date().addDays(Index == 0 ? 1 : 0);
    } else if (Index == 2) {
        const QString y = Cmb_Date[0]->Text(), m = Cmb_Date[1]->Text(), d = Cmb_Date[2]->Text();
        // Noted before the refusal moves the focus, which leaves a list with this same date.
        m_searchedDate = dateTexts();
        // Checked before the hourglass, so the pointer is never left waiting after the message.
        if (Chk_Date(y, m, d)) {
            // When Chk_Date returns true the date is refused: no search runs, and TmpTbl and the
            // list stay as they were.
            Cmb_Date[0]->setFocus();
            MsgBox(QStringLiteral("日付が不正・・・？"), MsgBoxStyle::Exclamation);
            return;
        }
        date = DateOfParts(y.trimmed(), m.trimmed(), d.trimmed());
    } else {
        return;
    }
    Mouse_Wait();
    // Matched on its own connection through the file path; a failure shows its own message and the
    // listing still follows.
    if (Set_Ibent_TmpTbl(MdbPath, date) != 0) MsgBox(QStringLiteral("検索失敗・・・！"), MsgBoxStyle::Exclamation);
    listAgain();
    Mouse_Normal();
}

void Ibe_Kensaku::Cmd_AllData_Click() { OpenWindow<Ibe_KensakuAll>(); }

void Ibe_Kensaku::Cmb_Date_Change() {
    // Acts only while the typed-date option is chosen and the texts differ from those last
    // searched or refused.
    if (!Opt_Day[2]->isChecked() || dateTexts() == m_searchedDate) return;
    // Left for the option itself with the mouse: its click, which follows, searches.
    if (QApplication::focusWidget() == Opt_Day[2] && QApplication::mouseButtons() != Qt::NoButton) return;
    Opt_Day_Click(2);
}

// Raw texts are compared, so a blank added to a part counts as a change and searches again, though
// the trimmed date is the same.
QStringList Ibe_Kensaku::dateTexts() const { return {Cmb_Date[0]->Text(), Cmb_Date[1]->Text(), Cmb_Date[2]->Text()}; }
