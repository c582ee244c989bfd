#include "period_reports/Syusi_Month.h"

#include "list_kit/ReportChart.h"
#include "list_kit/ReportFormat.h"
#include "period_reports/ReportPeriod.h"
#include "period_reports/Syusi_MonthDetail.h"
#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/OpenWindow.h"
#include "platform/ui/Twips.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"
#include "store/ValueLists.h"

#include <QLabel>
#include <QPushButton>

using namespace FormControls;
namespace F = ReportFormat;

namespace {

enum Column { Label, Syusi, Running, WinDays, LossDays, Rate, ColumnCount };

const GridColumn kColumns[ColumnCount] = {
    {"＼", 1000, FlexGrid::RightCenter},
    {"収支", 2000, FlexGrid::RightCenter},
    {"積立収支", 2000, FlexGrid::RightCenter},
    {"勝利日数", 1200, FlexGrid::RightCenter},
    {"敗北日数", 1200, FlexGrid::RightCenter},
    {"勝率", 1000, FlexGrid::General},
};
const GridLayout kLayout{kColumns, 1};

// Read statuses of the fill: the months could not be read (their balances and days come
// from one query, so every step of a row fails at once: the last of them, the loss days,
// names it), the database could not be opened.
constexpr qint16 kQueryFailed = 3;
constexpr qint16 kOpenFailed = 5;

// Each date of the range with its month (the stored date texts begin with it: "2004-01")
// and its day balance.
const QString kDaysOfMonths = QStringLiteral("SELECT substr(WorkDate, 1, 7), SumCurrency(Syusi) FROM MainTbl "
                                             "WHERE WorkDate > ? AND WorkDate <= ? GROUP BY WorkDate");

// "2004年 1月", "2004年12月".
QString monthLabel(const QDate& month) {
    return QString::number(month.year()) + QStringLiteral("年") + QStringLiteral("%1").arg(month.month(), 2) +
           QStringLiteral("月");
}

}  // namespace

Syusi_Month::Syusi_Month(QWidget* parent, std::function<QDate()> today)
    : ReportWindow(parent), m_today(today ? std::move(today) : [] { return QDate::currentDate(); }) {
    m_noDataNotice = false;
    buildWindow();
}

void Syusi_Month::buildWindow() {
    setObjectName(QStringLiteral("Syusi_Month"));
    setWindowTitle(QStringLiteral("月別収支"));
    setFixedSize(Twips(9240), Twips(5130));

    MSHFlexGrid_Kensaku = named(new FlexGrid(this), QStringLiteral("MSHFlexGrid_Kensaku"));
    MSHFlexGrid_Kensaku->setGeometry(Twips(240), Twips(240), Twips(8775), Twips(3975));

    // One line under the grid: the two actions, then "日付 [year]年[month]月までの[n]年間", then
    // "更新" and "閉じる" at the grid's right edge.
    const int by = Twips(4440), bw = Twips(1095), bh = Twips(495), ly = by + (bh - 22) / 2;
    Cmd_Detail = button(this, QStringLiteral("Cmd_Detail"), QStringLiteral("詳細"), 16, by, bw, bh);
    Cmd_Chart = button(this, QStringLiteral("Cmd_Chart"), QStringLiteral("グラフ"), 93, by, bw, bh);
    Lbl_S_Date[0] = label(this, indexed("Lbl_S_Date", 0), QStringLiteral("日付"), 174, ly, 28);
    Cmb_S_Date[0] = combo(this, indexed("Cmb_S_Date", 0), 203, ly, Twips(855));
    Lbl_S_Date[1] = label(this, indexed("Lbl_S_Date", 1), QStringLiteral("年"), 262, ly, 15);
    Cmb_S_Date[1] = combo(this, indexed("Cmb_S_Date", 1), 278, ly, Twips(615));
    Lbl_S_Date[2] = label(this, indexed("Lbl_S_Date", 2), QStringLiteral("月までの"), 321, ly, 56);
    Cmb_Kankaku = combo(this, QStringLiteral("Cmb_Kankaku"), 378, ly, Twips(495));
    Lbl_S_Date[3] = label(this, indexed("Lbl_S_Date", 3), QStringLiteral("年間"), 412, ly, 30);
    Cmb_S_Kousin = button(this, QStringLiteral("Cmb_S_Kousin"), QStringLiteral("更新"), 451, by, bw, bh);
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), 601 - bw, by, bw, bh);

    setKeyboardOrder({MSHFlexGrid_Kensaku, Cmd_Detail, Cmd_Chart, Cmb_S_Date[0], Cmb_S_Date[1], Cmb_Kankaku,
                      Cmb_S_Kousin, Cmd_Close});

    connect(Cmb_S_Kousin, &QPushButton::clicked, this, &Syusi_Month::Cmb_S_Kousin_Click);
    connect(Cmd_Detail, &QPushButton::clicked, this, &Syusi_Month::Cmd_Detail_Click);
    connect(Cmd_Chart, &QPushButton::clicked, this, &Syusi_Month::Cmd_Chart_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Syusi_Month::Cmd_Close_Click);
}

