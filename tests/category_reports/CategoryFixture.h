#pragma once
// The category reports and their detail lists on a fresh database. The shop and model
// sides are twins: a Kind names one side's tables, window and texts, so that one table of
// cases runs against both. Recorded message boxes, a log of the screen pointer, a fixed
// "today", and a recorder of the windows shown modally.

#include "platform/ui/EditCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ShowModal.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/DbRows.h"
#include "support/GridText.h"
#include "support/InputDriver.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QDialog>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

// One side of the twins: the entries (shops / models) and the groups they belong to
// (areas / makers).
struct Side {
    const char* name;          // for test names
    const char* recordColumn;  // MainTbl's column of the entry: "MiseCd"
    const char* entryTable;    // "MiseMst"
    const char* entryCode;     // "MiseCd"
    const char* entryName;     // "MiseName"
    const char* groupColumn;   // the entry's group: "AreaCd"
    const char* groupTable;    // "AreaMst"
    const char* groupCode;     // "AreaCd"
    const char* groupName;     // "AreaName"
};

inline const Side kShopSide{"Shop", "MiseCd", "MiseMst", "MiseCd", "MiseName", "AreaCd", "AreaMst", "AreaCd", "AreaName"};
inline const Side kModelSide{"Model", "KisyuCd", "KisyuMst", "KisyuCd", "KisyuName", "MakerCd", "MakerMst", "MakerCd", "MakerName"};

inline const QString kDispError = QStringLiteral("表示エラー？");
inline const QString kBadDate = QStringLiteral("＜日付＞　おかしい日付？");
constexpr long R = VbColors::Red, K = VbColors::Black;

class CategoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        Set_ListData();
        savedOrders = {AreaOrder, MakerOrder};
        AreaOrder.clear();
        MakerOrder.clear();
        previousListener = setPointerListener([this](Pointer p) { pointerLog.push_back(p); });
        previousShow = setShowModalHook([this](QDialog* d) {
            shown.push_back(d->objectName());
            if (onShow) onShow(d);
            return 0;
        });
    }
    void TearDown() override {
        setShowModalHook(std::move(previousShow));
        setPointerListener(std::move(previousListener));
        AreaOrder = savedOrders[0];
        MakerOrder = savedOrders[1];
    }

    void exec(const QString& sql) { execSql(MdbPath, sql); }

    // A group (area / maker) row of `side`.
    void group(const Side& s, const char* code, const char* name, int rank) {
        exec(QStringLiteral("INSERT INTO %1 (%2, %3, Rank) VALUES ('%4', '%5', %6)")
                 .arg(QLatin1String(s.groupTable), QLatin1String(s.groupCode), QLatin1String(s.groupName),
                      QLatin1String(code), QString::fromUtf8(name))
                 .arg(rank));
    }
    // An entry (shop / model) of `side` in group `groupCode` (an SQL value text).
    void entry(const Side& s, const char* code, const char* name, const char* groupCode) {
        exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES ('%5', '%6', %7)")
                 .arg(QLatin1String(s.entryTable), QLatin1String(s.entryCode), QLatin1String(s.entryName),
                      QLatin1String(s.groupColumn), QLatin1String(code), QString::fromUtf8(name), QLatin1String(groupCode)));
    }
    // A record on `date` of the entry `code` of `side` (nullptr: of no entry).
    static void recordOf(const Side& s, const char* date, std::optional<Yen> syusi, const char* code) {
        PlayRecord r(date);
        r.syusi(syusi);
        const QString c = code ? QString::fromLatin1(code) : QString();
        if (QLatin1String(s.recordColumn) == QLatin1String("MiseCd")) r.miseCd(c);
        else r.kisyuCd(c);
        r.store();
    }

    TempMdb mdb;
    MsgBoxRecorder boxes;
    QDate today{2005, 3, 7};
    std::vector<Pointer> pointerLog;
    PointerListener previousListener;
    ShowModalHook previousShow;
    QStringList shown;                      // objectNames of the windows shown modally
    std::function<void(QDialog*)> onShow;  // looks at a window while it is shown
    std::vector<QString> savedOrders;
};
