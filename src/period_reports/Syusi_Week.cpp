/*
 * Sums MainTbl's Syusi per date within the range set in the DateRange frame and groups the dates
 * by weekday. The grid shows, for each of the seven weekdays, its balance and its win and loss
 * days. Disp_Init fills the range from the injected clock. Set_GridTitle writes the seven weekday
 * names in their colours. Disp_Grid reads the range, then rewrites the numbers and a hidden
 * weekday key in every row. "詳細" passes the chosen row's key on to the week detail.
 */
#include "period_reports/Syusi_Week.h"

#include "list_kit/ReportChart.h"
#include "list_kit/ReportFormat.h"
#include "period_reports/Syusi_WeekDetail.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/OpenWindow.h"
#include "platform/ui/Twips.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace FormControls;
namespace F = ReportFormat;

namespace {

enum Column { WeekNum, WeekName, Balance, WinDays, LossDays, Rate, ColumnCount };

const GridColumn kColumns[ColumnCount] = {
    {"", 0, FlexGrid::RightCenter},           {"＼", 1000, FlexGrid::RightCenter},
    {"収支", 2000, FlexGrid::RightCenter},     {"勝利日数", 1200, FlexGrid::RightCenter},
    {"敗北日数", 1200, FlexGrid::RightCenter}, {"勝率", 1000, FlexGrid::RightCenter},
};
// Column 0 keeps the weekday number for "詳細"; it and the names are fixed columns.
const GridLayout kLayout{kColumns, 2};

// Read statuses of the fill.
constexpr qint16 kBalanceFailed = 1;  // the balances and days could not be read
// Disp_Grid also returns 0 when Read_Hani refuses the range; in that case the grid is left as it
// was, not cleared.
constexpr qint16 kOpenFailed = 4;

}  // namespace

Syusi_Week::Syusi_Week(QWidget* parent, std::function<QDate()> today)
    : ReportWindow(parent), m_today(today ? std::move(today) : [] { return QDate::currentDate(); }) {
    m_noDataNotice = false;
    setObjectName(QStringLiteral("Syusi_Week"));
    setWindowTitle(QStringLiteral("曜日別収支"));
    setFixedSize(Twips(8760), Twips(4995));

    MSHFlexGrid_Kensaku = named(new FlexGrid(this), QStringLiteral("MSHFlexGrid_Kensaku"));
    MSHFlexGrid_Kensaku->setGeometry(Twips(240), Twips(120), Twips(8295), Twips(3015));

    Hani = std::make_unique<DateRange>(this, QRect(120, 3240, 8535, 855), DateRange::Lines::OneLine);
    // The button's parent is the range's frame, so its position is measured within that frame.
    Cmd_ReDisp = button(Hani->Frm_Hani, QStringLiteral("Cmd_ReDisp"), QStringLiteral("再表示"), Twips(7440), Twips(240),
                        Twips(975), Twips(495));

    const int by = Twips(4320), bw = Twips(1095), bh = Twips(495);
    Cmd_Detail = button(this, QStringLiteral("Cmd_Detail"), QStringLiteral("詳細"), Twips(240), by, bw, bh);
    Cmd_Chart = button(this, QStringLiteral("Cmd_Chart"), QStringLiteral("グラフ"), Twips(1560), by, bw, bh);
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(7440), by, bw, bh);

    // The grid, the range (in its own order), then the buttons.
    setKeyboardOrder({MSHFlexGrid_Kensaku, Hani->Opt_Hani[0]});
    // This chain picks up at the range's Cmb_M_Date[5] and runs through the buttons.
    setKeyboardOrder({Hani->Cmb_M_Date[5], Cmd_ReDisp, Cmd_Detail, Cmd_Chart, Cmd_Close});
    connect(Cmd_ReDisp, &QPushButton::clicked, this, &Syusi_Week::Cmd_ReDisp_Click);
    connect(Cmd_Detail, &QPushButton::clicked, this, &Syusi_Week::Cmd_Detail_Click);
    connect(Cmd_Chart, &QPushButton::clicked, this, &Syusi_Week::Cmd_Chart_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Syusi_Week::Cmd_Close_Click);
}

Syusi_Week::~Syusi_Week() = default;

void Syusi_Week::Disp_Init() {
    Hani->Fill(m_today());
    ReportWindow::Disp_Init();
}

void Syusi_Week::Set_Grid() {
    SetUpGrid(*MSHFlexGrid_Kensaku, kLayout);
    // One header row plus seven weekday rows.
    MSHFlexGrid_Kensaku->setRows(8);
}

// The headers, then the weekday names in their colours (the fill empties them), then the
// Sunday row chosen.
void Syusi_Week::Set_GridTitle() {
    FlexGrid& g = *MSHFlexGrid_Kensaku;
    WriteGridTitle(g, kLayout);
    // The weekday numbers 1 to 7 are also the keys that Disp_Grid reads, so row w is always
    // weekday w.
    for (int w = 1; w <= 7; ++w) {
        g.setCellAlignment(w, WeekName, FlexGrid::CenterTop);
        g.setCellForeColor(w, WeekName, F::WeekdayColor(w));
        g.setTextMatrix(w, WeekName, Get_Weekday(QString::number(w)));
    }
    g.setCol(WeekName);
    g.setRow(1);
}

qint16 Syusi_Week::Disp_Grid() {
    if (!Hani->Read_Hani()) return 0;
    FlexGrid& g = *MSHFlexGrid_Kensaku;
    g.Clear();
    Db db;
    if (!db.open(MdbPath)) return kOpenFailed;

    // The balance and the days of a weekday from one reading, so they always cover the same
    // records: the records summed per date, each date's weekday taken once.
    Stmt q(db, QStringLiteral("SELECT WeekDay(WorkDate), SumCurrency(Syusi) FROM MainTbl %1 GROUP BY WorkDate")
                   .arg(Hani->WhereHani()));
    q.bindAll(Hani->HaniParams());
    QStringList keys;
    for (int w = 1; w <= 7; ++w) keys << QString::number(w);
    const std::optional<Figures::Table> weekdays = Figures::TableOfDays(q, keys);
    // There is no Accumulate call, because this grid has no running balance column.
    if (!weekdays) return kBalanceFailed;

    for (int w = 1; w <= 7; ++w) {
        const Figures::Row& f = (*weekdays)[size_t(w - 1)];
        // The hidden column 0 receives the key, "1" to "7", which Cmd_Detail_Click reads back.
        g.setTextMatrix(w, WeekNum, f.key);
        // A weekday with no dates in the range shows 0円.
        F::WriteYen(g, w, Balance, f.balance ? f.balance : Currency::fromYen(0));
        F::WriteDays(g, w, WinDays, f.days);
    }
    return 0;
}

void Syusi_Week::Cmd_ReDisp_Click() { Redisplay(false); }

void Syusi_Week::Cmd_Detail_Click() {
    const int r = MSHFlexGrid_Kensaku->Row();
    if (r <= 0) return;
    // This is the hidden weekday number, not the displayed name; it is empty if no fill has
    // written it.
    const QString weekNum = MSHFlexGrid_Kensaku->TextMatrix(r, WeekNum);
    OpenWindow<Syusi_WeekDetail>([&weekNum](Syusi_WeekDetail& w) { w.WeekDetailWeekNum = weekNum; });
}

void Syusi_Week::Cmd_Chart_Click() { OpenReportChart(ReportCharts::Week, *MSHFlexGrid_Kensaku); }

void Syusi_Week::Cmd_Close_Click() { reject(); }
