#include "figures/Figures.h"

#include "platform/db/Db.h"
#include "support/DbRows.h"
#include "support/TempMdb.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Figures::Days;

struct Rec {
    int day;            // day of January 2004
    const char* shop;   // MiseCd, or nullptr
    const char* syusi;  // SQL value text
};

class FiguresTest : public ::testing::Test {
protected:
    void SetUp() override { path = mdb.create(); }
    void add(const std::vector<Rec>& recs) {
        for (const Rec& r : recs)
            execSql(path, QStringLiteral("INSERT INTO MainTbl (KanriNo, WorkDate, MiseCd, Syusi) VALUES (%1, '2004-01-%2 00:00:00', %3, %4)")
                              .arg(++kanriNo)
                              .arg(r.day, 2, 10, QLatin1Char('0'))
                              .arg(r.shop ? QStringLiteral("'%1'").arg(QString::fromUtf8(r.shop)) : QStringLiteral("NULL"),
                                   QString::fromUtf8(r.syusi)));
    }
    // The table of the records that `sql` selects as key, date and balance.
    std::optional<Figures::Table> records(const QString& sql) {
        Db db(path);
        Stmt q(db, sql);
        return Figures::TableOfRecords(q);
    }
    TempMdb mdb;
    QString path;
    int kanriNo = 0;
};

