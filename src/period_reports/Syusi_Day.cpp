#include "period_reports/Syusi_Day.h"

#include "record_entry/EntryLists.h"
#include "record_entry/Syusi_Syusei.h"
#include "list_kit/ReportFormat.h"
#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/OpenWindow.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/MousePointer.h"
#include "store/BusyStatus.h"
#include "store/Globals.h"
#include "store/MainTbl.h"
#include "store/SharedRoutines.h"
#include "store/ValueLists.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FormControls;
namespace F = ReportFormat;

namespace {

enum Column {
    KanriNo, WorkDate, Area, Mise, Kisyu, Syusi, Tousi, Kaisyu, Kakutoku, Comment,
    SouGame, BIG, REG, AT, CT, WorkTime, WorkTimeSt, WorkTimeEd, KousinDate, ColumnCount,
};

const GridColumn kColumns[ColumnCount] = {
    {"管理No", 0, FlexGrid::RightCenter},
    {"実践日", 1000, FlexGrid::RightCenter},
    {"地域", 1200, FlexGrid::RightCenter},
    {"店", 2000, FlexGrid::RightCenter},
    {"機種", 2000, FlexGrid::RightCenter},
    {"収支", 1200, FlexGrid::RightCenter},
    {"投資", 1200, FlexGrid::RightCenter},
    {"回収", 1200, FlexGrid::RightCenter},
    {"獲得枚数", 1200, FlexGrid::RightCenter},
    {"コメント", 2000, FlexGrid::RightCenter},
    {"総ゲーム数", 1200, FlexGrid::RightCenter},
    {"ＢＩＧ", 1200, FlexGrid::RightCenter},
    {"ＲＥＧ", 1200, FlexGrid::General},
    {"ＡＴ", 1200, FlexGrid::General},
    {"ＣＴ", 1200, FlexGrid::General},
    {"稼動時間", 800, FlexGrid::General},
    {"開始", 800, FlexGrid::General},
    {"終了", 800, FlexGrid::General},
    {"更新日", 1800, FlexGrid::General},
};
const GridLayout kLayout{kColumns};

// Read statuses of the fill.
constexpr FillSteps kSteps{2, 1, 1};

// Columns of the query, in the order the cells read them.
const QString kQuery = QStringLiteral(
    "SELECT MA.KanriNo, MA.WorkDate, A.AreaName, M.MiseName, K.KisyuName, MA.Syusi, MA.Tousi, MA.Kaisyu, "
    "MA.Kakutoku, MA.Comment, MA.SouGame, MA.BIG, MA.REG, MA.AT, MA.CT, MA.WorkTime, MA.WorkTimeSt, "
    "MA.WorkTimeEd, MA.KousinDate "
    "FROM ((MainTbl AS MA "
    "LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
    "LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) "
    "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd "
    "WHERE MA.WorkDate = ? "
    "ORDER BY MA.KanriNo");

// A bonus count with its rate, "3(1/333)": games per bonus, truncated; "(?/???)" without
// games. A count of 0 with games played has no rate to show and stays "0".
QString bonusText(const QVariant& count, qint64 games) {
    const QString n = F::PlainNumber(count);
    if (n.isEmpty()) return QString();
    if (games < 1) return n + QStringLiteral("(?/??" "?)");
    const qint64 c = count.typeId() == QMetaType::LongLong ? count.toLongLong() : qint64(count.toDouble());
    if (c == 0) return n;
    return n + QStringLiteral("(1/") + QString::number(games / c) + QStringLiteral(")");
}

// The grid keeps each stored value and makes its text (and the balance's red) when the
// cell is drawn or read, so a busy day costs no texts for the rows never shown.
void setCellFormats(FlexGrid& g) {
    g.setColFormat(KanriNo, F::PlainNumber);
    g.setColFormat(WorkDate, F::YmdOf);
    for (int col : {Area, Mise, Kisyu, Comment}) g.setColFormat(col, F::StoredText);
    g.setColFormat(
        Syusi, [](const QVariant& v) { return F::Yen(v); }, [](const QVariant& v) { return F::BalanceColorOf(v); });
    g.setColFormat(Tousi, [](const QVariant& v) { return F::InvestmentYen(v); });
    g.setColFormat(Kaisyu, [](const QVariant& v) { return F::RecoveryYen(v); });
    g.setColFormat(Kakutoku, [](const QVariant& v) { return F::WithUnit(v, QStringLiteral("枚")); });
    g.setColFormat(SouGame, [](const QVariant& v) { return F::WithUnit(v, QStringLiteral("回転")); });
    g.setColFormat(WorkTime, F::PlayTimeOf);
    for (int col : {WorkTimeSt, WorkTimeEd}) g.setColFormat(col, F::ClockOf);
    g.setColFormat(KousinDate, F::DateTimeOf);
}

void setTextColour(QLineEdit* box, long bgr) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, VbColor(bgr));
    box->setPalette(pal);
}

}  // namespace

