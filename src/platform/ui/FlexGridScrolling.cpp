// How a FlexGrid scrolls: by pixels, settling on whole columns and rows whatever moved it
// (a key, a click, the wheel, the scroll bar's arrows and pages, a dragged thumb once it is
// let go, a new size), with the fixed columns kept in view; and where the keys move.

#include "platform/ui/FlexGrid.h"

#include "platform/ui/FlexGridModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <optional>

void FlexGrid::setUpScrolling() {
    // Both ways the cells move pixel by pixel and settle on the edges of columns and rows
    // (onScrolled): by whole items, the view would end a scroll with the last column's right
    // edge (the last row's bottom) at its own, which leaves the first column (row) in view cut.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The fixed columns' view is made when the other columns first scroll sideways.
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this,
            [this](int value) { onScrolled(Qt::Horizontal, value); });
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this,
            [this](int value) { onScrolled(Qt::Vertical, value); });
    // A dragged thumb follows the mouse freely and settles on the nearest edge when let go.
    // A step of the scroll bar's own (an arrow, a page) is settled before the cells move,
    // so they move once, straight to the edge.
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = scrollBar(o);
        connect(bar, &QAbstractSlider::sliderReleased, this, [this, o] { settle(o, scrollBar(o)->value(), 0); });
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, o, bar](int action) {
            if (action == QAbstractSlider::SliderNoAction || action == QAbstractSlider::SliderMove || bar->isSliderDown())
                return;
            const int at = bar->sliderPosition();
            const int to = settledValue(o, at, at - bar->value());
            if (to != at) bar->setSliderPosition(to);
        });
        bar->installEventFilter(this);  // the wheel over it (eventFilter)
    }
}

void FlexGrid::wheelEvent(QWheelEvent* e) {
    const QPoint a = e->angleDelta();
    const bool sideways = std::abs(a.x()) > std::abs(a.y());
    e->setAccepted(turnWheel(sideways ? Qt::Horizontal : Qt::Vertical, sideways ? a.x() : a.y(), e->modifiers()));
}

