#include "store/Currency.h"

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
