// The shop and model of a play record are stored as codes: the entry page refuses a text
// that does not begin with one or whose code names no entry of its master, and keeps
// taking a picked item or a bare code of an entry.

#include "main_window/MainWindowFixture.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/MasterEntry.h"
#include "support/MsgBoxRecorder.h"

#include <QApplication>
#include <QPushButton>

namespace {

class TourokuCode : public MainWindowTest {
protected:
    void SetUp() override {
        createDatabase();
        Shop("00001", "駅前").storeIn(mdb.path());
        Shop("00012", "港").storeIn(mdb.path());
        Shop("99998", "端").storeIn(mdb.path());
        Model("00002", "K").storeIn(mdb.path());
        Model("00003", "L").storeIn(mdb.path());
        Model("99998", "Z").storeIn(mdb.path());
        startShown();
        QApplication::processEvents();
    }
    // A complete entry with the given shop and model texts, saved by "登録".
    QStringList press(const QString& shop, const QString& model) {
        combo("Cmb_Mise")->setEditText(shop);
        combo("Cmb_Kisyu")->setEditText(model);
        combo("Cmb_M_Date(0)")->setEditText("2005");
        combo("Cmb_M_Date(1)")->setEditText("3");
        combo("Cmb_M_Date(2)")->setEditText("7");
        combo("Cmb_Syusi")->setEditText("-500");
        auto* b = control<QPushButton>("Cmd_Touroku");
        b->setFocus();
        QApplication::processEvents();
        MsgBoxRecorder boxes;
        b->click();
        return boxes.prompts();
    }
    QString focused() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    QList<QVariantList> stored() { return queryRows(MdbPath, "SELECT MiseCd, KisyuCd FROM MainTbl"); }
};

// A text without a code, and a well-formed code that no entry has, would both be stored
// and drop the record out of every shop or model list and report (and a later entry of
// that code would take it over): both are refused at the same place among the checks, the
// first as no code, the second as a code of no entry.
TEST_F(TourokuCode, AShopOrModelThatIsNoEntryIsRefusedBeforeAnythingIsStored) {
    const QString shop = QStringLiteral("＜店＞　コード？"), model = QStringLiteral("＜機種＞　コード？");
    const QString noShop = QStringLiteral("＜店＞　未登録？"), noModel = QStringLiteral("＜機種＞　未登録？");
    const struct {
        const char* shop;
        const char* model;
        QString message;
        const char* focus;
    } cases[] = {
        {"ニュー銀河", "00002 K", shop, "Cmb_Mise"},  // a name typed instead of picked
        {"12", "00002 K", shop, "Cmb_Mise"},         // too short for a code
        {"0001 駅前", "00002 K", shop, "Cmb_Mise"},
        {" 00001 駅前", "00002 K", shop, "Cmb_Mise"},  // the code is the first five characters as typed
        {"００００１", "00002 K", shop, "Cmb_Mise"},     // full-width digits
        {"\u3000\u3000\u3000\u3000\u300000001", "00002 K", shop, "Cmb_Mise"},
        {"0000x", "00002 K", shop, "Cmb_Mise"},
        {"00001 駅前", "ミリオン", model, "Cmb_Kisyu"},
        {"00001", "2", model, "Cmb_Kisyu"},
        {"ニュー銀河", "ミリオン", shop, "Cmb_Mise"},  // the shop is checked first
        {"ニュー銀河", "", shop, "Cmb_Mise"},          // before the model's empty check
        {"", "ミリオン", QStringLiteral("＜店＞　ＮＵＬＬ？"), "Cmb_Mise"},
        // Codes no entry has.
        {"00099", "00002 K", noShop, "Cmb_Mise"},
        {"00099 駅前", "00002 K", noShop, "Cmb_Mise"},  // the code counts, not the name after it
        {"00000", "00002", noShop, "Cmb_Mise"},
        {"00001 駅前", "00099", noModel, "Cmb_Kisyu"},
        {"00012", "00001 K", noModel, "Cmb_Kisyu"},     // a code of the other master
        {"00099", "00099", noShop, "Cmb_Mise"},
        {"00099", "", noShop, "Cmb_Mise"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shop << " / " << c.model);
        EXPECT_EQ(press(QString::fromUtf8(c.shop), QString::fromUtf8(c.model)), QStringList{c.message});
        EXPECT_EQ(focused(), QLatin1String(c.focus));
        EXPECT_EQ(text("Cmb_Mise"), QString::fromUtf8(c.shop));  // the texts stay as typed
        EXPECT_TRUE(stored().isEmpty());
    }
    // The entry of a deleted shop, still picked in the list.
    exec("DELETE FROM MiseMst WHERE MiseCd = '00012'");
    EXPECT_EQ(press("00012 港", "00002 K"), QStringList{noShop});
    EXPECT_TRUE(stored().isEmpty());
}

// Masters that cannot be read leave the codes unchecked: nothing is saved, and the save's
// failure is shown.
TEST_F(TourokuCode, MastersThatCannotBeReadSaveNothing) {
    exec("DROP TABLE KisyuMst");
    EXPECT_EQ(press("00001", "00002"), QStringList{"insert失敗！"});
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(TourokuCode, APickedItemOrABareCodeOfAnEntryIsStoredAsItsCode) {
    const struct {
        const char* shop;
        const char* model;
        const char* shopCd;
        const char* modelCd;
    } cases[] = {
        {"00012 港", "00002 K", "00012", "00002"},
        {"00012", "00002", "00012", "00002"},
        {"00012駅前", "00003\u3000L", "00012", "00003"},
        {"99998 ", "99998 Z", "99998", "99998"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shop);
        exec("DELETE FROM MainTbl");
        EXPECT_EQ(press(QString::fromUtf8(c.shop), QString::fromUtf8(c.model)), QStringList{"成功！"});
        EXPECT_EQ(stored(), (QList<QVariantList>{{c.shopCd, c.modelCd}}));
    }
}

}  // namespace