Syusi_Day::Syusi_Day(QWidget* parent, std::function<QDate()> today)
    : ReportWindow(parent), m_today(today ? std::move(today) : [] { return QDate::currentDate(); }) {
    buildWindow();
}

void Syusi_Day::buildWindow() {
    setObjectName(QStringLiteral("Syusi_Day"));
    setWindowTitle(QStringLiteral("日別収支"));
    setFixedSize(Twips(10080), Twips(5550));

    MSHFlexGrid_Kensaku = named(new FlexGrid(this), QStringLiteral("MSHFlexGrid_Kensaku"));
    MSHFlexGrid_Kensaku->setGeometry(Twips(120), Twips(240), Twips(9855), Twips(3975));

    // Totals under the grid, each label with its box.
    const int ty = Twips(4380);
    Lbl_SouTousi = label(this, QStringLiteral("Lbl_SouTousi"), QStringLiteral("総投資"), 8, ty, 44);
    Txt_SouTousi = textBox(this, QStringLiteral("Txt_SouTousi"), 32767, 54, ty, Twips(1575));
    Lbl_SouKaisyu = label(this, QStringLiteral("Lbl_SouKaisyu"), QStringLiteral("総回収"), 180, ty, 44);
    Txt_SouKaisyu = textBox(this, QStringLiteral("Txt_SouKaisyu"), 32767, 226, ty, Twips(1575));
    Lbl_SouSyusi = label(this, QStringLiteral("Lbl_SouSyusi"), QStringLiteral("総収支"), 352, ty, 44);
    Txt_SouSyusi = textBox(this, QStringLiteral("Txt_SouSyusi"), 32767, 398, ty, Twips(1575));
    for (QLineEdit* box : {Txt_SouTousi, Txt_SouKaisyu, Txt_SouSyusi}) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Actions and the date at the bottom.
    const int by = Twips(4950);
    Cmd_Syusei = button(this, QStringLiteral("Cmd_Syusei"), QStringLiteral("修正"), 8, by - 3, 64, 28);
    Cmd_Delete = button(this, QStringLiteral("Cmd_Delete"), QStringLiteral("削除"), 76, by - 3, 64, 28);
    Lbl_S_Date[0] = label(this, indexed("Lbl_S_Date", 0), QStringLiteral("日付"), 152, by, 30);
    Cmb_S_Date[0] = combo(this, indexed("Cmb_S_Date", 0), 184, by, Twips(855));
    Lbl_S_Date[1] = label(this, indexed("Lbl_S_Date", 1), QStringLiteral("年"), 243, by, 16);
    Cmb_S_Date[1] = combo(this, indexed("Cmb_S_Date", 1), 260, by, Twips(615));
    Lbl_S_Date[2] = label(this, indexed("Lbl_S_Date", 2), QStringLiteral("月"), 303, by, 16);
    Cmb_S_Date[2] = combo(this, indexed("Cmb_S_Date", 2), 320, by, Twips(615));
    Lbl_S_Date[3] = label(this, indexed("Lbl_S_Date", 3), QStringLiteral("日"), 363, by, 16);
    Lbl_Weekday = label(this, QStringLiteral("Lbl_Weekday"), QStringLiteral("（日）"), 382, by, 44);
    Cmb_S_Kousin = button(this, QStringLiteral("Cmb_S_Kousin"), QStringLiteral("更新"), 440, by - 3, 72, 28);
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), 592, by - 3, 72, 28);

    // Top to bottom, as the window reads: the list, its totals, then the line of actions.
    setKeyboardOrder({MSHFlexGrid_Kensaku, Txt_SouTousi, Txt_SouKaisyu, Txt_SouSyusi, Cmd_Syusei, Cmd_Delete,
                      Cmb_S_Date[0], Cmb_S_Date[1], Cmb_S_Date[2], Cmb_S_Kousin, Cmd_Close});

    for (EditCombo* c : Cmb_S_Date) connect(c, &EditCombo::LostFocus, this, &Syusi_Day::Cmb_S_Date_LostFocus);
    connect(Cmb_S_Kousin, &QPushButton::clicked, this, &Syusi_Day::Cmb_S_Kousin_Click);
    connect(Cmd_Delete, &QPushButton::clicked, this, &Syusi_Day::Cmd_Delete_Click);
    connect(Cmd_Syusei, &QPushButton::clicked, this, &Syusi_Day::Cmd_Syusei_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Syusi_Day::Cmd_Close_Click);
}

