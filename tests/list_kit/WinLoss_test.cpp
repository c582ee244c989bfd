/*
 * Tests the WinLoss counters against a temporary database that the fixture fills one MainTbl row
 * at a time. A query part is passed as a FROM clause, a WHERE clause and its bound params, and an
 * empty part means all of MainTbl. Count gives win and loss days for every record or for a
 * filtered set. CountByKey groups those counts by any SQL expression, and FiguresByKey adds each
 * key's balance and the running balance in key order. RateText and WriteCells format the results,
 * and the query functions return no value when the query fails.
 */
#include "list_kit/WinLoss.h"

#include "platform/db/Db.h"
#include "platform/ui/FlexGrid.h"
#include "support/DbRows.h"
#include "support/TempMdb.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using WinLoss::Days;

struct Rec {
    int day;          // day of January 2004
    const char* shop;  // MiseCd, or nullptr
    // Spliced into the SQL unquoted, so "NULL" stores a null and "0.5" stores a fraction.
    const char* syusi; // SQL value text
};

class WinLossTest : public ::testing::Test {
protected:
    void SetUp() override { path = mdb.create(); }
    // Gives each record the next KanriNo and pads the day to two digits, for example day 5 becomes
    // 2004-01-05. A null shop is written as NULL, and any other shop code is quoted.
    void add(const std::vector<Rec>& recs) {
        for (const Rec& r : recs)
            execSql(path, QStringLiteral("INSERT INTO MainTbl (KanriNo, WorkDate, MiseCd, Syusi) VALUES (%1, '2004-01-%2 00:00:00', %3, %4)")
                              .arg(++kanriNo)
                              .arg(r.day, 2, 10, QLatin1Char('0'))
                              .arg(r.shop ? QStringLiteral("'%1'").arg(QString::fromUtf8(r.shop)) : QStringLiteral("NULL"),
                                   QString::fromUtf8(r.syusi)));
    }
    TempMdb mdb;
    QString path;
    // Never reset, so numbers keep rising across the fresh files of the case loop; each new file
    // starts empty, so no number repeats within a file.
    int kanriNo = 0;
};

