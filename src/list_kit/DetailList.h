#pragma once
// The detail list of play records, shared by every window that lists the records of one
// selection: a weekday, a shop, a machine model, an area or a maker. Each record is one row,
// newest date first and, within a date, in the order of entry (management number):
//
//   稼動日 | name columns (model, shop, ...) | 収支 | 積立収支 | 投資 | 回収
//
// with the date as "YYYY/MM/DD（aaa）" (Sunday red, Saturday blue), the balance red when
// negative, and the running balance of each row summed from the oldest record up (red when
// negative), so the top row holds the balance of the whole list. Below the grid stand the
// number of play days (distinct dates) and the total investment and recovery; they are
// written only when the list has a record.
//
// A window states what differs: the join that brings its name columns (`from`), the name
// columns themselves, the widths, its labels above the grid, the condition that selects the
// records (a WHERE clause with bound values) and its chart window. The list is read once per
// opening; an empty result shows no message, a failure "表示エラー？".
//
// Read statuses: 4 the database could not be opened, 3 the list could not be read, 2 an
// error after the list was opened (rows written so far stay, the totals are not written).

#include "list_kit/ReportWindow.h"

#include <QRect>
#include <QVariantList>
#include <functional>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// One name column: header, width in twips and the column of the list query that fills it
// (a name of a joined master, shown trimmed; a record without that master shows "").
struct DetailNameColumn {
    const char* header;
    int width;
    const char* field;
};

// What a detail list reads and shows.
struct DetailListSpec {
    // The records and their masters: "FROM MainTbl AS MA LEFT JOIN ..." (MA is the play
    // record; every record of the selection must stand in it once).
    const char* from;
    std::span<const DetailNameColumn> names;
    int dateWidth = 1700;
    int balanceWidth = 1500;
    int runningWidth = 1500;
    int investmentWidth = 1200;
    int recoveryWidth = 1200;
};

// The records of a list: a WHERE clause over the tables of `from` ("" for every record)
// and the values bound to its parameters, in order.
struct RecordCondition {
    QString where;
    QVariantList params;
};

// Where the controls of a detail window stand, in twips.
struct DetailWindowForm {
    int width, height;  // inner size
    QRect grid;
    int buttonsTop;     // top of "グラフ" and "閉じる"
    int chartLeft;
    int closeLeft;
    int totalsLeft;     // left of "総稼動日数"; the boxes and the other labels follow it
    int totalsTop;
};

class DetailListWindow : public ReportWindow {
    Q_OBJECT
public:
    // "グラフ": the chart of the date, balance and running-balance columns of this grid.
    void Cmd_Chart_Click();
    // "閉じる".
    void Cmd_Close_Click();

    // Column numbers of the grid.
    int balanceColumn() const { return 1 + int(m_spec.names.size()); }
    int runningColumn() const { return balanceColumn() + 1; }

    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    QLabel* Sou_Kadou = nullptr;
    QLineEdit* Txt_SouKadou = nullptr;
    QLabel* Lbl_SouTousi = nullptr;
    QLineEdit* Txt_SouTousi = nullptr;
    QLabel* Lbl_SouKaisyu = nullptr;
    QLineEdit* Txt_SouKaisyu = nullptr;
    QPushButton* Cmd_Chart = nullptr;
    QPushButton* Cmd_Close = nullptr;

protected:
    DetailListWindow(QWidget* parent, const QString& objectName, const QString& caption, const DetailWindowForm& form,
                     const DetailListSpec& spec);

    // The records to list, from the values the opener handed over.
    virtual RecordCondition condition() const = 0;

    // A name label above the grid (in the larger type of these windows), at twips.
    QLabel* nameLabel(const QString& objectName, int left, int top, int width);
    // Shows `text` in a name label: whole when it fits, else cut to the label's width and
    // ending in "…", as the grid cuts a text too long for its cell.
    void showName(QLabel* label, const QString& text) const;

    // The window that "グラフ" opens. Without one the button is disabled.
    void setChartOpener(std::function<void()> open);

    void Set_Grid() override;
    qint16 Disp_Grid() override;
    void Set_GridTitle() override;

private:
    DetailListSpec m_spec;
    std::vector<GridColumn> m_columns;
    std::function<void()> m_openChart;
};
