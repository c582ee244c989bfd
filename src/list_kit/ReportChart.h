#pragma once
// The chart window of a report: it draws one report grid's label column and one or two of
// its amount columns as a chart, the balance in red and the running balance in green. It
// runs no query: when it opens it copies the columns from the grid of the window that
// opened it, which stays open below it, so it shows exactly what that grid holds.
//
// One window serves every report: a ReportChartSpec says what differs (caption, line or
// step drawing, which columns, reading order, the legend label, the size button, where the
// controls stand). The month, year and weekday reports, the month detail, the weekday detail
// and the four category detail lists each have their spec below.
//
// The windows with a size button switch between a normal and a large layout by their inner
// height alone: above 6000 twips the large one, otherwise the normal one. The button makes
// the window maximised or normal, and the resize that follows lays it out.

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <vector>

class ChartControl;
class FlexGrid;
class QLabel;
class QPushButton;

struct ReportChartSpec {
    const char* objectName;
    const char* caption;
    int chartType;            // ChartControl::Line2D or Step2D
    bool lastRowFirst;        // the opener lists newest first: read from the last row up
    int labelColumn;
    std::vector<int> valueColumns;  // the balance, then the running balance
    bool legend;              // the label "赤：収支　緑：積立" under the chart
    bool sizeButton;
    // Design positions in twips. With a size button the chart's size and the places of the
    // label's top and of both buttons come from the layout (see IsLargeLayout).
    QSize inner;
    QRect chart;
    QPoint legendPos;
    QPoint closePos;
    int resizeLeft = 0;
};

namespace ReportCharts {
extern const ReportChartSpec Month;        // "月別収支グラフ"
extern const ReportChartSpec Year;         // "年別収支グラフ"
extern const ReportChartSpec Week;         // "曜日別グラフ", steps, weekday names, balance only
extern const ReportChartSpec MonthDetail;  // "月詳細グラフ"
extern const ReportChartSpec WeekDetail;   // "曜日詳細グラフ", with the size button
extern const ReportChartSpec MiseDetail;   // "収支店詳細グラフ"
extern const ReportChartSpec KisyuDetail;  // "収支機種詳細グラフ"
extern const ReportChartSpec AreaDetail;   // "収支地域詳細グラフ"
extern const ReportChartSpec MakerDetail;  // "収支メーカー詳細グラフ"
}  // namespace ReportCharts

// The chart's table from the opener's grid: one row per data row of the grid, oldest point
// first; the label cell as it stands, then each value cell without its unit ("" and "-----"
// give "0"). An empty list of the opener (one empty data row) gives one point with an empty
// label and zeros.
QList<QStringList> BuildChartTable(const FlexGrid& grid, const ReportChartSpec& spec);

// The size rule: an inner height above 6000 twips takes the large layout.
bool IsLargeLayout(int innerHeightTwips);
// The rule applied to a window's present inner height.
bool IsLargeLayout(const QWidget& window);
// The size button of a window under the rule: a window in the large layout goes back to
// its normal state, any other is maximised; the resize that follows lays it out. It keeps
// no state of its own, so a window the user dragged taller is simply set normal.
void ToggleLargeLayout(QWidget& window);

class ReportChart : public QDialog {
    Q_OBJECT
public:
    ReportChart(const ReportChartSpec& spec, const FlexGrid& openerGrid, QWidget* parent);

    // Builds the table from the opener's grid and hands it to the chart.
    void Form_Load();
    // Windows with a size button: lays the window out by its inner height.
    void Form_Resize();
    // "最大表示化" / "通常表示化".
    void Cmd_Resize_Click();
    // "閉じる".
    void Cmd_Close_Click();

    ChartControl* MSChart1 = nullptr;
    QLabel* Lbl_Setumei = nullptr;      // only with the legend
    QPushButton* Cmd_Resize = nullptr;  // only with the size button
    QPushButton* Cmd_Close = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    const ReportChartSpec& m_spec;
    const FlexGrid& m_grid;
};

// Opens the chart of `openerGrid` modally over the window that holds the grid.
int OpenReportChart(const ReportChartSpec& spec, const FlexGrid& openerGrid);
