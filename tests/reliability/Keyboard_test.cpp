// The keyboard in every window with a grid or a chart, as a keyboard-only user meets it in
// the shown, active window: each grid is one stop of its window's keyboard order (Tab and
// Shift+Tab leave it for the window's next and previous control, the arrow, page and
// Home/End keys move its current row, from the row the window selected, also where that
// row's current cell lies in a hidden key column); each chart window opens with the focus
// on its first button, and Enter presses it.

#include "list_kit/ReportChart.h"
#include "platform/ui/FlexGrid.h"
#include "reliability/WindowTable.h"
#include "support/DbRows.h"
#include "support/GlobalsScope.h"
#include "support/KeyPress.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"
#include "utility/Utility_Chart.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <ostream>

namespace {

QString focused() {
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

const WindowSpec& windowNamed(const char* name) {
    for (const WindowSpec& w : allWindows())
        if (QLatin1String(w.name) == QLatin1String(name)) return w;
    ADD_FAILURE() << "no window " << name;
    return allWindows().front();
}

// The sample of the window table with enough rows for every grid to move in: a second
// record on 2005/1/3 (shop 00002, model 00001: a second row in the day list, the Monday
// detail, the model and maker details), counts for the bonus rankings, a second maker, and
// two events with a rule for every weekday (two rows in the search on any date).
void fillKeyboardSample(const QString& db) {
    fillSample(db);
    PlayRecord("2005-01-03").kanriNo(4).tousi(3000).kaisyu(1000).syusi(-2000).kakutoku(100).miseCd("00002")
        .kisyuCd("00001").souGame(500).big(1).reg(2).at(3).ct(4).storeIn(db);
    PlayRecord("2005-01-05").kanriNo(5).tousi(1000).kaisyu(4000).syusi(3000).kakutoku(300).miseCd("00001")
        .kisyuCd("00001").souGame(700).big(2).reg(1).at(1).ct(2).storeIn(db);
    QString events;
    for (int day = 1; day <= 7; ++day)
        for (const char* code : {"00002", "00003"})
            events += QStringLiteral("('%1', '%2', '週%1', '00001', '2', '%3'),")
                          .arg(QLatin1String(code), QStringLiteral("%1").arg(day, 5, 10, QLatin1Char('0')))
                          .arg(day);
    events.chop(1);
    execSql(db, QStringLiteral("INSERT INTO MakerMst (MakerCd, MakerName, Rank) VALUES ('00002', 'メーカーB', 2);"
                               "INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Ptn, Data) VALUES ") +
                    events + QStringLiteral(";UPDATE KanriTbl SET KanriNo = 6;"));
}

// A grid and its neighbours in its window's keyboard order.
struct GridStop {
    const char* window;
    const char* grid;
    const char* previous;  // Shift+Tab from the grid
    const char* next;      // Tab from the grid
};
void PrintTo(const GridStop& s, std::ostream* os) { *os << s.window << " " << s.grid; }

const GridStop kGridStops[] = {
    {"Mise_Kensaku", "MSHFlexGrid_Kensaku", "Cmb_Area", "Opt_Order(0)"},
    {"Kisyu_Kensaku", "MSHFlexGrid_Kensaku", "Cmb_Maker", "Opt_Order(0)"},
    {"Area_Kensaku", "MSHFlexGrid_Kensaku", "Cmd_Close", "Opt_Order(0)"},
    {"Maker_Kensaku", "MSHFlexGrid_Kensaku", "Cmd_Close", "Opt_Order(0)"},
    {"Utility_Sql", "MSHFlexGrid_Kensaku", "Cmd_Try", "Txt_Sql2"},
    {"Syusi_Day", "MSHFlexGrid_Kensaku", "Cmd_Close", "Txt_SouTousi"},
    {"Syusi_Month", "MSHFlexGrid_Kensaku", "Cmd_Close", "Cmd_Detail"},
    {"Syusi_MonthDetail", "MSHFlexGrid_Kensaku", "Cmd_Close", "Cmd_Detail"},
    {"Syusi_Year", "MSHFlexGrid_Kensaku", "Cmd_Close", "Cmd_Chart"},
    {"Syusi_Week", "MSHFlexGrid_Kensaku", "Cmd_Close", "Opt_Hani(0)"},
    {"Syusi_WeekDetail", "MSHFlexGrid_Kensaku", "Cmd_Close", "Txt_SouKadou"},
    {"Syusi_Mise", "MSHFlexGrid_Kensaku", "Cmb_Area", "Cmd_Detail"},
    {"Syusi_Kisyu", "MSHFlexGrid_Kensaku", "Cmb_Maker", "Cmd_Detail"},
    {"Syusi_Area", "MSHFlexGrid_Kensaku", "Cmd_Close", "Opt_Hani(0)"},
    {"Syusi_Maker", "MSHFlexGrid_Kensaku", "Cmd_Close", "Opt_Hani(0)"},
    {"Syusi_MiseDetail", "MSHFlexGrid_Kensaku", "Cmd_Close", "Cmd_Chart"},
    {"Syusi_KisyuDetail", "MSHFlexGrid_Kensaku", "Cmd_Close", "Cmd_Chart"},
    {"Syusi_AreaDetail", "MSHFlexGrid_Kensaku", "Cmd_Close", "Cmd_Chart"},
    {"Syusi_MakerDetail", "MSHFlexGrid_Kensaku", "Cmd_Close", "Cmd_Chart"},
    // The rankings: the close button first, then the grids in their order.
    {"Ranking_Kakutoku", "MSHFlexGrid_Kensaku", "Cmd_Close", "Cmd_Close"},
    {"Ranking_Syusi", "MSHFlexGrid_Kensaku", "Cmd_Close", "MSHFlexGrid_Kensaku2"},
    {"Ranking_Syusi", "MSHFlexGrid_Kensaku2", "MSHFlexGrid_Kensaku", "MSHFlexGrid_Kensaku3"},
    {"Ranking_Syusi", "MSHFlexGrid_Kensaku3", "MSHFlexGrid_Kensaku2", "MSHFlexGrid_Kensaku4"},
    {"Ranking_Syusi", "MSHFlexGrid_Kensaku4", "MSHFlexGrid_Kensaku3", "Cmd_Close"},
    {"Ranking_BIG", "MSHFlexGrid_Kensaku", "Cmd_Close", "MSHFlexGrid_Kensaku2"},
    {"Ranking_BIG", "MSHFlexGrid_Kensaku2", "MSHFlexGrid_Kensaku", "MSHFlexGrid_Kensaku3"},
    {"Ranking_BIG", "MSHFlexGrid_Kensaku3", "MSHFlexGrid_Kensaku2", "MSHFlexGrid_Kensaku4"},
    {"Ranking_BIG", "MSHFlexGrid_Kensaku4", "MSHFlexGrid_Kensaku3", "Cmd_Close"},
    {"Ibe_Kensaku", "MSHFlexGrid_Kensaku", "Cmb_Date(2)", "Opt_Order(0)"},
    {"Ibe_KensakuAll", "MSHFlexGrid_Kensaku", "Cmd_Close", "Opt_Order(0)"},
};

std::string stopName(const testing::TestParamInfo<GridStop>& info) {
    return std::string(info.param.window) + "_" + info.param.grid;
}

class GridKeys : public testing::TestWithParam<GridStop> {
protected:
    GlobalsScope globals;
    MsgBoxRecorder boxes;  // the loads' notices (an event list with nothing on the date)
    TempMdb folder;
};

TEST_P(GridKeys, TabLeavesTheGridBothWaysAndTheKeysMoveItsRow) {
    const GridStop& stop = GetParam();
    folder.create();
    fillKeyboardSample(folder.path());
    const std::unique_ptr<QWidget> window = windowNamed(stop.window).open(folder.dir());
    if (QLatin1String(stop.window) == QLatin1String("Utility_Sql")) {
        // The query window shows its grid from the first query on.
        window->findChild<QLineEdit*>(QStringLiteral("Txt_Sql"))->setText(QStringLiteral("SELECT * FROM MainTbl"));
        window->findChild<QPushButton*>(QStringLiteral("Cmd_Try"))->click();
    }
    ASSERT_TRUE(showActive(window.get()));
    auto* grid = window->findChild<FlexGrid*>(QLatin1String(stop.grid));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    ASSERT_GE(grid->Rows(), 3) << "the sample gives every grid two rows to move between";

    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(focused(), QString::fromUtf8(stop.grid));
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focused(), QString::fromUtf8(stop.next)) << "Tab";

    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QString::fromUtf8(stop.previous)) << "Shift+Tab";

