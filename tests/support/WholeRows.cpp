#include "support/WholeRows.h"

#include "platform/ui/FlexGrid.h"
#include "support/KeyPress.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) pressKey(k, mods);
}

// The wheel over the cells; 120 is one notch of an ordinary wheel, less is a fine wheel's
// or a touchpad's step. Positive turns up (towards the first row). Over the cells, or over
// `over` (the scroll bar).
void wheel(FlexGrid& g, int angle, QWidget* over = nullptr) {
    QWidget* w = over ? over : g.viewport();
    const QPointF at(5, 5);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
}

// A new height for the window and for the grid in it (the grid may be the window).
void heighten(QWidget& window, FlexGrid& g, int by) {
    window.resize(window.width(), window.height() + by);
    if (&window != &g) g.resize(g.width(), g.height() + by);
    QApplication::processEvents();
}

void drag(QScrollBar* v, int to) {
    v->setSliderDown(true);
    v->setSliderPosition(to);
    v->setSliderDown(false);
    QApplication::processEvents();
}

// The first data row the top of the cells shows (1 for the first); the test fails when
// the row is cut there.
int firstShown(FlexGrid& g) {
    for (int r = 0; r < g.model()->rowCount(); ++r) {
        const int top = g.rowViewportPosition(r);
        if (top + g.rowHeight(r) > 0) {
            EXPECT_EQ(top, 0) << "row " << r + 1 << " cut by " << -top << " px at scroll "
                              << g.verticalScrollBar()->value() << " of " << g.verticalScrollBar()->maximum();
            return r + 1;
        }
    }
    return -1;
}

// The view of the fixed columns, when the grid has made one, shows the rows where the grid
// shows them.
void expectFixedColsFollow(FlexGrid& g) {
    const auto* fixed = g.findChild<QTableView*>(QStringLiteral("FixedColsView"));
    if (!fixed || !fixed->isVisible()) return;
    for (int r = 0; r < g.model()->rowCount(); r += 7)
        EXPECT_EQ(fixed->rowViewportPosition(r), g.rowViewportPosition(r)) << "row " << r + 1 << " in the fixed columns";
}

bool shownWhole(FlexGrid& g, int row) {
    const int top = g.rowViewportPosition(row - 1);
    return top >= 0 && top + g.rowHeight(row - 1) <= g.viewport()->height();
}

}  // namespace

void ExpectWholeRowsEveryWay(FlexGrid& g, QWidget& window) {
    g.setFocus();
    ASSERT_TRUE(g.hasFocus());
    g.Refresh();
    QApplication::processEvents();
    QScrollBar* v = g.verticalScrollBar();
    const int last = g.Rows() - 1;
    const int page = g.viewport()->height() / g.rowHeight(0);
    ASSERT_GT(last, page + 3) << "the rows fit the grid";
    ASSERT_GT(v->maximum(), 0);
    const int rowHeight = g.rowHeight(0);
    const int notch = QApplication::wheelScrollLines();
    const struct {
        const char* what;
        std::function<void()> act;
        int current;  // the current row afterwards (-1: not checked, 0: whichever it is)
        int first;    // the first row shown afterwards (-1: not checked)
    } steps[] = {
        {"Down past the bottom of the page", [&] { key(Qt::Key_Down, {}, page + 2); }, page + 3, -1},
        {"End", [&] { key(Qt::Key_End); }, last, -1},
        {"Up twice", [&] { key(Qt::Key_Up, {}, 2); }, last - 2, -1},
        {"Home", [&] { key(Qt::Key_Home); }, 1, 1},
        {"Page Down", [&] { key(Qt::Key_PageDown); }, 0, -1},
        {"Page Down again", [&] { key(Qt::Key_PageDown); }, 0, -1},
        {"Page Up", [&] { key(Qt::Key_PageUp); }, 0, -1},
        {"Ctrl+End", [&] { key(Qt::Key_End, Qt::ControlModifier); }, last, -1},
        {"Up past the top of the page", [&] { key(Qt::Key_Up, {}, page + 2); }, last - page - 2, -1},
        {"Ctrl+Home", [&] { key(Qt::Key_Home, Qt::ControlModifier); }, 1, 1},
        // A notch of the wheel moves as many rows as the desktop says (three), an arrow one.
        {"the wheel down a notch", [&] { wheel(g, -120); }, -1, 1 + notch},
        {"the wheel down a third of a notch", [&] { wheel(g, -40); }, -1, 1 + notch + notch / 3},
        {"the wheel up a notch", [&] { wheel(g, 120); }, -1, 1 + notch / 3},
        {"the wheel up a third of a notch", [&] { wheel(g, 40); }, -1, 1},
        // However finely the device reports a notch, the rows move as far as by a notch.
        {"a fine wheel's notch down in six steps", [&] { for (int i = 0; i < 6; ++i) wheel(g, -20); }, -1, 1 + notch},
        {"a touchpad's notch up in fifteen steps", [&] { for (int i = 0; i < 15; ++i) wheel(g, 8); }, -1, 1},
        {"a fine wheel's notch down over the scroll bar", [&] { for (int i = 0; i < 6; ++i) wheel(g, -20, v); }, -1, 1 + notch},
        {"the wheel up a notch over the scroll bar", [&] { wheel(g, 120, v); }, -1, 1},
        {"the scroll bar's arrow down", [&] { v->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, -1, 2},
        {"the scroll bar's arrow down again", [&] { v->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, -1, 3},
        {"the scroll bar's arrow up", [&] { v->triggerAction(QAbstractSlider::SliderSingleStepSub); }, -1, 2},
        // A page moves on by the rows shown whole: the row cut at the bottom comes to the top.
        {"a page of the scroll bar down", [&] { v->triggerAction(QAbstractSlider::SliderPageStepAdd); }, -1, 2 + page},
        {"a page of the scroll bar up", [&] { v->triggerAction(QAbstractSlider::SliderPageStepSub); }, -1, 2},
        // Half a row past the fourth row's top: the thumb settles on the nearer edge.
        {"the thumb dragged and let go", [&] { drag(v, 3 * rowHeight + rowHeight / 2 + 1); }, -1, 5},
        {"the thumb dragged to the end", [&] { drag(v, v->maximum()); }, -1, -1},
        {"End from the top", [&] {
             key(Qt::Key_Home);
             key(Qt::Key_End);
         }, last, -1},
        {"the window made lower", [&] { heighten(window, g, -7); }, -1, -1},
        {"Up and End in the lower window", [&] {
             key(Qt::Key_Up);
             key(Qt::Key_End);
         }, last, -1},
        {"the window made higher", [&] { heighten(window, g, 18); }, -1, -1},
        {"Page Up in the higher window", [&] { key(Qt::Key_PageUp); }, 0, -1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        const int first = firstShown(g);
        expectFixedColsFollow(g);
        if (s.first >= 0) {
            EXPECT_EQ(first, s.first);
        }
        if (s.current > 0) {
            EXPECT_EQ(g.Row(), s.current);
        }
        if (s.current >= 0) {
            EXPECT_TRUE(shownWhole(g, g.Row())) << "current row " << g.Row();
        }
    }
    // At the end of the scroll the last row is whole.
    v->setValue(v->maximum());
    QApplication::processEvents();
    firstShown(g);
    expectFixedColsFollow(g);
    EXPECT_TRUE(shownWhole(g, last)) << "the last row";
    heighten(window, g, -11);
}
