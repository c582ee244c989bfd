#pragma once
// The weekday detail ("曜日別収支詳細"): every play record of one weekday over all dates, as
// the shared detail list shows them, with the machine model of each record. The weekday
// report opens it for its chosen row; its date range is not handed over.

#include "list_kit/DetailList.h"

class Syusi_WeekDetail : public DetailListWindow {
    Q_OBJECT
public:
    explicit Syusi_WeekDetail(QWidget* parent = activeWindowOfApp());

    // Set by the opener before the load step: the weekday "1" (Sunday) to "7" (Saturday);
    // blank lists the records of every weekday.
    QString WeekDetailWeekNum;

    QLabel* Lbl_WeekName = nullptr;

protected:
    void Disp_Init() override;
    RecordCondition condition() const override;
};
