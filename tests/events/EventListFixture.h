#pragma once
// The two event lists on a fresh database with a handful of events, a fixed clock
// (Thursday 12 March 2026, evening, so tomorrow is Friday the 13th), recorded message
// boxes and a log of the screen pointer.
//
// The rules and the dates they fall on:
//   00001 周年   shop 駅前 (area 北), rank 5, comment 新台:  every 13th; every Friday
//   00002 月末   shop 港 (no area), rank 5:                   last day of the month; second Friday
//   00003 記念日 shop code that names no shop, no rank:       every 13 March
//   00004 一回   shop 駅前, rank 8, saved last:               once, on 2026/3/13
//   00005 木曜   shop 港, rank 1:                             every Thursday

#include "events/Ibe_Kensaku.h"
#include "events/Ibe_KensakuAll.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/DbRows.h"
#include "support/GridText.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class EventListTest : public ::testing::Test {
public:  // the case tables of the tests set the database up through these
    void SetUp() override {
        makeDatabase();
        previousListener = setPointerListener([this](Pointer p) { pointerLog.push_back(p); });
    }
    void TearDown() override { setPointerListener(std::move(previousListener)); }

    // A fresh file with the events above (also to start a case of a table anew).
    void makeDatabase() {
        MdbPath = mdb.create();
        Set_ListData();
        exec("INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', '北')");
        exec("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00001', '駅前', '00001'), ('00002', '港', NULL)");
        exec("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Ptn, Data, DataDate, Rank, Comment, KousinDate) VALUES "
             "('00001', '00001', '周年', '00001', '1', '13', NULL, 5, '新台', '2026-03-01 10:00:00'), "
             "('00001', '00002', '周年', '00001', '2', '6', NULL, 5, '新台', '2026-03-01 10:00:00'), "
             "('00002', '00001', '月末', '00002', '5', NULL, NULL, 5, NULL, '2026-03-05 09:00:00'), "
             "('00002', '00002', '月末', '00002', '3', '26', NULL, 5, NULL, '2026-03-05 09:00:00'), "
             "('00003', '00001', '記念日', '00009', '4', '0313', NULL, NULL, 'ひな', '2026-02-20 12:00:00'), "
             "('00004', '00001', '一回', '00001', '6', NULL, '2026-03-13 00:00:00', 8, NULL, '2026-03-10 21:05:30'), "
             "('00005', '00001', '木曜', '00002', '2', '5', NULL, 1, NULL, '2026-01-01 08:00:00')");
        boxes.clear();
    }

    void exec(const char* sql) { execSql(MdbPath, QString::fromUtf8(sql)); }

    // Made and loaded as the main window's button does.
    Ibe_Kensaku& openSearch() {
        search = std::make_unique<Ibe_Kensaku>(nullptr, [this] { return now; });
        search->Form_Load();
        current = search.get();
        return *search;
    }
    // Made and loaded as the search window's "全マスタ表示" does.
    Ibe_KensakuAll& openAll() {
        all = std::make_unique<Ibe_KensakuAll>(nullptr);
        all->Form_Load();
        current = all.get();
        return *all;
    }

    FlexGrid& grid() { return *current->MSHFlexGrid_Kensaku; }
    // Every data row as "code/schedule", top down.
    QStringList listed() {
        const QStringList codes = columnTexts(grid(), 0), schedules = columnTexts(grid(), 6);
        QStringList out;
        for (qsizetype r = 0; r < codes.size(); ++r) out << codes[r] + u'/' + schedules[r];
        return out;
    }
    // The grid as the fill leaves it when nothing was listed: headers and one empty row.
    void expectEmptyGridWithHeaders() {
        EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
        EXPECT_EQ(grid().Rows(), 2);
        EXPECT_EQ(rowTexts(grid(), 1), QStringList(7, QString()));
    }

    void clickOrder(int i) { current->Opt_Order[size_t(i)]->click(); }
    void clickDay(int i) { search->Opt_Day[size_t(i)]->click(); }
    void setDate(const QString& y, const QString& m, const QString& d) {
        search->Cmb_Date[0]->setText(y);
        search->Cmb_Date[1]->setText(m);
        search->Cmb_Date[2]->setText(d);
    }
    QStringList dateTexts() {
        return {search->Cmb_Date[0]->Text(), search->Cmb_Date[1]->Text(), search->Cmb_Date[2]->Text()};
    }
    // TmpTbl as "code/branch", sorted.
    QStringList matched() {
        QStringList out;
        for (const QVariantList& r : queryRows(MdbPath, "SELECT MainCd, EdaCd FROM TmpTbl ORDER BY MainCd, EdaCd"))
            out << r[0].toString() + u'/' + r[1].toString();
        return out;
    }
    // Prompts with their icons, as "prompt|icon".
    QStringList messages() {
        QStringList out;
        for (const RecordedBox& b : boxes.boxes()) out << b.prompt + u'|' + QString::number(b.icon());
        return out;
    }
    static QString warning(const char* prompt) { return QString::fromUtf8(prompt) + QStringLiteral("|48"); }
    static QString information(const char* prompt) { return QString::fromUtf8(prompt) + QStringLiteral("|64"); }

    const QStringList kHeaders{"ｲﾍﾞﾝﾄｺｰﾄﾞ", "イベント名", "店名", "地域名", "ランク", "コメント", "日程"};

    TempMdb mdb;
    MsgBoxRecorder boxes;
    QDateTime now{QDate(2026, 3, 12), QTime(21, 5, 30)};  // a Thursday
    std::unique_ptr<Ibe_Kensaku> search;
    std::unique_ptr<Ibe_KensakuAll> all;
    EventListWindow* current = nullptr;
    std::vector<Pointer> pointerLog;
    PointerListener previousListener;
};
