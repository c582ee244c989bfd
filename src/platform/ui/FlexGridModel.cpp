#include "platform/ui/FlexGridModel.h"

#include "platform/ui/VbColor.h"

#include <QApplication>
#include <QHeaderView>
#include <QProxyStyle>
#include <algorithm>
#include <map>

namespace {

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

}  // namespace

QString FlexGridModel::text(int r, int c) const {
    if (inBulk(r)) {
        const QVariant v = bulk->value(r - 1, c);
        return formats[size_t(c)].text ? formats[size_t(c)].text(v) : v.toString();
    }
    const size_t i = at(r, c);
    if (valued[i] && formats[size_t(c)].text) return formats[size_t(c)].text(cells[i]);
    return cells[i].toString();
}

long FlexGridModel::colour(int r, int c) const {
    if (const auto it = colours.constFind(cellKey(r, c)); it != colours.cend()) return *it;
    if (inBulk(r)) return formats[size_t(c)].color ? formats[size_t(c)].color(bulk->value(r - 1, c)) : 0;
    const size_t i = at(r, c);
    if (valued[i] && formats[size_t(c)].color) return formats[size_t(c)].color(cells[i]);
    return 0;
}

bool FlexGridModel::hasColour(int r, int c) const {
    if (colours.contains(cellKey(r, c))) return true;
    if (inBulk(r)) return bool(formats[size_t(c)].color);
    return valued[at(r, c)] && formats[size_t(c)].color;
}

void FlexGridModel::materialize() {
    if (!bulk) return;
    std::unique_ptr<GridValues> values = std::move(bulk);
    cells.resize(size_t(rows) * size_t(cols));
    valued.resize(cells.size(), true);
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < cols; ++c) cells[at(r, c)] = values->value(r - 1, c);
}

void FlexGridModel::write(int r, int c, const QVariant& v, bool isValue) {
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

void FlexGridModel::resizeRows(int n) {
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

void FlexGridModel::resizeCols(int n) {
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

Qt::Alignment FlexGridModel::alignmentOf(int r, int c) const {
    const auto it = cellAligns.constFind(cellKey(r, c));
    const int code = it != cellAligns.cend() ? *it : colAligns[size_t(c)];
    return code == FlexGrid::General ? generalAlignment(text(r, c)) : qtAlignment(code);
}

QVariant FlexGridModel::cellData(int r, int c, int role) const {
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

QVariant FlexGridModel::headerSize(int section) const {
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

QVariant FlexGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal) return {};
    if (role == Qt::SizeHintRole) return headerSize(section);
    if (role == Qt::TextAlignmentRole) {
        if (!inside(0, section)) return {};
        const auto it = cellAligns.constFind(cellKey(0, section));
        return QVariant::fromValue(it != cellAligns.cend() ? qtAlignment(*it) : Qt::AlignHCenter | Qt::AlignVCenter);
    }
    return cellData(0, section, role);
}

void FlexGridModel::tell() {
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
