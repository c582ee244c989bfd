/*
 * Builds the year report: a grid of years, newest first, with a year list, a period list and
 * buttons on one line under it. Disp_Init fills both lists, sets the year from the clock and then
 * leaves the rest of the opening to ReportWindow::Disp_Init. Disp_Grid checks the period and reads
 * the year, then reads the balance of every date from year Y0 - n to Y0 in one query. It turns
 * those balances into running balances and writes n rows, from Y0 downwards. "更新" lists the years
 * again only when Chk_Date returns false for the year text; otherwise it rewrites only the titles.
 */
#include "period_reports/Syusi_Year.h"

#include "list_kit/ReportChart.h"
#include "list_kit/ReportFormat.h"
#include "period_reports/ReportPeriod.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/Twips.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"
#include "store/ValueLists.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

using namespace FormControls;
namespace F = ReportFormat;

namespace {

// Grid column indexes, in the order of kColumns; ColumnCount sizes that array.
enum Column { Year, Balance, Running, WinDays, LossDays, Rate, ColumnCount };

const GridColumn kColumns[ColumnCount] = {
    {"＼", 1000, FlexGrid::RightCenter},     {"収支", 2000, FlexGrid::RightCenter},
    {"積立収支", 2000, FlexGrid::RightCenter}, {"勝利日数", 1200, FlexGrid::RightCenter},
    {"敗北日数", 1200, FlexGrid::RightCenter}, {"勝率", 1000, FlexGrid::General},
};
const GridLayout kLayout{kColumns, 1};

// Read statuses of the fill.
constexpr qint16 kSumsFailed = 4;
// Returned when the database at MdbPath does not open. The grid has already been cleared to two
// rows by then.
constexpr qint16 kOpenFailed = 5;

// Stored dates begin with the four-digit year, so a year's records are a range of texts.
constexpr int kFirstYear = 0, kLastYear = 9999;
// Pads to four digits, so year 5 becomes "0005". Text order then matches number order for every
// year from kFirstYear to kLastYear.
QString yearKey(int y) { return QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0')); }
QString firstDay(int y) { return yearKey(y) + QStringLiteral("-01-01 00:00:00"); }
// Ends at 23:59:59, so BETWEEN takes in every record of 31 December, whatever its time.
QString lastDay(int y) { return yearKey(y) + QStringLiteral("-12-31 23:59:59"); }

}  // namespace

Syusi_Year::Syusi_Year(QWidget* parent, std::function<QDate()> today)
    : ReportWindow(parent), m_today(today ? std::move(today) : [] { return QDate::currentDate(); }) {
    m_noDataNotice = false;
    setObjectName(QStringLiteral("Syusi_Year"));
    setWindowTitle(QStringLiteral("年別収支"));
    setFixedSize(Twips(9120), Twips(5175));

    MSHFlexGrid_Kensaku = named(new FlexGrid(this), QStringLiteral("MSHFlexGrid_Kensaku"));
    MSHFlexGrid_Kensaku->setGeometry(Twips(240), Twips(240), Twips(8655), Twips(4095));

    // One line under the grid that reads: the n years up to year Y0.
    const int by = Twips(4560), ly = Twips(4620);
    Cmd_Chart = button(this, QStringLiteral("Cmd_Chart"), QStringLiteral("グラフ"), Twips(240), by, Twips(1095), Twips(495));
    Lbl_S_Date[0] = label(this, indexed("Lbl_S_Date", 0), QStringLiteral("日付"), Twips(1680), ly, Twips(375) + 4);
    Cmb_S_Date[0] = combo(this, indexed("Cmb_S_Date", 0), Twips(2160), ly, Twips(855));
    Lbl_S_Date[1] = label(this, indexed("Lbl_S_Date", 1), QStringLiteral("年までの"), Twips(3120), ly, Twips(735) + 4);
    Cmb_Kankaku = combo(this, QStringLiteral("Cmb_Kankaku"), Twips(3960), ly, Twips(615));
    Lbl_S_Date[2] = label(this, indexed("Lbl_S_Date", 2), QStringLiteral("年間"), Twips(4680), ly, Twips(495));
    Cmb_S_Kousin = button(this, QStringLiteral("Cmb_S_Kousin"), QStringLiteral("更新"), Twips(5160), by, Twips(1095), Twips(495));
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(7800), by, Twips(1095), Twips(495));

    setKeyboardOrder({MSHFlexGrid_Kensaku, Cmd_Chart, Cmb_S_Date[0], Cmb_Kankaku, Cmb_S_Kousin, Cmd_Close});
    connect(Cmd_Chart, &QPushButton::clicked, this, &Syusi_Year::Cmd_Chart_Click);
    connect(Cmb_S_Kousin, &QPushButton::clicked, this, &Syusi_Year::Cmb_S_Kousin_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Syusi_Year::Cmd_Close_Click);
}

