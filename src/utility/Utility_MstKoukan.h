#pragma once
// The code swap window: two entries of one master (shops, areas, machine models, makers)
// or two events exchange their codes. Each row holds two lists of the entries ("code name",
// in code order; the events one entry per event) and a button; the store swaps the codes in
// one transaction together with every row that names them, so each play record, shop,
// model and event rule keeps pointing at the same thing. The window itself never writes.
//
// A request is refused before anything is asked when the two codes are the same or when a
// code is not five digits, or is the store's temporary code "99999".

#include "platform/ui/OpenWindow.h"
#include "store/MasterCodeList.h"

#include <QDialog>
#include <QString>
#include <array>

class EditCombo;
class QLabel;
class QPushButton;

class Utility_MstKoukan : public QDialog {
    Q_OBJECT
public:
    explicit Utility_MstKoukan(QWidget* parent = activeWindowOfApp());

    // The rows, top to bottom.
    enum RowIndex { Mise, Area, Kisyu, Maker, Ibent, RowCount };

    // The load step (run by OpenWindow): hourglass, Init_Form, arrow.
    void Form_Load();
    // Fills the ten lists anew, each showing its first entry.
    void Init_Form();

    void Cmb_MiseMst_Click() { swap(Mise); }
    void Cmb_AreaMst_Click() { swap(Area); }
    void Cmd_KisyuMst_Click() { swap(Kisyu); }
    void Cmb_MakerMst_Click() { swap(Maker); }
    void Cmd_IbentMst_Click() { swap(Ibent); }
    void Cmd_Close_Click() { reject(); }

    QLabel* Lbl_Title = nullptr;
    // Per row: the master's label ("Lbl_MiseMst(0)") and the arrow between the lists
    // ("Lbl_MiseMst(1)"); the two lists ("Cmb_MiseCd(0)", "Cmb_MiseCd(1)"); the button.
    std::array<std::array<QLabel*, 2>, RowCount> Lbl{};
    std::array<std::array<EditCombo*, 2>, RowCount> Cmb{};
    std::array<QPushButton*, RowCount> Cmd{};
    QPushButton* Cmd_Close = nullptr;

private:
    void buildWindow();
    void swap(RowIndex row);
};
