/*
 * Each test gets a new temporary database, named in the global MdbPath, with the value lists from
 * Set_ListData. It also holds one area, two shops (the second with no area) and one model. open
 * and openToday each replace the window, so a test may open several in turn. The clock handed to
 * the window reads the member today when called, so changing today before opening sets the
 * window's date. The pointer listener installed in SetUp is put back in TearDown.
 */
#pragma once
// The day list opened as its openers open it, on a fresh database with a few masters, a
// fixed "today", recorded message boxes and a log of the screen pointer.

#include "period_reports/Syusi_Day.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/VbColor.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/DbRows.h"
#include "support/GridText.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class DayListTest : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        Set_ListData();
        exec("INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', '北')");
        exec("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00001', '駅前', '00001'), ('00002', '港', NULL)");
        exec("INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', '海物語')");
        // Every pointer change the window makes is appended to pointerLog; the listener this
        // replaces is kept for TearDown.
        previousListener = setPointerListener([this](Pointer p) { pointerLog.push_back(p); });
    }
    void TearDown() override { setPointerListener(std::move(previousListener)); }

    void exec(const char* sql) { execSql(MdbPath, QString::fromUtf8(sql)); }
    // Made and loaded as an opener does: TodayFlg 1 with the handed texts, or 0 for today.
    Syusi_Day& open(const QString& y, const QString& m, const QString& d) {
        window = std::make_unique<Syusi_Day>(nullptr, [this] { return today; });
        window->TodayFlg = 1;
        window->DayKensakuYear = y;
        window->DayKensakuMonth = m;
        window->DayKensakuDay = d;
        window->Form_Load();
        return *window;
    }
    Syusi_Day& openToday() {
        window = std::make_unique<Syusi_Day>(nullptr, [this] { return today; });
        window->TodayFlg = 0;
        window->Form_Load();
        return *window;
    }

    FlexGrid& grid() { return *window->MSHFlexGrid_Kensaku; }
    QString cell(int row, int col) { return grid().TextMatrix(row, col); }
    // The order is investment, recovery, balance.
    QStringList totals() {
        return {window->Txt_SouTousi->text(), window->Txt_SouKaisyu->text(), window->Txt_SouSyusi->text()};
    }
    // Colours are turned into VB-style longs so tests can compare them with the VbColors
    // constants.
    long balanceTotalColour() { return ToVbColor(window->Txt_SouSyusi->palette().color(QPalette::Text)); }
    long labelColour() { return ToVbColor(window->Lbl_Weekday->palette().color(QPalette::WindowText)); }
    void setDate(const QString& y, const QString& m, const QString& d) {
        window->Cmb_S_Date[0]->setText(y);
        window->Cmb_S_Date[1]->setText(m);
        window->Cmb_S_Date[2]->setText(d);
    }

    TempMdb mdb;
    MsgBoxRecorder boxes;
    QDate today{2005, 3, 7};  // a Monday
    std::unique_ptr<Syusi_Day> window;
    std::vector<Pointer> pointerLog;
    PointerListener previousListener;
};
