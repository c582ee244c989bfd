// A day whose records sum to exactly 0 is neither won nor lost, in every balance report,
// also when the records carry fractions of a yen that binary numbers cannot hold.

#include "category_reports/BalanceReports.h"
#include "period_reports/Syusi_Month.h"
#include "period_reports/Syusi_Week.h"
#include "period_reports/Syusi_Year.h"
#include "platform/ui/FlexGrid.h"
#include "store/Globals.h"
#include "store/MainTbl.h"
#include "store/ValueLists.h"
#include "support/DbRows.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QDate today() { return QDate(2005, 1, 15); }

// Opens a report as the main window does and reads the balance cell and the three day
// cells (win days, loss days, rate) of row `row`.
template <class W>
QStringList opened(int row, int balanceCol, int winCol) {
    auto w = std::make_unique<W>(nullptr, today);
    w->Form_Load();
    const FlexGrid& g = *w->MSHFlexGrid_Kensaku;
    QStringList out{g.TextMatrix(row, balanceCol)};
    for (int c = winCol; c < winCol + 3; ++c) out << g.TextMatrix(row, c);
    return out;
}

TEST(FractionDay, IsNeitherWonNorLostInEveryBalanceReport) {
    TempMdb mdb;
    MdbPath = mdb.create();
    Set_ListData();
    MsgBoxRecorder boxes;
    execSql(MdbPath, "INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', '駅前')");
    execSql(MdbPath, "INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00001', 'さくら')");
    execSql(MdbPath, "INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00001', '本店', '00001')");
    execSql(MdbPath, "INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00001', '海物語', '00001')");
    // Sunday 2 January 2005: 0.1 + 0.2 - 0.3 yen through the store's typed writer; Monday
    // the 3rd: a won day, so that a day counted wrongly shows.
    auto add = [](const QDate& day, Currency syusi) {
        MainTblRec r;
        r.WorkDate = QDateTime(day, QTime(0, 0));
        r.Syusi = syusi;
        r.MiseCd = QStringLiteral("00001");
        r.KisyuCd = QStringLiteral("00001");
        r.KousinDate = QDateTime(day, QTime(12, 0));
        ASSERT_EQ(Ins_MainTbl(MdbPath, r), 0);
    };
    add(QDate(2005, 1, 2), Currency{1000});
    add(QDate(2005, 1, 2), Currency{2000});
    add(QDate(2005, 1, 2), Currency{-3000});
    add(QDate(2005, 1, 3), Currency::fromYen(100));
    // The fractions are stored as binary numbers, the whole amount as an integer.
    EXPECT_EQ(queryColumn(MdbPath, "SELECT typeof(Syusi) FROM MainTbl ORDER BY KanriNo"),
              (QVariantList{"real", "real", "real", "integer"}));

    const QStringList wonOnce{"100円", "1日", "0日", "1.000"};
    const struct {
        const char* report;
        std::function<QStringList()> read;
        QStringList cells;
    } cases[] = {
        {"month", [] { return opened<Syusi_Month>(1, 1, 3); }, wonOnce},
        {"year", [] { return opened<Syusi_Year>(1, 1, 3); }, wonOnce},
        {"weekday (Sunday)", [] { return opened<Syusi_Week>(1, 2, 3); }, {"0円", "0日", "0日", "0.000"}},
        {"shop", [] { return opened<Syusi_Mise>(1, 4, 5); }, wonOnce},
        {"model", [] { return opened<Syusi_Kisyu>(1, 4, 5); }, wonOnce},
        {"area", [] { return opened<Syusi_Area>(1, 3, 4); }, wonOnce},
        {"maker", [] { return opened<Syusi_Maker>(1, 3, 4); }, wonOnce},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        EXPECT_EQ(c.read(), c.cells);
        EXPECT_TRUE(boxes.prompts().isEmpty());
    }
}

}  // namespace
