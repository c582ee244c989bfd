// The size rule of the chart windows, one table over every window that follows it: the
// report chart of the list kit and the query chart of the utilities.

#include "list_kit/ReportChart.h"
#include "utility/Utility_Chart.h"
#include "platform/ui/ChartControl.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "support/GlobalsScope.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A window that follows the size rule, with what its two layouts place where.
struct ChartWindow {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> open;  // made and loaded as its opener does
    std::function<QString(QDialog&)> layout;         // the places the layout sets, as one text
    QString normal, large;                           // layout() in either layout
    QSize openSize;                                  // the size it opens at (the normal layout)
    std::vector<Pointer> pointersOnOpen;             // the screen pointer while it loads
    const char* leftControl;                         // the leftmost control and its place
    int leftX;
    int resizeX;  // the size button's place
};

TEST(ChartSizeTest, TheInnerHeightChoosesTheLayout) {
    // Above 6000 twips of inner height the large layout, at 6000 and below the normal one.
    EXPECT_FALSE(IsLargeLayout(6000));
    EXPECT_TRUE(IsLargeLayout(6001));
    EXPECT_FALSE(IsLargeLayout(0));

    GlobalsScope globals;
    TempMdb mdb;
    MdbPath = mdb.create();
    MsgBoxRecorder boxes;
    // The grid a report chart is opened over: a header row and one empty row.
    FlexGrid grid;
    grid.setCols(4);
    grid.setRows(2);
    for (int c = 0; c < 4; ++c) grid.setTextMatrix(0, c, QStringLiteral("h%1").arg(c));

    const ChartWindow windows[] = {
        {"ReportChart",
         [&grid] {
             auto w = std::make_unique<ReportChart>(ReportCharts::WeekDetail, grid, nullptr);
             w->Form_Load();
             return std::unique_ptr<QDialog>(std::move(w));
         },
         [](QDialog& d) {
             auto& w = static_cast<ReportChart&>(d);
             return QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                 .arg(w.Cmd_Resize->text())
                 .arg(w.Cmd_Close->x())
                 .arg(w.Cmd_Close->y())
                 .arg(w.MSChart1->width())
                 .arg(w.MSChart1->height())
                 .arg(w.Lbl_Setumei->y())
                 .arg(w.Cmd_Resize->y());
         },
         QStringLiteral("最大表示化 488,320 569x289 328 320"), QStringLiteral("通常表示化 888,653 1000x600 661 661"),
         QSize(608, 368), {Pointer::Hourglass, Pointer::Arrow}, "MSChart1", 16, 128},
        {"Utility_Chart",
         [] {
             auto w = std::make_unique<Utility_Chart>(nullptr);
             w->Form_Load();
             return std::unique_ptr<QDialog>(std::move(w));
         },
         [](QDialog& d) {
             auto& w = static_cast<Utility_Chart&>(d);
             return QStringLiteral("%1 %2 %3 %4,%5 %6 %7,%8 %9x%10 %11")
                 .arg(w.Cmd_Resize->text())
                 .arg(w.Lbl_Sql->y())
                 .arg(w.Frm_example->y())
                 .arg(w.Txt_Sql->y())
                 .arg(w.Txt_Sql->width())
                 .arg(w.Cmd_Try->y())
                 .arg(w.Cmd_Close->x())
                 .arg(w.Cmd_Close->y())
                 .arg(w.MSChart1->width())
                 .arg(w.MSChart1->height())
                 .arg(w.Cmd_Resize->y());
         },
         QStringLiteral("最大表示化 304 280 328,545 352 488,352 545x265 352"),
         QStringLiteral("通常表示化 637 613 661,945 685 888,685 1000x600 685"), QSize(576, 392), {}, "Lbl_Sql", 16,
         104},
    };
    for (const ChartWindow& c : windows) {
        SCOPED_TRACE(c.name);
        std::vector<Pointer> pointerLog;
        const PointerListener previous = setPointerListener([&](Pointer p) { pointerLog.push_back(p); });
        const std::unique_ptr<QDialog> window = c.open();
        EXPECT_EQ(pointerLog, c.pointersOnOpen);
        pointerLog.clear();
        QDialog& w = *window;
        auto* resize = w.findChild<QPushButton*>(QStringLiteral("Cmd_Resize"));
        ASSERT_NE(resize, nullptr);
        w.show();
        EXPECT_EQ(w.size(), c.openSize);
        EXPECT_EQ(c.layout(w), c.normal);
        w.resize(w.width(), 400);  // 6000 twips
        EXPECT_EQ(c.layout(w), c.normal);
        w.resize(w.width(), 401);  // the first pixel above
        EXPECT_EQ(c.layout(w), c.large);
        // Dragged taller without maximising: the button sets the normal state it already has.
        resize->click();
        EXPECT_FALSE(w.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(c.layout(w), c.large);
        w.resize(w.width(), c.openSize.height());
        EXPECT_EQ(c.layout(w), c.normal);
        // The button maximises a normal window and sets a large one back to normal.
        resize->click();
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        w.resize(1100, 720);  // as the desktop maximises it
        EXPECT_EQ(c.layout(w), c.large);
        resize->click();
        EXPECT_FALSE(w.windowState() & Qt::WindowMaximized);
        w.resize(c.openSize);
        EXPECT_EQ(c.layout(w), c.normal);
        EXPECT_EQ(w.findChild<QWidget*>(QLatin1String(c.leftControl))->x(), c.leftX);
        EXPECT_EQ(resize->x(), c.resizeX);
        EXPECT_TRUE(pointerLog.empty());  // resizing leaves the pointer alone
        setPointerListener(previous);
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

}  // namespace