    // Inside, from the row the window selected (the query window selects none).
    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const int first = grid->Row() > 0 ? grid->Row() : 1;
    if (grid->Row() == 0) pressKey(Qt::Key_Down);
    ASSERT_EQ(grid->Row(), first);
    const int last = grid->Rows() - 1;
    const struct {
        int key;
        int row;
    } moves[] = {
        {Qt::Key_Down, first + 1}, {Qt::Key_Up, first},      {Qt::Key_End, last},
        {Qt::Key_Home, 1},         {Qt::Key_PageDown, -1},   {Qt::Key_Home, 1},
    };
    for (const auto& m : moves) {
        pressKey(m.key);
        if (m.row < 0)
            EXPECT_GT(grid->Row(), 1) << "Page Down";
        else
            EXPECT_EQ(grid->Row(), m.row) << m.key;
        EXPECT_EQ(focused(), QString::fromUtf8(stop.grid)) << m.key;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGrid, GridKeys, testing::ValuesIn(kGridStops), stopName);

// A chart window as its opener opens it, on an opener's grid of two rows.
struct ChartCase {
    const char* what;
    const ReportChartSpec* spec;  // null: the query chart
    const char* firstButton;
};
void PrintTo(const ChartCase& c, std::ostream* os) { *os << c.what; }

const ChartCase kCharts[] = {
    {"MonthChart", &ReportCharts::Month, "Cmd_Close"},
    {"YearChart", &ReportCharts::Year, "Cmd_Close"},
    {"WeekChart", &ReportCharts::Week, "Cmd_Close"},
    {"MonthDChart", &ReportCharts::MonthDetail, "Cmd_Close"},
    {"WeekDChart", &ReportCharts::WeekDetail, "Cmd_Resize"},
    {"MiseDChart", &ReportCharts::MiseDetail, "Cmd_Resize"},
    {"KisyuDChart", &ReportCharts::KisyuDetail, "Cmd_Resize"},
    {"AreaDChart", &ReportCharts::AreaDetail, "Cmd_Resize"},
    {"MakerDChart", &ReportCharts::MakerDetail, "Cmd_Resize"},
    {"QueryChart", nullptr, "Cmd_Try"},
};

std::string chartName(const testing::TestParamInfo<ChartCase>& info) { return info.param.what; }

class ChartKeys : public testing::TestWithParam<ChartCase> {
protected:
    GlobalsScope globals;
    MsgBoxRecorder boxes;
};

TEST_P(ChartKeys, OpensWithTheFocusOnItsFirstButtonAndEnterPressesIt) {
    const ChartCase& c = GetParam();
    FlexGrid opener;
    opener.setCols(5);
    opener.setRows(3);
    for (int r = 1; r <= 2; ++r)
        for (int col = 0; col < 5; ++col) opener.setTextMatrix(r, col, col == 0 ? QStringLiteral("2005/01/0%1").arg(r) : QStringLiteral("100円"));

    std::unique_ptr<QDialog> window;
    if (c.spec) {
        auto chart = std::make_unique<ReportChart>(*c.spec, opener, nullptr);
        chart->Form_Load();
        window = std::move(chart);
    } else {
        MdbPath = QStringLiteral("/nonexistent/Tavo.mdb");
        auto chart = std::make_unique<Utility_Chart>(nullptr);
        chart->Form_Load();
        window = std::move(chart);
    }
    ASSERT_TRUE(showActive(window.get()));
    const QString button = QString::fromUtf8(c.firstButton);
    EXPECT_EQ(focused(), button);

    // Tab goes round the window's buttons and boxes: the chart itself is no stop.
    for (int i = 0; i < 12; ++i) {
        pressKey(Qt::Key_Tab);
        EXPECT_FALSE(focused().isEmpty() || focused() == QLatin1String("MSChart1")) << "Tab " << i + 1;
    }
    window->findChild<QWidget*>(button)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();

    pressKey(Qt::Key_Return);
    if (button == QLatin1String("Cmd_Close")) {
        EXPECT_FALSE(window->isVisible()) << "閉じる closes the window";
    } else if (button == QLatin1String("Cmd_Resize")) {
        EXPECT_TRUE(window->windowState() & Qt::WindowMaximized) << "最大表示化 maximises the window";
    } else {
        // グラフ表示 draws the box's query: an empty box is refused.
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("エラー")});
    }
    window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryChart, ChartKeys, testing::ValuesIn(kCharts), chartName);

}  // namespace