// The counting rule over every record of a date and over the records of one shop, with the
// texts the report cells get.
TEST_F(WinLossTest, CountsDaysByTheirSumAndRoundsTheRateHalfUp) {
    // A date counts once, by the sum of its records: a win above zero, a loss below zero, and
    // neither at exactly zero. In the first case 3000 - 1000 - 1000 = 1000 makes one win. In the
    // fourth, one win in sixteen days is 0.0625, which rounds half up to 0.063. Null balances add
    // nothing, so day 1 of the missing case counts as neither and day 2 (null + 0.5) as a win.
    const struct {
        const char* name;
        std::vector<Rec> recs;
        Days all, shopA;
        const char *allRate, *shopARate;
    } cases[] = {
        {"one date +3000 -1000 -1000", {{1, "A", "3000"}, {1, "A", "-1000"}, {1, "B", "-1000"}},
         {1, 0}, {1, 0}, "1.000", "1.000"},
        {"one date +2000 -2000 is neither", {{1, "A", "2000"}, {1, "B", "-2000"}}, {0, 0}, {1, 0}, "0.000", "1.000"},
        {"two wins, one loss", {{1, "A", "100"}, {2, "A", "5"}, {3, "A", "-1"}}, {2, 1}, {2, 1}, "0.667", "0.667"},
        {"one win, fifteen losses: 0.0625 up",
         {{1, "A", "1"}, {2, "A", "-1"}, {3, "A", "-1"}, {4, "A", "-1"}, {5, "A", "-1"}, {6, "A", "-1"},
          {7, "A", "-1"}, {8, "A", "-1"}, {9, "A", "-1"}, {10, "A", "-1"}, {11, "A", "-1"}, {12, "A", "-1"},
          {13, "A", "-1"}, {14, "A", "-1"}, {15, "A", "-1"}, {16, "A", "-1"}},
         {1, 15}, {1, 15}, "0.063", "0.063"},
        {"five wins, no loss", {{1, "A", "1"}, {2, "A", "1"}, {3, "A", "1"}, {4, "A", "1"}, {5, "A", "1"}},
         {5, 0}, {5, 0}, "1.000", "1.000"},
        {"no win, three losses", {{1, "A", "-1"}, {2, "A", "-1"}, {3, "A", "-1"}}, {0, 3}, {0, 3}, "0.000", "0.000"},
        {"+5000 in A, -8000 in B on one date", {{1, "A", "5000"}, {1, "B", "-8000"}}, {0, 1}, {1, 0}, "0.000", "1.000"},
        {"missing balances and a fraction", {{1, "A", "NULL"}, {2, nullptr, "NULL"}, {2, "A", "0.5"}},
         {1, 0}, {1, 0}, "1.000", "1.000"},
        {"no record", {}, {0, 0}, {0, 0}, "0.000", "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh empty file for each case, so earlier cases' records don't mix in.
        path = mdb.create();
        add(c.recs);
        Db db(path);
        // An empty query part counts every MainTbl record.
        const auto all = WinLoss::Count(db, {});
        const auto shopA = WinLoss::Count(db, {QStringLiteral("FROM MainTbl"), QStringLiteral("WHERE MiseCd = ?"), {"A"}});
        // Both counts must succeed before their fields are read.
        ASSERT_TRUE(all && shopA);
        EXPECT_EQ(all->win, c.all.win);
        EXPECT_EQ(all->loss, c.all.loss);
        EXPECT_EQ(shopA->win, c.shopA.win);
        EXPECT_EQ(shopA->loss, c.shopA.loss);
        EXPECT_EQ(WinLoss::RateText(*all), QString::fromUtf8(c.allRate));
        EXPECT_EQ(WinLoss::RateText(*shopA), QString::fromUtf8(c.shopARate));
    }
}

// One grouped query gives every row's counts: by shop (the records without a shop under the
// empty key), by month through a master join and a bound range, and nothing when it fails.
TEST_F(WinLossTest, GroupedCountGivesEveryKeyAtOnce) {
    // By shop, A has +5000 on the 1st and -10 on the 2nd, so {1, 1}. B has -8000, then 0, then +4,
    // so {1, 1}. The shopless +7 gives {1, 0}.
    add({{1, "A", "5000"}, {1, "B", "-8000"}, {2, "A", "-10"}, {2, nullptr, "7"}, {3, "B", "0"}, {31, "B", "4"}});
    execSql(path, "INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('A', 'a', '00001'), ('B', 'b', NULL)");
    Db db(path);

    // Records whose key is null are gathered under the empty string, so three keys come back.
    const auto byShop = WinLoss::CountByKey(db, QStringLiteral("MiseCd"), {});
    ASSERT_TRUE(byShop);
    EXPECT_EQ(byShop->size(), 3);
    EXPECT_EQ(byShop->value("A"), (Days{1, 1}));
    EXPECT_EQ(byShop->value("B"), (Days{1, 1}));
    EXPECT_EQ(byShop->value(""), (Days{1, 0}));

    const auto byArea = WinLoss::CountByKey(
        db, QStringLiteral("M.AreaCd"),
        {QStringLiteral("FROM MainTbl AS MA LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd"),
         QStringLiteral("WHERE WorkDate BETWEEN ? AND ?"), {"2004-01-01 00:00:00", "2004-01-30 00:00:00"}});
    ASSERT_TRUE(byArea);
    EXPECT_EQ(byArea->value("00001"), (Days{1, 1}));
    EXPECT_EQ(byArea->value(""), (Days{1, 1}));  // shop B and the record without a shop: -8000 on the 1st, +7 on the 2nd

    const auto byMonth = WinLoss::CountByKey(db, QStringLiteral("substr(WorkDate, 1, 7)"), {});
    ASSERT_TRUE(byMonth);
    EXPECT_EQ(byMonth->value("2004-01"), (Days{1, 2}));  // 1st -3000, 2nd -3, 3rd 0, 31st +4
    // A key that fails in SQL gives no value rather than an empty map.
    EXPECT_FALSE(WinLoss::CountByKey(db, QStringLiteral("NoSuchColumn"), {}).has_value());
}

// The same reading gives each key's balance and the running balance in key order; a key
// whose records have no balance has none, and the running balance passes it unchanged.
TEST_F(WinLossTest, FiguresGiveBalanceAndRunningBalanceInKeyOrder) {
    add({{2, "B", "-300"}, {1, "A", "NULL"}, {3, "C", "0.5"}, {3, "C", "100"}, {4, "D", "-1000"}});
    Db db(path);
    // The bound date leaves out D's record on the 4th, so only keys A, B and C remain.
    const auto f = WinLoss::FiguresByKey(db, QStringLiteral("MiseCd"), {QStringLiteral("FROM MainTbl"),
                                                                         QStringLiteral("WHERE WorkDate < ?"),
                                                                         {"2004-01-04 00:00:00"}});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size(), 3);
    // A's only balance is null, so both its balance and its running balance stay null.
    EXPECT_TRUE(f->value("A").balance.isNull());
    EXPECT_TRUE(f->value("A").running.isNull());
    // A whole balance stays an integer.
    EXPECT_EQ(f->value("B").balance, QVariant(qint64(-300)));
    EXPECT_EQ(f->value("B").running, QVariant(qint64(-300)));
    EXPECT_EQ(f->value("B").days, (Days{0, 1}));
    // 0.5 + 100 makes C's balance a double. Its running balance is B's -300 plus 100.5, which
    // gives -199.5, while A's null passes through unchanged.
    EXPECT_EQ(f->value("C").balance, QVariant(100.5));
    EXPECT_EQ(f->value("C").running, QVariant(-199.5));
    EXPECT_EQ(f->value("C").days, (Days{1, 0}));
}

TEST_F(WinLossTest, WritesTheThreeCells) {
    FlexGrid g;
    g.setCols(6);
    g.setRows(3);
    // Writes the same three cells, in the same format, as ReportFormat's WriteDays.
    WinLoss::WriteCells(g, 2, 3, Days{2, 1});
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("2日"));
    EXPECT_EQ(g.TextMatrix(2, 4), QStringLiteral("1日"));
    EXPECT_EQ(g.TextMatrix(2, 5), QStringLiteral("0.667"));
}

}  // namespace
