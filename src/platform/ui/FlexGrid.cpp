#include "platform/ui/FlexGrid.h"

#include "platform/ui/DesktopFonts.h"
#include "platform/ui/GridValues.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QPalette>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int kDefaultColWidth = 1000;  // twips

qint64 cellKey(int row, int col) { return (qint64(row) << 20) | qint64(col); }

Qt::Alignment qtAlignment(int code) {
    switch (code) {
    case FlexGrid::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case FlexGrid::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case FlexGrid::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case FlexGrid::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case FlexGrid::CenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case FlexGrid::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case FlexGrid::RightTop: return Qt::AlignRight | Qt::AlignTop;
    case FlexGrid::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case FlexGrid::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The general alignment: a text that reads as a number goes to the right.
Qt::Alignment generalAlignment(const QString& text) {
    bool number = false;
    if (!text.isEmpty()) text.toDouble(&number);
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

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

// The header row's height is measured from its texts each time the view lays itself out
// (after every fill). The lists show the same few dozen header texts over and over, so the
// measure of each text is kept for the program's life instead of being taken again by the
// font engine every time: the model hands it to the header as the section's size hint, and
// the header takes its own measure (through this accessor) only for a text not yet seen.
// The view's own header does this, so no second header is made and thrown away per grid.
struct HeaderMeasure : QHeaderView {
    static QSize of(const QHeaderView& header, int logical) {
        return (header.*(&HeaderMeasure::sectionSizeFromContents))(logical);
    }
};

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

// The cells, and the size of the table that the view has been told of. The view only ever
// sees the told size, so it stays consistent while a fill changes the cells underneath;
// FlexGrid::sync tells it of the new size in one step.
class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    // A column's format of values (FlexGrid::setColFormat).
    struct Format {
        FlexGrid::CellText text;
        FlexGrid::CellColor color;
    };

    int rows = 2;
    int cols = 2;
    // Row-major, rows * cols: a text (a QString) or, where `valued` says so, a value shown
    // through its column's format.
    std::vector<QVariant> cells = std::vector<QVariant>(4);
    std::vector<bool> valued = std::vector<bool>(4);
    // The data rows of the last whole fill (setAllValues), kept as read; `cells` and
    // `valued` then hold the header row alone. They become cells like any others once a
    // cell is written or the table changes shape (materialize).
    std::unique_ptr<GridValues> bulk;
    std::vector<Format> formats = std::vector<Format>(2);
    QHash<qint64, long> colours;
    QHash<qint64, int> cellAligns;
    std::vector<int> widths = std::vector<int>(2, kDefaultColWidth);
    std::vector<int> colAligns = std::vector<int>(2, FlexGrid::General);
    int fixedCols = 0;
    // The grid's header, which measures a header text the first time it is shown, and the
    // measures kept for its font, style and screen (null until asked or after they change).
    QHeaderView* header = nullptr;
    mutable QHash<QString, QSize>* measured = nullptr;
    mutable bool measuring = false;
    int toldRows = 0;  // data rows the view knows
    int toldCols = 0;
    // What changed since the view was last told: data rows, header row.
    bool cellsChanged = false;
    bool headerChanged = false;

    void changed(int row) { (row == 0 ? headerChanged : cellsChanged) = true; }
    bool sizeChanged() const { return toldRows != rows - 1 || toldCols != cols; }

    bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
    size_t at(int r, int c) const { return size_t(r) * size_t(cols) + size_t(c); }
    bool inBulk(int r) const { return bulk && r > 0; }
    QString text(int r, int c) const {
        if (inBulk(r)) {
            const QVariant v = bulk->value(r - 1, c);
            return formats[size_t(c)].text ? formats[size_t(c)].text(v) : v.toString();
        }
        const size_t i = at(r, c);
        if (valued[i] && formats[size_t(c)].text) return formats[size_t(c)].text(cells[i]);
        return cells[i].toString();
    }
    long colour(int r, int c) const {
        if (const auto it = colours.constFind(cellKey(r, c)); it != colours.cend()) return *it;
        if (inBulk(r)) return formats[size_t(c)].color ? formats[size_t(c)].color(bulk->value(r - 1, c)) : 0;
        const size_t i = at(r, c);
        if (valued[i] && formats[size_t(c)].color) return formats[size_t(c)].color(cells[i]);
        return 0;
    }
    bool hasColour(int r, int c) const {
        if (colours.contains(cellKey(r, c))) return true;
        if (inBulk(r)) return bool(formats[size_t(c)].color);
        return valued[at(r, c)] && formats[size_t(c)].color;
    }

    // The data rows of a whole fill as cells, before one is written or the shape changes.
    void materialize() {
        if (!bulk) return;
        std::unique_ptr<GridValues> values = std::move(bulk);
        cells.resize(size_t(rows) * size_t(cols));
        valued.resize(cells.size(), true);
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < cols; ++c) cells[at(r, c)] = values->value(r - 1, c);
    }

    // Writes a cell; a text equal to the one above it in the column shares its copy, as the
    // dates and names of a long list repeat down their columns.
    void write(int r, int c, const QVariant& v, bool isValue) {
        if (inBulk(r)) materialize();
        const size_t i = at(r, c);
        valued[i] = isValue;
        if (r > 1 && v.typeId() == QMetaType::QString) {
            const size_t above = at(r - 1, c);
            const QVariant& a = cells[above];
            if (valued[above] == isValue && a.typeId() == QMetaType::QString &&
                *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(v.constData())) {
                cells[i] = a;
                return;
            }
        }
        cells[i] = v;
    }

    void resizeRows(int n) {
        materialize();
        if (n < rows) {
            for (auto it = colours.begin(); it != colours.end();)
                it = (it.key() >> 20) >= n ? colours.erase(it) : std::next(it);
            for (auto it = cellAligns.begin(); it != cellAligns.end();)
                it = (it.key() >> 20) >= n ? cellAligns.erase(it) : std::next(it);
        }
        rows = n;
        cells.resize(size_t(rows) * size_t(cols));
        valued.resize(size_t(rows) * size_t(cols));
    }

    void resizeCols(int n) {
        if (n == cols) return;
        materialize();
        std::vector<QVariant> t(size_t(rows) * size_t(n));
        std::vector<bool> v(size_t(rows) * size_t(n));
        const int keep = std::min(n, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < keep; ++c) {
                t[size_t(r) * size_t(n) + size_t(c)] = std::move(cells[at(r, c)]);
                v[size_t(r) * size_t(n) + size_t(c)] = valued[at(r, c)];
            }
        cells.swap(t);
        valued.swap(v);
        if (n < cols) {
            for (auto it = colours.begin(); it != colours.end();)
                it = (it.key() & 0xFFFFF) >= n ? colours.erase(it) : std::next(it);
            for (auto it = cellAligns.begin(); it != cellAligns.end();)
                it = (it.key() & 0xFFFFF) >= n ? cellAligns.erase(it) : std::next(it);
        }
        cols = n;
        widths.resize(size_t(n), kDefaultColWidth);
        colAligns.resize(size_t(n), FlexGrid::General);
        formats.resize(size_t(n));
    }

    Qt::Alignment alignmentOf(int r, int c) const {
        const auto it = cellAligns.constFind(cellKey(r, c));
        const int code = it != cellAligns.cend() ? *it : colAligns[size_t(c)];
        return code == FlexGrid::General ? generalAlignment(text(r, c)) : qtAlignment(code);
    }

    QVariant cellData(int r, int c, int role) const {
        if (!inside(r, c)) return {};
        switch (role) {
        case Qt::DisplayRole: return text(r, c);
        case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(r, c));
        case Qt::ForegroundRole:
            if (hasColour(r, c)) return VbColor(colour(r, c));
            return {};
        case Qt::BackgroundRole:
            if (r > 0 && c < fixedCols) return QApplication::palette().button();
            return {};
        default: return {};
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : toldRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : toldCols; }
    QVariant data(const QModelIndex& index, int role) const override {
        return index.isValid() ? cellData(index.row() + 1, index.column(), role) : QVariant();
    }
    // The size of a header section, as its header measures it; none while it measures.
    QVariant headerSize(int section) const {
        if (measuring || !header || !inside(0, section)) return {};
        if (!measured) {
            // The grid's model gives no icons, fonts or size hints of its own per section, and
            // the grid shows no sort indicator: the measure depends on the text and on the
            // header's font, style and screen.
            const QStyle* s = header->style();
            const auto* proxy = qobject_cast<const QProxyStyle*>(s);
            const QString setting = header->font().key() + QChar(0) + QLatin1String(s->metaObject()->className()) +
                                    QChar(0) + (proxy ? proxy->baseStyle()->name() : s->name()) + QChar(0) +
                                    QString::number(header->logicalDpiY());
            static std::map<QString, QHash<QString, QSize>> measuredBySetting;  // entries stay in place
            measured = &measuredBySetting[setting];
        }
        const QString t = text(0, section);
        if (const auto it = measured->constFind(t); it != measured->constEnd()) return *it;
        measuring = true;
        const QSize size = HeaderMeasure::of(*header, section);
        measuring = false;
        if (measured->size() < 4096) measured->insert(t, size);
        return size;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal) return {};
        if (role == Qt::SizeHintRole) return headerSize(section);
        if (role == Qt::TextAlignmentRole) {
            if (!inside(0, section)) return {};
            const auto it = cellAligns.constFind(cellKey(0, section));
            return QVariant::fromValue(it != cellAligns.cend() ? qtAlignment(*it) : Qt::AlignHCenter | Qt::AlignVCenter);
        }
        return cellData(0, section, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Tells the view of the current size (a reset) or of the changed cells; nothing when
    // nothing changed, so the view measures and lays out again only what it must.
    void tell() {
        if (sizeChanged()) {
            beginResetModel();
            toldRows = rows - 1;
            toldCols = cols;
            endResetModel();
        } else {
            if (cellsChanged && toldRows > 0 && toldCols > 0)
                emit dataChanged(index(0, 0), index(toldRows - 1, toldCols - 1));
            if (headerChanged && toldCols > 0) emit headerDataChanged(Qt::Horizontal, 0, toldCols - 1);
        }
        cellsChanged = headerChanged = false;
    }
};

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
    m_model->colours.insert(cellKey(row, col), bgr);
    m_model->changed(row);
    scheduleSync();
}

int FlexGrid::CellAlignment(int row, int col) const { return m_model->cellAligns.value(cellKey(row, col), General); }

void FlexGrid::setCellAlignment(int row, int col, int alignment) {
    if (!m_model->inside(row, col)) return;
    m_model->cellAligns.insert(cellKey(row, col), alignment);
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