void Syusi_Day::Disp_Init() {
    FillDateLists(Cmb_S_Date);
    if (TodayFlg != 0) {
        Cmb_S_Date[0]->setText(DayKensakuYear);
        Cmb_S_Date[1]->setText(DayKensakuMonth);
        Cmb_S_Date[2]->setText(DayKensakuDay);
    } else {
        const QDate today = m_today();
        Cmb_S_Date[0]->setText(today.toString(QStringLiteral("yyyy")));
        Cmb_S_Date[1]->setText(QString::number(today.month()));
        Cmb_S_Date[2]->setText(QString::number(today.day()));
    }
    // The label shows the weekday of the listed date from the start, by the same rule as
    // when a date list is left (it would otherwise claim Sunday for every date).
    ShowWeekday(Cmb_S_Date, Lbl_Weekday);
    ReportWindow::Disp_Init();
}

void Syusi_Day::Set_Grid() { SetUpGrid(*MSHFlexGrid_Kensaku, kLayout); }

void Syusi_Day::Set_GridTitle() { WriteGridTitle(*MSHFlexGrid_Kensaku, kLayout); }

qint16 Syusi_Day::Disp_Grid() {
    FlexGrid& g = *MSHFlexGrid_Kensaku;
    const QDate day = DateOfParts(Cmb_S_Date[0]->Text().trimmed(), Cmb_S_Date[1]->Text().trimmed(),
                                  Cmb_S_Date[2]->Text().trimmed());
    qint16 status;
    std::vector<ListedAmounts> listed;  // the amounts of each listed row, as the grid keeps them
    m_listedRecords.clear();
    if (!day.isValid()) {
        // A refill after a delete or a correction lists whatever the lists hold; a text that
        // is no date is not sent to the database.
        g.Clear();
        g.setRows(2);
        status = kSteps.queryFailed;
    } else {
        setCellFormats(g);
        // The query's columns stand in the grid's order. The bonus counts read the games
        // of their row, so they are written as texts.
        status = FillGrid(g, kQuery, {DateText::fromDate(day)}, kSteps, [this, &g, &listed](int row, const Stmt& r) {
            for (int col : {KanriNo, WorkDate, Area, Mise, Kisyu, Syusi, Tousi, Kaisyu, Kakutoku, Comment,
                            WorkTime, WorkTimeSt, WorkTimeEd, KousinDate})
                g.setValueMatrix(row, col, r.value(col));
            listed.push_back({ReadCurrency(r, Syusi), ReadCurrency(r, Tousi), ReadCurrency(r, Kaisyu)});
            m_listedRecords.push_back(MainTblIdentityOf(r));
            const QVariant games = r.value(SouGame);
            g.setValueMatrix(row, SouGame, games);
            const qint64 gameCount = games.typeId() == QMetaType::LongLong ? games.toLongLong() : 0;
            for (int col = BIG; col <= CT; ++col) g.setTextMatrix(row, col, bonusText(r.value(col), gameCount));
        });
    }
    writeTotals(listed);
    return status;
}

