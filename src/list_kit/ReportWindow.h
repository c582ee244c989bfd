#pragma once
// The one pattern of every window that lists rows in a grid (day list, period and category
// reports with their detail lists, rankings, event lists, master lists):
//
//   load:        hourglass, Disp_Init (own lists and labels, Set_Grid, Disp_Grid, the status
//                message, Set_GridTitle), arrow. The message comes while the hourglass is on
//                and before the header row is written, since the fill empties the grid.
//   re-display:  the window's own checks, hourglass, Disp_Grid, arrow, status message,
//                Set_GridTitle.
//
// A window states only its own columns (a GridLayout), its query and cells (Disp_Grid) and
// its own steps; the read status and its messages, the grid set-up and the header writing
// are here. Read status: below 0 nothing found, 0 all listed, above 0 the step that failed.
//
// Windows are QDialogs made afresh at each opening by OpenWindow, which sets their public
// variables and then calls Form_Load.

#include "platform/ui/FlexGrid.h"
#include "platform/ui/OpenWindow.h"

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <span>

class Db;
class EditCombo;
class Stmt;

// The items of a date's year (0), month (1) or day (2) list, from the value lists.
QStringList DateListItems(int part);
// Empties the year, month and day lists of a date and fills them from the value lists
// (100 years, 12 months, 31 days), each list in one step.
void FillDateLists(const std::array<EditCombo*, 3>& date);

// One column of a grid: header text (UTF-8), width in twips (0 hides it) and the column
// alignment of its data rows (FlexGrid::RightCenter, or General to leave it alone).
struct GridColumn {
    const char* header;
    int width;
    int alignment = FlexGrid::General;
};

// A grid's own values: its columns, whether column 0 is a fixed row-label column, and
// whether the user may drag the column widths.
struct GridLayout {
    std::span<const GridColumn> columns;
    int fixedCols = 0;
    bool userResizing = true;
};

// Grid set-up, once per opening: the grid font, whole-row selection, FixedCols, Cols,
// the one fixed header row, user resizing and every column width.
void SetUpGrid(FlexGrid& grid, const GridLayout& layout);
// Header writing, after every fill: the column alignments, each header cell centred with
// its text, then the first data row chosen (column: the first that is not fixed).
void WriteGridTitle(FlexGrid& grid, const GridLayout& layout);

// The steps a fill numbers in its read status (each window gives its own numbers).
struct FillSteps {
    qint16 openFailed;   // the database could not be opened
    qint16 queryFailed;  // the query could not be run
    qint16 readFailed;   // reading stopped at a record
};

// The fill of a window with one query: empties the grid to the header row and one empty
// data row, opens the database at MdbPath, runs `sql` with `params` bound in order and
// writes each record into the next row (1, 2, ...) through `writeRow`, the grid growing by
// one row per record. Returns -1 when nothing was found (the one empty row stays), 0 when
// every record was listed, or the failed step; rows written before a failure stay.
// The connection is closed before it returns.
qint16 FillGrid(FlexGrid& grid, const QString& sql, const QVariantList& params, const FillSteps& steps,
                const std::function<void(int row, const Stmt& record)>& writeRow);
// The same on a connection the caller holds (several grids filled from one file): `db`
// not open fails as the open would.
qint16 FillGrid(FlexGrid& grid, Db& db, const QString& sql, const QVariantList& params, const FillSteps& steps,
                const std::function<void(int row, const Stmt& record)>& writeRow);

class ReportWindow : public QDialog {
    Q_OBJECT
public:
    // The load step: hourglass, Disp_Init, arrow.
    void Form_Load();

protected:
    // Made while its opener is the active window, so it stands over it.
    explicit ReportWindow(QWidget* parent);

    // The load step's work. By default the first fill: Set_Grid, Disp_Grid, the status
    // message, Set_GridTitle. A window with lists or labels of its own fills them first and
    // then calls ReportWindow::Disp_Init().
    virtual void Disp_Init();
    virtual void Set_Grid() = 0;
    virtual qint16 Disp_Grid() = 0;
    virtual void Set_GridTitle() = 0;

    // Shows the list again after the window's own checks passed: the hourglass (when
    // `hourglass`), Disp_Grid, the arrow, the status message, Set_GridTitle. Returns the status.
    qint16 Redisplay(bool hourglass = true);

    // The status message: "該当データなし" (information) below 0 when the window shows that
    // notice, "表示エラー？" (warning) above 0. Event lists word their own messages.
    virtual void ShowReadStatus(qint16 status);
    // Windows that list no notice for an empty result (the period and category reports,
    // the rankings) turn this off.
    bool m_noDataNotice = true;
};
