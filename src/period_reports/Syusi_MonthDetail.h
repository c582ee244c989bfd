#pragma once
// The month detail ("月詳細収支"): one row for every day of one month with the day's balance
// and the running balance from the 1st of the month, Sundays red and Saturdays blue. The
// month report opens it on its chosen month; "詳細" opens the day list on the chosen day and
// "グラフ" draws the two balances.

#include "list_kit/ReportWindow.h"

#include <QStringList>

class QPushButton;

// The digits of a row label split where other characters stand: every digit goes to part
// k, k being the number of other characters met before it, the last part taking all further
// digits ("2004/01/05（月）" in three parts gives 2004, 01, 05; "2004年 1月" in two gives
// 2004, 1). Digits are "0" to "9" only.
QStringList SplitLabelDigits(const QString& label, int parts);

class Syusi_MonthDetail : public ReportWindow {
    Q_OBJECT
public:
    explicit Syusi_MonthDetail(QWidget* parent = activeWindowOfApp());

    // Set by the opener before the load step: the year and the month in plain digits.
    QString MonthDetailYear;
    QString MonthDetailMonth;

    // "詳細": the day list on the chosen day.
    void Cmd_Detail_Click();
    // "グラフ": the chart of the two balances.
    void Cmd_Chart_Click();
    // "閉じる".
    void Cmd_Close_Click();

    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    QPushButton* Cmd_Detail = nullptr;
    QPushButton* Cmd_Chart = nullptr;
    QPushButton* Cmd_Close = nullptr;

protected:
    void Set_Grid() override;
    qint16 Disp_Grid() override;
    void Set_GridTitle() override;

private:
    void buildWindow();
};
