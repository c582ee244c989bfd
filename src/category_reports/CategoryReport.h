#pragma once
// The balance list of one category (shops, machine models, areas, makers): one row per
// entry that has play records in the chosen dates, ranked by the entry's total balance
// (equal totals by code), with its place ("１位", "２位", ...), its names, the total ("-----"
// when none of its records has a balance, red when negative), its win days, loss days and
// win rate. The records without an entry (no shop, no area found, ...) form one row of
// their own with an empty code and empty names, ranked by its total like any other.
//
// The list covers all dates or a date range (the shared range selection), and the shop
// and model lists also all entries or those of one area (maker), chosen in a filter list
// in the user's list order. "詳細" opens the detail list of the chosen row, which lists
// all dates of that entry.
//
// A category is described once (CategoryReportSpec): its caption and form, its columns,
// the list query's pieces, the records its win and loss days count, the filter and the
// detail window it opens. Typed filter and date texts reach SQL only as bound values.
//
// Read statuses: 0 listed (also empty, also a refused filter or date, which leave the
// list as it was), 4 a row could not be completed, 5 the list could not be read, 6 the
// database could not be opened.

#include "list_kit/DateRange.h"
#include "list_kit/ReportWindow.h"
#include "store/MasterCodeList.h"

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class EditCombo;
class QPushButton;

// The filter list of the shop and model lists.
struct CategoryFilter {
    Master master;          // the master listed (areas, makers)
    const char* comboName;  // "Cmb_Area"
    const char* allText;    // the first entry: no filter
    const char* refusal;    // message for a code that is not digits
    const char* column;     // the list query's column that the code is compared with
};

// Where the controls stand, in twips (frame-relative inside Frm_Hani).
struct CategoryReportForm {
    int width, height;  // inner size
    QRect filter;       // the filter list (left, top, width); unused without a filter
    QRect grid;
    QRect frame;        // Frm_Hani
    DateRange::Lines lines;
    QPoint reDisp;      // "再表示" inside the frame
    QPoint detail;      // "詳細"
    QPoint close;       // "閉じる"
};

// What a column of a category list holds. The lists differ in how many names they show
// (shop and area, model and maker, or one name), so each column says what it is and the
// window finds the code, the names and the figures by role, never by counting.
enum class CategoryColumn { Place, Code, Name, Total, WinDays, LossDays, WinRate };

struct CategoryGridColumn {
    CategoryColumn role;
    GridColumn column;
};

struct CategoryReportSpec {
    const char* objectName;
    const char* caption;
    CategoryReportForm form;
    // Grid columns in order: the place, the hidden code, the names, the total, win days,
    // loss days and rate, one role each. A column whose alignment is General keeps the
    // grid's own.
    std::span<const CategoryGridColumn> columns;
    // The list, in two readings. The records of each entry: `key` (the entry's code) with
    // MA.WorkDate and MA.Syusi over `days`, a FROM clause of the records as MA in which
    // "%1" stands for the date range's condition ("WHERE ..." or nothing); the figures
    // module makes each entry's total and days of them. Then the names of each code
    // `r.c`: `names` (as many columns as the grid has name columns) over `nameJoins`,
    // which the filter's column also belongs to.
    const char* key;
    const char* days;
    const char* names;
    const char* nameJoins;
    const CategoryFilter* filter;  // nullptr: no filter list
};

class CategoryReport : public ReportWindow {
    Q_OBJECT
public:
    // "再表示" and a choice in the filter list: the display, its status message, the
    // header row. The pointer is left to the display, which shows the hourglass only once
    // the checks have passed.
    void Cmd_ReDisp_Click();
    void Cmb_Filter_Click();
    // "詳細": the chosen row's code and names handed to the detail window.
    void Cmd_Detail_Click();
    // "閉じる".
    void Cmd_Close_Click();

    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    EditCombo* Cmb_Filter = nullptr;  // objectName "Cmb_Area" or "Cmb_Maker", as the user knows it; none without filter
    std::unique_ptr<DateRange> Range;  // Frm_Hani, Opt_Hani(i), Cmb_M_Date(i), Lbl_S_Date(i)
    QPushButton* Cmd_ReDisp = nullptr;
    QPushButton* Cmd_Detail = nullptr;
    QPushButton* Cmd_Close = nullptr;

protected:
    // `today` gives the year the range opens on (tests hand in their own clock).
    CategoryReport(QWidget* parent, const CategoryReportSpec& spec, std::function<QDate()> today);

    // Opens the detail window with the chosen row's code (column 1) and names (the name
    // columns, in order).
    virtual void openDetail(const QString& code, const QStringList& names) = 0;

    void Disp_Init() override;
    void Set_Grid() override;
    qint16 Disp_Grid() override;
    void Set_GridTitle() override;

private:
    // The filter code of the list's text: true with `code` set ("" for no filter), or
    // false after the refusal message.
    bool readFilter(QString& code) const;
    qint16 fill(const QString& filterCode);

    // The grid column of a role (the first, for the names).
    int columnOf(CategoryColumn role) const;

    CategoryReportSpec m_spec;
    std::vector<GridColumn> m_gridColumns;  // the columns as the grid sets them up
    QList<int> m_nameColumns;               // the name columns, in order
    std::function<QDate()> m_today;
};
