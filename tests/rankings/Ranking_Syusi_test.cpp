#include "RankingFixture.h"

#include "rankings/Ranking_Syusi.h"

namespace {

const QString kDispError = QStringLiteral("表示エラー？");
const char* const kGrids[] = {"MSHFlexGrid_Kensaku", "MSHFlexGrid_Kensaku2", "MSHFlexGrid_Kensaku3",
                              "MSHFlexGrid_Kensaku4"};

class SyusiTest : public RankingTest {
protected:
    void open() { RankingTest::open<Ranking_Syusi>(); }
    FlexGrid& grid(int i) { return RankingTest::grid(kGrids[i]); }
};

// Highest and lowest balance, largest recovery and investment, each with its ranked value in
// column 1 and the other two amounts in its own order, the shop before the area, the medals
// last. A record without a balance is only in the money grids; one without an investment is
// missing from the investment grid only.
TEST_F(SyusiTest, FourRankingsWithTheirOrdersAndColumns) {
    PlayRecord("2005-01-01").kanriNo(1).kakutoku(600).syusi(3000).tousi(1000).kaisyu(4000).miseCd("00001")
        .kisyuCd("00001").store();
    PlayRecord("2005-01-02").kanriNo(2).syusi(-2000).tousi(5000).kaisyu(3000).miseCd("00002").store();
    PlayRecord("2005-01-03").kanriNo(3).kakutoku(10).syusi(0).tousi(0).kaisyu(0).store();
    PlayRecord("2005-01-04").kanriNo(4).tousi(10000).kaisyu(500).store();
    PlayRecord("2005-01-05").kanriNo(5).syusi(100).kaisyu(100).store();
    open();
    EXPECT_TRUE(boxes.prompts().isEmpty());

    const QStringList a1 = {"+3000円", "2005/01/01", "駅前", "北", "海物語", "-1000円", "+4000円", "600枚"};
    const QStringList b1 = {"-2000円", "2005/01/02", "港", "", "", "-5000円", "+3000円", ""};
    const QStringList c1 = {"0円", "2005/01/03", "", "", "", "0円", "0円", "10枚"};
    const QStringList e1 = {"+100円", "2005/01/05", "", "", "", "", "+100円", ""};
    auto placed = [](const QList<QStringList>& rowsWithoutPlace) {
        QList<QStringList> out;
        const QStringList p = places(int(rowsWithoutPlace.size()));
        for (int i = 0; i < rowsWithoutPlace.size(); ++i) out << (QStringList{p[i]} + rowsWithoutPlace[i]);
        return out;
    };
    EXPECT_EQ(dataRows(grid(0)), placed({a1, e1, c1, b1}));
    EXPECT_EQ(dataRows(grid(1)), placed({b1, c1, e1, a1}));
    EXPECT_EQ(dataRows(grid(2)), placed({
                                 {"+4000円", "2005/01/01", "駅前", "北", "海物語", "+3000円", "-1000円", "600枚"},
                                 {"+3000円", "2005/01/02", "港", "", "", "-2000円", "-5000円", ""},
                                 {"+500円", "2005/01/04", "", "", "", "", "-10000円", ""},
                                 {"+100円", "2005/01/05", "", "", "", "+100円", "", ""},
                                 {"0円", "2005/01/03", "", "", "", "0円", "0円", "10枚"},
                             }));
    EXPECT_EQ(dataRows(grid(3)), placed({
                                 {"-10000円", "2005/01/04", "", "", "", "", "+500円", ""},
                                 {"-5000円", "2005/01/02", "港", "", "", "-2000円", "+3000円", ""},
                                 {"-1000円", "2005/01/01", "駅前", "北", "海物語", "+3000円", "+4000円", "600枚"},
                                 {"0円", "2005/01/03", "", "", "", "0円", "0円", "10枚"},
                             }));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(grid(i).Row(), 1) << i;
}

// The lowest balances are listed whatever their sign: with only winning records, the
// smallest win comes first, with its "+".
TEST_F(SyusiTest, LowestBalancesOfWinningRecordsKeepTheirPlus) {
    PlayRecord(kAnyDay).kanriNo(1).syusi(500).tousi(0).kaisyu(500).store();
    PlayRecord(kAnyDay).kanriNo(2).syusi(100).tousi(100).kaisyu(200).store();
    PlayRecord(kAnyDay).kanriNo(3).syusi(300).tousi(200).kaisyu(500).store();
    open();
    EXPECT_EQ(columnTexts(grid(1), 1), (QStringList{"+100円", "+300円", "+500円"}));
    EXPECT_EQ(columnTexts(grid(0), 1), (QStringList{"+500円", "+300円", "+100円"}));
}

// With 31 records every grid stops at its 30th row, and each grid's places start at １位.
TEST_F(SyusiTest, EveryGridListsThirtyFromTheFirstPlace) {
    for (int i = 1; i <= 31; ++i) {
        PlayRecord(kAnyDay).kanriNo(i).syusi(i * 100).tousi(i * 10).kaisyu(i * 110).store();
    }
    open();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grid(i).Rows(), RankingMax + 1) << i;
        EXPECT_EQ(columnTexts(grid(i), 0), places(RankingMax)) << i;
    }
    EXPECT_EQ(grid(0).TextMatrix(1, 1), "+3100円");
    EXPECT_EQ(grid(1).TextMatrix(1, 1), "+100円");
    EXPECT_EQ(grid(1).TextMatrix(30, 1), "+3000円");
    EXPECT_EQ(grid(3).TextMatrix(30, 1), "-20円");
}

// The first grid that fails keeps the later ones from being read: one "表示エラー？", the
// grids before it listed, it and every later grid empty.
TEST_F(SyusiTest, TheFirstFailingGridStopsTheLaterOnes) {
    const struct {
        const char* what;
        bool missingFile;
        QString sql;
        int filled;  // grids listed before the failing one
    } cases[] = {
        {"missing file", true, {}, 0},
        {"no medals column", false, "ALTER TABLE MainTbl RENAME COLUMN Kakutoku TO Medals", 0},
        // record 9 has a recovery alone: only the recovery grid reads it, and the investment
        // grid after it would list record 1
        {"recovery unreadable", false, FailingColumnSql("Kaisyu", 9), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempMdb fresh;
        MdbPath = c.missingFile ? fresh.file("none.mdb") : fresh.create();
        if (!c.missingFile) {
            PlayRecord(kAnyDay).kanriNo(1).syusi(100).tousi(100).kaisyu(200).store();
            PlayRecord(kAnyDay).kanriNo(9).kaisyu(300).store();
            execSql(MdbPath, c.sql);
        }
        boxes.clear();
        open();
        ASSERT_EQ(boxes.prompts(), QStringList{kDispError});
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
        for (int i = 0; i < 4; ++i) {
            if (i < c.filled) {
                EXPECT_EQ(columnTexts(grid(i), 1), QStringList{"+100円"}) << i;
            } else {
                expectEmpty(grid(i), rowTexts(grid(i), 0));
                EXPECT_EQ(grid(i).TextMatrix(0, 0), "＼") << i;
            }
        }
    }
}

// No record with a balance, recovery or investment: four empty grids and no message.
TEST_F(SyusiTest, NothingToRankShowsNoMessage) {
    PlayRecord(kAnyDay).kanriNo(1).kakutoku(100).store();
    open();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(grid(i).Rows(), 2) << i;
}

}  // namespace
