#pragma once
// The month report and the month detail on a fresh database with play records added per
// test, recorded message boxes and a recorder of the windows they open.

#include "platform/ui/FlexGrid.h"
#include "platform/ui/ShowModal.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/DbRows.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class MonthReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        Set_ListData();
    }
    void TearDown() override {
        if (hooked) setShowModalHook(previousHook);
    }

    // Play records on "YYYY-MM-DD" with a balance (an SQL value text, "NULL" for none).
    void record(const char* date, const char* syusi, const char* shop = "00001") {
        execSql(MdbPath, QStringLiteral("INSERT INTO MainTbl (KanriNo, WorkDate, Syusi, MiseCd) VALUES (%1, '%2 00:00:00', %3, '%4')")
                             .arg(++kanriNo)
                             .arg(QString::fromUtf8(date), QString::fromUtf8(syusi), QString::fromUtf8(shop)));
    }

    // Every window shown modally goes to `onShow` instead of its own event loop.
    void recordShown(std::function<void(QDialog*)> onShow) {
        hooked = true;
        previousHook = setShowModalHook([onShow](QDialog* d) {
            onShow(d);
            return 0;
        });
    }

    static QStringList column(const FlexGrid& g, int col) {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, col);
        return out;
    }
    static QStringList rowTexts(const FlexGrid& g, int row) {
        QStringList out;
        for (int c = 0; c < g.Cols(); ++c) out << g.TextMatrix(row, c);
        return out;
    }

    TempMdb mdb;
    MsgBoxRecorder boxes;
    int kanriNo = 0;
    bool hooked = false;
    ShowModalHook previousHook;
};
