/*
 * Builds the chart windows that the reports and detail lists open from their grids. Each
 * ReportChartSpec sets a window's caption, chart type, the grid columns that feed it and where its
 * controls stand. OpenReportChart builds a ReportChart from a spec and the opener's grid, fills
 * the chart once from the grid's texts in Form_Load, and shows it modally. Windows with a size
 * button switch between two fixed layouts by window height; the button only changes the maximized
 * state, and the resize event that follows runs Form_Resize to move the controls.
 */
#include "list_kit/ReportChart.h"

#include "platform/ui/ChartControl.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/OpenWindow.h"
#include "platform/ui/ShowModal.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "store/SharedRoutines.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <memory>

using namespace FormControls;

namespace ReportCharts {

// Reports without a size button: the chart 8775 x 4575 twips.
const ReportChartSpec Month{"Syusi_MonthChart", "月別収支グラフ", ChartControl::Line2D, true, 0, {1, 2}, true, false,
                            {9210, 5655}, {240, 240, 8775, 4575}, {360, 5040}, {7920, 5040}};
const ReportChartSpec Year{"Syusi_YearChart", "年別収支グラフ", ChartControl::Line2D, true, 0, {1, 2}, true, false,
                           {9390, 5670}, {240, 240, 8775, 4575}, {240, 5040}, {8040, 5040}};
const ReportChartSpec Week{"Syusi_WeekChart", "曜日別グラフ", ChartControl::Step2D, false, 1, {2}, false, false,
                           {9120, 5520}, {120, 120, 8775, 4575}, {}, {7920, 4920}};
const ReportChartSpec MonthDetail{"Syusi_MonthDChart", "月詳細グラフ", ChartControl::Line2D, false, 0, {1, 2}, true, false,
                                  {9225, 5625}, {120, 120, 8775, 4575}, {240, 4920}, {7800, 4920}};

// Detail lists with the size button: sizes and tops come from the layout. The weekday
// detail's size button stands 120 twips right of its form's place (1800), as far from the
// legend's left as in the area and maker charts: the legend's text is wider in the
// program's type than on the form and would otherwise run under the button.
const ReportChartSpec WeekDetail{"Syusi_WeekDChart", "曜日詳細グラフ", ChartControl::Line2D, true, 0, {2, 3}, true, true,
                                 {9120, 5520}, {240, 240, 0, 0}, {240, 0}, {}, 1920};
const ReportChartSpec MiseDetail{"Syusi_MiseDChart", "収支店詳細グラフ", ChartControl::Line2D, true, 0, {2, 3}, true, true,
                                 {9210, 5610}, {240, 120, 0, 0}, {360, 0}, {}, 2040};
const ReportChartSpec KisyuDetail{"Syusi_KisyuDChart", "収支機種詳細グラフ", ChartControl::Line2D, true, 0, {2, 3}, true,
                                  true, {9315, 5715}, {240, 240, 0, 0}, {360, 0}, {}, 2040};
const ReportChartSpec AreaDetail{"Syusi_AreaDChart", "収支地域詳細グラフ", ChartControl::Line2D, true, 0, {3, 4}, true, true,
                                 {9105, 5550}, {120, 120, 0, 0}, {240, 0}, {}, 1920};
const ReportChartSpec MakerDetail{"Syusi_MakerDChart", "収支メーカー詳細グラフ", ChartControl::Line2D, true, 0, {3, 4},
                                  true, true, {9120, 5535}, {120, 120, 0, 0}, {240, 0}, {}, 1920};

}  // namespace ReportCharts

namespace {

const long kBalanceColour = VbColors::Red;
const long kRunningColour = 0x00C000;  // green

// The two layouts of the windows with a size button, in twips.
struct SizeLayout {
    // The place of each control that the size-button windows move; the chart's left and top and
    // the legend's left stay where the spec put them.
    int labelTop, closeTop, closeLeft, chartHeight, chartWidth;
    const char* resizeCaption;
    int resizeTop;
};
// The caption names the other layout: the normal layout offers enlarging and the large one offers
// going back.
constexpr SizeLayout kNormal{4920, 4800, 7320, 4335, 8535, "最大表示化", 4800};
constexpr SizeLayout kLarge{9920, 9800, 13320, 9000, 15000, "通常表示化", 9920};

}  // namespace

// Row 0 of the grid is its header and is skipped, so a grid of 4 rows gives 3 points. With
// lastRowFirst, point i comes from row rows - i (rows 3, 2, 1), so a newest-first grid is charted
// oldest first. The label is the column's text as shown, and each value is its text passed through
// Del_Tani.
QList<QStringList> BuildChartTable(const FlexGrid& grid, const ReportChartSpec& spec) {
    QList<QStringList> table;
    const int rows = grid.Rows();
    for (int i = 1; i <= rows - 1; ++i) {
        const int source = spec.lastRowFirst ? rows - i : i;
        QStringList point{grid.TextMatrix(source, spec.labelColumn)};
        for (int col : spec.valueColumns) point << Del_Tani(grid.TextMatrix(source, col));
        table << point;
    }
    return table;
}

