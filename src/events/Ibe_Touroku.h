#pragma once
// The event register window: one shop event with its code, shop, name, rank, comment
// and its date rules, entered in five panels (days of the month, a weekday, the n-th
// weekday of the month, a day of the year, the last day of the month). "登録" turns every
// ticked panel into rule rows, and the store writes all rows of the event in one
// transaction (Save_IbentMst); an existing event's rows are replaced. "削除" deletes an
// event.
//
// One-time rules (one date) cannot be shown or entered here; they come from elsewhere
// and a save of their event keeps them.

#include "platform/ui/OpenWindow.h"
#include "store/EntryCode.h"

#include <QDateTime>
#include <QDialog>
#include <array>
#include <functional>

class EditCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Ibe_Touroku : public QDialog {
    Q_OBJECT
public:
    // Made while the opener is the active window, it stands over it. `now` is the clock of
    // the save (the rows' KousinDate); tests hand in their own.
    explicit Ibe_Touroku(QWidget* parent = activeWindowOfApp(), std::function<QDateTime()> now = {});

    // The load step: fills the shop list and the event code list (under the hourglass).
    void Form_Load();

    // "登録": the checks, then the rows of the event are written.
    void Cmd_I_Touroku_Click();
    // "削除": deletes every row of the event the code list shows, after a question.
    void Cmb_Delete_Click();
    // "閉じる".
    void Cmd_Close_Click();
    // The user picked an item of the code list: "新規登録" empties the inputs, an event is
    // read back into them (one-time rules are not shown). Typing a code loads nothing.
    void Cmb_I_IbeCd_Click();

    // The rows one save may build from the panels.
    static constexpr int IbentRecMax = 11;

    // The controls (objectNames as the members; array elements "Chk_I_ID(0)" ...).
    EditCombo* Cmb_I_IbeCd = nullptr;
    EditCombo* Cmb_I_Mise = nullptr;
    QLineEdit* Txt_I_IbeName = nullptr;
    QLineEdit* Txt_I_Rank = nullptr;
    QLineEdit* Txt_Comment = nullptr;
    std::array<QCheckBox*, 5> Chk_I_ID{};
    std::array<QLineEdit*, 10> Txt_I_ID1{};     // days of the month
    std::array<QRadioButton*, 7> Opt_I_ID2{};   // weekday, Sunday first
    std::array<QRadioButton*, 5> Opt_I_ID3{};   // "第１" to "第４" at 1 to 4; no element 0
    std::array<QRadioButton*, 7> Opt_I_ID32{};  // weekday of the n-th weekday rule
    std::array<QLineEdit*, 2> Txt_I_ID4{};      // month, day
    std::array<QGroupBox*, 4> Frame{};          // the captioned panels 1 to 4
    QLabel* Lbl_LastDay = nullptr;
    QPushButton* Cmd_I_Touroku = nullptr;
    QPushButton* Cmb_Delete = nullptr;
    QPushButton* Cmd_Close = nullptr;

private:
    void buildWindow();
    void Init_Form();
    // Both lists read again as Init_Form reads them, each keeping its text.
    void readListsAgain();
    void clearPanels();
    void putBack(const QString& ptn, const QString& data);

    std::function<QDateTime()> m_now;
    // The shop's code as the choice of an event put it in, with the name it bore then.
    std::optional<LoadedCode> m_loadedShop;
    // The item chosen in the code list and the name of its event as loaded (or saved since).
    std::optional<LoadedCode> m_chosenEvent;
    // The name of the event chosen, while the code list still shows the item chosen.
    std::optional<QString> chosenEventName() const;
    // The store refused the code of the code list: another copy moved the event codes since.
    void chosenEventMoved();
};