void Syusi_Month::Disp_Init() {
    for (EditCombo* c : Cmb_S_Date) c->Clear();
    Cmb_Kankaku->Clear();
    // Each list in one step.
    QStringList years, months;
    for (int i = 1; i <= 100; ++i) years << YearList(i);
    for (int i = 1; i <= 12; ++i) months << MonthList(i);
    Cmb_S_Date[0]->AddItems(years);
    Cmb_S_Date[1]->AddItems(months);
    Cmb_Kankaku->AddItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5")});
    const QDate today = m_today();
    Cmb_S_Date[0]->setText(today.toString(QStringLiteral("yyyy")));
    Cmb_S_Date[1]->setText(QString::number(today.month()));
    Cmb_Kankaku->setText(QStringLiteral("1"));
    ReportWindow::Disp_Init();
}

void Syusi_Month::Set_Grid() { SetUpGrid(*MSHFlexGrid_Kensaku, kLayout); }

void Syusi_Month::Set_GridTitle() { WriteGridTitle(*MSHFlexGrid_Kensaku, kLayout); }

qint16 Syusi_Month::Disp_Grid() {
    const std::optional<int> period = ReportPeriod(Cmb_Kankaku->Text(), 5, QStringLiteral("５年以内を入力してください。"));
    if (!period) return 0;
    const int years = *period;

    Mouse_Wait();
    FlexGrid& g = *MSHFlexGrid_Kensaku;
    g.Clear();
    g.setRows(2);
    const qint16 status = [&]() -> qint16 {
        Db db;
        if (!db.open(MdbPath)) return kOpenFailed;

        // Read as "更新" checked them. The rows run from the chosen month back over the
        // period; the range starts after the last day of the month the period leaves out.
        const QDate chosen = DateOfParts(Cmb_S_Date[0]->Text(), Cmb_S_Date[1]->Text(), QStringLiteral("1"));
        if (!chosen.isValid()) return kQueryFailed;
        const int rows = 12 * years;
        const QDate oldest = chosen.addMonths(-(rows - 1));
        const QVariantList range{DateText::fromDate(oldest.addDays(-1)),
                                 DateText::fromDate(chosen.addDays(chosen.daysInMonth() - 1))};

        // Every month of the range, oldest first: balance, running balance from the start of
        // the range and days, all from one reading, so that they always agree.
        QStringList keys;
        for (int i = rows - 1; i >= 0; --i) keys << chosen.addMonths(-i).toString(QStringLiteral("yyyy-MM"));
        Stmt q(db, kDaysOfMonths);
        q.bindAll(range);
        std::optional<Figures::Table> months = Figures::TableOfDays(q, keys);
        if (!months || !Figures::Accumulate(*months)) return kQueryFailed;

        g.setRows(rows + 1);
        for (int i = 0; i < rows; ++i) {
            const int row = i + 1;
            const Figures::Row& month = (*months)[size_t(rows - 1 - i)];
            g.setTextMatrix(row, Label, monthLabel(chosen.addMonths(-i)));
            if (month.running) F::WriteYen(g, row, Running, month.running);
            else g.setTextMatrix(row, Running, QStringLiteral("0円"));
            if (!month.balance) {
                // No balance in the month: no days to count either.
                g.setTextMatrix(row, Syusi, QStringLiteral("-----"));
                continue;
            }
            F::WriteYen(g, row, Syusi, month.balance);
            F::WriteDays(g, row, WinDays, month.days);
        }
        return 0;
    }();
    Mouse_Normal();
    return status;
}

void Syusi_Month::Cmb_S_Kousin_Click() {
    if (Chk_Date(Cmb_S_Date[0]->Text(), Cmb_S_Date[1]->Text(), QStringLiteral("1"))) {
        Set_GridTitle();
        return;
    }
    // The fill shows the hourglass itself once the period has passed its check, so that a
    // refused period is told under the arrow.
    Redisplay(false);
}

void Syusi_Month::Cmd_Detail_Click() {
    const int r = MSHFlexGrid_Kensaku->Row();
    if (r <= 0) return;
    const QStringList ym = SplitLabelDigits(MSHFlexGrid_Kensaku->TextMatrix(r, Label), 2);
    OpenWindow<Syusi_MonthDetail>([&ym](Syusi_MonthDetail& w) {
        w.MonthDetailYear = ym[0];
        w.MonthDetailMonth = ym[1];
    });
}

void Syusi_Month::Cmd_Chart_Click() { OpenReportChart(ReportCharts::Month, *MSHFlexGrid_Kensaku); }

void Syusi_Month::Cmd_Close_Click() { reject(); }
