#pragma once
// The month report ("月別収支"): the 12 x n months (n = 1 to 5 years) that end with a chosen
// month, newest first, each with its balance, its running balance since the first month
// shown, its win and loss days and its win rate. "詳細" opens the month detail of the chosen
// month, "グラフ" draws the two balances. The main window opens it on the current month.

#include "list_kit/ReportWindow.h"

#include <QDate>
#include <array>
#include <functional>

class EditCombo;
class QLabel;
class QPushButton;

class Syusi_Month : public ReportWindow {
    Q_OBJECT
public:
    // `today` gives the month the window opens on (tests hand in their own).
    explicit Syusi_Month(QWidget* parent = activeWindowOfApp(), std::function<QDate()> today = {});

    // "更新": lists the months up to the year and month in the lists, when they form a date.
    void Cmb_S_Kousin_Click();
    // "詳細": the month detail of the chosen row's month.
    void Cmd_Detail_Click();
    // "グラフ".
    void Cmd_Chart_Click();
    // "閉じる".
    void Cmd_Close_Click();

    // The controls (objectNames as the members; the lists "Cmb_S_Date(0)" and "(1)").
    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    QPushButton* Cmd_Detail = nullptr;
    QPushButton* Cmd_Chart = nullptr;
    std::array<QLabel*, 4> Lbl_S_Date{};
    std::array<EditCombo*, 2> Cmb_S_Date{};
    EditCombo* Cmb_Kankaku = nullptr;
    QPushButton* Cmb_S_Kousin = nullptr;
    QPushButton* Cmd_Close = nullptr;

protected:
    void Disp_Init() override;
    void Set_Grid() override;
    qint16 Disp_Grid() override;
    void Set_GridTitle() override;

private:
    void buildWindow();
    std::function<QDate()> m_today;
};
