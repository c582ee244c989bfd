#pragma once
// The correction window: edits one stored play record. It holds the inputs of the main
// window's entry page under the same names, with the same lists, filters, clear button,
// completion, checks and save; its "修正" rewrites the record under its own number.
// The window is made anew for each opening, so it reads the masters and the record each time.

#include "main_window/EntryLists.h"

#include <QDateTime>
#include <QDialog>
#include <array>
#include <functional>

class EditCombo;
class QLabel;
class QLineEdit;
class QPushButton;

class Syusi_Syusei : public QDialog {
    Q_OBJECT
public:
    // `now` is the clock of the clear button and of the save (tests hand in their own).
    explicit Syusi_Syusei(QWidget* parent = nullptr, std::function<QDateTime()> now = {});

    // Makes the window for the record numbered kanriNo, loads it and shows it modally over
    // `opener`; returns when the window has been closed.
    static int Open(qint32 kanriNo, QWidget* opener, std::function<QDateTime()> now = {});

    // The management number of the record to correct; set by the opener before the load.
    qint32 SyuseiKanriNo = 0;

    // The load step: the value lists, the lists of the entry and the stored record.
    void Form_Load();

    // "修正": the checks, then the record is rewritten and the window closes.
    void Cmd_Touroku_Click();
    // "閉じる": closes without saving.
    void Cmd_Close_Click();

    // The controls, named as in the form (their objectNames too).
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
    EditCombo* Cmb_Syusi = nullptr;
    QLabel* Lbl_T_Syusi2 = nullptr;
    EditCombo* Cmb_Kaisyu = nullptr;
    QLabel* Lbl_Tousi = nullptr;
    EditCombo* Cmb_Tousi = nullptr;
    QLabel* Lbl_Tousi2 = nullptr;
    QLabel* Lbl_Kaisyu = nullptr;
    QLabel* Lbl_Tousi3 = nullptr;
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
    QPushButton* Cmd_Close = nullptr;

    // The inputs, as the shared entry routines take them.
    EntryControls entryControls() const;

private:
    void buildWindow();
    void Set_SyuseiData();

    std::function<QDateTime()> m_now;
};
