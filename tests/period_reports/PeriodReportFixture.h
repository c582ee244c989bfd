#pragma once
// The period reports and detail lists opened on a fresh database with a few play records,
// with recorded message boxes and a log of the screen pointer. Tests add records, open a
// window as its opener does and read its grid.

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/VbColor.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/DbRows.h"
#include "support/MsgBoxRecorder.h"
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

    // A play record on `date` ("YYYY-MM-DD") with the given columns as SQL value texts;
    // every other column NULL. Management numbers count up from 1 unless given.
    void record(const char* date, const char* syusi, const char* tousi = "NULL", const char* kaisyu = "NULL",
                const char* kisyuCd = "NULL", int kanriNo = 0) {
        const int no = kanriNo ? kanriNo : ++lastKanriNo;
        execSql(MdbPath, QStringLiteral("INSERT INTO MainTbl (KanriNo, WorkDate, Syusi, Tousi, Kaisyu, KisyuCd) "
                                        "VALUES (%1, '%2 00:00:00', %3, %4, %5, %6)")
                             .arg(no)
                             .arg(QString::fromUtf8(date), QString::fromUtf8(syusi), QString::fromUtf8(tousi),
                                  QString::fromUtf8(kaisyu), QString::fromUtf8(kisyuCd)));
    }

    static QStringList rowTexts(const FlexGrid& g, int row) {
        QStringList out;
        for (int c = 0; c < g.Cols(); ++c) out << g.TextMatrix(row, c);
        return out;
    }
    static QStringList column(const FlexGrid& g, int col) {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, col);
        return out;
    }
    static std::vector<long> colours(const FlexGrid& g, int col) {
        std::vector<long> out;
        for (int r = 1; r < g.Rows(); ++r) out.push_back(g.CellForeColor(r, col));
        return out;
    }

    TempMdb mdb;
    MsgBoxRecorder boxes;
    int lastKanriNo = 0;
    std::vector<Pointer> pointerLog;
    PointerListener previousListener;
};

inline const QString kDispError = QStringLiteral("表示エラー？");
