// The shop list is wider than its window: however the user moves through its columns, the
// left edge of the grid shows a column from its start, never the end of a cut one.

#include "masters/MasterList.h"
#include "platform/ui/FlexGrid.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/GlobalsScope.h"
#include "support/TempMdb.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ShopListColumnsTest : public ::testing::Test {
protected:
    ShopListColumnsTest() {
        MdbPath = mdb.create();
        // Forty shops, so that the page keys have rows to move over.
        execSql(MdbPath, QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
            "INSERT INTO MiseMst (MiseCd, MiseName, PKankin, SKankin, Rank, Comment, KousinDate) "
            "SELECT printf('%05d', i), '店' || i, 2.5, 5.6, i % 5, 'メモ', '2004-01-05 12:34:56' FROM n"));
        window = std::make_unique<Mise_Kensaku>(nullptr);
        window->Form_Load();
        window->show();
        QApplication::processEvents();
    }

    FlexGrid& grid() { return *window->MSHFlexGrid_Kensaku; }
    void key(int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&grid(), &press);
        QApplication::processEvents();
    }
    void keys(int k, int times) {
        for (int i = 0; i < times; ++i) key(k);
    }
    // A click on the first data row at `x` pixels from the left of the cells.
    void clickAt(int x) {
        const QPoint at(x, grid().rowViewportPosition(0) + 2);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, at, grid().viewport()->mapToGlobal(at), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(grid().viewport(), &e);
        }
        QApplication::processEvents();
    }
    // The wheel turned sideways over the cells by `angle` (120 a notch); positive turns
    // towards the first column.
    void wheelSideways(int angle) {
        const QPointF at(5, 5);
        QWheelEvent e(at, grid().viewport()->mapToGlobal(at), QPoint(), QPoint(angle, 0), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid().viewport(), &e);
        QApplication::processEvents();
    }
    // The first column the left edge shows; the test fails when it is cut there.
    int firstShown() {
        FlexGrid& g = grid();
        for (int c = 0; c < g.Cols(); ++c) {
            const int left = g.columnViewportPosition(c);
            if (left + g.columnWidth(c) > 0) {
                EXPECT_EQ(left, 0) << "column " << c << " \"" << g.TextMatrix(0, c).toStdString() << "\" cut by "
                                   << -left << " px at scroll " << g.horizontalScrollBar()->value();
                return c;
            }
        }
        return -1;
    }
    bool shownWhole(int col) {
        const int left = grid().columnViewportPosition(col);
        return left >= 0 && left + grid().columnWidth(col) <= grid().viewport()->width();
    }

    GlobalsScope globals;
    TempMdb mdb;
    std::unique_ptr<Mise_Kensaku> window;
};

TEST_F(ShopListColumnsTest, EveryWayThroughTheColumnsLeavesTheFirstShownColumnWhole) {
    FlexGrid& g = grid();
    QScrollBar* h = g.horizontalScrollBar();
    ASSERT_GT(h->maximum(), 0) << "the columns fit the grid";
    const int last = g.Cols() - 1;
    const int notch = QApplication::wheelScrollLines();
    const struct {
        const char* what;
        std::function<void()> act;
        int current;  // the current column afterwards, shown whole (-1: not checked, -2: whichever it is)
        int first;    // the first column shown afterwards (-1: not checked)
    } steps[] = {
        // A notch of the wheel moves as many columns as an arrow's steps, however finely
        // the device reports it.
        {"the wheel right a notch", [&] { wheelSideways(-120); }, -1, notch},
        {"a fine wheel's notch left in six steps", [&] { for (int i = 0; i < 6; ++i) wheelSideways(20); }, -1, 0},
        {"a touchpad's notch right in fifteen steps", [&] { for (int i = 0; i < 15; ++i) wheelSideways(-8); }, -1, notch},
        {"the wheel left a third of a notch", [&] { wheelSideways(40); }, -1, notch - notch / 3},
        {"Right to the last column", [&] { keys(Qt::Key_Right, last); }, last, -1},
        {"End", [&] { key(Qt::Key_End); }, last, -1},
        {"Page Up", [&] { key(Qt::Key_PageUp); }, last, -1},
        {"Home", [&] { key(Qt::Key_Home); }, last, -1},
        {"Page Down", [&] { key(Qt::Key_PageDown); }, last, -1},
        {"Left three times", [&] { keys(Qt::Key_Left, 3); }, last - 3, -1},
        {"Left to the first column", [&] { keys(Qt::Key_Left, last); }, 0, 0},
        {"Right past the right edge", [&] { keys(Qt::Key_Right, 7); }, 7, -1},
        // A click leaves the columns where they stand; the next key brings the cell whole.
        {"a click on the column cut at the right edge", [&] { clickAt(g.viewport()->width() - 3); }, -1, -1},
        {"Right after the click", [&] { key(Qt::Key_Right); }, -2, -1},
        {"the scroll bar's arrow right", [&] { h->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, -1, -1},
        {"the scroll bar's arrow left", [&] { h->triggerAction(QAbstractSlider::SliderSingleStepSub); }, -1, -1},
        {"a page of the scroll bar right", [&] { h->triggerAction(QAbstractSlider::SliderPageStepAdd); }, -1, -1},
        {"the thumb dragged and let go", [&] {
             h->setSliderDown(true);
             h->setSliderPosition(g.columnWidth(0) + g.columnWidth(1) / 2 + 5);  // just past half the name column
             h->setSliderDown(false);
             QApplication::processEvents();
         }, -1, 2},
        {"the thumb dragged to the end", [&] {
             h->setSliderDown(true);
             h->setSliderPosition(h->maximum());
             h->setSliderDown(false);
             QApplication::processEvents();
         }, -1, -1},
        {"the window made wider", [&] {
             window->resize(window->width() + 37, window->height());
             g.resize(g.width() + 37, g.height());
             QApplication::processEvents();
         }, -1, -1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        const int first = firstShown();
        if (s.first >= 0) {
            EXPECT_EQ(first, s.first);
        }
        if (s.current >= 0) {
            EXPECT_EQ(g.Col(), s.current);
        }
        if (s.current != -1) {
            EXPECT_TRUE(shownWhole(g.Col())) << "current column " << g.Col();
        }
    }
    // At the end of the scroll the last column is whole as well.
    h->setValue(h->maximum());
    QApplication::processEvents();
    firstShown();
    EXPECT_TRUE(shownWhole(last));
}

}  // namespace
