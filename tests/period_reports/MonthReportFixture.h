#pragma once
// The month report and the month detail on a fresh database with play records added per
// test, recorded message boxes and a recorder of the windows they open.

#include "platform/ui/FlexGrid.h"
#include "platform/ui/ShowModal.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/DbRows.h"
#include "support/GridText.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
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

    // Every window shown modally goes to `onShow` instead of its own event loop.
    void recordShown(std::function<void(QDialog*)> onShow) {
        hooked = true;
        previousHook = setShowModalHook([onShow](QDialog* d) {
            onShow(d);
            return 0;
        });
    }

    TempMdb mdb;
    MsgBoxRecorder boxes;
    bool hooked = false;
    ShowModalHook previousHook;
};