bool FlexGrid::turnWheel(Qt::Orientation o, int angle, Qt::KeyboardModifiers modifiers) {
    // A notch (120) moves as many rows (columns) as the desktop's wheel setting says, or a
    // page with Ctrl or Shift. A fine wheel or a touchpad reports a notch in parts, each
    // of which, moved on to the next edge by itself, would carry the rows a whole row: the
    // parts are added up and the rows move a step each time they make one, so a notch goes
    // as far however finely the device reports it.
    QScrollBar* bar = scrollBar(o);
    const int i = o == Qt::Horizontal ? 0 : 1;
    const bool back = angle > 0;  // towards the first row (column)
    if (angle == 0 || (back ? bar->value() <= bar->minimum() : bar->value() >= bar->maximum())) {
        m_wheel[i] = 0;
        return false;  // left to the window around the grid
    }
    const bool paged = modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    const int steps = paged ? 1 : std::max(QApplication::wheelScrollLines(), 1);
    if ((m_wheel[i] > 0) != back) m_wheel[i] = 0;  // a turn the other way starts anew
    m_wheel[i] += angle * steps;
    const auto action = paged ? (back ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd)
                              : (back ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    for (; std::abs(m_wheel[i]) >= 120; m_wheel[i] += back ? -120 : 120) bar->triggerAction(action);
    return true;
}

bool FlexGrid::columnsOverflow() const {
    int columns = 0;
    for (int c = 0; c < m_model->toldCols; ++c)
        if (!isColumnHidden(c)) columns += columnWidth(c);
    // The room of the cells when the rows need a scroll bar too, so a grid that fits only
    // without one counts as too narrow.
    int room = width() - 2 * frameWidth();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        room -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return columns > room;
}

QScrollBar* FlexGrid::scrollBar(Qt::Orientation o) const {
    return o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
}

bool FlexGrid::overflows(Qt::Orientation o) const {
    if (o == Qt::Horizontal) return columnsOverflow();
    return verticalHeader()->length() > viewport()->height();
}

FlexGrid::Edges FlexGrid::edgesAround(Qt::Orientation o, int value) const {
    // Sideways the scrolling part begins at the fixed columns' edge, and its first column is
    // the first after them; up and down it begins at the first row.
    const bool sideways = o == Qt::Horizontal;
    const QHeaderView* header = sideways ? horizontalHeader() : verticalHeader();
    const int shift = sideways ? fixedColsWidth() : 0;
    const int first = sideways ? m_fixedCols : 0;
    // Columns and rows never move, so each stands at its own index; a hidden one has no size
    // and is never the one a position lies in.
    const int at = value + shift;  // where the scrolling part's edge lies among the sections
    const int in = header->logicalIndexAt(at - header->offset());
    if (in < 0) {
        // Past the end: the last section's start is the last edge.
        int last = header->count() - 1;
        while (last >= first && (header->isSectionHidden(last) || header->sectionSize(last) == 0)) --last;
        const int edge = last >= first ? header->sectionPosition(last) - shift : 0;
        return {edge, std::nullopt};
    }
    if (in < first) return {0, std::nullopt};
    const int start = header->sectionPosition(in);
    const int end = start + header->sectionSize(in);
    return {start - shift, end < header->length() ? std::optional<int>(end - shift) : std::nullopt};
}

void FlexGrid::onScrolled(Qt::Orientation o, int value) {
    // Columns and rows move whole, as the user knows the grid: a column cut at the left edge
    // of the scrolling part (beside fixed columns, at their edge) would show the end of its
    // text as if it were the value (a date's "4/07/07", a name's last characters), and a row
    // cut under the header shows the lower half of its texts, which nobody reads. A step
    // moves on to the next edge in its direction; a thumb still held by the mouse is left
    // where it is until it is let go.
    const int i = o == Qt::Horizontal ? 0 : 1;
    if (!m_snapping && !scrollBar(o)->isSliderDown()) value = settle(o, value, value - m_settled[i]);
    m_settled[i] = value;
    if (o == Qt::Horizontal && !m_fixedView && value > 0) placeFixedColsView();
}

int FlexGrid::settledValue(Qt::Orientation o, int value, int direction) const {
    if (!overflows(o)) return value;
    const Edges e = edgesAround(o, value);
    if (e.below == value) return value;
    const int end = scrollBar(o)->maximum();
    // Inside a last column wider than the room (a grid less than a row tall) the end of the
    // scroll is the only place its end shows: a step on goes there, and it is kept there.
    if (!e.above && (direction > 0 || value >= end)) return end;
    const int up = e.above.value_or(e.below);
    const int down = e.below;
    const int to = direction > 0 ? up : direction < 0 ? down : (value - down <= up - value ? down : up);
    return std::min(to, end);
}

int FlexGrid::settle(Qt::Orientation o, int value, int direction) {
    const int to = settledValue(o, value, direction);
    if (to == value) return value;
    QScrollBar* bar = scrollBar(o);
    const QScopedValueRollback<bool> snapping(m_snapping, true);
    bar->setValue(to);
    return bar->value();
}

void FlexGrid::updateGeometries() {
    // Laying out sets each scroll range to end at the last column's right edge and at the
    // last row's bottom; the values held are kept (not settled anew) where the ranges below
    // still reach them.
    const int before[] = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    {
        const QScopedValueRollback<bool> snapping(m_snapping, true);
        QTableView::updateGeometries();
    }
    // The rows move a row at a step (three at a notch of the wheel) and by the rows shown
    // whole at a page, as they would item by item: a page of the cells' height would carry
    // the row cut at the bottom past the top unseen.
    const int rowHeight = verticalHeader()->defaultSectionSize();
    QScrollBar* v = verticalScrollBar();
    if (v->singleStep() != rowHeight) v->setSingleStep(rowHeight);
    if (rowHeight > 0) v->setPageStep(std::max(viewport()->height() / rowHeight, 1) * rowHeight);
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = scrollBar(o);
        // The last edge lies past the end when the columns (rows) do not end on an edge at
        // the scroll's end: the range reaches it, so the last ones come whole, with room to
        // spare after them.
        if (overflows(o)) {
            const Edges e = edgesAround(o, bar->maximum());
            if (e.below != bar->maximum() && e.above && *e.above > bar->maximum()) bar->setMaximum(*e.above);
        }
        const int held = before[o == Qt::Horizontal ? 0 : 1];
        if (bar->value() != held) bar->setValue(std::min(held, bar->maximum()));
        else if (!bar->isSliderDown()) settle(o, bar->value(), -1);
    }
    placeFixedColsView();
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    const int fixed = m_fixedView && m_fixedView->isVisibleTo(this) ? m_fixedView->width() : 0;
    QScrollBar* h = horizontalScrollBar();
    if (isColumnHidden(index.column()) || (fixed > 0 && index.column() < m_fixedCols)) {
        // A fixed cell is always in view sideways, and a hidden one has no place there: only
        // the row may need scrolling, done through a shown cell of it.
        int shown = 0;
        while (shown < m_model->toldCols && isColumnHidden(shown)) ++shown;
        if (shown == m_model->toldCols) return;
        const int x = h->value();
        QTableView::scrollTo(index.siblingAtColumn(shown), hint);
        h->setValue(x);
        return;
    }
    QTableView::scrollTo(index, hint);
    const int left = columnViewportPosition(index.column());
    if (left < fixed && columnWidth(index.column()) < viewport()->width() - fixed)
        h->setValue(h->value() - (fixed - left));
}

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    sync();
    const QModelIndex current = currentIndex();
    const int rows = m_model->toldRows;
    int shown = 0;  // the first column that is shown
    while (shown < m_model->toldCols && isColumnHidden(shown)) ++shown;
    if (rows == 0 || shown == m_model->toldCols) return QTableView::moveCursor(action, modifiers);
    // A current cell in a hidden column (the key a list keeps at width 0, where it selects
    // its first row) is no place the view moves up or down from: every cell of a hidden
    // column counts as one it cannot enter. The moves start from the row's first shown cell.
    if (current.isValid() && isColumnHidden(current.column()))
        selectionModel()->setCurrentIndex(current.siblingAtColumn(shown), QItemSelectionModel::NoUpdate);
    const int col = currentIndex().isValid() ? currentIndex().column() : shown;
    switch (action) {
    // Rows are what the grid selects: Home and End go to its first and last row.
    case MoveHome: return m_model->index(0, col);
    case MoveEnd: return m_model->index(rows - 1, col);
    default: return QTableView::moveCursor(action, modifiers);
    }
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    const QPersistentModelIndex before = currentIndex();
    QTableView::keyPressEvent(e);
    // A key that would move the current cell where it already is (Right on the last column,
    // Home on the first row) still shows it: a column widened before it, or the scroll bar,
    // may have taken it out of view, and the key is how the user finds his place again. A
    // move to another cell is shown as it is made.
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (before.isValid() && currentIndex() == before) {
            scrollTo(before);
            e->accept();
        }
        break;
    default: break;
    }
}