// The totals are summed in exact money from the amounts the listed rows keep, as their
// cells show them: an investment with its "-" (a positive one counts negative), a recovery
// and a balance as they are, no amount as 0. After each row the sum is kept whole (halves
// to the even number). A sum that would leave the money type ends the summing.
void Syusi_Day::writeTotals(const std::vector<ListedAmounts>& listed) {
    Currency syusi, tousi, kaisyu;
    auto add = [](Currency& sum, const std::optional<Currency>& amount) {
        const std::optional<Currency> next = sum + amount.value_or(Currency{});
        if (next) sum = next->roundedHalfEven();
        return next.has_value();
    };
    for (const ListedAmounts& row : listed) {
        const std::optional<Currency> shownTousi =
            row.tousi && row.tousi->sign() > 0 ? std::optional<Currency>(Currency{-row.tousi->raw}) : row.tousi;
        if (!add(syusi, row.syusi) || !add(tousi, shownTousi) || !add(kaisyu, row.kaisyu)) break;
    }
    setTextColour(Txt_SouSyusi, F::BalanceColor(syusi));
    Txt_SouSyusi->setText(F::SignedYen(syusi.wholeYen()));
    Txt_SouTousi->setText(F::SignedYen(tousi.wholeYen()));
    Txt_SouKaisyu->setText(F::SignedYen(kaisyu.wholeYen()));
}

void Syusi_Day::Cmb_S_Date_LostFocus() { ShowWeekday(Cmb_S_Date, Lbl_Weekday); }

void Syusi_Day::Cmb_S_Kousin_Click() {
    if (Chk_Date(Cmb_S_Date[0]->Text(), Cmb_S_Date[1]->Text(), Cmb_S_Date[2]->Text())) {
        Set_GridTitle();
        return;
    }
    Redisplay();
}

std::optional<qint32> Syusi_Day::chosenKanriNo() const {
    const int row = MSHFlexGrid_Kensaku->Row();
    if (row < 1) return std::nullopt;
    const QString no = MSHFlexGrid_Kensaku->TextMatrix(row, KanriNo);
    if (no.isEmpty()) return std::nullopt;
    return qint32(LeadingNumber(no));
}

void Syusi_Day::Cmd_Delete_Click() {
    const std::optional<qint32> chosen = chosenKanriNo();
    if (!chosen) return;
    const qint32 no = *chosen;
    if (MsgBox(QStringLiteral("選択したデータを削除します。よろしいですか？"), MsgBoxStyle::YesNo | MsgBoxStyle::Question) !=
        MsgBoxResult::Yes) {
        MsgBox(QStringLiteral("中止しました。"), MsgBoxStyle::Information);
        return;
    }
    const int row = MSHFlexGrid_Kensaku->Row();
    const QVariantList listed = row >= 1 && row <= int(m_listedRecords.size()) ? m_listedRecords[row - 1] : QVariantList{};
    Mouse_Wait();
    if (const qint16 status = Del_MainTbl(MdbPath, no, listed); status != 0) {
        Mouse_Normal();
        MsgBox(FailureMessage(QStringLiteral("削除失敗！"), status), MsgBoxStyle::Exclamation);
        // Another copy of the program renumbered the records: the list shows them anew.
        if (status == 3) Redisplay();
        return;
    }
    MsgBox(QStringLiteral("成功"), MsgBoxStyle::Information);
    Redisplay();
}

void Syusi_Day::Cmd_Syusei_Click() {
    const std::optional<qint32> chosen = chosenKanriNo();
    if (!chosen) return;
    const qint32 no = *chosen;
    OpenWindow<Syusi_Syusei>([no](Syusi_Syusei& w) { w.SyuseiKanriNo = no; });
    Redisplay();
}

void Syusi_Day::Cmd_Close_Click() { reject(); }

void Open_Syusi_Day_Today() {
    OpenWindow<Syusi_Day>([](Syusi_Day& w) { w.TodayFlg = 0; });
}