// A window counts as large only above 6000 twips of inner height.
bool IsLargeLayout(int innerHeightTwips) { return innerHeightTwips > 6000; }

// Pixels are taken as 15 twips each: a height of 400 px gives 6000 twips and stays normal, while
// 401 px gives 6015 twips and is large.
bool IsLargeLayout(const QWidget& window) { return IsLargeLayout(window.height() * 15); }

// A large window drops both maximized and full screen; any other window is maximized. The layout
// itself changes later, in the resize event.
void ToggleLargeLayout(QWidget& window) {
    if (IsLargeLayout(window)) window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    else window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

ReportChart::ReportChart(const ReportChartSpec& spec, const FlexGrid& openerGrid, QWidget* parent)
    : QDialog(parent), m_spec(spec), m_grid(openerGrid) {
    setObjectName(QLatin1String(spec.objectName));
    setWindowTitle(QString::fromUtf8(spec.caption));
    resize(Twips(spec.inner.width()), Twips(spec.inner.height()));

    MSChart1 = named(new ChartControl(this), QStringLiteral("MSChart1"));
    MSChart1->setGeometry(Twips(spec.chart.x()), Twips(spec.chart.y()), Twips(spec.chart.width()),
                          Twips(spec.chart.height()));
    const int bw = Twips(1095), bh = Twips(495);
    if (spec.legend) {
        Lbl_Setumei = label(this, QStringLiteral("Lbl_Setumei"), QStringLiteral("赤：収支　緑：積立"), Twips(spec.legendPos.x()),
                            Twips(spec.legendPos.y()), Twips(1455), Twips(255));
        // The design width is for a narrower font: the label is never narrower than its text.
        Lbl_Setumei->setMinimumWidth(QFontMetrics(Lbl_Setumei->font()).horizontalAdvance(Lbl_Setumei->text()) + 4);
        // The height is at least 18 px, so the text is not cut at the bottom.
        Lbl_Setumei->resize(std::max(Lbl_Setumei->width(), Lbl_Setumei->minimumWidth()), std::max(Twips(255), 18));
    }
    if (spec.sizeButton) {
        Cmd_Resize = button(this, QStringLiteral("Cmd_Resize"), QString::fromUtf8(kNormal.resizeCaption),
                            Twips(spec.resizeLeft), Twips(kNormal.resizeTop), bw, bh);
        connect(Cmd_Resize, &QPushButton::clicked, this, &ReportChart::Cmd_Resize_Click);
    }
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(spec.closePos.x()),
                       Twips(spec.closePos.y()), bw, bh);
    connect(Cmd_Close, &QPushButton::clicked, this, &ReportChart::Cmd_Close_Click);
    // Form_Resize moves the legend, so a spec with the size button must also have the legend. The
    // call places the controls for the starting size before any resize event arrives.
    if (spec.sizeButton) {
        setKeyboardOrder({Cmd_Resize, Cmd_Close});
        Form_Resize();
    }
    // The window opens with the focus on its first button, so Enter works at once.
    (Cmd_Resize ? Cmd_Resize : Cmd_Close)->setFocus();
}

// The chart takes the grid's texts as they stand at this call; a later change to the grid does not
// reach it. Must run after construction and before the window is shown.
void ReportChart::Form_Load() {
    Mouse_Wait();
    MSChart1->setChartType(m_spec.chartType);
    MSChart1->setSeriesColor(0, kBalanceColour);
    MSChart1->setSeriesColor(1, kRunningColour);
    MSChart1->setSeriesNames({QStringLiteral("収支"), QStringLiteral("積立収支")});
    MSChart1->setChartData(BuildChartTable(m_grid, m_spec));
    Mouse_Normal();
}

// Windows without a size button keep the places given in their spec.
void ReportChart::Form_Resize() {
    if (!m_spec.sizeButton) return;
    const SizeLayout& l = IsLargeLayout(*this) ? kLarge : kNormal;
    Lbl_Setumei->move(Lbl_Setumei->x(), Twips(l.labelTop));
    Cmd_Close->move(Twips(l.closeLeft), Twips(l.closeTop));
    MSChart1->resize(Twips(l.chartWidth), Twips(l.chartHeight));
    Cmd_Resize->setText(QString::fromUtf8(l.resizeCaption));
    Cmd_Resize->move(Cmd_Resize->x(), Twips(l.resizeTop));
}

void ReportChart::Cmd_Resize_Click() { ToggleLargeLayout(*this); }

void ReportChart::Cmd_Close_Click() { reject(); }

void ReportChart::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

// The window's parent is the opener's top-level window, and it is destroyed when ShowModal
// returns; the return value is ShowModal's result.
int OpenReportChart(const ReportChartSpec& spec, const FlexGrid& openerGrid) {
    const auto window = std::make_unique<ReportChart>(spec, openerGrid, openerGrid.window());
    KeepOpenOnEscape(window.get());
    window->Form_Load();
    return ShowModal(window.get());
}
