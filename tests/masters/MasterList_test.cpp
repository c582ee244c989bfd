// The shop, model, area and maker list windows, driven as the user drives them.

#include "masters/MasterList.h"
#include "main_window/Launchers.h"
#include "platform/ui/ShowModal.h"
#include "platform/db/DateText.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "store/MainTbl.h"
#include "support/DbRows.h"
#include "support/GridText.h"
#include "support/GlobalsScope.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A fixture that owns at most one list window at a time on a fresh database, sets all four
// list-order globals to values other than the lists' own, and logs every pointer change in
// pointerLog.
class MasterListTest : public ::testing::Test {
public:
    MasterListTest() {
        // MdbPath is set before any window opens, because each window's Form_Load reads the file
        // it names.
        MdbPath = mdb.create();
        // The lists ignore the list-order settings.
        MiseOrder = KisyuOrder = AreaOrder = MakerOrder = QStringLiteral("Rank");
        // The chained assignment gives every order "Rank" first; the area order is then changed to
        // "Name", so the four settings do not all hold one value.
        AreaOrder = QStringLiteral("Name");
        // setPointerListener returns the listener it replaces; that listener is kept so the
        // destructor can put it back.
        previousListener = setPointerListener([this](Pointer p) { pointerLog.push_back(p); });
    }
    ~MasterListTest() override {
        // The window is destroyed first, while pointerLog and the listener still stand. The
        // listener is then restored and the pointer set back to Default, so the next test starts
        // from the default pointer.
        window.reset();
        setPointerListener(std::move(previousListener));
        setScreenPointer(Pointer::Default);
    }

    void exec(const char* sql) { execSql(MdbPath, QString::fromUtf8(sql)); }

    template <class W>
    W& open() {
        // The old window goes before the new one is made, so two list windows never exist
        // together.
        window.reset();
        auto w = std::make_unique<W>(nullptr);
        // The typed reference is taken before ownership moves into the base-class pointer; after
        // the move, `w` is empty.
        W& ref = *w;
        window = std::move(w);
        window->Form_Load();
        return ref;
    }
    // Precondition: a window is open. The grid is reached through the window, so it changes
    // whenever open() is called again.
    FlexGrid& grid() { return *window->MSHFlexGrid_Kensaku; }
    // One width for each grid column, left to right. For example, the shop list gives fourteen
    // widths.
    std::vector<int> widths() {
        std::vector<int> out;
        for (int c = 0; c < grid().Cols(); ++c) out.push_back(grid().ColWidth(c));
        return out;
    }
    // The user picks a filter entry / an order option.
    void choose(const QString& item) {
        EditCombo* c = window->Cmb_Filter;
        // An exact text match. The ASSERT ends only this helper when the entry is missing, and the
        // message names the text that was looked for.
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
        // The index is set and Click is emitted with it, as a user's pick does both.
        emit c->Click(i);
    }
    // `i` must be a valid index into Opt_Order; the radio button is clicked as the user clicks it.
    void order(int i) { window->Opt_Order[size_t(i)]->click(); }

    GlobalsScope globals;
    TempMdb mdb;
    std::unique_ptr<MasterList> window;
    std::vector<Pointer> pointerLog;

private:
    PointerListener previousListener;
};

// Three areas and four shops: 00002 without area, 00004 in an area that does not exist.
void addShops(MasterListTest& t) {
    // The area ranks 1, 3 and 2 do not follow code order, and area 00003 holds no shop.
    t.exec("INSERT INTO AreaMst (AreaCd, AreaName, Rank) VALUES ('00001', '東', 1), ('00002', '西', 3), ('00003', 'あ', 2)");
    // Shop 00001 fills every column, so every column's format is checked. Shops 00001 and 00004
    // share rank 3 and update time, so ties are checked in both orders.
    t.exec("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd, PKankin, SKankin, Rank, Address1, Address2, Tel, Fax,"
           " Parking, Resting, Comment, KousinDate) VALUES"
           " ('00001', '一号店', '00002', 2.5, 5, 3, '東京都', '港区', '03', '04', 100, 1, 'メモ', '2004-01-05 12:34:56'),"
           " ('00002', '二号店', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2004-02-01 00:00:00'),"
           " ('00003', '三号店', '00002', NULL, NULL, 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2003-12-31 23:00:00'),"
           " ('00004', '四号店', '00009', NULL, NULL, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2004-01-05 12:34:56')");
}

