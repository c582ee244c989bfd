// The shop list is longer than its window: however the user moves up and down it, the top
// of the grid shows a row from its top edge, never one half hidden under the header.

#include "masters/MasterList.h"
#include "platform/ui/FlexGrid.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/GlobalsScope.h"
#include "support/KeyPress.h"
#include "support/TempMdb.h"
#include "support/WholeRows.h"

#include <gtest/gtest.h>

namespace {

TEST(ShopListRowsTest, EveryWayUpAndDownLeavesTheFirstShownRowWhole) {
    GlobalsScope globals;
    TempMdb mdb;
    MdbPath = mdb.create();
    execSql(MdbPath, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
        "INSERT INTO MiseMst (MiseCd, MiseName, PKankin, SKankin, Rank, Comment, KousinDate) "
        "SELECT printf('%05d', i), '店' || i, 2.5, 5.6, i % 5, 'メモ', '2004-01-05 12:34:56' FROM n"));
    Mise_Kensaku window(nullptr);
    window.Form_Load();
    ASSERT_TRUE(showActive(&window));
    ExpectWholeRowsEveryWay(*window.MSHFlexGrid_Kensaku, window);
}

}  // namespace
