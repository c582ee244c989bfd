// The balance by shop of many shops is longer than its window, a list filled cell by cell
// with a fixed first column: however the user moves up and down it, the top of the grid
// shows a row from its top edge.

#include "CategoryFixture.h"

#include "category_reports/BalanceReports.h"
#include "support/KeyPress.h"
#include "support/WholeRows.h"

namespace {

class ShopReportRowsTest : public CategoryTest {};

TEST_F(ShopReportRowsTest, EveryWayUpAndDownLeavesTheFirstShownRowWhole) {
    for (int i = 1; i <= 50; ++i) {
        const QByteArray code = QByteArray::number(i).rightJustified(5, '0');
        entry(kShopSide, code.constData(), "店", "NULL");
        recordOf(kShopSide, "2005-01-02", i * 100 - 2000, code.constData());
    }
    Syusi_Mise window(nullptr, [this] { return today; });
    window.Form_Load();
    ASSERT_TRUE(showActive(&window));
    ASSERT_EQ(window.MSHFlexGrid_Kensaku->Rows(), 51);
    ExpectWholeRowsEveryWay(*window.MSHFlexGrid_Kensaku, window);
}

}  // namespace
