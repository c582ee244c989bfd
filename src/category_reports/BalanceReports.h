#pragma once
// The four category balance lists on the one category report window:
//   Syusi_Mise  ("店別収支")       shops, with the area filter, detail Syusi_MiseDetail
//   Syusi_Kisyu ("機種別収支")     machine models, with the maker filter, detail Syusi_KisyuDetail
//   Syusi_Area  ("地域別収支")     areas (through each record's shop), detail Syusi_AreaDetail
//   Syusi_Maker ("メーカー別収支") makers (through each record's model), detail Syusi_MakerDetail

#include "category_reports/CategoryReport.h"

class Syusi_Mise : public CategoryReport {
    Q_OBJECT
public:
    explicit Syusi_Mise(QWidget* parent = activeWindowOfApp(), std::function<QDate()> today = {});

protected:
    void openDetail(const QString& code, const QStringList& names) override;
};

class Syusi_Kisyu : public CategoryReport {
    Q_OBJECT
public:
    explicit Syusi_Kisyu(QWidget* parent = activeWindowOfApp(), std::function<QDate()> today = {});

protected:
    void openDetail(const QString& code, const QStringList& names) override;
};

class Syusi_Area : public CategoryReport {
    Q_OBJECT
public:
    explicit Syusi_Area(QWidget* parent = activeWindowOfApp(), std::function<QDate()> today = {});

protected:
    void openDetail(const QString& code, const QStringList& names) override;
};

class Syusi_Maker : public CategoryReport {
    Q_OBJECT
public:
    explicit Syusi_Maker(QWidget* parent = activeWindowOfApp(), std::function<QDate()> today = {});

protected:
    void openDetail(const QString& code, const QStringList& names) override;
};
