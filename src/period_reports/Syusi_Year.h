#pragma once
// The year report ("年別収支"): the balance of each of n years ending with a chosen year,
// newest first, with a running balance, the win days, the loss days and the win rate.
//
// The running balance of every row starts on 1 January of the year before the oldest row
// shown (year Y0 - n) and runs to 31 December of the row's year, so even the oldest row
// covers two years; the user reads it as the balance carried over from the year before.

#include "list_kit/ReportWindow.h"

#include <QDate>
#include <array>
#include <functional>

class EditCombo;
class QLabel;
class QPushButton;

class Syusi_Year : public ReportWindow {
    Q_OBJECT
public:
    // `today` is the clock that chooses the year at opening (tests hand in their own).
    explicit Syusi_Year(QWidget* parent = activeWindowOfApp(), std::function<QDate()> today = {});

    // "更新": lists the years again for the year and period in the lists, when the year
    // text is a year.
    void Cmb_S_Kousin_Click();
    // "グラフ": the chart of the years in this grid.
    void Cmd_Chart_Click();
    // "閉じる".
    void Cmd_Close_Click();

    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    QPushButton* Cmd_Chart = nullptr;
    std::array<QLabel*, 3> Lbl_S_Date{};
    std::array<EditCombo*, 1> Cmb_S_Date{};  // the newest year
    EditCombo* Cmb_Kankaku = nullptr;         // the number of years
    QPushButton* Cmb_S_Kousin = nullptr;
    QPushButton* Cmd_Close = nullptr;

protected:
    void Disp_Init() override;
    void Set_Grid() override;
    qint16 Disp_Grid() override;
    void Set_GridTitle() override;

private:
    std::function<QDate()> m_today;
};
