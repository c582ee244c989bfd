#pragma once
// The cells of a FlexGrid, and the size of the table that its view has been told of. The
// view only ever sees the told size, so it stays consistent while a fill changes the cells
// underneath; FlexGrid::sync tells it of the new size in one step.
//
// The grid's own files share it (FlexGrid.cpp, FlexGridFixedCols.cpp, FlexGridScrolling.cpp);
// no window includes it. It knows nothing of the view but the header it asks to measure.

#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridValues.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSize>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QHeaderView;

class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    static constexpr int kDefaultColWidth = 1000;  // twips

    // The key of a cell in the maps of cell colours and alignments.
    static qint64 cellKey(int row, int col) { return (qint64(row) << 20) | qint64(col); }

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
    QString text(int r, int c) const;
    long colour(int r, int c) const;
    bool hasColour(int r, int c) const;

    // The data rows of a whole fill as cells, before one is written or the shape changes.
    void materialize();
    // Writes a cell; a text equal to the one above it in the column shares its copy, as the
    // dates and names of a long list repeat down their columns.
    void write(int r, int c, const QVariant& v, bool isValue);
    void resizeRows(int n);
    void resizeCols(int n);

    Qt::Alignment alignmentOf(int r, int c) const;
    QVariant cellData(int r, int c, int role) const;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : toldRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : toldCols; }
    QVariant data(const QModelIndex& index, int role) const override {
        return index.isValid() ? cellData(index.row() + 1, index.column(), role) : QVariant();
    }
    // The size of a header section, as its header measures it; none while it measures.
    QVariant headerSize(int section) const;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Tells the view of the current size (a reset) or of the changed cells; nothing when
    // nothing changed, so the view measures and lays out again only what it must.
    void tell();
};
