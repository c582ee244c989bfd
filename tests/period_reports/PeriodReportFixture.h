#pragma once
// The period reports and detail lists opened on a fresh database with a few play records,
// with recorded message boxes and a log of the screen pointer. Tests add records, open a
// window as its opener does and read its grid (support/PlayRecord.h, support/GridText.h).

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

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

class PeriodReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        Set_ListData();
        execSql(MdbPath, QStringLiteral("INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', ' 海物語 '), ('00002', '北斗')"));
        previousListener = setPointerListener([this](Pointer p) { pointerLog.push_back(p); });
    }
    void TearDown() override { setPointerListener(std::move(previousListener)); }

    TempMdb mdb;
    MsgBoxRecorder boxes;
    std::vector<Pointer> pointerLog;
    PointerListener previousListener;
};

inline const QString kDispError = QStringLiteral("表示エラー？");
