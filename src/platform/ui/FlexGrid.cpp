// The grid's classic interface (FlexGrid.h): rows and columns, cells, their colours and
// alignments, column widths, the current row and column, the font and the look of the
// focus, and telling the view of changes once per fill. The cells themselves are kept by
// FlexGridModel; the view of the fixed columns is in FlexGridFixedCols.cpp, and how the
// grid scrolls, and where the keys move, in FlexGridScrolling.cpp.

#include "platform/ui/FlexGrid.h"

#include "platform/ui/DesktopFonts.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/GridValues.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QProxyStyle>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// The classic grid leaves a pixel or two beside a cell's text; the widget style's wider
// margins would cut the end off texts that the column widths were made for (a date and
// time in 1800 twips).
class NarrowCellMargins : public QProxyStyle {
public:
    int pixelMetric(PixelMetric m, const QStyleOption* o = nullptr, const QWidget* w = nullptr) const override {
        if (m == PM_FocusFrameHMargin) return 1;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this)) {
    m_model->header = horizontalHeader();
    horizontalHeader()->installEventFilter(this);
    // The view starts with the model's first size, so it is not reset to it at once.
    m_model->toldRows = m_model->rows - 1;
    m_model->toldCols = m_model->cols;
    setModel(m_model);
    auto* style = new NarrowCellMargins;
    style->setParent(this);
    setStyle(style);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the grid for the window's next control instead of walking its cells: a
    // keyboard user could otherwise never reach the window's buttons again.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FlexGrid::onSectionResized);
    setFontName(QStringLiteral("ＭＳ ゴシック"));
    showFocus(false);
    applyColumns();
    setUpScrolling();
}

FlexGrid::~FlexGrid() = default;

bool FlexGrid::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Wheel && (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
        // The wheel over a scroll bar moves that bar, whichever way it turns.
        auto* w = static_cast<QWheelEvent*>(e);
        const QPoint a = w->angleDelta();
        const int angle = std::abs(a.x()) > std::abs(a.y()) ? a.x() : a.y();
        w->setAccepted(turnWheel(watched == horizontalScrollBar() ? Qt::Horizontal : Qt::Vertical, angle, w->modifiers()));
        return true;
    }
    if (watched == horizontalHeader()) {
        switch (e->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ScreenChangeInternal: m_model->measured = nullptr; break;
        default: break;
        }
    }
    return QTableView::eventFilter(watched, e);
}

void FlexGrid::focusInEvent(QFocusEvent* e) {
    showFocus(true);
    QTableView::focusInEvent(e);
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
    showFocus(false);
    QTableView::focusOutEvent(e);
}

// The styles mark a focused view only by a faint tint of its frame and current cell, so a
// grid with the focus looks like one without it. The selected row tells them apart instead:
// the system's highlight while the grid has the focus, the palette's muted grey (with the
// ordinary text colour) while it has not. The fixed columns' view, a child, follows.
void FlexGrid::showFocus(bool focused) {
    const QPalette system = QApplication::palette(this);
    QPalette p = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, system.color(group, focused ? QPalette::Highlight : QPalette::Midlight));
        p.setColor(group, QPalette::HighlightedText,
                   system.color(group, focused ? QPalette::HighlightedText : QPalette::Text));
    }
    setPalette(p);
}

int FlexGrid::Rows() const { return m_model->rows; }

void FlexGrid::setRows(int rows) {
    rows = std::max(rows, 1);
    if (rows == m_model->rows) return;
    m_model->resizeRows(rows);
    m_model->cellsChanged = true;  // rows dropped and grown back to the told size are empty
    scheduleSync();
}

int FlexGrid::Cols() const { return m_model->cols; }

void FlexGrid::setCols(int cols) {
    cols = std::max(cols, 1);
    if (cols == m_model->cols) return;
    m_model->resizeCols(cols);
    m_model->cellsChanged = m_model->headerChanged = true;
    m_fixedCols = std::min(m_fixedCols, cols);
    m_model->fixedCols = m_fixedCols;
    scheduleSync();
}

