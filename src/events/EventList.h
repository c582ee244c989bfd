#pragma once
// The one list of event rules that both event list windows show: the search window lists
// the rules matched into TmpTbl for one date, the rule list every stored rule. One grid row
// per rule row, with the event's code, name, shop, area, rank, comment and the rule's
// schedule text, in one of three orders the user picks below the grid.
//
// What differs between the two windows is stated in an EventListKind: the rows the query
// reads, the order at opening, the captions and orders of the three options, and the words
// of the status messages. Everything else (grid, fill, order options, messages, the close
// button) is here, so the two lists cannot drift apart.
//
// A list that cannot be read is always reported as a failure: a query that cannot be run
// gives the same message as a database that did not open, never an empty list without a word.

#include "list_kit/ReportWindow.h"

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

struct EventListKind {
    const char* objectName;
    const char* caption;
    int width, height;                     // inner size, twips
    int gridTop, gridHeight;               // twips; left and width are the same in both
    const char* source;                    // the tables after the select list
    const char* openingOrder;              // ORDER BY at every opening
    std::array<const char*, 3> orderCaptions;
    std::array<const char*, 3> orders;     // ORDER BY of the options
    std::array<int, 3> orderLeft, orderWidth;  // option places in their frame, twips
    const char* noData;                    // nothing found
    const char* failedAtOpening;           // read status above 0 in the load step
    const char* failedLater;               // read status above 0 after an option click
};

class EventListWindow : public ReportWindow {
    Q_OBJECT
public:
    // An order option was clicked (also the one already chosen): the rows of the last
    // search are listed again in that order, which stays for later listings.
    void Opt_Order_Click(int Index);
    // "閉じる".
    void Cmd_Close_Click();

    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    QGroupBox* Frm_Order = nullptr;
    std::array<QRadioButton*, 3> Opt_Order{};
    QPushButton* Cmd_Close = nullptr;

protected:
    EventListWindow(QWidget* parent, const EventListKind& kind);

    // Sets the query and the opening order, then the first fill with its message.
    void Disp_Init() override;
    void Set_Grid() override;
    qint16 Disp_Grid() override;
    void Set_GridTitle() override;
    void ShowReadStatus(qint16 status) override;

    // Lists the rows again in the current order, with the status message and the header
    // row; the caller shows the hourglass around it.
    void listAgain();

    QString SqlSelect;
    QString SqlOrder;
    // A connection the window holds for the step under way, read by Disp_Grid instead of
    // opening the file again; none outside such a step.
    Db* m_db = nullptr;

private:
    const EventListKind& m_kind;
    bool m_loading = false;
};
