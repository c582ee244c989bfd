// Where the focus is can be seen from the moment a window shows, before any key is pressed:
// a focused button draws its focus frame, and the current row of the grid that has the focus
// is drawn clearly unlike that of a grid without it. Compared on the drawn images.
//
// The frames are the program's from its start: these tests rely on what PrepareApplication
// installed, as the tests' main runs it the way the program's main does, and install nothing
// themselves.

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "support/KeyPress.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

void focus(QWidget* w) {
    w->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w);
}

QImage drawn(QWidget* w, const QRect& part = {}) {
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return part.isNull() ? image : image.copy(part);
}

// How many pixels differ in some colour channel by at least `step` (by default a quarter of
// its range: what the eye sees at once; the styles' own focus tint stays far below).
int clearlyDifferent(const QImage& a, const QImage& b, int step = 64) {
    EXPECT_EQ(a.size(), b.size());
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) >=
                step)
                ++n;
        }
    return n;
}

// Two equal buttons, as the windows make them, in a window just opened: the focused one
// draws a frame the other has not, and the frame goes with the focus.
TEST(FocusFrames, AFocusedButtonDrawsItsFrameBeforeAnyKey) {
    QDialog window;
    window.resize(240, 80);
    QPushButton* a = FormControls::button(&window, QStringLiteral("a"), QStringLiteral("閉じる"), 10, 20, 73, 33);
    QPushButton* b = FormControls::button(&window, QStringLiteral("b"), QStringLiteral("閉じる"), 120, 20, 73, 33);
    ASSERT_TRUE(showActive(&window));
    focus(a);
    const QImage focusedA = drawn(a), plainB = drawn(b);
    EXPECT_GE(clearlyDifferent(focusedA, plainB), 40);
    focus(b);
    EXPECT_EQ(drawn(a), plainB);
    EXPECT_EQ(drawn(b), focusedA);
}

// Two equal grids with their first data row current, as every list window leaves them: the
// current row of the grid with the focus stands out from that of the other, which still
// shows its current row, and the look goes with the focus, also into the fixed columns.
TEST(FocusFrames, TheGridWithTheFocusShowsItsCurrentRowUnlikeTheOthers) {
    QDialog window;
    window.resize(420, 300);
    FlexGrid* grids[2] = {new FlexGrid(&window), new FlexGrid(&window)};
    for (int i = 0; i < 2; ++i) {
        FlexGrid* g = grids[i];
        g->setGeometry(10, 10 + 140 * i, 400, 130);
        g->setCols(3);
        g->setFixedCols(1);
        g->setRows(4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) g->setTextMatrix(r, c, r == 0 ? QStringLiteral("見出し") : QStringLiteral("1000円"));
        g->setRow(1);
    }
    ASSERT_TRUE(showActive(&window));
    // Rows 1 and 2 hold the same texts, so their strips compare directly.
    auto row = [](FlexGrid* g, int r) {
        const QRect cell = g->visualRect(g->model()->index(r - 1, 0));
        const QRect strip(0, g->viewport()->mapTo(g, cell.topLeft()).y(), g->width(), cell.height());
        return drawn(g, strip);
    };
    const int rowWidth = grids[0]->width();
    focus(grids[0]);
    const QImage focusedRow = row(grids[0], 1), plainRow = row(grids[1], 1);
    EXPECT_GE(clearlyDifferent(focusedRow, plainRow), rowWidth);
    // The other grid's current row is muted, not gone.
    EXPECT_GE(clearlyDifferent(plainRow, row(grids[1], 2), 32), rowWidth / 2);
    focus(grids[1]);
    EXPECT_EQ(row(grids[0], 1), plainRow);
    EXPECT_EQ(row(grids[1], 1), focusedRow);
}

}  // namespace
