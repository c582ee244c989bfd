// A grid longer than its window, with fixed columns that stay in view sideways: moved up and
// down every way, it shows whole rows at the top, in the fixed columns as in the others.

#include "platform/ui/FlexGrid.h"
#include "support/KeyPress.h"
#include "support/WholeRows.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

TEST(FlexGridRowsTest, FixedColumnsScrolledSidewaysKeepWholeRowsEveryWay) {
    FlexGrid g;
    g.setCols(8);
    g.setRows(201);
    g.setFixedCols(2);
    g.setColWidth(0, 0);  // a hidden key column, as the reports keep one
    for (int c = 1; c < 8; ++c) g.setColWidth(c, 1500);
    for (int r = 0; r < 201; ++r)
        for (int c = 0; c < 8; ++c) g.setTextMatrix(r, c, QString::number(r) + "-" + QString::number(c));
    // Not a whole number of rows high, so the last row's bottom at the cells' bottom leaves
    // the top row cut.
    g.resize(400, 300 + g.verticalHeader()->defaultSectionSize() / 2);
    ASSERT_TRUE(showActive(&g));
    g.Refresh();
    QApplication::processEvents();
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_NE(g.findChild<QTableView*>(QStringLiteral("FixedColsView")), nullptr);
    ExpectWholeRowsEveryWay(g, g);
}

}  // namespace
