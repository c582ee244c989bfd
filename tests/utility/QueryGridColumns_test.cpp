// The query window's grid after the user widens its columns with the mouse: the arrow keys
// still bring the current cell into view, also where the cell cannot move on (Right on the
// last column, Left on the first), since the widening or the scroll bar took it away.

#include "utility/Utility_Sql.h"

#include "platform/ui/FlexGrid.h"
#include "store/Globals.h"
#include "support/KeyPress.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class QueryGridColumnsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        for (int i = 1; i <= 5; ++i) PlayRecord("2004-01-05").kanriNo(i).syusi(500 * i).miseCd("00001").store();
        w.Form_Load();
        ASSERT_TRUE(showActive(&w));
        w.Txt_Sql->setText("SELECT KanriNo, WorkDate, Tousi, Kaisyu, Syusi, MiseCd, KisyuCd FROM MainTbl");
        w.Cmd_Try->click();
        grid().Refresh();
        QApplication::processEvents();
        ASSERT_EQ(grid().Cols(), 7);
        // The user clicks the first cell (the window system gives the focus on the press).
        const QPoint at = grid().visualRect(grid().model()->index(0, 0)).center();
        grid().setFocus(Qt::MouseFocusReason);
        mouse(grid().viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(grid().viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &grid());
        ASSERT_EQ(grid().Col(), 0);
    }
    FlexGrid& grid() { return *w.MSHFlexGrid_Kensaku; }

    // Drags the right edge of a column's header by `dx` pixels, as the mouse does.
    void widen(int col, int dx) {
        QHeaderView* h = grid().horizontalHeader();
        QWidget* at = h->viewport();
        const int x = h->sectionViewportPosition(col) + h->sectionSize(col) - 1, y = h->height() / 2;
        const int before = h->sectionSize(col);
        mouse(at, QEvent::MouseMove, {x, y}, Qt::NoButton);
        mouse(at, QEvent::MouseButtonPress, {x, y}, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i) mouse(at, QEvent::MouseMove, {x + dx * i / 4, y}, Qt::LeftButton);
        mouse(at, QEvent::MouseButtonRelease, {x + dx, y}, Qt::NoButton);
        QApplication::processEvents();
        ASSERT_EQ(h->sectionSize(col), before + dx) << "the drag widens column " << col;
    }

    // Whether the current cell shows whole in the grid.
    bool currentShown() {
        return grid().viewport()->rect().contains(grid().visualRect(grid().currentIndex()));
    }

    TempMdb mdb;
    Utility_Sql w{nullptr};
};

TEST_F(QueryGridColumnsTest, TheArrowsBringTheCurrentCellIntoViewAfterColumnsAreWidened) {
    const int last = grid().Cols() - 1;
    // A column widened past the grid's edge: Right shows each next cell, the last one too.
    widen(1, 400);
    for (int col = 1; col <= last; ++col) {
        pressKey(Qt::Key_Right);
        ASSERT_EQ(grid().Col(), col);
        EXPECT_TRUE(currentShown()) << "Right to column " << col;
    }
    // Widening a column before it pushes the current cell out at the right; Right, which has
    // no column to move on to, brings it back.
    widen(last - 1, grid().viewport()->width() - grid().visualRect(grid().currentIndex()).left() + 10);
    ASSERT_FALSE(currentShown());
    pressKey(Qt::Key_Right);
    EXPECT_EQ(grid().Col(), last);
    EXPECT_TRUE(currentShown()) << "Right on the last column";
    // And back: Left shows each cell, and on the first, scrolled away with the scroll bar,
    // Left brings it back.
    for (int col = last - 1; col >= 0; --col) {
        pressKey(Qt::Key_Left);
        ASSERT_EQ(grid().Col(), col);
        EXPECT_TRUE(currentShown()) << "Left to column " << col;
    }
    grid().horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QApplication::processEvents();
    ASSERT_FALSE(currentShown());
    pressKey(Qt::Key_Left);
    EXPECT_EQ(grid().Col(), 0);
    EXPECT_TRUE(currentShown()) << "Left on the first column";
}

}  // namespace
