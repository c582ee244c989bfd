#pragma once
// The grid of every list window: a table of text cells addressed as the classic flex grid
// addresses them. Row 0 is the fixed header row (shown as the column header, so it stays
// in view while the rows scroll); data rows are numbered from 1; columns from 0. Every
// cell holds a text, and may have its own text colour and alignment; every column has a
// width in twips (0 hides it, its texts stay readable) and an alignment. Selection is by
// whole rows, and the user may drag column widths unless the window turns that off.
// The first FixedCols columns stay in view while the others scroll sideways, as the header
// row stays in view while the rows scroll: a second view over the same cells lies over the
// left edge and follows the grid's rows, selection, widths and fonts. That view is made only
// once the columns are wider than the grid: until then nothing scrolls sideways.
//
// Windows fill it cell by cell (Rows = Rows + 1, then TextMatrix for each cell); that must
// stay fast for lists of 100,000 rows, so the cells live in a flat array and the view is
// told of changes once per fill, when control returns to the event loop or when the window
// asks for the view (setRow, Refresh). Reading cells (TextMatrix, CellForeColor, Rows, Row)
// always sees the latest writes. Windows that show charts read an opener's grid through the
// same calls.
//
// A long list need not make its texts at all: a column may be given a format (the text,
// and the text colour, of a stored value), and the list hands each cell its value alone
// (setValueMatrix). The grid keeps the value and makes the text when the cell is drawn or
// read, so a list of 200,000 rows costs neither the time nor the memory of 200,000 texts
// that mostly never show. Equal texts written down a column share one copy.
//
// On the keyboard the grid is one stop of its window: Tab and Shift+Tab leave it for the
// window's next and previous control, as they leave any other control; the arrow keys,
// Page Up and Page Down move the current row, Home and End go to the first and the last
// row (the selection is by whole rows), Left and Right scroll through the columns. Each of
// these keys shows the current cell, also when it stays where it is (Right on the last
// column after a column before it was widened, Home on the first row after a scroll away).
// Sideways the grid moves by whole columns, and up and down by whole rows, whatever moved it
// (a key, a click, the wheel, the scroll bar, a new size): the left edge of the scrolling
// part is always a column's start and its top (below the header row) a row's top, and at
// the end of the scroll the last column and the last row are whole, with room to spare
// after them.
//
// It knows nothing of the database or of the program's windows.
//
// Its code is in four parts: this interface in FlexGrid.cpp, the cells in FlexGridModel.h,
// the fixed columns' view in FlexGridFixedCols.cpp, the scrolling and the keys' moves in
// FlexGridScrolling.cpp.

#include <QString>
#include <QTableView>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

