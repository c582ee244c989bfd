/*
 * Tests the chart window shared by the reports: how it turns a grid into a table of points, how
 * each of its members sets itself up, and that each report's chart button opens it with its grid's
 * points. The first two tests build grids by hand with gridOf. The last opens real report windows
 * on stored play records and catches each chart through the fixture's modal hook.
 */
#include "MonthReportFixture.h"

#include "list_kit/ReportChart.h"
#include "period_reports/Syusi_Month.h"
#include "period_reports/Syusi_MonthDetail.h"
#include "period_reports/Syusi_WeekDetail.h"
#include "period_reports/Syusi_Year.h"
#include "platform/ui/ChartControl.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MousePointer.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

using Table = QList<QStringList>;

// A grid as an opener leaves it: the header row, then the given data rows.
std::unique_ptr<FlexGrid> gridOf(const Table& rows, int cols) {
    // Row 0 gets placeholder headers h0, h1 and so on; a data row with fewer texts than cols
    // leaves the rest empty, so {{}} makes one data row of empty cells.
    auto g = std::make_unique<FlexGrid>();
    g->setCols(cols);
    g->setRows(int(rows.size()) + 1);
    for (int c = 0; c < cols; ++c) g->setTextMatrix(0, c, QStringLiteral("h%1").arg(c));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) g->setTextMatrix(r + 1, c, rows[r][c]);
    return g;
}