// The counting rule over every record of a date and over the records of one shop, with the
// rate the report cells get.
TEST_F(FiguresTest, CountsDaysByTheirExactSumAndRoundsTheRateHalfUp) {
    const struct {
        const char* name;
        std::vector<Rec> recs;
        Days all, shopA;
        double allRate, shopARate;
    } cases[] = {
        {"one date +3000 -1000 -1000", {{1, "A", "3000"}, {1, "A", "-1000"}, {1, "B", "-1000"}}, {1, 0}, {1, 0}, 1, 1},
        {"one date +2000 -2000 is neither", {{1, "A", "2000"}, {1, "B", "-2000"}}, {0, 0}, {1, 0}, 0, 1},
        {"two wins, one loss", {{1, "A", "100"}, {2, "A", "5"}, {3, "A", "-1"}}, {2, 1}, {2, 1}, 0.667, 0.667},
        {"one win, fifteen losses: 0.0625 up",
         {{1, "A", "1"}, {2, "A", "-1"}, {3, "A", "-1"}, {4, "A", "-1"}, {5, "A", "-1"}, {6, "A", "-1"},
          {7, "A", "-1"}, {8, "A", "-1"}, {9, "A", "-1"}, {10, "A", "-1"}, {11, "A", "-1"}, {12, "A", "-1"},
          {13, "A", "-1"}, {14, "A", "-1"}, {15, "A", "-1"}, {16, "A", "-1"}},
         {1, 15}, {1, 15}, 0.063, 0.063},
        {"five wins, no loss", {{1, "A", "1"}, {2, "A", "1"}, {3, "A", "1"}, {4, "A", "1"}, {5, "A", "1"}}, {5, 0}, {5, 0}, 1, 1},
        {"no win, three losses", {{1, "A", "-1"}, {2, "A", "-1"}, {3, "A", "-1"}}, {0, 3}, {0, 3}, 0, 0},
        {"+5000 in A, -8000 in B on one date", {{1, "A", "5000"}, {1, "B", "-8000"}}, {0, 1}, {1, 0}, 0, 1},
        {"missing balances and a fraction", {{1, "A", "NULL"}, {2, nullptr, "NULL"}, {2, "A", "0.5"}}, {1, 0}, {1, 0}, 1, 1},
        // Binary fractions sum to 5.55e-17: money is kept in ten-thousandths, so the day is 0.
        {"0.1 + 0.2 - 0.3 is neither", {{1, "A", "0.1"}, {1, "A", "0.2"}, {1, "A", "-0.3"}}, {0, 0}, {0, 0}, 0, 0},
        {"a day met apart is one day", {{1, "A", "300"}, {2, "A", "5"}, {1, "A", "-500"}}, {1, 1}, {1, 1}, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path = mdb.create();
        add(c.recs);
        const auto all = records(QStringLiteral("SELECT 'all', WorkDate, Syusi FROM MainTbl ORDER BY KanriNo"));
        const auto shopA = records(QStringLiteral("SELECT MiseCd, WorkDate, Syusi FROM MainTbl WHERE MiseCd = 'A' ORDER BY KanriNo"));
        ASSERT_TRUE(all && shopA);
        ASSERT_EQ(all->size(), 1u);
        ASSERT_EQ(shopA->size(), 1u);
        EXPECT_EQ(all->front().days, c.all);
        EXPECT_EQ(shopA->front().days, c.shopA);
        EXPECT_DOUBLE_EQ(Figures::WinRate(all->front().days), c.allRate);
        EXPECT_DOUBLE_EQ(Figures::WinRate(shopA->front().days), c.shopARate);
    }
    path = mdb.create();
    const auto none = records(QStringLiteral("SELECT MiseCd, WorkDate, Syusi FROM MainTbl"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// Rows by key in the order met, the records without a key as a row of its own; balances
// exact, none where no record has one; ranked by balance, then by key; a reading that
// fails, or a sum past 64 bits of whole yen, gives no table.
TEST_F(FiguresTest, RecordsMakeRowsThatRankByBalanceThenKey) {
    add({{1, "B", "-300"}, {1, "A", "NULL"}, {2, "C", "0.5"}, {3, "C", "100"}, {2, nullptr, "7"}, {4, "D", "7"},
         {5, "E", "-0.25"}});
    auto t = records(QStringLiteral("SELECT MiseCd, WorkDate, Syusi FROM MainTbl ORDER BY KanriNo"));
    ASSERT_TRUE(t);
    QStringList keys, balances;
    for (const Figures::Row& r : *t) keys << (r.key.isNull() ? QStringLiteral("(none)") : r.key);
    EXPECT_EQ(keys, (QStringList{"B", "A", "C", "(none)", "D", "E"}));
    EXPECT_FALSE((*t)[1].balance.has_value());
    EXPECT_EQ((*t)[1].days, (Days{0, 0}));
    EXPECT_EQ((*t)[2].balance->plainText(), "100.5");
    EXPECT_EQ((*t)[2].days, (Days{2, 0}));

    Figures::Rank(*t);
    keys.clear();
    for (const Figures::Row& r : *t) {
        keys << (r.key.isNull() ? QStringLiteral("(none)") : r.key);
        balances << (r.balance ? r.balance->plainText() : QStringLiteral("-"));
    }
    EXPECT_EQ(keys, (QStringList{"C", "(none)", "D", "E", "B", "A"}));
    EXPECT_EQ(balances, (QStringList{"100.5", "7", "7", "-0.25", "-300", "-"}));

    EXPECT_FALSE(records(QStringLiteral("SELECT NoSuchColumn, WorkDate, Syusi FROM MainTbl")));
    execSql(path, "INSERT INTO MainTbl (KanriNo, WorkDate, MiseCd, Syusi) VALUES "
                  "(90, '2004-02-01 00:00:00', 'X', 9000000000000000000), (91, '2004-02-02 00:00:00', 'X', 9000000000000000000)");
    EXPECT_FALSE(records(QStringLiteral("SELECT MiseCd, WorkDate, Syusi FROM MainTbl")));
}

// Day sums by key: one row per asked key in the asked order, dates of other keys left out;
// the running balance carries over rows without a balance and is none before the first.
TEST_F(FiguresTest, DaySumsMakeRowsOfTheAskedKeysWithRunningBalances) {
    add({{2, "A", "-300"}, {2, "B", "100"}, {5, "A", "NULL"}, {9, "A", "50"}, {20, "A", "1000"}});
    Db db(path);
    // Keys by the day's tens: "0" for days 1-9, "1" for 10-19, "2" for 20-29.
    Stmt q(db, QStringLiteral("SELECT substr(WorkDate, 9, 1), SumCurrency(Syusi) FROM MainTbl GROUP BY WorkDate"));
    auto t = Figures::TableOfDays(q, {QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("1")});
    ASSERT_TRUE(t);
    ASSERT_EQ(t->size(), 3u);
    ASSERT_TRUE(Figures::Accumulate(*t));
    const Figures::Row &x = (*t)[0], &first = (*t)[1], &second = (*t)[2];
    EXPECT_EQ(x.key, "x");
    EXPECT_FALSE(x.balance || x.running);
    EXPECT_EQ(first.balance->plainText(), "-150");
    EXPECT_EQ(first.days, (Days{1, 1}));  // the 2nd -200, the 5th none, the 9th +50
    EXPECT_EQ(first.running->plainText(), "-150");
    EXPECT_FALSE(second.balance);
    EXPECT_EQ(second.running->plainText(), "-150");
}

}  // namespace
