// The fixed columns of a FlexGrid: a second view over the same cells, laid over the grid's
// left edge once the other columns scroll sideways, which follows the grid's rows,
// selection, column widths and font.

#include "platform/ui/FlexGrid.h"

#include "platform/ui/FlexGridModel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>

namespace {

// The view of the fixed columns, laid over the grid's left edge. It takes no keyboard focus
// of its own: a click in it gives the focus to the grid, as a click in any other cell does,
// and the wheel over it scrolls the grid. It never scrolls by itself: it follows the grid,
// which scrolls to every current cell, the fixed ones included.
class FixedColsView : public QTableView {
public:
    explicit FixedColsView(QTableView* grid) : QTableView(grid), m_grid(grid) {}
    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (m_grid->focusPolicy() & Qt::ClickFocus) m_grid->setFocus(Qt::MouseFocusReason);
        QTableView::mousePressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override { QCoreApplication::sendEvent(m_grid->viewport(), e); }

private:
    QTableView* m_grid;
};

}  // namespace

void FlexGrid::makeFixedColsView() {
    auto* v = new FixedColsView(this);
    m_fixedView = v;
    v->setObjectName(QStringLiteral("FixedColsView"));
    // Set up before it gets the model, so it lays itself out once, not at every setting.
    v->setStyle(style());
    v->setFocusPolicy(Qt::NoFocus);
    v->setFrameShape(QFrame::NoFrame);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
    v->setCornerButtonEnabled(false);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollMode(verticalScrollMode());
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    v->horizontalHeader()->setHighlightSections(false);
    v->horizontalHeader()->setStretchLastSection(false);
    v->horizontalHeader()->setMinimumSectionSize(1);
    v->horizontalHeader()->setSectionResizeMode(m_userResizing ? QHeaderView::Interactive : QHeaderView::Fixed);
    v->setFont(font());
    v->horizontalHeader()->setFont(horizontalHeader()->font());
    v->setModel(m_model);
    v->setSelectionModel(selectionModel());

    // The fixed view shows the rows the grid shows, also when it lays out its rows after the
    // grid has scrolled. Rows have one height, set with the font (setFontName), in both.
    v->setAutoScroll(false);
    // Its range reaches as far as the grid's, which goes past the last row to end on a row
    // edge (updateGeometries).
    const auto follow = [this, v] {
        QScrollBar* own = v->verticalScrollBar();
        if (own->maximum() < verticalScrollBar()->maximum()) own->setMaximum(verticalScrollBar()->maximum());
        own->setValue(verticalScrollBar()->value());
    };
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, v, follow);
    connect(verticalScrollBar(), &QAbstractSlider::rangeChanged, v, follow);
    connect(v->verticalScrollBar(), &QAbstractSlider::rangeChanged, this, follow);
    // A width the user drags over the fixed view is the grid's width of that column.
    connect(v->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int newSize) {
        if (!m_applyingColumns && logical < m_fixedCols && newSize > 0 && columnWidth(logical) != newSize)
            setColumnWidth(logical, newSize);
    });
    // The grid's signals come from a cell whichever view it lies in.
    connect(v, &QAbstractItemView::pressed, this, &QAbstractItemView::pressed);
    connect(v, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
    connect(v, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
    connect(v, &QAbstractItemView::activated, this, &QAbstractItemView::activated);
    v->raise();
}

int FlexGrid::fixedColsWidth() const {
    int w = 0;
    for (int c = 0; c < std::min(m_fixedCols, m_model->toldCols); ++c)
        if (!isColumnHidden(c)) w += columnWidth(c);
    return w;
}

void FlexGrid::placeFixedColsView() {
    if (!m_fixedView) {
        // Until the columns scroll sideways the grid shows its fixed columns in place
        // itself; the view over them is made once they have (and only if they can).
        if (m_fixedCols == 0 || horizontalScrollBar()->value() == 0 || !columnsOverflow()) return;
        makeFixedColsView();
        applyColumns();  // the new view's widths; places it
        return;
    }
    const int w = std::min(fixedColsWidth(), viewport()->width());
    if (w <= 0) {
        m_fixedView->hide();
        return;
    }
    QHeaderView* header = horizontalHeader();
    m_fixedView->horizontalHeader()->setFixedHeight(header->height());
    m_fixedView->setGeometry(viewport()->x(), header->y(), w, header->height() + viewport()->height());
    m_fixedView->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_fixedView->show();
}
