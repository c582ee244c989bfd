#pragma once
// The day list ("日別収支"): every play record of one date in management-number order, with
// the totals of balance, investment and recovery. From it the user deletes a record or opens
// it in the correction window (the list is read again afterwards), and may list another date.
// The main window opens it on today (TodayFlg 0); the month detail opens it on a chosen day.

#include "list_kit/ReportWindow.h"
#include "store/Currency.h"

#include <QDate>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class EditCombo;
class QLabel;
class QLineEdit;
class QPushButton;

class Syusi_Day : public ReportWindow {
    Q_OBJECT
public:
    // `today` is the clock of the opening on today's date (tests hand in their own).
    explicit Syusi_Day(QWidget* parent = activeWindowOfApp(), std::function<QDate()> today = {});

    // Set by the opener before the load step: not 0 opens on the three texts as handed,
    // 0 on today's date.
    qint16 TodayFlg = 0;
    QString DayKensakuYear;
    QString DayKensakuMonth;
    QString DayKensakuDay;

    // The weekday label follows the date lists when one of them is left.
    void Cmb_S_Date_LostFocus();
    // "更新": lists the date in the lists when it is a date.
    void Cmb_S_Kousin_Click();
    // "削除": deletes the chosen record after a question, then lists the date again.
    void Cmd_Delete_Click();
    // "修正": opens the chosen record in the correction window, then lists the date again.
    void Cmd_Syusei_Click();
    // "閉じる".
    void Cmd_Close_Click();

    // The controls (objectNames as the members; the lists "Cmb_S_Date(0)" .. "(2)").
    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    QLabel* Lbl_SouTousi = nullptr;
    QLineEdit* Txt_SouTousi = nullptr;
    QLabel* Lbl_SouKaisyu = nullptr;
    QLineEdit* Txt_SouKaisyu = nullptr;
    QLabel* Lbl_SouSyusi = nullptr;
    QLineEdit* Txt_SouSyusi = nullptr;
    QPushButton* Cmd_Syusei = nullptr;
    QPushButton* Cmd_Delete = nullptr;
    std::array<QLabel*, 4> Lbl_S_Date{};
    std::array<EditCombo*, 3> Cmb_S_Date{};
    QLabel* Lbl_Weekday = nullptr;
    QPushButton* Cmb_S_Kousin = nullptr;
    QPushButton* Cmd_Close = nullptr;

protected:
    void Disp_Init() override;
    void Set_Grid() override;
    qint16 Disp_Grid() override;
    void Set_GridTitle() override;

private:
    void buildWindow();
    // The management number of the chosen row; nothing when no record is chosen.
    std::optional<qint32> chosenKanriNo() const;
    // The balance, investment and recovery of one listed row, as stored (none for a value
    // that is no amount).
    struct ListedAmounts {
        std::optional<Currency> syusi, tousi, kaisyu;
    };
    void writeTotals(const std::vector<ListedAmounts>& listed);

    std::function<QDate()> m_today;
    // What tells each listed record from another beyond its number (MainTblIdentity), by
    // grid row less one: a delete removes the record listed, not one that renumbering in
    // another copy of the program moved onto its number since.
    std::vector<QVariantList> m_listedRecords;
};

// The main window's "日別収支": the day list on today's date.
void Open_Syusi_Day_Today();
