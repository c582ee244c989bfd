#include "store/FixedText.h"
#include "store/Todouhuken.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(FixedText, PadsOrCuts) {
    struct Case { QString in; int width; QString out; };
    // Each case gives an input, a width and the expected text. The last case has a two-unit
    // character at the cut, and the test expects it to be replaced by a space rather than split:
    // width 2 gives "a ".
    const Case cases[] = {{"abc", 5, "abc  "}, {"abcdef", 3, "abc"}, {"", 2, "  "},
                          {"abc", 3, "abc"},   {"abc", 0, ""},
                          // A character outside the basic plane is never cut in half.
                          {QString::fromUcs4(U"a\U0001F600"), 2, "a "}};
    for (const Case& c : cases) EXPECT_EQ(FixedText(c.in, c.width), c.out) << c.in.toStdString();
}

TEST(Todouhuken, FilledPaddedAndRepeatable) {
    Set_Todouhuken();
    struct Case { int entry; QString name; };
    const Case cases[] = {
        {1, QStringLiteral("愛知県")},
        {13, QStringLiteral("鹿児島県")},
        {40, QStringLiteral("北海道")},
        {47, QStringLiteral("和歌山県")},
    };
    for (const Case& c : cases) {
        // The expected text is the name followed by spaces up to ten UTF-16 units. For example,
        // 北海道 has 3 units, so 7 spaces follow it.
        EXPECT_EQ(Todouhuken[c.entry], c.name + QString(10 - c.name.size(), u' ')) << c.entry;
    }
    for (int i = 1; i <= 47; ++i) {
        EXPECT_EQ(Todouhuken[i].size(), 10) << i;
        EXPECT_FALSE(Todouhuken[i].trimmed().isEmpty()) << i;
    }
    for (int i = 48; i <= 50; ++i) EXPECT_TRUE(Todouhuken[i].isEmpty()) << i;

    // The table is copied before it is filled a second time, so a refill that appended or shifted
    // entries would show as a difference.
    QStringList before(std::begin(Todouhuken), std::end(Todouhuken));
    Set_Todouhuken();
    EXPECT_EQ(QStringList(std::begin(Todouhuken), std::end(Todouhuken)), before);
}
