#include "platform/ui/FlexGrid.h"

#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QHeaderView>
#include <QPalette>
#include <QProxyStyle>
#include <algorithm>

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

// The classic grid's cells are drawn in "ＭＳ ゴシック"; here the IPA gothic stands in for it
// unless the machine has the original font.
void mapJapaneseFonts() {
    static const bool done = [] {
        const QString ms = QStringLiteral("ＭＳ ゴシック");
        if (!QFontDatabase::hasFamily(ms) && QFont::substitutes(ms).isEmpty())
            QFont::insertSubstitutions(ms, {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                                            QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")});
        return true;
    }();
    (void)done;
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

}  // namespace

// The cells, and the size of the table that the view has been told of. The view only ever
// sees the told size, so it stays consistent while a fill changes the cells underneath;
// FlexGrid::sync tells it of the new size in one step.
class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rows = 2;
    int cols = 2;
    std::vector<QString> texts = std::vector<QString>(4);  // row-major, rows * cols
    QHash<qint64, long> colours;
    QHash<qint64, int> cellAligns;
    std::vector<int> widths = std::vector<int>(2, kDefaultColWidth);
    std::vector<int> colAligns = std::vector<int>(2, FlexGrid::General);
    int fixedCols = 0;
    int toldRows = 0;  // data rows the view knows
    int toldCols = 0;

    bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
    const QString& text(int r, int c) const { return texts[size_t(r) * size_t(cols) + size_t(c)]; }

    void resizeRows(int n) {
        if (n < rows) {
            for (auto it = colours.begin(); it != colours.end();)
                it = (it.key() >> 20) >= n ? colours.erase(it) : std::next(it);
            for (auto it = cellAligns.begin(); it != cellAligns.end();)
                it = (it.key() >> 20) >= n ? cellAligns.erase(it) : std::next(it);
        }
        rows = n;
        texts.resize(size_t(rows) * size_t(cols));
    }

    void resizeCols(int n) {
        if (n == cols) return;
        std::vector<QString> t(size_t(rows) * size_t(n));
        const int keep = std::min(n, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < keep; ++c) t[size_t(r) * size_t(n) + size_t(c)] = std::move(texts[size_t(r) * size_t(cols) + size_t(c)]);
        texts.swap(t);
        if (n < cols) {
            for (auto it = colours.begin(); it != colours.end();)
                it = (it.key() & 0xFFFFF) >= n ? colours.erase(it) : std::next(it);
            for (auto it = cellAligns.begin(); it != cellAligns.end();)
                it = (it.key() & 0xFFFFF) >= n ? cellAligns.erase(it) : std::next(it);
        }
        cols = n;
        widths.resize(size_t(n), kDefaultColWidth);
        colAligns.resize(size_t(n), FlexGrid::General);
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
        case Qt::ForegroundRole: {
            const auto it = colours.constFind(cellKey(r, c));
            if (it != colours.cend()) return VbColor(*it);
            return {};
        }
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
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal) return {};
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

    // Tells the view of the current size (a reset) or of changed cells.
    void tell() {
        if (toldRows != rows - 1 || toldCols != cols) {
            beginResetModel();
            toldRows = rows - 1;
            toldCols = cols;
            endResetModel();
        } else if (toldRows > 0 && toldCols > 0) {
            emit dataChanged(index(0, 0), index(toldRows - 1, toldCols - 1));
            emit headerDataChanged(Qt::Horizontal, 0, toldCols - 1);
        } else if (toldCols > 0) {
            emit headerDataChanged(Qt::Horizontal, 0, toldCols - 1);
        }
    }
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this)) {
    setModel(m_model);
    auto* style = new NarrowCellMargins;
    style->setParent(this);
    setStyle(style);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FlexGrid::onSectionResized);
    setFontName(QStringLiteral("ＭＳ ゴシック"));
    sync();
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::Rows() const { return m_model->rows; }