class FlexGridModel;
class GridValues;
class QScrollBar;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    // Alignment codes of the classic grid (ColAlignment, CellAlignment).
    enum Alignment : int {
        LeftTop = 0, LeftCenter = 1, LeftBottom = 2,
        CenterTop = 3, CenterCenter = 4, CenterBottom = 5,
        RightTop = 6, RightCenter = 7, RightBottom = 8,
        General = 9,  // texts at the left, texts that read as numbers at the right
    };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Row count, header row included (at least 1). Growing adds empty rows, shrinking
    // drops the last rows with their texts and colours.
    int Rows() const;
    void setRows(int rows);
    // Column count (at least 1). New columns are empty, 1000 twips wide, general alignment.
    int Cols() const;
    void setCols(int cols);
    // Row 0 is always the one fixed header row.
    int FixedRows() const { return 1; }
    // How many columns from the left are row-label columns, drawn in the header's colours
    // (0 for none; a hidden key column before a name column makes 2).
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    // Text of a cell; "" outside the grid. Writing outside the grid writes nothing and
    // returns false (the classic grid raised an error there).
    QString TextMatrix(int row, int col) const;
    bool setTextMatrix(int row, int col, const QString& text);

    // The format of a column's data rows: the text of a value, and its text colour as a
    // classic colour number (none: black). A column setting, kept through Clear like the
    // column alignment; the header row is never formatted.
    using CellText = std::function<QString(const QVariant&)>;
    using CellColor = std::function<long(const QVariant&)>;
    void setColFormat(int col, CellText text, CellColor color = {});
    // Writes a data cell's value, shown through its column's format (as its plain text when
    // the column has none). TextMatrix and CellForeColor read the formatted text and colour;
    // a colour set on the cell wins. False outside the grid or in the header row.
    bool setValueMatrix(int row, int col, const QVariant& value);
    // Every data row at once, as read (GridValues.h): as many columns as the values have,
    // one data row per row of values, the header row left empty (set its texts afterwards).
    // The same as setCols, setRows and setValueMatrix for each data cell, but the values
    // stay as compact as they were read until a cell is written or the grid changes shape:
    // for lists of a million records. Cell colours and alignments set before are dropped.
    void setAllValues(GridValues&& values);

    // Text colour of a cell as a classic colour number (&HBBGGRR, 255 is red); 0 (black)
    // unless set since the last Clear.
    long CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, long bgr);
    // Alignment of one cell; General until set. A cell alignment wins over ColAlignment.
    int CellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, int alignment);

    // Column width in twips (15 twips are a pixel); 0 hides the column. A width the user
    // drags is read back here.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Column alignment of the data rows (the header row follows its cell alignments).
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // Empties every cell, header row included, and drops cell colours and cell alignments.
    // Row and column counts, widths and column alignments stay.
    void Clear();

    // The current row (the selected one; 0 when none) and column. Setting Row selects that
    // whole row and scrolls it into view; a row outside 1 .. Rows-1 selects nothing.
    // Reading them, and setting Col, leaves the view untold.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);

    // User column resizing (the classic AllowUserResizing 1 / 0). On by default.
    bool AllowUserResizing() const { return m_userResizing; }
    void setAllowUserResizing(bool on);

    // Font of the cells; "ＭＳ ゴシック" is drawn in the installed Japanese gothic font.
    void setFontName(const QString& family, qreal pointSize = 9);

    // Tells the view of every change now (normally done when the event loop next runs).
    void Refresh();

    // Scrolls a cell into view; a fixed column's cell scrolls only up or down, and a cell
    // of the other columns is not left under the fixed columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    // The keyboard's moves inside the grid (see the top of this file).
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* e) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    // The current row shows whether the grid has the focus: in the system's highlight while
    // it has, in a muted grey while it has not, so that in a window of several grids the one
    // the arrow keys move stands out.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class FlexGridModel;
    void scheduleSync();
    void sync();
    void showFocus(bool focused);
    void applyColumns();
    void applyColumn(int col);
    void onSectionResized(int logical, int oldSize, int newSize);
    void makeFixedColsView();
    int fixedColsWidth() const;
    bool columnsOverflow() const;
    void placeFixedColsView();
    // Where a scroll may stop along one direction around `value` (a scroll bar's value): the
    // edge at or below it, and the next edge above it (none past the last). Sideways the
    // edges are the starts of the columns after the fixed ones, up and down those of the rows.
    struct Edges {
        int below;
        std::optional<int> above;
    };
    Edges edgesAround(Qt::Orientation o, int value) const;
    QScrollBar* scrollBar(Qt::Orientation o) const;
    // Scrolls by pixels and settles on whole columns and rows (FlexGridScrolling.cpp).
    void setUpScrolling();
    // Whether the columns (rows) need more room than the cells have.
    bool overflows(Qt::Orientation o) const;
    void onScrolled(Qt::Orientation o, int value);
    // Moves the scroll to an edge: the next one in `direction` (> 0 right or down, < 0 left
    // or up), the nearest for 0. Returns the value it settled on.
    int settle(Qt::Orientation o, int value, int direction);
    // The edge settle would move `value` to.
    int settledValue(Qt::Orientation o, int value, int direction) const;
    // Turns the wheel by `angle` (120 a notch) along one direction; returns whether the grid
    // could move that way.
    bool turnWheel(Qt::Orientation o, int angle, Qt::KeyboardModifiers modifiers);

    FlexGridModel* m_model;
    QTableView* m_fixedView = nullptr;  // made once there are fixed columns and the columns may scroll
    int m_fixedCols = 0;
    bool m_userResizing = true;
    bool m_syncPosted = false;
    bool m_applyingColumns = false;
    bool m_snapping = false;
    int m_settled[2] = {0, 0};  // the scroll bars' values last settled on, sideways and up and down
    int m_wheel[2] = {0, 0};    // the wheel's turn not yet moved on, in notches' 120ths times the rows of a notch
    int m_col = 0;
    QString m_fontFamily;  // as setFontName last set them
    qreal m_fontPointSize = 0;
};
