#include "platform/ui/FlexGrid.h"

#include "platform/ui/VbColor.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// A grid as the list windows set it up: 3 columns, the header row and two data rows.
class FlexGridTest : public ::testing::Test {
protected:
    FlexGridTest() {
        g.setCols(3);
        g.setRows(3);
        for (int c = 0; c < 3; ++c) g.setColWidth(c, 1500);
    }
    // What the view shows for a cell (row 0 is the view's header).
    QVariant shown(int row, int col, int role = Qt::DisplayRole) {
        g.Refresh();
        if (row == 0) return g.model()->headerData(col, Qt::Horizontal, role);
        return g.model()->data(g.model()->index(row - 1, col), role);
    }
    FlexGrid g;
};

TEST_F(FlexGridTest, CellsAreReadAsWrittenAndTheViewShowsThem) {
    EXPECT_TRUE(g.setTextMatrix(0, 1, "店"));
    EXPECT_TRUE(g.setTextMatrix(2, 2, "-500円"));
    EXPECT_EQ(g.TextMatrix(0, 1), "店");
    EXPECT_EQ(g.TextMatrix(2, 2), "-500円");
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    // Outside the grid nothing is written and nothing is read.
    EXPECT_FALSE(g.setTextMatrix(3, 0, "x"));
    EXPECT_FALSE(g.setTextMatrix(0, 3, "x"));
    EXPECT_FALSE(g.setTextMatrix(-1, 0, "x"));
    EXPECT_EQ(g.TextMatrix(3, 0), "");

    EXPECT_EQ(g.model()->rowCount(), 1);  // the view learns of the new size when it is told
    EXPECT_EQ(shown(0, 1).toString(), "店");
    EXPECT_EQ(g.model()->rowCount(), 2);
    EXPECT_EQ(g.model()->columnCount(), 3);
    EXPECT_EQ(shown(2, 2).toString(), "-500円");
    // The view is told without the window asking, once the event loop runs.
    g.setRows(5);
    QApplication::processEvents();
    EXPECT_EQ(g.model()->rowCount(), 4);
}

// Growing keeps the cells; shrinking drops rows and their colours; a column change keeps
// the cells of the columns that stay.
TEST_F(FlexGridTest, RowsAndColsKeepTheCellsThatStay) {
    g.setTextMatrix(1, 0, "a");
    g.setTextMatrix(2, 1, "b");
    g.setCellForeColor(2, 1, VbColors::Red);
    g.setRows(10);
    EXPECT_EQ(g.Rows(), 10);
    EXPECT_EQ(g.TextMatrix(2, 1), "b");
    g.setRows(2);
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    g.setRows(3);
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    EXPECT_EQ(g.CellForeColor(2, 1), 0);
    g.setCols(5);
    EXPECT_EQ(g.TextMatrix(1, 0), "a");
    EXPECT_EQ(g.ColWidth(4), 1000);
    g.setCols(1);
    EXPECT_EQ(g.TextMatrix(1, 0), "a");
    g.setRows(0);
    EXPECT_EQ(g.Rows(), 1);  // the header row always stays
}

TEST_F(FlexGridTest, ClearEmptiesCellsHeadersColoursAndCellAlignmentsButKeepsTheLayout) {
    g.setTextMatrix(0, 0, "管理No");
    g.setTextMatrix(1, 2, "-5円");
    g.setCellForeColor(1, 2, VbColors::Red);
    g.setCellAlignment(0, 0, FlexGrid::CenterTop);
    g.setColAlignment(2, FlexGrid::RightCenter);
    g.setColWidth(0, 0);
    EXPECT_EQ(VbColor(g.CellForeColor(1, 2)), shown(1, 2, Qt::ForegroundRole).value<QColor>());
    g.Clear();
    EXPECT_EQ(g.TextMatrix(0, 0), "");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_EQ(g.CellForeColor(1, 2), 0);
    EXPECT_FALSE(shown(1, 2, Qt::ForegroundRole).isValid());
    EXPECT_EQ(g.CellAlignment(0, 0), FlexGrid::General);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.ColAlignment(2), FlexGrid::RightCenter);
    EXPECT_EQ(g.ColWidth(0), 0);
}

