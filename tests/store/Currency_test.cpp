#include "store/Currency.h"

#include <gtest/gtest.h>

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
