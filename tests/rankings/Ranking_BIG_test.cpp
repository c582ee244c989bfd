#include "RankingFixture.h"

#include "rankings/Ranking_BIG.h"

namespace {

const QString kDispError = QStringLiteral("表示エラー？");
const char* const kGrids[] = {"MSHFlexGrid_Kensaku", "MSHFlexGrid_Kensaku2", "MSHFlexGrid_Kensaku3",
                              "MSHFlexGrid_Kensaku4"};
enum { BigGrid, AtGrid, RegGrid, CtGrid };

class BigTest : public RankingTest {
protected:
    void open() { RankingTest::open<Ranking_BIG>(); }
    FlexGrid& grid(int i) { return RankingTest::grid(kGrids[i]); }
    void records() {
        PlayRecord("2005-02-01").kanriNo(1).kakutoku(350).syusi(2000).tousi(3000).kaisyu(5000).miseCd("00001")
            .kisyuCd("00001").big(12).reg(2).at(3).ct(1).store();
        PlayRecord("2005-02-02").kanriNo(2).big(5).reg(0).store();
        PlayRecord("2005-02-03").kanriNo(3).syusi(-500).tousi(500).kaisyu(0).miseCd("00002").big(7).reg(4).store();
    }
};

// Each grid ranks the records that have its count, the most first; a count of 0 is ranked
// after every larger one, a count not entered keeps the record out of that grid only. The
// columns: count, date, shop, area, model, investment, recovery, balance, medals.
TEST_F(BigTest, EachGridRanksItsCount) {
    records();
    open();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(dataRows(grid(BigGrid)),
              (QList<QStringList>{
                  {"１位", "12回", "2005/02/01", "駅前", "北", "海物語", "-3000円", "+5000円", "+2000円", "350枚"},
                  {"２位", "7回", "2005/02/03", "港", "", "", "-500円", "0円", "-500円", ""},
                  {"３位", "5回", "2005/02/02", "", "", "", "", "", "", ""},
              }));
    EXPECT_EQ(columnTexts(grid(RegGrid), 1), (QStringList{"4回", "2回", "0回"}));
    EXPECT_EQ(columnTexts(grid(RegGrid), 2), (QStringList{"2005/02/03", "2005/02/01", "2005/02/02"}));
    EXPECT_EQ(columnTexts(grid(RegGrid), 0), places(3));
    EXPECT_EQ(dataRows(grid(AtGrid)),
              (QList<QStringList>{
                  {"１位", "3回", "2005/02/01", "駅前", "北", "海物語", "-3000円", "+5000円", "+2000円", "350枚"}}));
    EXPECT_EQ(columnTexts(grid(CtGrid), 1), QStringList{"1回"});
}

// With 31 records every grid stops at its 30th row, each from １位.
TEST_F(BigTest, EveryGridListsThirtyFromTheFirstPlace) {
    for (int i = 1; i <= 31; ++i) {
        PlayRecord(kAnyDay).kanriNo(i).big(i).reg(i).at(i).ct(i).store();
    }
    open();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(columnTexts(grid(i), 0), places(RankingMax)) << i;
        EXPECT_EQ(grid(i).TextMatrix(1, 1), "31回") << i;
        EXPECT_EQ(grid(i).TextMatrix(30, 1), "2回") << i;
    }
}

// A grid without any record stays empty, the others are listed, and there is no message.
TEST_F(BigTest, AGridWithoutRecordsShowsNoMessage) {
    PlayRecord(kAnyDay).kanriNo(1).big(3).reg(1).ct(2).store();
    open();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(grid(AtGrid).Rows(), 2);
    EXPECT_EQ(grid(AtGrid).TextMatrix(1, 0), "");
    EXPECT_EQ(columnTexts(grid(BigGrid), 1), QStringList{"3回"});
    EXPECT_EQ(columnTexts(grid(CtGrid), 1), QStringList{"2回"});
}

// The first grid that fails stops the later ones with one "表示エラー？"; the last grid's
// failure is reported like any other.
TEST_F(BigTest, TheFirstFailingGridStopsTheLaterOnes) {
    const struct {
        const char* what;
        const char* sql;  // nullptr: no file at all
        int filled;       // grids listed before the failing one
    } cases[] = {
        {"missing file", nullptr, 0},
        {"no REG column", "ALTER TABLE MainTbl RENAME COLUMN REG TO R", 2},
        {"no CT column", "ALTER TABLE MainTbl RENAME COLUMN CT TO C", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempMdb fresh;
        MdbPath = c.sql ? fresh.create() : fresh.file("none.mdb");
        if (c.sql) {
            PlayRecord(kAnyDay).kanriNo(1).big(1).reg(1).at(1).ct(1).store();
            exec(c.sql);
        }
        boxes.clear();
        open();
        ASSERT_EQ(boxes.prompts(), QStringList{kDispError});
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(grid(i).Rows(), 2) << i;
            EXPECT_EQ(grid(i).TextMatrix(1, 1), i < c.filled ? "1回" : "") << i;
            EXPECT_EQ(grid(i).TextMatrix(0, 2), "実践日") << i;
        }
    }
}

}  // namespace
