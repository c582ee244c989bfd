/*
 * Tests of Read_Ini and Write_Ini as they work through the global IniPath and the four list
 * orders, which setListOrders sets and listOrders reads back in the order MiseOrder, KisyuOrder,
 * AreaOrder, MakerOrder. Each test points IniPath into its own temporary folder before it runs.
 * The tests cover a missing file, a round trip, case and length rules when reading, blank
 * trimming, other lines kept on save, and a failed save.
 */
#include "store/Globals.h"
#include "store/Ini.h"
#include "support/TempMdb.h"
#include "support/GlobalsScope.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class IniTest : public ::testing::Test {
protected:
    void SetUp() override { IniPath = dir.file("Tavo.ini"); }
    // IniPath and the orders are globals that both functions use, so they are reset here or the
    // next test would start with this one's values.
    void TearDown() override {
        IniPath.clear();
        setListOrders({}, {}, {}, {});
    }
    TempMdb dir;
};

}  // namespace

TEST_F(IniTest, MissingFileReadsEmptyAndIsNotCreated) {
    setListOrders("x", "x", "x", "x");
    Read_Ini();
    EXPECT_EQ(listOrders(), QStringList({"", "", "", ""}));
    EXPECT_FALSE(QFile::exists(IniPath));
}

TEST_F(IniTest, WriteThenReadGivesTheSameOrders) {
    setListOrders("  Rank ", "Name", "Rank", "Name");
    ASSERT_TRUE(Write_Ini());
    // The saved value is trimmed ("  Rank " is written as "Rank"), but the global keeps its
    // blanks.
    EXPECT_EQ(MiseOrder, "  Rank ");  // the text in memory is not trimmed
    EXPECT_EQ(readFileBytes(IniPath),
              "[Tavo]\nMiseOrder=Rank\nKisyuOrder=Name\nAreaOrder=Rank\nMakerOrder=Name\n");
    setListOrders({}, {}, {}, {});
    Read_Ini();
    EXPECT_EQ(listOrders(), QStringList({"Rank", "Name", "Rank", "Name"}));
}

TEST_F(IniTest, ReadIgnoresCaseOfNamesAndCutsLongValues) {
    // Only the [tavo] section counts, matched without regard to case, so the MiseOrder under
    // [other] is ignored. The 70-character value reads back as 63, and the absent MakerOrder reads
    // as empty.
    writeFileBytes(IniPath, "[other]\nMiseOrder=Name\n[tavo]\r\n  miseorder = rank \r\nKISYUORDER=Name\r\n"
                       "AreaOrder=" + QByteArray(70, 'a') + "\r\n");
    Read_Ini();
    EXPECT_EQ(listOrders(), QStringList({"rank", "Name", QString(63, u'a'), ""}));
}

TEST_F(IniTest, ReadTakesBlanksOfEitherWidthAroundAValueAsBlanks) {
    writeFileBytes(IniPath, "[Tavo]\nMiseOrder=\u3000Rank\u3000\nKisyuOrder=\t Name \u3000\n");
    Read_Ini();
    EXPECT_EQ(listOrders(), QStringList({"Rank", "Name", "", ""}));
}

TEST_F(IniTest, WriteKeepsOtherLines) {
    // A key that is already present keeps its spelling ("miseorder"). The missing keys go after
    // Extra=1, the last line of the section, and before the blank line.
    writeFileBytes(IniPath, "; settings\n[Other]\nMiseOrder=Zzz\n\n[TAVO]\nmiseorder=Name\nExtra=1\n\n"
                       "[Last]\nA=1\n");
    setListOrders("Rank", "Name", "AreaCd", "MakerCd");
    ASSERT_TRUE(Write_Ini());
    EXPECT_EQ(readFileBytes(IniPath),
              "; settings\n[Other]\nMiseOrder=Zzz\n\n[TAVO]\nmiseorder=Rank\nExtra=1\n"
              "KisyuOrder=Name\nAreaOrder=AreaCd\nMakerOrder=MakerCd\n\n[Last]\nA=1\n");
}

TEST_F(IniTest, UnwritableFileReportsFailureAndKeepsTheOrdersInMemory) {
    // The folder does not exist, so the save cannot create the file.
    IniPath = dir.file("no-such-folder/Tavo.ini");
    setListOrders("Rank", "Name", "Rank", "Name");
    EXPECT_FALSE(Write_Ini());
    EXPECT_EQ(listOrders(), QStringList({"Rank", "Name", "Rank", "Name"}));
    EXPECT_FALSE(QFile::exists(IniPath));
}