void FlexGrid::setRows(int rows) {
    rows = std::max(rows, 1);
    if (rows == m_model->rows) return;
    m_model->resizeRows(rows);
    scheduleSync();
}

int FlexGrid::Cols() const { return m_model->cols; }

void FlexGrid::setCols(int cols) {
    cols = std::max(cols, 1);
    if (cols == m_model->cols) return;
    m_model->resizeCols(cols);
    m_fixedCols = std::min(m_fixedCols, cols);
    m_model->fixedCols = m_fixedCols;
    scheduleSync();
}

void FlexGrid::setFixedCols(int cols) {
    m_fixedCols = std::clamp(cols, 0, m_model->cols);
    m_model->fixedCols = m_fixedCols;
    scheduleSync();
}

QString FlexGrid::TextMatrix(int row, int col) const {
    return m_model->inside(row, col) ? m_model->text(row, col) : QString();
}

bool FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (!m_model->inside(row, col)) return false;
    m_model->texts[size_t(row) * size_t(m_model->cols) + size_t(col)] = text;
    scheduleSync();
    return true;
}

long FlexGrid::CellForeColor(int row, int col) const { return m_model->colours.value(cellKey(row, col), 0); }

void FlexGrid::setCellForeColor(int row, int col, long bgr) {
    if (!m_model->inside(row, col)) return;
    m_model->colours.insert(cellKey(row, col), bgr);
    scheduleSync();
}

int FlexGrid::CellAlignment(int row, int col) const { return m_model->cellAligns.value(cellKey(row, col), General); }

void FlexGrid::setCellAlignment(int row, int col, int alignment) {
    if (!m_model->inside(row, col)) return;
    m_model->cellAligns.insert(cellKey(row, col), alignment);
    scheduleSync();
}

int FlexGrid::ColWidth(int col) const {
    return col >= 0 && col < m_model->cols ? m_model->widths[size_t(col)] : 0;
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= m_model->cols) return;
    m_model->widths[size_t(col)] = std::max(twips, 0);
    if (col < m_model->toldCols) applyColumns();
    else scheduleSync();
}

int FlexGrid::ColAlignment(int col) const {
    return col >= 0 && col < m_model->cols ? m_model->colAligns[size_t(col)] : General;
}

void FlexGrid::setColAlignment(int col, int alignment) {
    if (col < 0 || col >= m_model->cols) return;
    m_model->colAligns[size_t(col)] = alignment;
    scheduleSync();
}

void FlexGrid::Clear() {
    for (QString& t : m_model->texts) t.clear();
    m_model->colours.clear();
    m_model->cellAligns.clear();
    scheduleSync();
}

int FlexGrid::Row() const {
    const_cast<FlexGrid*>(this)->sync();
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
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
}

void FlexGrid::setFontName(const QString& family, qreal pointSize) {
    mapJapaneseFonts();
    QFont f(family);
    f.setPointSizeF(pointSize);
    setFont(f);
    horizontalHeader()->setFont(f);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
}

void FlexGrid::Refresh() { sync(); }

void FlexGrid::scheduleSync() {
    if (m_syncPosted) return;
    m_syncPosted = true;
    QMetaObject::invokeMethod(this, [this] { sync(); }, Qt::QueuedConnection);
}

void FlexGrid::sync() {
    m_syncPosted = false;
    const bool resized = m_model->toldRows != m_model->rows - 1 || m_model->toldCols != m_model->cols;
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
    for (int c = 0; c < m_model->toldCols; ++c) {
        const int w = m_model->widths[size_t(c)];
        setColumnHidden(c, w == 0);
        if (w > 0) setColumnWidth(c, std::max(Twips(w), 1));
    }
    m_applyingColumns = false;
}

void FlexGrid::onSectionResized(int logical, int, int newSize) {
    if (m_applyingColumns || newSize <= 0 || logical >= m_model->cols) return;
    if (isColumnHidden(logical)) return;
    m_model->widths[size_t(logical)] = newSize * 15;
}