TEST_F(MasterListTest, ShopListShowsItsFourteenColumnsAndEveryShopInCodeOrder) {
    Mise_Kensaku& w = open<Mise_Kensaku>();
    EXPECT_EQ(w.objectName(), "Mise_Kensaku");
    EXPECT_EQ(w.windowTitle(), "店マスタ検索");
    // An empty master: the headers and no shop.
    EXPECT_EQ(rowTexts(grid(), 0), (QStringList{"店コード", "店名", "地域名", "Ｐ換金率", "Ｓ換金率", "ランク", "都道府県", "住所", "電話番号",
                                   "ＦＡＸ", "駐車場", "休憩所", "コメント", "更新日"}));
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_EQ(widths(), (std::vector<int>{1200, 2500, 2000, 1200, 1200, 1000, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200}));
    EXPECT_EQ(grid().ColAlignment(0), FlexGrid::CenterCenter);
    EXPECT_EQ(grid().ColAlignment(13), FlexGrid::RightCenter);
    EXPECT_EQ(grid().CellAlignment(0, 5), FlexGrid::CenterTop);

    // The shops are added after the first open, so the window is opened again to load them into
    // its filter and grid.
    addShops(*this);
    open<Mise_Kensaku>();
    EXPECT_EQ(window->Cmb_Filter->Items(), (QStringList{"すべての地域", "00001 東", "00002 西", "00003 あ"}));
    EXPECT_EQ(window->Cmb_Filter->currentText(), "すべての地域");
    EXPECT_TRUE(window->Opt_Order[0]->isChecked());
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"00001", "00002", "00003", "00004"}));
    // Here 2.5 is kept as typed, and an update time with seconds shows as "2004/01/05 12:34:56".
    EXPECT_EQ(rowTexts(grid(), 1), (QStringList{"00001", "一号店", "西", "2.5", "5", "3", "東京都", "港区", "03", "04", "100", "1", "メモ",
                                   "2004/01/05 12:34:56"}));
    // A stored time of midnight shows the date alone, so "2004-02-01 00:00:00" becomes
    // "2004/02/01". Null columns show as empty.
    EXPECT_EQ(rowTexts(grid(), 2), (QStringList{"00002", "二号店", "", "", "", "", "", "", "", "", "", "", "", "2004/02/01"}));
    EXPECT_EQ(rowTexts(grid(), 4)[2], "");  // an area code that names no area
    // After loading, the current row is the first data row, not the header row.
    EXPECT_EQ(grid().Row(), 1);
}

TEST_F(MasterListTest, ShopFilterAndOrderKeepEachOther) {
    addShops(*this);
    open<Mise_Kensaku>();
    // Area 00002 holds shops 00001 and 00003; shop 00002 has no area, so it is left out.
    choose("00002 西");
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"00001", "00003"}));
    // Option 1 is rank order: 00003 (rank 5) comes before 00001 (rank 3).
    order(1);
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"00003", "00001"}));
    choose("すべての地域");
    // Rank order, highest first; equal ranks in code order; no rank last.
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"00003", "00001", "00004", "00002"}));
    // Option 2 is update order, newest first: 00002 (2004-02-01), then 00001 and 00004 (an equal
    // time, in code order), then 00003 (2003-12-31).
    order(2);
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"00002", "00001", "00004", "00003"}));
    // Area 00001 holds no shop, so only the header row is left.
    choose("00001 東");
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_EQ(rowTexts(grid(), 0)[0], "店コード");
    // Typed text changes nothing until an entry is chosen.
    window->Cmb_Filter->setEditText("00002 西");
    EXPECT_EQ(grid().Rows(), 1);
}

TEST_F(MasterListTest, AFilterEntryWithoutACodeIsRefusedAndChangesNothing) {
    addShops(*this);
    exec("INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('0x' || '001', '変')");
    open<Mise_Kensaku>();
    choose("00002 西");
    MsgBoxRecorder boxes;
    // The pick is refused with an exclamation box. The grid and SqlWhereParams still hold the
    // 00002 filter, so the refused entry did not replace it.
    choose("0x001 変");
    ASSERT_EQ(boxes.prompts(), QStringList{"地域コードが不正です！"});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"00001", "00003"}));
    EXPECT_EQ(window->SqlWhereParams, QVariantList{"00002"});
}