void FlexGrid::setFixedCols(int cols) {
    m_fixedCols = std::clamp(cols, 0, m_model->cols);
    m_model->fixedCols = m_fixedCols;
    m_model->cellsChanged = true;  // the fixed cells' background
    if (m_fixedView) applyColumns();
    else placeFixedColsView();
    scheduleSync();
}

QString FlexGrid::TextMatrix(int row, int col) const {
    return m_model->inside(row, col) ? m_model->text(row, col) : QString();
}

bool FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (!m_model->inside(row, col)) return false;
    m_model->write(row, col, text, false);
    m_model->changed(row);
    scheduleSync();
    return true;
}

void FlexGrid::setColFormat(int col, CellText text, CellColor color) {
    if (col < 0 || col >= m_model->cols) return;
    m_model->formats[size_t(col)] = {std::move(text), std::move(color)};
    m_model->cellsChanged = true;
    scheduleSync();
}

bool FlexGrid::setValueMatrix(int row, int col, const QVariant& value) {
    if (row < 1 || !m_model->inside(row, col)) return false;
    m_model->write(row, col, value, true);
    m_model->cellsChanged = true;
    scheduleSync();
    return true;
}

void FlexGrid::setAllValues(GridValues&& values) {
    FlexGridModel& m = *m_model;
    // The old rows go at once, without becoming cells first.
    m.bulk.reset();
    m.rows = 1;
    m.cells.assign(size_t(m.cols), QVariant());
    m.valued.assign(size_t(m.cols), false);
    m.colours.clear();
    m.cellAligns.clear();
    setCols(values.cols());  // the column settings (widths, formats) follow the count
    m.rows = int(std::min<qint64>(values.rows(), std::numeric_limits<int>::max() - 1)) + 1;
    m.bulk = std::make_unique<GridValues>(std::move(values));
    m.cellsChanged = m.headerChanged = true;
    scheduleSync();
}

long FlexGrid::CellForeColor(int row, int col) const {
    return m_model->inside(row, col) ? m_model->colour(row, col) : 0;
}

void FlexGrid::setCellForeColor(int row, int col, long bgr) {
    if (!m_model->inside(row, col)) return;
    m_model->colours.insert(FlexGridModel::cellKey(row, col), bgr);
    m_model->changed(row);
    scheduleSync();
}

int FlexGrid::CellAlignment(int row, int col) const { return m_model->cellAligns.value(FlexGridModel::cellKey(row, col), General); }

void FlexGrid::setCellAlignment(int row, int col, int alignment) {
    if (!m_model->inside(row, col)) return;
    m_model->cellAligns.insert(FlexGridModel::cellKey(row, col), alignment);
    m_model->changed(row);
    scheduleSync();
}

int FlexGrid::ColWidth(int col) const {
    return col >= 0 && col < m_model->cols ? m_model->widths[size_t(col)] : 0;
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= m_model->cols) return;
    m_model->widths[size_t(col)] = std::max(twips, 0);
    if (col >= m_model->toldCols) {
        scheduleSync();
        return;
    }
    // This column alone: a window setting every width one by one would otherwise set
    // every column again at each of them.
    m_applyingColumns = true;
    applyColumn(col);
    m_applyingColumns = false;
    placeFixedColsView();
}

int FlexGrid::ColAlignment(int col) const {
    return col >= 0 && col < m_model->cols ? m_model->colAligns[size_t(col)] : General;
}

void FlexGrid::setColAlignment(int col, int alignment) {
    if (col < 0 || col >= m_model->cols) return;
    m_model->colAligns[size_t(col)] = alignment;
    m_model->cellsChanged = true;
    scheduleSync();
}

void FlexGrid::Clear() {
    if (m_model->bulk) {
        m_model->bulk.reset();
        m_model->cells.resize(size_t(m_model->rows) * size_t(m_model->cols));
        m_model->valued.resize(m_model->cells.size());
    }
    for (QVariant& v : m_model->cells) v = QVariant();
    std::fill(m_model->valued.begin(), m_model->valued.end(), false);
    m_model->colours.clear();
    m_model->cellAligns.clear();
    m_model->cellsChanged = m_model->headerChanged = true;
    scheduleSync();
}

