/*
 * Holds the shared plumbing of the list windows: the date lists, the grid set-up and header
 * writing from a GridLayout, and the query-to-rows loop that yields the read status. It also holds
 * ReportWindow's load and redisplay order, which calls a subclass's Set_Grid, Disp_Grid and
 * Set_GridTitle and then turns the status into a message.
 */
#include "list_kit/ReportWindow.h"

#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"
#include "store/ValueLists.h"


QStringList DateListItems(int part) {
    // `part` indexes both tables, so it must be 0 (years, 100 items), 1 (months, 12) or 2 (days,
    // 31).
    static const ValueList* const lists[] = {&YearList, &MonthList, &DayList};
    static const int counts[] = {100, 12, 31};
    QStringList items;
    items.reserve(counts[part]);
    // The value lists are read at positions 1 through the count, one item per position.
    for (int i = 1; i <= counts[part]; ++i) items << (*lists[part])(i);
    return items;
}

void FillDateLists(const std::array<EditCombo*, 3>& date) {
    for (int k = 0; k < 3; ++k) {
        date[size_t(k)]->Clear();
        date[size_t(k)]->AddItems(DateListItems(k));
    }
}

void SetUpGrid(FlexGrid& grid, const GridLayout& layout) {
    grid.setFontName(QStringLiteral("ＭＳ ゴシック"));
    // FixedCols is cleared before Cols changes and set only afterwards, so the new column count is
    // never set against the old fixed count.
    grid.setFixedCols(0);
    grid.setCols(int(layout.columns.size()));
    grid.setFixedCols(layout.fixedCols);
    grid.setAllowUserResizing(layout.userResizing);
    for (int c = 0; c < int(layout.columns.size()); ++c) grid.setColWidth(c, layout.columns[size_t(c)].width);
}

void WriteGridTitle(FlexGrid& grid, const GridLayout& layout) {
    for (int c = 0; c < int(layout.columns.size()); ++c) {
        const GridColumn& col = layout.columns[size_t(c)];
        // General columns are skipped and keep the grid's own alignment.
        if (col.alignment != FlexGrid::General) grid.setColAlignment(c, col.alignment);
    }
    for (int c = 0; c < int(layout.columns.size()); ++c) {
        grid.setCellAlignment(0, c, FlexGrid::CenterTop);
        grid.setTextMatrix(0, c, QString::fromUtf8(layout.columns[size_t(c)].header));
    }
    // With a fixed label column, the cursor goes to column 1 so that it lands on data.
    grid.setCol(layout.fixedCols > 0 ? 1 : 0);
    grid.setRow(1);
}

qint16 FillGrid(FlexGrid& grid, const QString& sql, const QVariantList& params, const FillSteps& steps,
                const std::function<void(int row, const Stmt& record)>& writeRow) {
    Db db;
    db.open(MdbPath);
    return FillGrid(grid, db, sql, params, steps, writeRow);
}

qint16 FillGrid(FlexGrid& grid, Db& db, const QString& sql, const QVariantList& params, const FillSteps& steps,
                const std::function<void(int row, const Stmt& record)>& writeRow) {
    // The grid is left with the header row and one empty data row, so an empty or failed fill
    // still shows that row.
    grid.Clear();
    grid.setRows(2);
    if (!db.isOpen()) return steps.openFailed;
    Stmt q(db, sql);
    q.bindAll(params);
    if (!q.ok()) return steps.queryFailed;
    // A first read that fails is a query failure; one that simply finds nothing returns -1.
    if (!q.next()) return q.failed() ? steps.queryFailed : qint16(-1);
    int row = 1;
    do {
        // The first record goes into the empty row 1 that already exists; each later record adds a
        // row first.
        if (row > 1) grid.setRows(grid.Rows() + 1);
        writeRow(row, q);
        ++row;
    } while (q.next());
    // A failure at the end means reading stopped partway, and the rows already written stay.
    return q.failed() ? steps.readFailed : qint16(0);
}

ReportWindow::ReportWindow(QWidget* parent) : QDialog(parent) {}

void ReportWindow::Form_Load() {
    Mouse_Wait();
    Disp_Init();
    Mouse_Normal();
}

void ReportWindow::Disp_Init() {
    Set_Grid();
    ShowReadStatus(Disp_Grid());
    Set_GridTitle();
}

qint16 ReportWindow::Redisplay(bool hourglass) {
    if (hourglass) Mouse_Wait();
    const qint16 status = Disp_Grid();
    if (hourglass) Mouse_Normal();
    ShowReadStatus(status);
    Set_GridTitle();
    return status;
}

void ReportWindow::ShowReadStatus(qint16 status) {
    // A status of 0 shows no message, and nothing found stays silent when the window turned the
    // notice off.
    if (status < 0 && m_noDataNotice) MsgBox(QStringLiteral("該当データなし"), MsgBoxStyle::Information);
    else if (status > 0) MsgBox(QStringLiteral("表示エラー？"), MsgBoxStyle::Exclamation);
}
