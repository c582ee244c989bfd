/*
 * Lists every day of one month, named by MonthDetailYear and MonthDetailMonth, with each day's
 * balance and its running balance. Disp_Grid reads the per-date sums of MainTbl's Syusi for the
 * month in one query. Figures::TableOfDays lines those sums up against one key per day, and
 * Figures::Accumulate adds the running totals. Days with no sum show as 0円. Cmd_Detail_Click turns
 * the chosen row's label back into year, month and day with SplitLabelDigits, then opens the day
 * list on that date. The month report uses SplitLabelDigits in the same way on its own labels.
 */
#include "period_reports/Syusi_MonthDetail.h"

#include "list_kit/ReportChart.h"
#include "list_kit/ReportFormat.h"
#include "period_reports/Syusi_Day.h"
#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/OpenWindow.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"

#include <QPushButton>

using namespace FormControls;
namespace F = ReportFormat;

namespace {

enum Column { Label, Syusi, Running, ColumnCount };

const GridColumn kColumns[ColumnCount] = {
    {"＼", 1600, FlexGrid::RightCenter},
    {"収支", 2000, FlexGrid::RightCenter},
    {"積立収支", 2000, FlexGrid::RightCenter},
};
const GridLayout kLayout{kColumns, 1};

// Read statuses of the fill.
constexpr qint16 kQueryFailed = 2;
// Disp_Grid returns 0 when it has filled the grid, including a month of no days; the other
// statuses are returned as soon as a step fails.
constexpr qint16 kOpenFailed = 3;

// Every date of the range with records and its balance; a date whose balances are all
// missing has none.
const QString kQuery = QStringLiteral("SELECT WorkDate, SumCurrency(Syusi) FROM MainTbl WHERE WorkDate >= ? AND WorkDate <= ? "
                                      "GROUP BY WorkDate");

// An amount cell: "0円" for a missing sum, a negative one in red.
void amountCell(FlexGrid& g, int row, int col, const std::optional<Currency>& sum) {
    F::WriteYen(g, row, col, sum ? sum : Currency::fromYen(0));
}

}  // namespace

// Every non-digit moves on to the next part, even several in a row, and std::min sends all parts
// past the end into the last slot. For "2004年 1月" in two parts: 2004 goes to part 0, "年" and the
// space take the count to 2, which is clamped to 1, so "1" lands in part 1. Slots with no digits
// stay as empty strings.
QStringList SplitLabelDigits(const QString& label, int parts) {
    QStringList out;
    for (int i = 0; i < parts; ++i) out << QString();
    int part = 0;
    for (const QChar c : label) {
        if (c >= u'0' && c <= u'9') out[std::min(part, parts - 1)] += c;
        else ++part;
    }
    return out;
}

Syusi_MonthDetail::Syusi_MonthDetail(QWidget* parent) : ReportWindow(parent) {
    m_noDataNotice = false;
    buildWindow();
}

void Syusi_MonthDetail::buildWindow() {
    setObjectName(QStringLiteral("Syusi_MonthDetail"));
    setWindowTitle(QStringLiteral("月詳細収支"));
    setFixedSize(Twips(9225), Twips(5670));

    MSHFlexGrid_Kensaku = named(new FlexGrid(this), QStringLiteral("MSHFlexGrid_Kensaku"));
    MSHFlexGrid_Kensaku->setGeometry(Twips(240), Twips(120), Twips(8775), Twips(4695));

    const int by = Twips(4995), bw = Twips(1095), bh = Twips(495);
    Cmd_Detail = button(this, QStringLiteral("Cmd_Detail"), QStringLiteral("詳細"), Twips(240), by, bw, bh);
    Cmd_Chart = button(this, QStringLiteral("Cmd_Chart"), QStringLiteral("グラフ"), Twips(1455), by, bw, bh);
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(9015 - 1095), by, bw, bh);
    setKeyboardOrder({MSHFlexGrid_Kensaku, Cmd_Detail, Cmd_Chart, Cmd_Close});

    connect(Cmd_Detail, &QPushButton::clicked, this, &Syusi_MonthDetail::Cmd_Detail_Click);
    connect(Cmd_Chart, &QPushButton::clicked, this, &Syusi_MonthDetail::Cmd_Chart_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Syusi_MonthDetail::Cmd_Close_Click);
}

void Syusi_MonthDetail::Set_Grid() { SetUpGrid(*MSHFlexGrid_Kensaku, kLayout); }

void Syusi_MonthDetail::Set_GridTitle() { WriteGridTitle(*MSHFlexGrid_Kensaku, kLayout); }

// The grid is emptied before the database is opened, so an open failure leaves only the headers.
qint16 Syusi_MonthDetail::Disp_Grid() {
    FlexGrid& g = *MSHFlexGrid_Kensaku;
    g.Clear();
    Db db;
    if (!db.open(MdbPath)) return kOpenFailed;

    // The handed texts name the month; texts that name none (the report's row had no
    // label) give a month of no days.
    const QDate first(MonthDetailYear.trimmed().toInt(), MonthDetailMonth.trimmed().toInt(), 1);
    // For 2004-02, Get_LastDay gives 29, so the grid has 30 rows: the header and one row per day.
    const int days = first.isValid() ? Get_LastDay(first.year(), first.month()) : 0;
    // The rows are sized before the read, so a failed read leaves the month's rows blank.
    g.setRows(days + 1);
    if (days == 0) return 0;

    // Every day of the month, first to last: its balance and the running balance from the
    // first day, from one reading, so they always agree.
    QStringList keys;
    // The keys are in date order, so table row d-1 is day d. The first and last keys are also the
    // inclusive bounds of kQuery.
    for (int d = 0; d < days; ++d) keys << DateText::fromDate(first.addDays(d));
    Stmt q(db, kQuery);
    q.bindAll(keys.first(), keys.last());
    std::optional<Figures::Table> sums = Figures::TableOfDays(q, keys);
    if (!sums || !Figures::Accumulate(*sums)) return kQueryFailed;

    // Grid row d holds day d of the month; row 0 holds the headers.
    for (int d = 1; d <= days; ++d) {
        const QDate day = first.addDays(d - 1);
        // Only weekdays whose colour is not black get a colour set; the other days keep the
        // default.
        const long colour = F::WeekdayColor(day);
        if (colour != VbColors::Black) g.setCellForeColor(d, Label, colour);
        g.setTextMatrix(d, Label, F::YmdWeekday(day));
        const Figures::Row& f = (*sums)[size_t(d - 1)];
        amountCell(g, d, Syusi, f.balance);
        amountCell(g, d, Running, f.running);
    }
    return 0;
}

// Row 0 is the header, so it opens nothing. TodayFlg 1 makes the day list use the three split
// texts (for example "2004", "01", "05") instead of today's date.
void Syusi_MonthDetail::Cmd_Detail_Click() {
    const int r = MSHFlexGrid_Kensaku->Row();
    if (r <= 0) return;
    const QStringList ymd = SplitLabelDigits(MSHFlexGrid_Kensaku->TextMatrix(r, Label), 3);
    OpenWindow<Syusi_Day>([&ymd](Syusi_Day& w) {
        w.TodayFlg = 1;
        w.DayKensakuYear = ymd[0];
        w.DayKensakuMonth = ymd[1];
        w.DayKensakuDay = ymd[2];
    });
}

void Syusi_MonthDetail::Cmd_Chart_Click() { OpenReportChart(ReportCharts::MonthDetail, *MSHFlexGrid_Kensaku); }

void Syusi_MonthDetail::Cmd_Close_Click() { reject(); }
