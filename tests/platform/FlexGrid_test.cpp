#include "platform/ui/FlexGrid.h"

#include "platform/ui/VbColor.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <functional>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>
#include <vector>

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

// A shown grid wider than its window, as the weekday report sets it up: a hidden key column
// and the weekday names are its two fixed columns, six more columns scroll.
class FixedColsTest : public ::testing::Test {
protected:
    FixedColsTest() {
        g.setCols(8);
        g.setRows(201);
        g.setFixedCols(2);
        g.setColWidth(0, 0);
        for (int c = 1; c < 8; ++c) g.setColWidth(c, 1500);  // 100 pixels
        for (int r = 0; r < 201; ++r)
            for (int c = 0; c < 8; ++c) g.setTextMatrix(r, c, QString::number(r) + "-" + QString::number(c));
        g.resize(400, 300);
        g.show();
        g.Refresh();
        QApplication::processEvents();
        // Until the columns first scroll sideways, the grid shows its fixed columns itself.
        EXPECT_EQ(g.findChild<QTableView*>("FixedColsView"), nullptr);
        g.horizontalScrollBar()->setValue(1);
        g.horizontalScrollBar()->setValue(0);
        QApplication::processEvents();
        fixed = g.findChild<QTableView*>("FixedColsView");
    }
    // A click as the user's, in the cell of a data row and a column, in the given view.
    static void click(QTableView* view, int row, int col) {
        const QPoint at = view->visualRect(view->model()->index(row - 1, col)).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &e);
        }
    }
    // Whether the fixed view shows the cell of a data row and a column wholly.
    bool fixedShows(int row, int col) const {
        const QRect r = fixed->visualRect(g.model()->index(row - 1, col));
        return fixed->isVisible() && !fixed->isColumnHidden(col) && fixed->viewport()->rect().contains(r);
    }
    FlexGrid g;
    QTableView* fixed = nullptr;
};

TEST_F(FixedColsTest, FixedColumnsStayInViewWhileTheOthersScrollRight) {
    ASSERT_NE(fixed, nullptr);
    QScrollBar* h = g.horizontalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    h->setValue(h->maximum());
    QApplication::processEvents();
    // The grid's own cell of the name column has gone left; the fixed view shows it at the
    // left edge, over the grid, with its header, as wide as the column.
    EXPECT_LT(g.columnViewportPosition(1), 0);
    EXPECT_TRUE(fixedShows(1, 1));
    EXPECT_EQ(fixed->visualRect(g.model()->index(0, 1)).x(), 0);
    EXPECT_EQ(fixed->geometry().topLeft(), QPoint(g.viewport()->x(), g.horizontalHeader()->y()));
    EXPECT_EQ(fixed->width(), g.columnWidth(1));
    EXPECT_EQ(fixed->height(), g.horizontalHeader()->height() + g.viewport()->height());
    EXPECT_EQ(fixed->model()->headerData(1, Qt::Horizontal).toString(), "0-1");
    // Only the fixed columns are in it; the hidden key column stays hidden and readable.
    EXPECT_TRUE(fixed->isColumnHidden(0));
    for (int c = 2; c < 8; ++c) EXPECT_TRUE(fixed->isColumnHidden(c)) << c;
    EXPECT_EQ(g.TextMatrix(3, 0), "3-0");
    // The last column is wholly in view right of the fixed ones.
    EXPECT_LE(g.columnViewportPosition(7) + g.columnWidth(7), g.viewport()->width());
    EXPECT_GE(g.columnViewportPosition(7), fixed->width());
    // A cell of a scrolling column is never scrolled to under the fixed view.
    g.scrollTo(g.model()->index(0, 2));
    EXPECT_EQ(g.columnViewportPosition(2), fixed->width());
    // A grid without fixed columns shows no fixed view.
    g.setFixedCols(0);
    EXPECT_FALSE(fixed->isVisible());
}

