#pragma once
// The detail lists of the category reports: every play record of one shop, machine model,
// area or maker over all dates, on the shared play-record detail list. The report hands
// over the chosen row's code and names before the load step; the report's date range does
// not reach them. A code that is empty or half-width blanks only lists the records without
// that entry (the report's row without a code); any other code, an ideographic blank
// included, is used as handed over.

#include "list_kit/DetailList.h"

// "店別収支詳細": the records of one shop, with the machine model of each.
class Syusi_MiseDetail : public DetailListWindow {
    Q_OBJECT
public:
    explicit Syusi_MiseDetail(QWidget* parent = activeWindowOfApp());

    QString MiseDetailMiseCd;
    QString MiseDetailMiseName;
    QString MiseDetailAreaName;

    QLabel* Lbl_MiseName = nullptr;
    QLabel* Lbl_AreaName = nullptr;

protected:
    void Disp_Init() override;
    RecordCondition condition() const override;
};

// "機種別収支詳細": the records of one machine model, with the shop of each.
class Syusi_KisyuDetail : public DetailListWindow {
    Q_OBJECT
public:
    explicit Syusi_KisyuDetail(QWidget* parent = activeWindowOfApp());

    QString KisyuDetailKisyuCd;
    QString KisyuDetailKisyuName;
    QString KisyuDetailMakerName;

    QLabel* Lbl_KisyuName = nullptr;
    QLabel* Lbl_MakerName = nullptr;

protected:
    void Disp_Init() override;
    RecordCondition condition() const override;
};

// "地域別収支詳細": the records of one area (through their shops), with shop and model.
class Syusi_AreaDetail : public DetailListWindow {
    Q_OBJECT
public:
    explicit Syusi_AreaDetail(QWidget* parent = activeWindowOfApp());

    QString AreaDetailAreaCd;
    QString AreaDetailAreaName;

    QLabel* Lbl_AreaName = nullptr;

protected:
    void Disp_Init() override;
    RecordCondition condition() const override;
};

// "メーカー別収支詳細": the records of one maker (through their models), with shop and model.
class Syusi_MakerDetail : public DetailListWindow {
    Q_OBJECT
public:
    explicit Syusi_MakerDetail(QWidget* parent = activeWindowOfApp());

    QString MakerDetailMakerCd;
    QString MakerDetailMakerName;

    QLabel* Lbl_MakerName = nullptr;

protected:
    void Disp_Init() override;
    RecordCondition condition() const override;
};
