#pragma once
// The four master list windows (shops, machine models, areas, makers): one read-only window
// over a bound list, in four configurations. Each shows every entry of its master in a grid,
// the shop and model lists also the name of the joined area or maker and a filter by it;
// the user picks one of a few orders. The list query is always the select part, the
// condition part (empty, or the filter's WHERE with the code as a bound parameter) and the
// order part; a filter change keeps the order and an order change keeps the filter.
//
// The list is read whole each time (BoundList), so a list left open never blocks a save in
// the entry page. The windows open in code order whatever the list-order settings say, and
// their filters list the areas or makers in code order too.
//
// Pointer: the load shows the hourglass; the shop, model and maker lists show it from the
// first step of a filter or order change to its last; the area list's order change leaves
// the pointer alone.

#include "list_kit/ReportWindow.h"
#include "platform/ui/BoundList.h"
#include "platform/ui/OpenWindow.h"
#include "store/MasterCodeList.h"

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Db;
class EditCombo;
class QGroupBox;
class QPushButton;
class QRadioButton;

class MasterList : public QDialog {
    Q_OBJECT
public:
    // The load step (run by OpenWindow): hourglass, Disp_Init, arrow.
    void Form_Load();

    // The filter's choice (Cmb_Area_Click, Cmb_Maker_Click).
    void Cmb_Filter_Click();
    void Opt_Order_Click(qint16 Index);
    void Cmd_Close_Click() { reject(); }

    EditCombo* Cmb_Filter = nullptr;  // "Cmb_Area" / "Cmb_Maker"; none in the area and maker lists
    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    QGroupBox* Frm_Order = nullptr;
    std::vector<QRadioButton*> Opt_Order;  // "Opt_Order(0)" ...
    QPushButton* Cmd_Close = nullptr;

    // The parts of the list query in force.
    QString SqlSelect;
    QString SqlWhere;
    QVariantList SqlWhereParams;
    QString SqlOrder;

    // A rectangle in twips: left, top, width, height.
    struct Place {
        int x, y, w, h;
    };
    struct Order {
        const char* caption;
        int left, width;  // inside the frame, twips
        const char* sql;  // the order part, "ORDER BY ..."
    };
    struct Filter {
        const char* name;         // "Cmb_Area"
        Master master;            // whose entries it lists (in code order)
        const char* allItem;      // "すべての地域": no condition
        const char* condition;    // "WHERE B.AreaCd = ? "
        const char* badCode;      // the message for a chosen text that holds no code
        Place place;              // its width is the only size used
    };
    struct Config {
        const char* name;
        const char* caption;
        int width, height;  // inner size, twips
        std::optional<Filter> filter;
        const char* select;  // the select part, table and join, ending in one blank
        std::span<const GridColumn> columns;
        Place grid;
        Place frame;
        std::span<const Order> orders;
        Place close;
        bool waitOnChange;  // the hourglass during filter and order changes
    };

protected:
    MasterList(const Config& config, QWidget* parent);

private:
    void buildWindow();
    void Disp_Init();
    void Set_Grid();
    void Set_GridTitle();
    // Reads the list anew with the parts in force and writes the header row; false when
    // the read failed (the grid then shows no data rows).
    bool bind();
    // The same on a connection already open (the opening reads its filter from it too).
    bool bind(Db& db);
    // Writes the header row after a read; a failed read (`read` false) first drops every
    // data row. Returns `read`.
    bool shown(bool read);
    void pointerWait();
    void pointerArrow();

    const Config& m_config;
    GridLayout m_layout;
    std::unique_ptr<BoundList> m_list;
};

// "店マスタ検索": every shop with the name of its area, all or those of one area.
class Mise_Kensaku final : public MasterList {
    Q_OBJECT
public:
    explicit Mise_Kensaku(QWidget* parent = activeWindowOfApp());
    void Cmb_Area_Click() { Cmb_Filter_Click(); }
};

// "機種マスタ検索": every machine model with the name of its maker, all or one maker's.
class Kisyu_Kensaku final : public MasterList {
    Q_OBJECT
public:
    explicit Kisyu_Kensaku(QWidget* parent = activeWindowOfApp());
    void Cmb_Maker_Click() { Cmb_Filter_Click(); }
};

// "地域マスタ検索": every area.
class Area_Kensaku final : public MasterList {
    Q_OBJECT
public:
    explicit Area_Kensaku(QWidget* parent = activeWindowOfApp());
};

// "メーカーマスタ検索": every maker.
class Maker_Kensaku final : public MasterList {
    Q_OBJECT
public:
    explicit Maker_Kensaku(QWidget* parent = activeWindowOfApp());
};