// Beside fixed columns the others scroll by whole columns: whatever the user does with the
// scroll bar, no column is cut at the fixed view's edge, and at the end the last one is whole.
TEST_F(FixedColsTest, ScrollingSidewaysNeverCutsAColumnAtTheFixedOnes) {
    ASSERT_NE(fixed, nullptr);
    QScrollBar* h = g.horizontalScrollBar();
    const auto firstShown = [&] {
        QApplication::processEvents();
        for (int c = 2; c < 8; ++c) {
            const int left = g.columnViewportPosition(c);
            if (left + g.columnWidth(c) > fixed->width()) {
                EXPECT_EQ(left, fixed->width()) << "column " << c << " cut at scroll " << h->value();
                return c;
            }
        }
        return -1;
    };
    const struct {
        const char* what;
        std::function<void()> act;
        int first;  // the first scrolling column wholly in view after it
    } steps[] = {
        {"an arrow click right", [&] { h->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 3},
        {"another", [&] { h->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 4},
        {"an arrow click left", [&] { h->triggerAction(QAbstractSlider::SliderSingleStepSub); }, 3},
        {"the thumb dragged right", [&] { h->setValue(h->value() + 130); }, 5},
        {"a page left", [&] { h->triggerAction(QAbstractSlider::SliderPageStepSub); }, 2},
        {"the thumb dragged to the end", [&] { h->setValue(h->maximum()); }, -2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        const int first = firstShown();
        if (s.first > 0) { EXPECT_EQ(first, s.first); }
    }
    // At the end the last column is whole, right of the fixed ones.
    EXPECT_GE(g.columnViewportPosition(7), fixed->width());
    EXPECT_LE(g.columnViewportPosition(7) + g.columnWidth(7), g.viewport()->width());
}

// A last column wider than the grid can still be read to its end: the step after its start
// shows its end, and that stays while the grid lays itself out again.
TEST_F(FlexGridTest, TheEndOfALastColumnWiderThanTheGridCanBeShown) {
    g.setColWidth(2, 9000);  // 600 pixels
    g.resize(400, 200);
    g.show();
    g.Refresh();
    QApplication::processEvents();
    QScrollBar* h = g.horizontalScrollBar();
    const auto step = [&](QAbstractSlider::SliderAction a) {
        h->triggerAction(a);
        QApplication::processEvents();
    };
    const auto endShown = [&] { return g.columnViewportPosition(2) + g.columnWidth(2) == g.viewport()->width(); };
    for (int i = 0; i < 3 && g.columnViewportPosition(2) > 0; ++i) step(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(g.columnViewportPosition(2), 0);
    step(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(h->value(), h->maximum());
    EXPECT_TRUE(endShown());
    g.resize(400, 210);
    g.Refresh();
    QApplication::processEvents();
    EXPECT_TRUE(endShown());
    step(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(g.columnViewportPosition(2), 0);
}

// A step of the scroll bar moves the columns once, straight to the edge it settles on.
TEST_F(FixedColsTest, AStepOfTheScrollBarMovesTheColumnsOnce) {
    QScrollBar* h = g.horizontalScrollBar();
    std::vector<int> passed;
    const auto seen = QObject::connect(h, &QAbstractSlider::valueChanged, [&](int value) { passed.push_back(value); });
    for (const auto action : {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderPageStepAdd,
                              QAbstractSlider::SliderSingleStepSub}) {
        SCOPED_TRACE(action);
        passed.clear();
        h->triggerAction(action);
        EXPECT_EQ(passed, std::vector<int>{h->value()});
    }
    QObject::disconnect(seen);
}

TEST_F(FixedColsTest, FixedViewFollowsRowsWidthsAndFonts) {
    ASSERT_NE(fixed, nullptr);
    // Scrolling down to a row moves both parts alike.
    g.setRow(180);
    QApplication::processEvents();
    EXPECT_GT(g.verticalScrollBar()->value(), 0);
    EXPECT_EQ(fixed->verticalScrollBar()->value(), g.verticalScrollBar()->value());
    EXPECT_TRUE(fixedShows(180, 1));
    EXPECT_EQ(fixed->rowViewportPosition(179), g.rowViewportPosition(179));
    // A new font changes the row heights of both.
    g.setFontName(QStringLiteral("ＭＳ ゴシック"), 14);
    QApplication::processEvents();
    EXPECT_EQ(fixed->rowHeight(0), g.rowHeight(0));
    EXPECT_EQ(fixed->font(), g.font());
    EXPECT_EQ(fixed->horizontalHeader()->height(), g.horizontalHeader()->height());
    // A width set by the window, and a width the user drags on either header.
    g.setColWidth(1, 1800);
    EXPECT_EQ(fixed->columnWidth(1), 120);
    EXPECT_EQ(fixed->width(), 120);
    fixed->horizontalHeader()->resizeSection(1, 90);
    EXPECT_EQ(g.ColWidth(1), 1350);
    EXPECT_EQ(g.columnWidth(1), 90);
    EXPECT_EQ(fixed->width(), 90);
    g.horizontalHeader()->resizeSection(1, 70);
    EXPECT_EQ(fixed->columnWidth(1), 70);
    // The widths and hidden columns survive a refill to a new size.
    g.setRows(50);
    g.Refresh();
    QApplication::processEvents();
    EXPECT_TRUE(fixed->isColumnHidden(0));
    EXPECT_TRUE(fixed->isColumnHidden(2));
    EXPECT_EQ(fixed->columnWidth(1), 70);
    EXPECT_EQ(fixed->width(), 70);
}

// While the columns fit, nothing scrolls sideways and there is no second view; once the user
// widens a column past the grid's edge, the fixed column stays in view as in a wide grid.
TEST(FixedColsWhenTheyFitTest, TheFixedViewComesOnceTheColumnsNoLongerFit) {
    FlexGrid g;
    g.setCols(3);
    g.setRows(50);
    g.setFixedCols(1);
    for (int c = 0; c < 3; ++c) g.setColWidth(c, 1500);  // 100 pixels each
    g.resize(400, 300);
    g.show();
    g.Refresh();
    QApplication::processEvents();
    EXPECT_EQ(g.findChild<QTableView*>("FixedColsView"), nullptr);
    EXPECT_EQ(g.horizontalScrollBar()->maximum(), 0);

    g.horizontalHeader()->resizeSection(2, 400);  // as a drag does
    QApplication::processEvents();
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    auto* fixed = g.findChild<QTableView*>("FixedColsView");
    ASSERT_NE(fixed, nullptr);
    EXPECT_LT(g.columnViewportPosition(0), 0);
    EXPECT_TRUE(fixed->isVisible());
    EXPECT_EQ(fixed->width(), g.columnWidth(0));
    EXPECT_FALSE(fixed->isColumnHidden(0));
    EXPECT_TRUE(fixed->isColumnHidden(1));
    EXPECT_TRUE(fixed->isColumnHidden(2));
    EXPECT_EQ(fixed->selectionModel(), g.selectionModel());
    EXPECT_EQ(fixed->horizontalHeader()->height(), g.horizontalHeader()->height());
}

// A click in either part chooses the whole row, and both parts show it chosen.
TEST_F(FixedColsTest, AWholeRowIsChosenFromEitherPart) {
    ASSERT_NE(fixed, nullptr);
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    const int x = g.horizontalScrollBar()->value();
    click(fixed, 4, 1);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.selectionModel()->selectedIndexes().size(), 8);
    EXPECT_TRUE(fixed->selectionModel()->isRowSelected(3, {}));
    EXPECT_EQ(g.horizontalScrollBar()->value(), x);  // the grid does not jump back left
    click(&g, 6, 5);
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(g.Col(), 5);
    EXPECT_TRUE(fixed->selectionModel()->isRowSelected(5, {}));
    EXPECT_FALSE(fixed->selectionModel()->isRowSelected(3, {}));
    g.setRow(2);
    EXPECT_TRUE(fixed->selectionModel()->isRowSelected(1, {}));
}

// The header keeps the measure of each text it has shown; it must stay the header's own
// measure of that text in the font it has now, also after the font changed.
TEST_F(FlexGridTest, HeaderIsAsTallAsAPlainHeaderOfTheSameTextsAndFont) {
    const QStringList titles{QStringLiteral("稼動日"), QStringLiteral("収支"), QStringLiteral("積立収支")};
    QStandardItemModel plain(1, 3);
    plain.setHorizontalHeaderLabels(titles);
    QTableView reference;
    reference.setModel(&plain);
    for (int c = 0; c < 3; ++c) g.setTextMatrix(0, c, titles[c]);
    int before = 0;
    for (const qreal size : {9.0, 20.0, 9.0}) {
        g.setFontName(QStringLiteral("ＭＳ ゴシック"), size);
        g.Refresh();
        reference.setFont(g.font());
        reference.horizontalHeader()->setFont(g.font());
        const int height = g.horizontalHeader()->sizeHint().height();
        EXPECT_EQ(height, reference.horizontalHeader()->sizeHint().height()) << size;
        if (size > 9.0) { EXPECT_GT(height, before); }
        before = height;
    }
}

TEST_F(FlexGridTest, ClassicGothicFontIsDrawnInAnInstalledJapaneseFont) {
    g.setFontName(QStringLiteral("ＭＳ ゴシック"));
    const QFontInfo info(g.font());
    EXPECT_TRUE(info.family().contains("Gothic") || info.family().contains("ゴシック") || info.family().contains("CJK"))
        << info.family().toStdString();
    EXPECT_EQ(info.pointSize(), 9);
}

}  // namespace
