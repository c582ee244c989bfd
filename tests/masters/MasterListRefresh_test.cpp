// A master list window whose file cannot be read at an order or filter change shows the
// header row and no data rows: the rows of the choice before would stand under the new one.

#include "masters/MasterList.h"
#include "platform/ui/EditCombo.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/GlobalsScope.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QFile>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct ListWindow {
    const char* name;
    std::function<std::unique_ptr<MasterList>()> make;
    const char* header;  // the first header text, which stays
};

const ListWindow kLists[] = {
    {"Mise_Kensaku", [] { return std::make_unique<Mise_Kensaku>(nullptr); }, "店コード"},
    {"Kisyu_Kensaku", [] { return std::make_unique<Kisyu_Kensaku>(nullptr); }, "機種コード"},
    {"Area_Kensaku", [] { return std::make_unique<Area_Kensaku>(nullptr); }, "地域コード"},
    {"Maker_Kensaku", [] { return std::make_unique<Maker_Kensaku>(nullptr); }, "メーカー\uFF7A\uFF70\uFF84\uFF9E"},
};

// How the file stops being readable while the window is open.
struct Breakage {
    const char* name;
    std::function<void(TempMdb&)> apply;
};

const Breakage kBreakages[] = {
    {"file removed", [](TempMdb&) { QFile::remove(MdbPath); }},
    {"path elsewhere", [](TempMdb& mdb) { MdbPath = mdb.file(QStringLiteral("missing.mdb")); }},
    {"not a database", [](TempMdb&) {
         QFile f(MdbPath);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write(QByteArray(4096, 'x'));
     }},
    {"tables gone", [](TempMdb&) {
         execSql(MdbPath, "DROP TABLE MiseMst; DROP TABLE KisyuMst; DROP TABLE AreaMst; DROP TABLE MakerMst");
     }},
};

class MasterListRefresh : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        execSql(MdbPath, "INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', '東'), ('00002', '西')");
        execSql(MdbPath, "INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00001', 'M1'), ('00002', 'M2')");
        execSql(MdbPath, "INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00001', 'a', '00001'), "
                         "('00002', 'b', '00002')");
        execSql(MdbPath, "INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00001', 'k', '00001'), "
                         "('00002', 'l', '00002')");
    }
    GlobalsScope globals;
    TempMdb mdb;
};

TEST_F(MasterListRefresh, AChangeThatCannotBeReadLeavesNoDataRows) {
    for (const ListWindow& l : kLists) {
        for (const Breakage& b : kBreakages) {
            // The change: each order, and for the shop and model lists each filter entry.
            std::unique_ptr<MasterList> probe = l.make();
            const int orders = int(probe->Opt_Order.size());
            const int filters = probe->Cmb_Filter ? 2 : 0;
            probe.reset();
            for (int change = 0; change < orders + filters; ++change) {
                SCOPED_TRACE(testing::Message() << l.name << ", " << b.name << ", change " << change);
                SetUp();
                std::unique_ptr<MasterList> w = l.make();
                w->Form_Load();
                ASSERT_EQ(w->MSHFlexGrid_Kensaku->Rows(), 3);
                if (w->Cmb_Filter && change >= orders) {
                    // Start from the other filter entry, so that the change asks for another list.
                    w->Cmb_Filter->setCurrentIndex(change == orders ? 1 : 0);
                    emit w->Cmb_Filter->Click(w->Cmb_Filter->currentIndex());
                    ASSERT_GE(w->MSHFlexGrid_Kensaku->Rows(), 2);
                }
                b.apply(mdb);
                MsgBoxRecorder boxes;
                if (change < orders) {
                    w->Opt_Order[size_t(change)]->click();
                } else {
                    const int item = change == orders ? 0 : 2;  // "all", then one area or maker
                    w->Cmb_Filter->setCurrentIndex(item);
                    emit w->Cmb_Filter->Click(item);
                }
                EXPECT_EQ(w->MSHFlexGrid_Kensaku->Rows(), 1);
                EXPECT_EQ(w->MSHFlexGrid_Kensaku->TextMatrix(0, 0), QString::fromUtf8(l.header));
                EXPECT_TRUE(boxes.prompts().isEmpty());  // no message, as at the opening
            }
        }
    }
}

// Once the file reads again, the next change shows its rows.
TEST_F(MasterListRefresh, TheNextChangeThatReadsShowsTheRowsAgain) {
    Mise_Kensaku w(nullptr);
    w.Form_Load();
    const QString path = MdbPath;
    MdbPath = mdb.file(QStringLiteral("missing.mdb"));
    w.Opt_Order[1]->click();
    EXPECT_EQ(w.MSHFlexGrid_Kensaku->Rows(), 1);
    MdbPath = path;
    w.Opt_Order[0]->click();
    EXPECT_EQ(w.MSHFlexGrid_Kensaku->Rows(), 3);
    EXPECT_EQ(w.MSHFlexGrid_Kensaku->TextMatrix(2, 0), "00002");
}

}  // namespace
