#pragma once
// The inputs of one play record as the entry page of the main window and the correction
// window both hold them: the same controls under the same names, the same rows (date,
// shop, model, money, counts, play time, comment) and the same handlers. Each window
// builds the shared rows here and adds what is its own: the money row, whose order
// differs, and its buttons and labels.

#include "record_entry/EntryLists.h"

#include <QDate>
#include <array>
#include <functional>

class EditCombo;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct EntryForm {
    // The controls, named as in the forms (their objectNames too; an element of a control
    // array is named "Cmb_M_Date(0)"). The money row's labels and the buttons are made by
    // each window.
    std::array<QLabel*, 4> Lbl_S_Date{};
    std::array<EditCombo*, 3> Cmb_M_Date{};
    QPushButton* Cmb_Clear = nullptr;
    QLabel* Lbl_Mise = nullptr;
    EditCombo* Cmb_Mise = nullptr;
    EditCombo* Cmb_Area = nullptr;
    QLabel* Lbl_T_Kisyu = nullptr;
    EditCombo* Cmb_Kisyu = nullptr;
    EditCombo* Cmb_Maker = nullptr;
    QLabel* Lbl_Syusi = nullptr;
    QLabel* Lbl_Tousi = nullptr;
    EditCombo* Cmb_Tousi = nullptr;
    QLabel* Lbl_Tousi2 = nullptr;
    EditCombo* Cmb_Kaisyu = nullptr;
    EditCombo* Cmb_Syusi = nullptr;
    QLabel* Lbl_Tousi3 = nullptr;
    QLabel* Lbl_Kaisyu = nullptr;
    QLabel* Lbl_Kakutoku = nullptr;
    QLineEdit* Txt_T_Kakutoku = nullptr;
    QLabel* Lbl_SouGame = nullptr;
    QLineEdit* Txt_SouGame = nullptr;
    QLabel* Lbl_T_BIG = nullptr;
    QLineEdit* Txt_T_BIG = nullptr;
    QLabel* Lbl_T_REG = nullptr;
    QLineEdit* Txt_T_REG = nullptr;
    QLabel* Lbl_T_AT = nullptr;
    QLineEdit* Txt_T_AT = nullptr;
    QLabel* Lbl_T_CT = nullptr;
    QLineEdit* Txt_T_CT = nullptr;
    QLabel* Lbl_Kadou = nullptr;
    std::array<EditCombo*, 3> Cmb_Kadou{};
    QLabel* Lbl_Kadou2 = nullptr;
    QLabel* Lbl_Kadou3 = nullptr;
    QLabel* Lbl_Comment = nullptr;
    QLineEdit* TxtComment = nullptr;
    QPushButton* Cmd_Touroku = nullptr;

    // The inputs, as the shared entry routines take them.
    EntryControls entryControls() const;

protected:
    // Where the rows stand, in pixels.
    struct Rows {
        int top;            // the date row
        int filterWidth;    // the area and maker filters
        int countBoxWidth;  // the medals and games boxes
        int commentWidth;
        int money() const { return top + 84; }
        int moneyNote() const { return top + 107; }  // the small labels under the money lists
    };

    // Makes the date lists, the shop, model, count, play-time and comment rows on `parent`.
    void buildEntryRows(QWidget* parent, const Rows& rows);
    // Runs the shared handlers on the user's acts: the filters, the clear button (to the
    // date `today` gives) and the completion of amounts and play time.
    void connectEntry(QWidget* window, std::function<QDate()> today);
};