int FlexGrid::Row() const {
    // The view need not be told for this: the chosen row stays chosen through the next
    // telling while it exists (sync).
    const QModelIndex i = currentIndex();
    const int row = i.isValid() ? i.row() + 1 : 0;
    return row < m_model->rows ? row : 0;
}

void FlexGrid::setRow(int row) {
    sync();
    if (row < 1 || row >= m_model->rows) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex i = m_model->index(row - 1, std::clamp(m_col, 0, m_model->cols - 1));
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

int FlexGrid::Col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : m_col;
}

void FlexGrid::setCol(int col) {
    m_col = std::clamp(col, 0, m_model->cols - 1);
    const int row = Row();
    if (row > 0) setRow(row);
}

void FlexGrid::setAllowUserResizing(bool on) {
    m_userResizing = on;
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
    if (m_fixedView) m_fixedView->horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void FlexGrid::setFontName(const QString& family, qreal pointSize) {
    // Every opening sets the font it was made with again: nothing to do then.
    if (family == m_fontFamily && pointSize == m_fontPointSize) return;
    m_fontFamily = family;
    m_fontPointSize = pointSize;
    const QFont f = DesktopFont(family, pointSize);
    setFont(f);
    horizontalHeader()->setFont(f);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
    // The header keeps its height until its texts change: measured again in the new font.
    m_model->headerChanged = true;
    scheduleSync();
    if (m_fixedView) {
        m_fixedView->setFont(f);
        m_fixedView->horizontalHeader()->setFont(f);
        m_fixedView->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        placeFixedColsView();
    }
}

void FlexGrid::Refresh() { sync(); }

// One posted sync at a time: a sync the window asks for in between (Row, Refresh) leaves
// the posted one nothing to do unless cells change again.
void FlexGrid::scheduleSync() {
    if (m_syncPosted) return;
    m_syncPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_syncPosted = false;
            sync();
        },
        Qt::QueuedConnection);
}

void FlexGrid::sync() {
    const bool resized = m_model->sizeChanged();
    if (!resized && !m_model->cellsChanged && !m_model->headerChanged) return;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() + 1 : 0;
    m_applyingColumns = true;  // the header's own re-layout is no width the user chose
    m_model->tell();
    m_applyingColumns = false;
    if (resized) {
        applyColumns();
        // A reset forgets the selection; the row stays chosen while it exists.
        if (row > 0 && row < m_model->rows) {
            const QModelIndex i = m_model->index(row - 1, std::clamp(current.column(), 0, m_model->cols - 1));
            selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
}

void FlexGrid::applyColumns() {
    m_applyingColumns = true;
    for (int c = 0; c < m_model->toldCols; ++c) applyColumn(c);
    m_applyingColumns = false;
    placeFixedColsView();
}

void FlexGrid::applyColumn(int c) {
    const int w = m_model->widths[size_t(c)];
    setColumnHidden(c, w == 0);
    if (w > 0) setColumnWidth(c, std::max(Twips(w), 1));
    if (m_fixedView) {
        // The fixed view shows the fixed columns only, each as wide as in the grid.
        m_fixedView->setColumnHidden(c, w == 0 || c >= m_fixedCols);
        if (w > 0 && c < m_fixedCols) m_fixedView->setColumnWidth(c, columnWidth(c));
    }
}

void FlexGrid::onSectionResized(int logical, int, int newSize) {
    if (logical < m_fixedCols && m_fixedView && !m_fixedView->isColumnHidden(logical)) {
        m_fixedView->setColumnWidth(logical, newSize);
        placeFixedColsView();
    }
    if (m_applyingColumns || newSize <= 0 || logical >= m_model->cols) return;
    if (isColumnHidden(logical)) return;
    m_model->widths[size_t(logical)] = newSize * 15;
}
