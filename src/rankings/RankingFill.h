#pragma once
// The ranking fill shared by the three ranking windows (medals won, balances, bonus counts).
//
// A ranking lists at most RankingMax play records ordered by one stored value, one record
// per row: column 0 is the place ("１位" .. "３０位", the row number, so equal values never
// share a place and their order is the database's), the other columns show the record's
// values and the names of its shop, its shop's area and its machine model. A record whose
// codes name no master row is still listed, with empty name cells. A ranking of money lists
// numbers only: a text or bytes stored as an amount ("abc", "500円") is no amount, as in
// every other list, and leaves its record out of that ranking. Money has its sign rule:
// "+" before a positive balance or recovery, "-" before a positive investment; a value not
// entered is an empty cell. No cell is coloured.
//
// A window holds one or more grids, each with its ranking. The play records are read once
// for all of them (rankings/TopRecords.h: no index serves the ranked values, and a reading
// per grid would read the records once per grid), then the picked records once with their
// names. When either reading fails, or meets a ranked value it leaves to the database, the
// grids are filled one after the other, each by its own query, so that the first grid that
// fails (the database cannot be opened, its query cannot be run, or reading stops at a
// record) keeps the rows it has, every later grid stays empty, and the window shows one
// "表示エラー？". An empty ranking shows no message.
//
// It knows nothing of which window shows it; the windows state their rankings, widths and
// placement only.

#include "list_kit/ReportWindow.h"

#include <span>
#include <vector>

class QLabel;
class QPushButton;

// The largest number of records one ranking lists.
inline constexpr int RankingMax = 30;

// The stored values a ranking column shows (and a ranking may order by the play-record ones).
enum class RankingField { Kakutoku, WorkDate, AreaName, MiseName, KisyuName, Syusi, Tousi, Kaisyu, BIG, AT, REG, CT };

// One column after the place column: its value and its width in twips. The header is the
// value's own ("収支", "ＢＩＧ", ...).
struct RankingColumn {
    RankingField field;
    int width;
};

// One ranking: the play-record value it orders by (records without it are left out), the
// direction, and its columns after the place column.
struct Ranking {
    RankingField by;
    bool lowestFirst;
    std::span<const RankingColumn> columns;
};

// One grid of a ranking window with the ranking it shows.
struct RankingGrid {
    RankingGrid(FlexGrid* grid, const Ranking& ranking, bool userResizing);
    FlexGrid* grid;
    Ranking ranking;
    std::vector<GridColumn> columns;  // the place column, then the ranking's columns
    bool resizing;                    // whether the user may drag the column widths
    GridLayout layout() const;
};

// Fills the grids in order; each is first emptied to its header row and one empty data row.
// Read status: -1 when some grid found no record (no message), 0 when all were listed,
// above 0 when a grid failed: 2k-1 when reading stopped at a record of grid k, 2k when grid k
// could not be filled (the database could not be opened or its query run) or was skipped
// after an earlier failure, so a failure before the last grid ends on the last grid's 2k.
// A file that another program holds while it is read fails at the first grid, without
// waiting for it a second time.
qint16 FillRankings(std::span<RankingGrid> grids);

// A ranking window: grids with their rankings, filled at opening, and a close button.
// Nothing can be chosen or changed; the lists show the database as it was at opening.
class RankingWindow : public ReportWindow {
    Q_OBJECT
public:
    void Cmd_Close_Click();

    QPushButton* Cmd_Close = nullptr;

protected:
    // `width` and `height` are the inner size in twips.
    RankingWindow(QWidget* parent, const char* name, const char* caption, int width, int height);

    // A grid at its place (twips), named "MSHFlexGrid_Kensaku" for the first one and
    // "MSHFlexGrid_Kensaku2" .. for the others.
    FlexGrid* addGrid(const Ranking& ranking, bool userResizing, int left, int top, int width, int height);
    // A label over a grid, as wide as the grid (twips): its caption is far shorter, so
    // nothing needs measuring.
    QLabel* addLabel(const QString& name, const char* caption, int left, int top, int width);
    // The close button, first in the keyboard order so it has the focus at opening; the
    // grids follow in the order they were added.
    void addCloseButton(int left, int top);

    void Set_Grid() override;
    qint16 Disp_Grid() override;
    void Set_GridTitle() override;

    std::vector<RankingGrid> m_grids;
};

// A window of four rankings side by side, each grid under its label.
class FourRankingWindow : public RankingWindow {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    QLabel* Label2 = nullptr;
    FlexGrid* MSHFlexGrid_Kensaku2 = nullptr;
    QLabel* Label3 = nullptr;
    FlexGrid* MSHFlexGrid_Kensaku3 = nullptr;
    QLabel* Label4 = nullptr;
    FlexGrid* MSHFlexGrid_Kensaku4 = nullptr;

protected:
    using RankingWindow::RankingWindow;

    // Where a ranking stands (twips): its label's top, then its grid's place.
    struct Place {
        int left, labelTop, gridTop, width, height;
    };
    // Adds the next ranking (the first becomes Label1 over MSHFlexGrid_Kensaku, ...).
    void addRanking(const char* caption, const Ranking& ranking, bool userResizing, const Place& at);
};