TEST_F(FlexGridTest, WidthZeroHidesTheColumnAndKeepsItsTexts) {
    g.setTextMatrix(1, 0, "57");
    g.setColWidth(0, 0);
    g.setColWidth(1, 1200);
    g.Refresh();
    EXPECT_TRUE(g.isColumnHidden(0));
    EXPECT_EQ(g.columnWidth(1), 80);  // 1200 twips at 15 twips a pixel
    EXPECT_EQ(g.TextMatrix(1, 0), "57");
    g.setColWidth(0, 900);
    EXPECT_FALSE(g.isColumnHidden(0));
    EXPECT_EQ(g.columnWidth(0), 60);
    // Widths survive the view's re-layout after a size change.
    g.setRows(100);
    g.setColWidth(0, 0);
    g.Refresh();
    EXPECT_TRUE(g.isColumnHidden(0));
    EXPECT_EQ(g.columnWidth(1), 80);
}

TEST_F(FlexGridTest, UserResizingIsReadBackInTwipsAndCanBeTurnedOff) {
    g.Refresh();
    EXPECT_EQ(g.horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    g.horizontalHeader()->resizeSection(1, 120);  // as a drag does
    EXPECT_EQ(g.ColWidth(1), 1800);
    g.setRows(50);
    g.Refresh();
    EXPECT_EQ(g.columnWidth(1), 120);
    g.setAllowUserResizing(false);
    EXPECT_EQ(g.horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
}

TEST_F(FlexGridTest, AlignmentsOfColumnsCellsAndTheGeneralRule) {
    g.setTextMatrix(1, 0, "3(1/333)");
    g.setTextMatrix(1, 1, "1500");
    g.setTextMatrix(1, 2, "-500円");
    g.setTextMatrix(0, 2, "収支");
    auto align = [&](int r, int c) { return Qt::Alignment(shown(r, c, Qt::TextAlignmentRole).toInt()); };
    // General: a text that reads as a number at the right, any other text at the left.
    EXPECT_EQ(align(1, 0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(align(1, 1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(align(1, 2) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    g.setColAlignment(2, FlexGrid::RightCenter);
    EXPECT_EQ(align(1, 2), Qt::AlignRight | Qt::AlignVCenter);
    g.setCellAlignment(0, 2, FlexGrid::CenterTop);
    EXPECT_EQ(align(0, 2), Qt::AlignHCenter | Qt::AlignTop);
    g.setCellAlignment(1, 2, FlexGrid::LeftBottom);
    EXPECT_EQ(align(1, 2), Qt::AlignLeft | Qt::AlignBottom);
}

// Selection is by whole rows; Row follows the user's choice; the header row is never chosen.
TEST_F(FlexGridTest, RowSelectsAWholeDataRow) {
    g.setRow(2);
    EXPECT_EQ(g.Row(), 2);
    const QModelIndexList rows = g.selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].row(), 1);
    EXPECT_EQ(g.selectionModel()->selectedIndexes().size(), 3);
    g.setCol(1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 2);
    g.setRow(0);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_TRUE(g.selectionModel()->selectedRows().isEmpty());
    // The user clicks row 1.
    g.selectionModel()->setCurrentIndex(g.model()->index(0, 2),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(g.Row(), 1);
    // A row that goes away on a shrink is no longer chosen.
    g.setRow(2);
    g.setRows(2);
    EXPECT_EQ(g.Row(), 0);
}

TEST_F(FlexGridTest, FixedColumnIsDrawnAsALabelColumn) {
    g.setFixedCols(1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_TRUE(shown(1, 0, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(shown(1, 1, Qt::BackgroundRole).isValid());
}

TEST_F(FlexGridTest, ClassicGothicFontIsDrawnInAnInstalledJapaneseFont) {
    g.setFontName(QStringLiteral("ＭＳ ゴシック"));
    const QFontInfo info(g.font());
    EXPECT_TRUE(info.family().contains("Gothic") || info.family().contains("ゴシック") || info.family().contains("CJK"))
        << info.family().toStdString();
    EXPECT_EQ(info.pointSize(), 9);
}

}  // namespace