void Syusi_Year::Disp_Init() {
    Cmb_S_Date[0]->Clear();
    Cmb_Kankaku->Clear();
    QStringList years;
    for (int i = 1; i <= 100; ++i) years << YearList(i);
    Cmb_S_Date[0]->AddItems(years);
    Cmb_Kankaku->AddItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
                           QStringLiteral("50")});
    Cmb_S_Date[0]->setText(m_today().toString(QStringLiteral("yyyy")));
    Cmb_Kankaku->setText(QStringLiteral("10"));
    ReportWindow::Disp_Init();
}

void Syusi_Year::Set_Grid() { SetUpGrid(*MSHFlexGrid_Kensaku, kLayout); }

void Syusi_Year::Set_GridTitle() { WriteGridTitle(*MSHFlexGrid_Kensaku, kLayout); }

void Syusi_Year::Cmb_S_Kousin_Click() {
    if (Chk_Date(Cmb_S_Date[0]->Text(), QStringLiteral("1"), QStringLiteral("1"))) {
        Set_GridTitle();
        return;
    }
    Redisplay();
}

void Syusi_Year::Cmd_Chart_Click() { OpenReportChart(ReportCharts::Year, *MSHFlexGrid_Kensaku); }

void Syusi_Year::Cmd_Close_Click() { reject(); }

qint16 Syusi_Year::Disp_Grid() {
    // The period: whole years, 1 to 100. A refused period leaves the list as it was.
    const std::optional<int> period = ReportPeriod(Cmb_Kankaku->Text(), 100, QStringLiteral("１００年以内を入力してください。"));
    if (!period) return 0;
    // A refused period returns 0 before the grid is touched, so the old list stays on screen.
    const int n = *period;

    FlexGrid& g = *MSHFlexGrid_Kensaku;
    g.Clear();
    // The header plus one data row; each further year adds a row at 259.
    g.setRows(2);
    Db db;
    if (!db.open(MdbPath)) return kOpenFailed;

    // Clamped so that the conversion to int cannot overflow on a huge number.
    const int y0 = int(std::clamp(LeadingNumber(Cmb_S_Date[0]->Text().trimmed()), -1e6, 1e6));
    // The years Y0 - n .. Y0, oldest first: the rows' own years and the year the running
    // balance starts with. Their balances, running balances and days from one reading.
    const int lo = std::max(y0 - n, kFirstYear), hi = std::min(y0, kLastYear);
    QStringList keys;
    for (int y = lo; y <= hi; ++y) keys << yearKey(y);
    Figures::Table years;
    // lo > hi when y0 is below 0 or y0 - n is above 9999. The table then stays empty, and every
    // row shows "-----" with a zero running balance.
    if (lo <= hi) {
        Stmt q(db, QStringLiteral("SELECT substr(WorkDate, 1, 4), SumCurrency(Syusi) FROM MainTbl "
                                  "WHERE WorkDate BETWEEN ? AND ? GROUP BY WorkDate"));
        q.bindAll(firstDay(lo), lastDay(hi));
        std::optional<Figures::Table> read = Figures::TableOfDays(q, keys);
        // A failed read or a failed accumulation returns kSumsFailed, leaving the rows written so
        // far.
        if (!read || !Figures::Accumulate(*read)) return kSumsFailed;
        years = std::move(*read);
    }
    // A row's year in the table; a year outside the stored years' range has no records.
    auto yearOf = [&](int y) -> Figures::Row {
        // Indexed from lo: with lo = 2010, year 2015 is entry 5.
        return y >= lo && y <= hi ? years[size_t(y - lo)] : Figures::Row{};
    };

    for (int k = 0; k < n; ++k) {
        const int y = y0 - k, row = k + 1;
        if (row > 1) g.setRows(g.Rows() + 1);
        g.setTextMatrix(row, Year, QString::number(y) + QStringLiteral("年"));
        // The running balance of a year after the stored years' range is that of the last one.
        const Figures::Row year = yearOf(y);
        // When nothing was read (lo > hi), year.running is empty, so the row shows zero yen.
        const std::optional<Currency> running = y > hi && lo <= hi ? years.back().running : year.running;
        if (running) F::WriteYen(g, row, Running, running);
        else g.setTextMatrix(row, Running, F::Yen(qint64(0)));
        // A year with no records shows "-----" and no day counts; its running balance was already
        // written above.
        if (!year.balance) {
            g.setTextMatrix(row, Balance, QStringLiteral("-----"));
            continue;
        }
        F::WriteYen(g, row, Balance, year.balance);
        F::WriteDays(g, row, WinDays, year.days);
    }
    return 0;
}
