/*
 * Checks that ToWide turns ASCII digits, letters, signs and the blank into full-width forms, and
 * leaves wide text and an empty string unchanged.
 */
#include "platform/text/WideText.h"

#include <gtest/gtest.h>

TEST(WideText, PrintableAsciiAndTheBlankBecomeFullWidth) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"2024/03/05", "２０２４／０３／０５"},
        {"1 a-Z", "１　ａ－Ｚ"},
        {"第2 金", "第２　金"},  // wide text stays as it is
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ToWide(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
