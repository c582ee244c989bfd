/*
 * Checks the helpers behind the code lists of the master tables: the SELECT text for an order
 * setting and an optional filter column, the "code name" item text and its reverse, and reading
 * the items from a database.
 */
#include "store/MasterCodeList.h"

#include "platform/db/Db.h"
#include "support/TempMdb.h"

#include <gtest/gtest.h>

namespace {

TEST(MasterCodeList, QueryFollowsTheOrderSettingExactly) {
    // Only "Rank" and "Name", in exactly that case, choose an order. Anything else orders by code
    // alone, including "rank", "NAME", the empty string and a column name. Rank sorts in
    // descending order, and both orders fall back to the code.
    const struct {
        Master m;
        const char* order;
        const char* sql;
    } cases[] = {
        {Master::Mise, "Rank", "SELECT MiseCd, MiseName FROM MiseMst ORDER BY Rank DESC, MiseCd"},
        {Master::Mise, "Name", "SELECT MiseCd, MiseName FROM MiseMst ORDER BY MiseName, MiseCd"},
        {Master::Mise, "rank", "SELECT MiseCd, MiseName FROM MiseMst ORDER BY MiseCd"},
        {Master::Kisyu, "NAME", "SELECT KisyuCd, KisyuName FROM KisyuMst ORDER BY KisyuCd"},
        {Master::Area, "", "SELECT AreaCd, AreaName FROM AreaMst ORDER BY AreaCd"},
        {Master::Maker, "Rank", "SELECT MakerCd, MakerName FROM MakerMst ORDER BY Rank DESC, MakerCd"},
        {Master::Maker, "MakerCd", "SELECT MakerCd, MakerName FROM MakerMst ORDER BY MakerCd"},
    };
    for (const auto& c : cases) EXPECT_EQ(MasterListQuery(c.m, c.order), c.sql) << c.order;
    // A filter column adds WHERE <column> = ? before the ORDER BY, so the value is left to a bound
    // parameter.
    EXPECT_EQ(MasterListQuery(Master::Mise, "Name", "AreaCd"),
              "SELECT MiseCd, MiseName FROM MiseMst WHERE AreaCd = ? ORDER BY MiseName, MiseCd");
}

TEST(MasterCodeList, ItemsAndCodes) {
    EXPECT_EQ(MasterItem("00001", "Shop A"), "00001 Shop A");
    // A null name still leaves the space. CodeOfItem returns the text before the first space, or
    // the whole text when there is no space.
    EXPECT_EQ(MasterItem("00002", QString()), "00002 ");
    EXPECT_EQ(CodeOfItem("00001 Shop A"), "00001");
    EXPECT_EQ(CodeOfItem("00002 "), "00002");
    EXPECT_EQ(CodeOfItem("12"), "12");
}

TEST(MasterCodeList, ReadsRowsInOrderWithTheFilterBound) {
    TempMdb t;
    Db db;
    ASSERT_TRUE(db.open(t.create()));
    ASSERT_TRUE(db.exec("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd, Rank) VALUES "
                        "('00001', 'サ', '00001', 1), ('00002', 'ア', '00002', 5), ('00003', NULL, '00001', 5), "
                        "('00004', 'カ', NULL, NULL), ('00005', 'ア', 'x''y', 0)"));
    bool ok = false;
    // Rank DESC puts the ranks 5, 5, 1 and 0 first and the NULL rank of 00004 last; equal ranks
    // fall back to code order.
    EXPECT_EQ(ReadMasterItems(db, Master::Mise, "Rank", &ok),
              (QStringList{"00002 ア", "00003 ", "00001 サ", "00005 ア", "00004 カ"}));
    EXPECT_TRUE(ok);
    // A NULL name sorts before every name, and the two equal names keep code order: 00002, then
    // 00005.
    EXPECT_EQ(ReadMasterItems(db, Master::Mise, "Name", &ok),
              (QStringList{"00003 ", "00002 ア", "00005 ア", "00004 カ", "00001 サ"}));
    EXPECT_EQ(ReadMasterItems(db, Master::Mise, "", &ok, "AreaCd", "00001"), (QStringList{"00001 サ", "00003 "}));
    // A typed filter text is a value, never part of the statement.
    EXPECT_EQ(ReadMasterItems(db, Master::Mise, "", &ok, "AreaCd", "x'y"), QStringList{"00005 ア"});
    EXPECT_TRUE(ok);

    Db closed;
    // On the handle that was never opened the list is empty and ok is set to false.
    EXPECT_TRUE(ReadMasterItems(closed, Master::Area, "", &ok).isEmpty());
    EXPECT_FALSE(ok);
}

}  // namespace
