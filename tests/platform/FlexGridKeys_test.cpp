// A key that moves the current cell shows it, also when the cell has nowhere to move (Right
// on the last column, Home on the first row): the user widened a column before it or moved
// the scroll bar, and the key is how he finds his place again. Beside fixed columns the cell
// comes into view right of them.

#include "platform/ui/FlexGrid.h"

#include "support/KeyPress.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

constexpr int kRows = 201;  // the header row and 200 data rows
constexpr int kCols = 8;
constexpr int kLastCol = kCols - 1;

// What took the current cell out of view before the key.
enum class Away {
    Widened,      // the column before it widened past the grid's edge (as a drag does)
    ScrolledEnd,  // the scroll bar moved to its end (right or down)
    ScrolledTop,  // ... to its start (left or up)
};

struct Case {
    const char* what;
    int fixedCols;  // 0, or 2: a hidden key column and a name column, as the weekday report
    int row, col;   // the current cell
    Away away;
    Qt::Orientation scrolled;
    int key;
};

const Case kCases[] = {
    {"Right on the last column", 0, 1, kLastCol, Away::Widened, Qt::Horizontal, Qt::Key_Right},
    {"Right on the last column beside fixed ones", 2, 1, kLastCol, Away::Widened, Qt::Horizontal, Qt::Key_Right},
    {"Left on the first column", 0, 1, 0, Away::ScrolledEnd, Qt::Horizontal, Qt::Key_Left},
    {"Home on the first row", 0, 1, 3, Away::ScrolledEnd, Qt::Vertical, Qt::Key_Home},
    {"Home on the first row beside fixed ones", 2, 1, 4, Away::ScrolledEnd, Qt::Vertical, Qt::Key_Home},
    {"Up on the first row", 0, 1, 3, Away::ScrolledEnd, Qt::Vertical, Qt::Key_Up},
    {"Page Up on the first row", 2, 1, 4, Away::ScrolledEnd, Qt::Vertical, Qt::Key_PageUp},
    {"End on the last row", 0, kRows - 1, 3, Away::ScrolledTop, Qt::Vertical, Qt::Key_End},
    {"Down on the last row beside fixed ones", 2, kRows - 1, 4, Away::ScrolledTop, Qt::Vertical, Qt::Key_Down},
    {"Page Down on the last row", 0, kRows - 1, 3, Away::ScrolledTop, Qt::Vertical, Qt::Key_PageDown},
    // A list's current cell in its hidden key column, where it selects its first row: the keys
    // move from the row's first shown cell.
    {"Home on the first row from a hidden key column", 2, 1, 0, Away::ScrolledEnd, Qt::Vertical, Qt::Key_Home},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class FlexGridKeys : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        g.setCols(kCols);
        g.setRows(kRows);
        g.setFixedCols(c.fixedCols);
        for (int col = 0; col < kCols; ++col) g.setColWidth(col, 1500);  // 100 pixels
        if (c.fixedCols > 0) g.setColWidth(0, 0);
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col < kCols; ++col) g.setTextMatrix(r, col, QString::number(r) + "-" + QString::number(col));
        g.resize(400, 300);
        ASSERT_TRUE(showActive(&g));
        g.setFocus();
        g.setCol(c.col);
        g.setRow(c.row);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &g);
    }

    // The first shown column from `col` on.
    int shownFrom(int col) const {
        while (g.isColumnHidden(col)) ++col;
        return col;
    }
    // The current cell (in a hidden column, its row's first shown one) shows whole, and not
    // under the fixed columns' view.
    bool currentShown() const {
        const QModelIndex i = g.currentIndex().siblingAtColumn(shownFrom(g.currentIndex().column()));
        const QRect cell = g.visualRect(i);
        const auto* fixed = g.findChild<QTableView*>("FixedColsView");
        const int left = fixed && fixed->isVisible() && i.column() >= g.FixedCols() ? fixed->width() : 0;
        return cell.left() >= left && g.viewport()->rect().contains(cell);
    }

    FlexGrid g;
};

TEST_P(FlexGridKeys, AKeyShowsTheCurrentCellThatWasOutOfView) {
    const Case& c = GetParam();
    ASSERT_TRUE(currentShown());
    QScrollBar* bar = c.scrolled == Qt::Horizontal ? g.horizontalScrollBar() : g.verticalScrollBar();
    switch (c.away) {
    case Away::Widened:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QApplication::processEvents();
        ASSERT_TRUE(currentShown());
        g.horizontalHeader()->resizeSection(c.col - 1, g.columnWidth(c.col - 1) + g.viewport()->width());
        break;
    case Away::ScrolledEnd: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case Away::ScrolledTop: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    }
    QApplication::processEvents();
    ASSERT_FALSE(currentShown());
    pressKey(c.key);
    EXPECT_EQ(g.Row(), c.row);
    EXPECT_EQ(g.Col(), shownFrom(c.col));
    EXPECT_TRUE(currentShown());
}

INSTANTIATE_TEST_SUITE_P(EveryKey, FlexGridKeys, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

}  // namespace
