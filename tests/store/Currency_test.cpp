#include "store/Currency.h"

#include "platform/db/Db.h"
#include "support/TempMdb.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(Currency, FromDigitsTakesDigitsWithOneLeadingMinusWithinRange) {
    const struct {
        const char* text;
        std::optional<qint64> yen;
    } cases[] = {
        {"0", 0},
        {"007", 7},
        {"-500", -500},
        {"922337203685477", 922337203685477},    // the largest whole amount
        {"-922337203685477", -922337203685477},
        {"922337203685478", std::nullopt},       // beyond the type
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"--5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"+5", std::nullopt},
        {"\xef\xbc\x95", std::nullopt},  // full-width 5
    };
    for (const auto& c : cases) {
        const auto got = Currency::fromDigits(QString::fromUtf8(c.text));
        ASSERT_EQ(got.has_value(), c.yen.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->wholeYen(), *c.yen) << c.text;
            EXPECT_TRUE(got->isWholeYen());
        }
    }
}

// Stored numbers come back to the ten-thousandth; the text has no trailing zeros; rounding
// to whole yen goes half to even or half away from zero as asked.
TEST(Currency, FromStoredNumbersTextAndRounding) {
    const struct {
        double stored;
        const char* text;
        const char* halfEven;
        const char* halfAway;
    } cases[] = {
        {0.1 + 0.2 - 0.3, "0", "0", "0"},  // 5.55e-17: no ten-thousandth at all
        {0.1 + 0.2, "0.3", "0", "0"},
        {12.5, "12.5", "12", "13"},
        {13.5, "13.5", "14", "14"},
        {-2.5, "-2.5", "-2", "-3"},
        {-0.0001, "-0.0001", "0", "0"},
        {1500.0, "1500", "1500", "1500"},
        // Whole yen stay exact and the fraction is kept across the range, as far as the
        // stored number holds it (a double near 9.2e14 holds eighths).
        {910000000000.0001, "910000000000.0001", "910000000000", "910000000000"},
        {-910000000000.9999, "-910000000000.9999", "-910000000001", "-910000000001"},
        {922337203685477.5, "922337203685477.5", "922337203685478", "922337203685478"},
        {4503599627370495.5, "4503599627370495.5", "4503599627370496", "4503599627370496"},
        {9007199254740992.0, "9007199254740992", "9007199254740992", "9007199254740992"},
        {-9.2e18, "-9200000000000000000", "-9200000000000000000", "-9200000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = Currency::fromDouble(c.stored);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->plainText(), QString::fromUtf8(c.text));
        EXPECT_EQ(v->roundedHalfEven().plainText(), QString::fromUtf8(c.halfEven));
        EXPECT_EQ(v->roundedHalfAway().plainText(), QString::fromUtf8(c.halfAway));
    }
    for (double beyond : {9.3e18, -1e300, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(Currency::fromDouble(beyond)) << beyond;
}

// The checked sum: missing amounts add nothing, none at all is no sum, and a sum past 64
// bits of whole yen fails, as the database's own sums do.
TEST(Currency, SumIsCheckedAt64BitsOfWholeYen) {
    CurrencySum s;
    EXPECT_TRUE(s.add(std::nullopt));
    EXPECT_FALSE(s.result());
    const qint64 big = 9000000000000000000;
    EXPECT_TRUE(s.add(Currency::fromYen(big)));
    EXPECT_TRUE(s.add(Currency{1}));
    EXPECT_EQ(s.result()->plainText(), "9000000000000000000.0001");
    EXPECT_FALSE(s.add(Currency::fromYen(big)));
    EXPECT_TRUE(Currency::fromYen(big) + Currency::fromYen(-big));
    EXPECT_FALSE(Currency::fromYen(-big) + Currency::fromYen(-big));
}

// The database's exact sum, read back: amounts of every kind summed to the ten-thousandth,
// a text or bytes no amount, none at all no sum, a sum beyond 64 bits of ten-thousandths
// carried in bytes; a value no amount can be, or a sum beyond 64 bits of whole yen, fails.
TEST(Currency, DatabaseSumsAreExactAndReadBack) {
    TempMdb mdb;
    Db db(mdb.create());
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (g INTEGER, v CURRENCY)")));
    const struct {
        const char* values;  // SQL literals of one group
        std::optional<const char*> sum;
    } cases[] = {
        {"NULL, NULL", std::nullopt},
        {"'abc', '500円', x'05'", std::nullopt},
        {"100, 'abc', '-700円', x'0001', NULL", "100"},
        {"899999999999.9998, 0.0003", "900000000000.0001"},
        {"0.1, 0.2, -0.3", "0"},
        {"922337203685477, 922337203685477", "1844674407370954"},
        {"9223372036854775807, -1", "9223372036854775806"},
        {"-922337203685477.5807, -922337203685477.5807", "-1844674407370955.25"},  // each stored as -...477.625
    };
    int group = 0;
    for (const auto& c : cases) {
        ++group;
        for (const QString& v : QString::fromUtf8(c.values).split(QStringLiteral(", ")))
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t VALUES (%1, %2)").arg(group).arg(v)));
    }
    Stmt q(db, QStringLiteral("SELECT SumCurrency(v) FROM t GROUP BY g ORDER BY g"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        ASSERT_TRUE(q.next());
        std::optional<Currency> sum;
        ASSERT_TRUE(ReadCurrencySum(q, 0, sum));
        ASSERT_EQ(sum.has_value(), c.sum.has_value());
        if (sum) { EXPECT_EQ(sum->plainText(), QString::fromUtf8(*c.sum)); }
    }
    EXPECT_FALSE(q.next());
    EXPECT_FALSE(q.failed());

    for (const char* failing : {"9.3e18", "1e300", "9223372036854775807, 1"}) {
        SCOPED_TRACE(failing);
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM t")));
        for (const QString& v : QString::fromUtf8(failing).split(QStringLiteral(", ")))
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t VALUES (1, %1)").arg(v)));
        Stmt f(db, QStringLiteral("SELECT SumCurrency(v) FROM t"));
        EXPECT_FALSE(f.next());
        EXPECT_TRUE(f.failed());
    }
}