TEST_F(MasterListTest, ModelListOrdersTiesByCodeAndFiltersByMaker) {
    // Maker code "0000z" is not five digits, so picking it must be refused.
    exec("INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00001', 'A社'), ('00002', 'B社'), ('0000z', 'C社')");
    // Model 00005 names maker 00008, which does not exist; model 00003 leaves every column null.
    // Both show an empty maker.
    exec("INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd, HatubaiDate, Rank, Type, Comment, KousinDate) VALUES"
         " ('00001', '機1', '00002', '2004-03-01 00:00:00', 2, 'AT', NULL, '2004-05-01 10:00:00'),"
         " ('00002', '機2', '00001', '2004-03-01 00:00:00', 5, 'ST', 'c', '2004-05-01 10:00:00'),"
         " ('00003', '機3', NULL, NULL, NULL, NULL, NULL, '2004-05-02 10:00:00'),"
         " ('00004', '機4', '00002', '2005-01-01 00:00:00', 2, 'AT', NULL, '2004-04-01 10:00:00'),"
         " ('00005', '機5', '00008', '2004-03-01 00:00:00', 5, 'AT', NULL, '2004-05-01 10:00:00')");
    Kisyu_Kensaku& w = open<Kisyu_Kensaku>();
    EXPECT_EQ(w.windowTitle(), "機種マスタ検索");
    EXPECT_EQ(rowTexts(grid(), 0), (QStringList{"機種コード", "機種名", "メーカー", "発売日", "ランク", "タイプ", "コメント", "更新日"}));
    EXPECT_EQ(widths(), (std::vector<int>{1200, 2500, 2000, 1200, 1200, 1200, 1200, 2000}));
    EXPECT_EQ(window->Cmb_Filter->Items(), (QStringList{"すべてのメーカー", "00001 A社", "00002 B社", "0000z C社"}));
    EXPECT_EQ(rowTexts(grid(), 1), (QStringList{"00001", "機1", "B社", "2004/03/01", "2", "AT", "", "2004/05/01 10:00:00"}));
    EXPECT_EQ(rowTexts(grid(), 3), (QStringList{"00003", "機3", "", "", "", "", "", "2004/05/02 10:00:00"}));
    EXPECT_EQ(rowTexts(grid(), 5)[2], "");

    const struct {
        int option;
        const char* caption;
        QStringList codes;
    } orders[] = {
        {0, "機種コード順", {"00001", "00002", "00003", "00004", "00005"}},
        {1, "ランク順", {"00002", "00005", "00001", "00004", "00003"}},
        {2, "タイプ順", {"00003", "00001", "00004", "00005", "00002"}},
        {3, "発売日順", {"00004", "00001", "00002", "00005", "00003"}},
        {4, "更新日順", {"00003", "00001", "00002", "00005", "00004"}},
    };
    for (const auto& o : orders) {
        SCOPED_TRACE(o.caption);
        EXPECT_EQ(window->Opt_Order[size_t(o.option)]->text(), o.caption);
        order(o.option);
        EXPECT_EQ(columnTexts(grid(), 0), o.codes);
    }
    // The rank order chosen here is kept through both filter picks. The B社 models, 00001 and
    // 00004, both have rank 2, so they stay in code order.
    order(1);
    choose("00002 B社");
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"00001", "00004"}));
    choose("すべてのメーカー");
    EXPECT_EQ(columnTexts(grid(), 0), orders[1].codes);

    MsgBoxRecorder boxes;
    choose("0000z C社");
    EXPECT_EQ(boxes.prompts(), QStringList{"メーカーコードが不正です！"});
    EXPECT_EQ(columnTexts(grid(), 0), orders[1].codes);
}

TEST_F(MasterListTest, AreaAndMakerListsShowTheirColumnsInThreeOrders) {
    const struct {
        const char* table;
        const char* window;
        QStringList headers;
        std::vector<int> widths;
    } cases[] = {
        {"AreaMst", "地域マスタ検索", {"地域コード", "地域名", "ランク", "コメント", "更新日"}, {1200, 2000, 1200, 1200, 2000}},
        // The maker list's first header ends in half-width katakana.
        {"MakerMst", "メーカーマスタ検索", {"メーカー\uFF7A\uFF70\uFF84\uFF9E", "メーカー名", "ランク", "コメント", "更新日"},
         {1200, 1200, 1200, 1200, 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        // The VALUES list gives no column names. It relies on both tables holding code, name,
        // rank, comment and update date, in that order.
        execSql(MdbPath, "INSERT INTO " + table + " VALUES ('00001', 'a', 1, NULL, '2004-01-01 00:00:00'),"
                         " ('00002', 'b', 7, 'x', '2004-03-01 09:00:00'), ('00003', 'c', NULL, NULL, '2004-02-01 00:00:00'),"
                         " ('00004', 'd', 7, NULL, '2004-03-01 09:00:00')");
        if (table == "AreaMst") open<Area_Kensaku>();
        else open<Maker_Kensaku>();
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.window));
        // These two lists have no filter, so Cmb_Filter is null and choose() must not be called on
        // them.
        EXPECT_EQ(window->Cmb_Filter, nullptr);
        EXPECT_EQ(rowTexts(grid(), 0), c.headers);
        EXPECT_EQ(widths(), c.widths);
        EXPECT_EQ(rowTexts(grid(), 1), (QStringList{"00001", "a", "1", "", "2004/01/01"}));
        EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"00001", "00002", "00003", "00004"}));
        order(1);
        // Rank, highest first: 00002 and 00004 (rank 7, in code order), then 00001 (rank 1), with
        // the null rank last.
        EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"00002", "00004", "00001", "00003"}));
        order(2);
        // Update order, newest first: 00002 and 00004 share 2004-03-01 09:00, then 2004-02-01
        // (00003), then 2004-01-01 (00001).
        EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"00002", "00004", "00003", "00001"}));
        order(0);
        EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"00001", "00002", "00003", "00004"}));
        EXPECT_EQ(rowTexts(grid(), 0), c.headers);
    }
}

