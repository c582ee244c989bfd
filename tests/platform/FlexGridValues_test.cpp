// Grids that keep values and make their texts when shown, and that tell their view of a
// whole fill once.
#include "platform/ui/FlexGrid.h"

#include "platform/ui/VbColor.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

QString yen(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()) + "円"; }
long redBelowZero(const QVariant& v) { return v.toLongLong() < 0 ? VbColors::Red : 0; }

QVariant shown(FlexGrid& g, int row, int col, int role = Qt::DisplayRole) {
    g.Refresh();
    return g.model()->data(g.model()->index(row - 1, col), role);
}

// A column with a format shows and reads each value through it; a text written into it
// stays a text, a colour set on a cell wins, the header row takes no value, and the format
// stays through Clear as a column setting does.
TEST(FlexGridValuesTest, ValuesShowThroughTheirColumnsFormat) {
    FlexGrid g;
    g.setCols(3);
    g.setRows(5);
    g.setColFormat(1, yen, redBelowZero);
    struct Case {
        int row;
        QVariant value;
        QString text;
        long colour;
    } const cases[] = {
        {1, qint64(500), "500円", 0},
        {2, qint64(-300), "-300円", VbColors::Red},
        {3, QVariant(), "", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(g.setValueMatrix(c.row, 1, c.value));
        EXPECT_EQ(g.TextMatrix(c.row, 1), c.text) << c.row;
        EXPECT_EQ(g.CellForeColor(c.row, 1), c.colour) << c.row;
        EXPECT_EQ(shown(g, c.row, 1).toString(), c.text) << c.row;
        EXPECT_EQ(shown(g, c.row, 1, Qt::ForegroundRole).isValid(), true) << c.row;
    }
    EXPECT_EQ(shown(g, 2, 1, Qt::ForegroundRole).value<QColor>(), VbColor(VbColors::Red));

    g.setTextMatrix(4, 1, "合計");  // a text in a formatted column
    EXPECT_EQ(g.TextMatrix(4, 1), "合計");
    EXPECT_FALSE(shown(g, 4, 1, Qt::ForegroundRole).isValid());
    g.setCellForeColor(1, 1, VbColors::Blue);
    EXPECT_EQ(g.CellForeColor(1, 1), VbColors::Blue);
    // Without a format a value shows as its plain text.
    g.setValueMatrix(1, 2, 2.5);
    EXPECT_EQ(g.TextMatrix(1, 2), "2.5");
    // Not in the header row, not outside the grid.
    EXPECT_FALSE(g.setValueMatrix(0, 1, qint64(1)));
    EXPECT_FALSE(g.setValueMatrix(5, 1, qint64(1)));
    EXPECT_FALSE(g.setValueMatrix(1, 3, qint64(1)));

    g.Clear();
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    EXPECT_EQ(g.CellForeColor(2, 1), 0);
    g.setValueMatrix(2, 1, qint64(-7));
    EXPECT_EQ(g.TextMatrix(2, 1), "-7円");
    EXPECT_EQ(g.CellForeColor(2, 1), VbColors::Red);
    // Values survive a column change and rows grown and shrunk, like texts.
    g.setCols(4);
    g.setRows(3);
    EXPECT_EQ(g.TextMatrix(2, 1), "-7円");
    EXPECT_EQ(g.CellForeColor(2, 1), VbColors::Red);
}

// A window's fill: the grid emptied, grown row by row, the headers written, the first row
// chosen, then the event loop. However many cells change, the view is reset once, and
// the row the window reads back is the one it chose.
TEST(FlexGridValuesTest, AFillTellsTheViewOnce) {
    FlexGrid g;
    g.setCols(6);
    g.setFixedCols(1);
    for (int c = 0; c < 6; ++c) g.setColWidth(c, 1500);
    g.resize(300, 200);
    g.show();
    QApplication::processEvents();
    for (int fill = 0; fill < 2; ++fill) {
        int resets = 0;
        const auto counting = QObject::connect(g.model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
        g.Clear();
        g.setRows(2);
        for (int r = 1; r <= 40 + fill * 10; ++r) {
            if (r > 1) g.setRows(g.Rows() + 1);
            for (int c = 0; c < 6; ++c) g.setTextMatrix(r, c, QString::number(r * c));
        }
        for (int c = 0; c < 6; ++c) g.setTextMatrix(0, c, "h");
        g.setCol(1);
        g.setRow(1);
        QApplication::processEvents();
        QObject::disconnect(counting);
        EXPECT_EQ(resets, 1) << fill;
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 1);
        EXPECT_EQ(g.model()->rowCount(), 40 + fill * 10);
    }
    // Choosing a row beyond the rows left after a shrink chooses none, told or not.
    g.setRow(45);
    g.setRows(10);
    EXPECT_EQ(g.Row(), 0);
}

}  // namespace