// Each member takes its own columns in its own order; units go, "-----" and "" are 0.
TEST(ReportChartTableTest, EachMemberReadsItsColumnsOldestFirst) {
    // Listed newest first. The month and year members read columns 0, 1 and 2 and return them
    // oldest first, with "2.5円" kept as 2.5 and "-----" and "" read as 0.
    const Table monthRows{{"2004年 1月", "2.5円", "-4497.5円", "3日", "1日", "0.750"},
                          {"2003年12月", "-----", "-4500円", "", "", ""},
                          {"2003年11月", "-3000円", "0円", "0日", "1日", "0.000"}};
    // The weekday member reads the day name in column 1 and the balance in column 2 and keeps the
    // grid's order.
    const Table weekRows{{"", "日", "-100円", "1日", "2日", "0.333"}, {"", "月", "0円", "0日", "0日", "0.000"},
                         {"", "土", "250円", "1日", "0日", "1.000"}};
    const Table dayRows{{"2004/01/01（木）", "0円", "0円"}, {"2004/01/02（金）", "-5000円", "-5000円"}};
    // The weekday and shop detail members read columns 0, 2 and 3 and return these rows oldest
    // first; the area member reads 0, 3 and 4, past the area name.
    const Table detailRows{{"2004/01/09（金）", "海物語", "100円", "50円"},
                           {"2004/01/02（金）", "北斗", "", "-50円"}};
    const Table areaRows{{"2004/01/09（金）", "駅前", "北", "100円", "50円", "x"},
                         {"2004/01/02（金）", "港", "", "-50円", "-50円", "x"}};
    const struct {
        const char* name;
        const ReportChartSpec& spec;
        const Table& rows;
        int cols;
        Table expected;
    } cases[] = {
        {"month", ReportCharts::Month, monthRows, 6,
         {{"2003年11月", "-3000", "0"}, {"2003年12月", "0", "-4500"}, {"2004年 1月", "2.5", "-4497.5"}}},
        {"year", ReportCharts::Year, monthRows, 6,
         {{"2003年11月", "-3000", "0"}, {"2003年12月", "0", "-4500"}, {"2004年 1月", "2.5", "-4497.5"}}},
        {"week", ReportCharts::Week, weekRows, 6, {{"日", "-100"}, {"月", "0"}, {"土", "250"}}},
        {"month detail", ReportCharts::MonthDetail, dayRows, 3,
         {{"2004/01/01（木）", "0", "0"}, {"2004/01/02（金）", "-5000", "-5000"}}},
        {"weekday detail", ReportCharts::WeekDetail, detailRows, 4,
         {{"2004/01/02（金）", "0", "-50"}, {"2004/01/09（金）", "100", "50"}}},
        {"shop detail", ReportCharts::MiseDetail, detailRows, 4,
         {{"2004/01/02（金）", "0", "-50"}, {"2004/01/09（金）", "100", "50"}}},
        {"area detail", ReportCharts::AreaDetail, areaRows, 6,
         {{"2004/01/02（金）", "-50", "-50"}, {"2004/01/09（金）", "100", "50"}}},
        {"empty list", ReportCharts::WeekDetail, {{}}, 4, {{"", "0", "0"}}},
        {"empty weekday report", ReportCharts::Week, {{}}, 6, {{"", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty-list cases give a single row of empty label and zeros, one zero for the
        // weekday member's single series.
        const auto g = gridOf(c.rows, c.cols);
        EXPECT_EQ(BuildChartTable(*g, c.spec), c.expected);
    }
}

// Type 7 members show only the balance series and no legend; the others add a second series. The
// sizing button appears only on the weekday and maker detail members.
TEST(ReportChartTableTest, TheFiveReportMembers) {
    const struct {
        const ReportChartSpec& spec;
        const char *name, *caption;
        int type;
        bool legend, sizeButton;
    } members[] = {
        {ReportCharts::Month, "Syusi_MonthChart", "月別収支グラフ", 3, true, false},
        {ReportCharts::Year, "Syusi_YearChart", "年別収支グラフ", 3, true, false},
        {ReportCharts::Week, "Syusi_WeekChart", "曜日別グラフ", 7, false, false},
        {ReportCharts::MonthDetail, "Syusi_MonthDChart", "月詳細グラフ", 3, true, false},
        {ReportCharts::WeekDetail, "Syusi_WeekDChart", "曜日詳細グラフ", 3, true, true},
        {ReportCharts::MakerDetail, "Syusi_MakerDChart", "収支メーカー詳細グラフ", 3, true, true},
    };
    // One grid of one row serves every member; only the window's set-up is checked here, not its
    // points.
    const auto g = gridOf({{"2004年 1月", "-100円", "50円", "-7円"}}, 4);
    for (const auto& m : members) {
        SCOPED_TRACE(m.name);
        ReportChart w(m.spec, *g, nullptr);
        w.Form_Load();
        EXPECT_EQ(w.objectName(), m.name);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(m.caption));
        EXPECT_EQ(w.MSChart1->chartType(), m.type);
        EXPECT_EQ(w.MSChart1->seriesColor(0), 255);  // the balance red
        EXPECT_EQ(w.MSChart1->seriesCount(), m.type == 7 ? 1 : 2);
        if (m.type != 7) { EXPECT_EQ(w.MSChart1->seriesColor(1), 0x00C000); }  // the running balance green
        EXPECT_EQ(w.findChild<QLabel*>("Lbl_Setumei") != nullptr, m.legend);
        if (m.legend) { EXPECT_EQ(w.Lbl_Setumei->text(), "赤：収支　緑：積立"); }
        EXPECT_EQ(w.findChild<QPushButton*>("Cmd_Resize") != nullptr, m.sizeButton);
        EXPECT_EQ(screenPointer(), Pointer::Arrow);
    }
}

// Every "グラフ" button opens its chart over its window, with the points of its grid.
class ChartOpenersTest : public MonthReportTest {};

TEST_F(ChartOpenersTest, EveryReportButtonOpensItsChartOfItsGrid) {
    // A loss of 700 eleven months before the month window's clock date, and a gain of 300 in its
    // month.
    PlayRecord("2003-02-14").syusi(-700).miseCd("00001").store();
    PlayRecord("2004-01-04").syusi(300).miseCd("00001").store();  // a Sunday
    // With the clock at 2004-01-20 the month chart has 12 points, from 2003年 2月 to 2004年 1月, so
    // both records fall on its ends.
    auto month = std::make_unique<Syusi_Month>(nullptr, [] { return QDate(2004, 1, 20); });
    month->Form_Load();
    auto detail = std::make_unique<Syusi_MonthDetail>(nullptr);
    detail->MonthDetailYear = "2004";
    detail->MonthDetailMonth = "1";
    detail->Form_Load();
    auto year = std::make_unique<Syusi_Year>(nullptr);
    year->Form_Load();
    // Refreshed on 2004, the year report gives ten yearly points, the first of them 1995.
    year->Cmb_S_Date[0]->setText("2004");
    year->Cmb_S_Kousin_Click();
    auto week = std::make_unique<Syusi_WeekDetail>(nullptr);
    // Week number "1" lists only the Sunday record, so this chart has one point.
    week->WeekDetailWeekNum = "1";
    week->Form_Load();

    QStringList shown;
    recordShown([&](QDialog* d) {
        auto* chart = qobject_cast<ReportChart*>(d);
        ASSERT_NE(chart, nullptr);
        const ChartControl& c = *chart->MSChart1;
        QStringList points;
        // Only the first point and the nonzero points are kept, so the expected strings stay short
        // while the point count is still checked.
        for (int i = 0; i < c.pointCount(); ++i)
            if (c.value(0, i) != 0 || i == 0) points << c.pointLabel(i) + "=" + QString::number(c.value(0, i));
        shown << d->objectName() + " " + d->parentWidget()->objectName() + " " + QString::number(c.pointCount()) + " " +
                     points.join(",");
    });
    month->Cmd_Chart->click();
    detail->Cmd_Chart->click();
    year->Cmd_Chart->click();
    week->Cmd_Chart->click();
    EXPECT_EQ(shown, (QStringList{
                         "Syusi_MonthChart Syusi_Month 12 2003年 2月=-700,2004年 1月=300",
                         "Syusi_MonthDChart Syusi_MonthDetail 31 2004/01/01（木）=0,2004/01/04（日）=300",
                         "Syusi_YearChart Syusi_Year 10 1995年=0,2003年=-700,2004年=300",
                         "Syusi_WeekDChart Syusi_WeekDetail 1 2004/01/04（日）=300",
                     }));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

}  // namespace