// The load always shows the hourglass; the changes show it in every list but the area list.
TEST_F(MasterListTest, EachListKeepsItsPointerRule) {
    addShops(*this);
    // A maker is added so that the model list's filter has an entry at index 1 to pick.
    exec("INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00001', 'A社')");
    // A change that waits shows exactly these two pointers: the hourglass, then the arrow.
    const std::vector<Pointer> waited{Pointer::Hourglass, Pointer::Arrow};
    const struct {
        const char* window;
        std::function<void()> openIt;
        bool filter;
        std::vector<Pointer> onChange;
    } cases[] = {
        {"Mise_Kensaku", [this] { open<Mise_Kensaku>(); }, true, waited},
        {"Kisyu_Kensaku", [this] { open<Kisyu_Kensaku>(); }, true, waited},
        {"Area_Kensaku", [this] { open<Area_Kensaku>(); }, false, {}},
        {"Maker_Kensaku", [this] { open<Maker_Kensaku>(); }, false, waited},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        pointerLog.clear();
        c.openIt();
        // This is checked first, because front() and back() on an empty vector are undefined.
        ASSERT_FALSE(pointerLog.empty());
        EXPECT_EQ(pointerLog.front(), Pointer::Hourglass);
        EXPECT_EQ(pointerLog.back(), Pointer::Arrow);
        pointerLog.clear();
        order(1);
        EXPECT_EQ(pointerLog, c.onChange);
        if (c.filter) {
            pointerLog.clear();
            // List(1) is the first entry after the "all" entry: "00001 東" for shops, "00001 A社"
            // for models.
            choose(window->Cmb_Filter->List(1));
            EXPECT_EQ(pointerLog, c.onChange);
        }
    }
}

TEST_F(MasterListTest, ASaveFromTheEntryPageSucceedsWhileAListIsOpen) {
    addShops(*this);
    exec("INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', 'K')");
    open<Mise_Kensaku>();
    // The order change reads the file again while the window stays open, before the record is
    // saved.
    order(1);
    MainTblRec rec;
    rec.WorkDate = DateText::wallClock(QDate(2004, 1, 5));
    rec.MiseCd = QStringLiteral("00001");
    rec.KisyuCd = QStringLiteral("00001");
    rec.KousinDate = rec.WorkDate;
    // The test expects Ins_MainTbl to return 0 for a save that succeeded; the row is then read
    // back to confirm it.
    EXPECT_EQ(Ins_MainTbl(MdbPath, rec), 0);
    EXPECT_EQ(queryColumn(MdbPath, "SELECT MiseCd FROM MainTbl"), QVariantList{"00001"});
}

TEST_F(MasterListTest, AFileThatCannotBeReadLeavesEmptyListsWithoutAMessage) {
    MdbPath = mdb.file(QStringLiteral("missing.mdb"));
    open<Kisyu_Kensaku>();
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_EQ(rowTexts(grid(), 0)[0], "機種コード");
    // Nothing could be read, so the filter holds only its "all" entry.
    EXPECT_EQ(window->Cmb_Filter->Items(), QStringList{"すべてのメーカー"});
    order(2);
    EXPECT_EQ(grid().Rows(), 1);
}

TEST_F(MasterListTest, MasterPageButtonsOpenTheListsLoaded) {
    addShops(*this);
    QWidget reports, masters, utilities;
    Launchers launchers(&reports, &masters, &utilities, nullptr);
    const struct {
        int index;
        const char* window;
        int rows;  // header row included
    } cases[] = {{1, "Mise_Kensaku", 5}, {3, "Kisyu_Kensaku", 1}, {5, "Maker_Kensaku", 1}, {7, "Area_Kensaku", 4}};
    for (const auto& c : cases) {
        QStringList shown;
        // The hook stands in for the modal show and returns 0 at once. It records which dialog was
        // shown, and checks its rows while it is loaded. The previous hook is put back after each
        // button.
        const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
            shown << d->objectName();
            if (auto* g = d->findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid_Kensaku"))) {
                EXPECT_EQ(g->Rows(), c.rows) << c.window;
            }
            return 0;
        });
        launchers.Cmd_Mst_Show_Click(qint16(c.index));
        setShowModalHook(previous);
        // Each button opens exactly one dialog, the list named in its case.
        EXPECT_EQ(shown, QStringList{QLatin1String(c.window)});
    }
}

}  // namespace
