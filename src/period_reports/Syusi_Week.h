#pragma once
// The weekday report ("曜日別収支"): for each weekday from Sunday to Saturday the balance of
// its play records, its win days, its loss days and its win rate, over all data or over a
// date range. "詳細" lists the records of the chosen weekday over all dates (the range is
// not handed over); "再表示" reads the range selection and lists again.

#include "list_kit/DateRange.h"
#include "list_kit/ReportWindow.h"

#include <QDate>
#include <functional>
#include <memory>

class QPushButton;

class Syusi_Week : public ReportWindow {
    Q_OBJECT
public:
    // `today` is the clock that sets the range's years at opening (tests hand in their own).
    explicit Syusi_Week(QWidget* parent = activeWindowOfApp(), std::function<QDate()> today = {});
    ~Syusi_Week() override;

    // "再表示": lists again for the range selection as it stands now.
    void Cmd_ReDisp_Click();
    // "詳細": the weekday detail of the chosen row.
    void Cmd_Detail_Click();
    // "グラフ": the chart of the weekdays in this grid.
    void Cmd_Chart_Click();
    // "閉じる".
    void Cmd_Close_Click();

    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    // The range selection: Frm_Hani, Opt_Hani(0..1), Cmb_M_Date(0..5), Lbl_S_Date(0..5).
    std::unique_ptr<DateRange> Hani;
    QPushButton* Cmd_ReDisp = nullptr;
    QPushButton* Cmd_Detail = nullptr;
    QPushButton* Cmd_Chart = nullptr;
    QPushButton* Cmd_Close = nullptr;

protected:
    void Disp_Init() override;
    void Set_Grid() override;
    qint16 Disp_Grid() override;
    void Set_GridTitle() override;

private:
    std::function<QDate()> m_today;
};
