// The code swap window, driven as the user drives it.

#include "utility/Utility_MstKoukan.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/GlobalsScope.h"
#include "support/InputDriver.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using W = Utility_MstKoukan;

// Fixture that builds a temporary book, points MdbPath at it and seeds every master the window
// lists. Member order matters on teardown: the destructor body runs first, then window, mdb and
// globals are destroyed in reverse order of declaration.
class MstKoukanTest : public ::testing::Test {
public:
    MstKoukanTest() {
        MdbPath = mdb.create();
        // The lists are in code order whatever the settings say.
        MiseOrder = KisyuOrder = AreaOrder = MakerOrder = QStringLiteral("Name");
        exec("INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', 'ん地域'), ('00002', 'あ地域')");
        exec("INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00001', 'ん社'), ('00002', 'あ社')");
        // Shops 00001 and 00003 share area 00001 and shop 00002 is in area 00002. The area swap
        // relies on this: the shops' areas turn from 00001, 00002, 00001 into 00002, 00001, 00002.
        exec("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00001', 'ん店', '00001'), ('00002', 'い店', '00002'),"
             " ('00003', 'あ店', '00001')");
        // Each model names the other's code as its maker. The maker swap in
        // EveryRowSwapsThroughItsOwnRoutine is checked against this crossing.
        exec("INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00001', 'ん機', '00002'), ('00002', 'あ機', '00001')");
        // Records 1 to 3 name shops 00001, 00003, 00002. The tests read them back by KanriNo and
        // compare against this order.
        PlayRecord("2004-01-05").kanriNo(1).miseCd("00001").kisyuCd("00001").store();
        PlayRecord("2004-01-06").kanriNo(2).miseCd("00003").kisyuCd("00002").store();
        PlayRecord("2004-01-07").kanriNo(3).miseCd("00002").kisyuCd("00001").store();
        // Event 00001 has two branches (EdaCd), so three rows yield only two list entries. A swap
        // of shops 00001 and 00003 turns their MiseCd into 00003, 00003, 00001.
        exec("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd) VALUES ('00001', '00001', '新装', '00001'),"
             " ('00001', '00002', '新装', '00001'), ('00002', '00001', '周年', '00003')");
    }
    // The window is released before mdb is destroyed. The pointer is reset because a pressed
    // button may leave it changed.
    ~MstKoukanTest() override {
        window.reset();
        setScreenPointer(Pointer::Default);
    }
    // Both helpers read MdbPath at call time, so they follow a test that points it elsewhere.
    void exec(const char* sql) { execSql(MdbPath, QString::fromUtf8(sql)); }
    QVariantList column(const char* sql) { return queryColumn(MdbPath, QString::fromUtf8(sql)); }

    // Each call makes a fresh window whose lists are filled by Form_Load from whatever the book
    // holds at that moment. Tests change data before calling it.
    W& open() {
        window = std::make_unique<W>(nullptr);
        window->Form_Load();
        return *window;
    }
    // The user picks an item of list `side` of a row by its text, or types a text.
    void choose(W::RowIndex row, int side, const QString& item) {
        // Cmb is indexed [row][side]. Side 0 is the first list of a row and side 1 the second.
        chooseItem(window->Cmb[row][size_t(side)], item);
    }
    // Setting only the edit text lets a test give codes that no list item holds.
    void type(W::RowIndex row, int side, const QString& text) { window->Cmb[row][size_t(side)]->setEditText(text); }
    void press(W::RowIndex row) { window->Cmd[row]->click(); }
    QString shown(W::RowIndex row, int side) { return window->Cmb[row][size_t(side)]->currentText(); }

    GlobalsScope globals;
    TempMdb mdb;
    std::unique_ptr<W> window;
};

TEST_F(MstKoukanTest, ListsAreInCodeOrderAndEventsOneEntryPerEvent) {
    W& w = open();
    EXPECT_EQ(w.windowTitle(), "マスタ　管理番号交換");
    const struct {
        W::RowIndex row;
        const char* list;
        const char* button;
        QStringList items;
    } rows[] = {
        {W::Mise, "Cmb_MiseCd", "Cmb_MiseMst", {"00001 ん店", "00002 い店", "00003 あ店"}},
        {W::Area, "Cmb_AreaCd", "Cmb_AreaMst", {"00001 ん地域", "00002 あ地域"}},
        {W::Kisyu, "Cmb_KisyuCd", "Cmd_KisyuMst", {"00001 ん機", "00002 あ機"}},
        {W::Maker, "Cmb_MakerCd", "Cmb_MakerMst", {"00001 ん社", "00002 あ社"}},
        {W::Ibent, "Cmb_IbentCd", "Cmd_IbentMst", {"00001 新装", "00002 周年"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.list);
        for (int side = 0; side < 2; ++side) {
            // For example, the shop row's lists are named "Cmb_MiseCd(0)" and "Cmb_MiseCd(1)".
            EXPECT_EQ(w.Cmb[r.row][size_t(side)]->objectName(), QString("%1(%2)").arg(r.list).arg(side));
            EXPECT_EQ(w.Cmb[r.row][size_t(side)]->Items(), r.items);
            // Both lists of a row start on the same first item, so pressing at once would compare
            // equal codes.
            EXPECT_EQ(shown(r.row, side), r.items[0]);
        }
        EXPECT_EQ(w.Cmd[r.row]->objectName(), r.button);
    }
}

// Refused requests: nothing is asked and nothing changes.
TEST_F(MstKoukanTest, SameCodesAndCodesThatAreNoStoredCodeAreRefusedPerRow) {
    // With no makers, both maker lists are empty, which gives the case of two empty texts.
    exec("DELETE FROM MakerMst");
    open();
    const struct {
        W::RowIndex row;
        const char* first;
        const char* second;
        const char* message;
    } cases[] = {
        {W::Mise, "00001 ん店", "00001", "同じ店を選択しています。"},
        {W::Area, "00002 あ地域", "00002 x", "同じ地域を選択しています。"},
        {W::Kisyu, "00001 ん機", "00001 ん機", "同じ機種を選択しています。"},
        {W::Maker, "", "", "同じメーカーを選択しています。"},  // an empty master: two empty codes
        {W::Ibent, "00002 周年", "00002 周年", "同じイベントを選択しています。"},
        {W::Mise, "00001 ん店", "0000a", "＜店コード＞　数字？"},
        {W::Area, " 0001", "00002", "＜地域コード＞　数字？"},
        {W::Kisyu, "00001", "", "＜機種コード＞　数字？"},
        {W::Maker, "0001", "00002", "＜メーカーコード＞　数字？"},
        {W::Ibent, "00001", "99999", "＜イベントコード＞　数字？"},
        {W::Mise, "００００１", "00002", "＜店コード＞　数字？"},
    };
    // "00001 ん店" against "00001" counts as the same shop, so only the leading code is compared.
    // Two empty texts report "同じ" rather than "数字？", so the sameness check comes before the code
    // check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        type(c.row, 0, QString::fromUtf8(c.first));
        type(c.row, 1, QString::fromUtf8(c.second));
        MsgBoxRecorder boxes;  // a question would fail: none is queued an answer
        press(c.row);
        ASSERT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
    }
    // After every refusal, the records still name their seeded shops.
    EXPECT_EQ(column("SELECT MiseCd FROM MainTbl ORDER BY KanriNo"), (QVariantList{"00001", "00003", "00002"}));
}

TEST_F(MstKoukanTest, AnsweringNoCancels) {
    open();
    // Only side 1 is chosen; side 0 keeps 00001, which is why the question names 00001 and 00003.
    choose(W::Mise, 1, "00003 あ店");
    MsgBoxRecorder boxes;
    boxes.answer(MsgBoxResult::No);
    press(W::Mise);
    ASSERT_EQ(boxes.prompts(), (QStringList{"店コード00001 と店コード00003 を交換します。\nよろしいですか？", "中止しました。"}));
    EXPECT_EQ(boxes.boxes()[0].style, MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    EXPECT_EQ(boxes.boxes()[1].icon(), MsgBoxStyle::Information);
    EXPECT_EQ(column("SELECT MiseCd FROM MainTbl ORDER BY KanriNo"), (QVariantList{"00001", "00003", "00002"}));
}

// Swapping 00003 with 00001 moves records 1 and 2, the masters' names and the events' shops
// together.
TEST_F(MstKoukanTest, ASwapMovesEveryRowThatNamesTheShopsAndReadsTheListsAnew) {
    open();
    choose(W::Mise, 0, "00003 あ店");
    choose(W::Mise, 1, "00001 ん店");
    // The model row is changed only so the reload can be seen resetting a row that was not
    // pressed.
    choose(W::Kisyu, 1, "00002 あ機");
    MsgBoxRecorder boxes;
    boxes.answer(MsgBoxResult::Yes);
    press(W::Mise);
    ASSERT_EQ(boxes.prompts(), (QStringList{"店コード00003 と店コード00001 を交換します。\nよろしいですか？", "成功！"}));
    EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Arrow);
    EXPECT_EQ(boxes.boxes()[1].icon(), MsgBoxStyle::Information);
    EXPECT_EQ(column("SELECT MiseCd FROM MainTbl ORDER BY KanriNo"), (QVariantList{"00003", "00001", "00002"}));
    EXPECT_EQ(column("SELECT MiseName FROM MiseMst ORDER BY MiseCd"), (QVariantList{"あ店", "い店", "ん店"}));
    EXPECT_EQ(column("SELECT MiseCd FROM IbentMst ORDER BY IbentCd, EdaCd"), (QVariantList{"00003", "00003", "00001"}));
    EXPECT_EQ(window->Cmb[W::Mise][0]->Items(), (QStringList{"00001 あ店", "00002 い店", "00003 ん店"}));
    // After the reload, every list of every row is back on its item 0.
    for (W::RowIndex r : {W::Mise, W::Area, W::Kisyu, W::Maker, W::Ibent})
        for (int side : {0, 1}) EXPECT_EQ(shown(r, side), window->Cmb[r][size_t(side)]->List(0));
}

// The cases run in order on the same data, so each one sees the earlier swaps. For example, the
// model swap moves the makers with the models: models 00001 and 00002 then name makers 00001 and
// 00002. The maker swap turns that into 00002, 00001.
TEST_F(MstKoukanTest, EveryRowSwapsThroughItsOwnRoutine) {
    open();
    const struct {
        W::RowIndex row;
        const char* question;
        const char* check;
        QVariantList after;
    } cases[] = {
        {W::Area, "地域コード00001 と地域コード00002 を交換します。", "SELECT AreaCd FROM MiseMst ORDER BY MiseCd",
         {"00002", "00001", "00002"}},
        {W::Kisyu, "機種コード00001 と機種コード00002 を交換します。", "SELECT KisyuCd FROM MainTbl ORDER BY KanriNo",
         {"00002", "00001", "00002"}},
        {W::Maker, "メーカーコード00001 とメーカーコード00002 を交換します。",
         "SELECT MakerCd FROM KisyuMst ORDER BY KisyuCd", {"00002", "00001"}},
        {W::Ibent, "イベントコード00001 とイベントコード00002 を交換します。",
         "SELECT IbentName FROM IbentMst ORDER BY IbentCd, EdaCd", {"周年", "新装", "新装"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        // Side 1 is set to the second item of the freshly read list, while side 0 stays on 00001.
        choose(c.row, 1, window->Cmb[c.row][1]->List(1));
        MsgBoxRecorder boxes;
        boxes.answer(MsgBoxResult::Yes);
        press(c.row);
        ASSERT_EQ(boxes.prompts(), (QStringList{QString::fromUtf8(c.question) + "\nよろしいですか？", "成功！"}));
        EXPECT_EQ(column(c.check), c.after);
    }
}

// The trigger fails only updates of MiseMst. The unchanged records and events show that no table
// keeps a partial swap.
TEST_F(MstKoukanTest, AFailedSwapSaysSoAndChangesNothing) {
    open();
    choose(W::Mise, 1, "00003 あ店");
    exec("CREATE TRIGGER forced BEFORE UPDATE ON MiseMst BEGIN SELECT RAISE(ABORT, 'forced'); END");
    MsgBoxRecorder boxes;
    boxes.answer(MsgBoxResult::Yes);
    press(W::Mise);
    ASSERT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(boxes.prompts()[1], "失敗・・・");
    EXPECT_EQ(boxes.boxes()[1].icon(), MsgBoxStyle::Exclamation);
    EXPECT_EQ(column("SELECT MiseCd FROM MainTbl ORDER BY KanriNo"), (QVariantList{"00001", "00003", "00002"}));
    EXPECT_EQ(column("SELECT MiseCd FROM IbentMst ORDER BY IbentCd, EdaCd"), (QVariantList{"00001", "00001", "00003"}));
    // The lists still show the two chosen shops.
    EXPECT_EQ(shown(W::Mise, 0), "00001 ん店");
    EXPECT_EQ(shown(W::Mise, 1), "00003 あ店");
}

// MdbPath names a file that was never created, and Form_Load then leaves all ten lists empty.
TEST_F(MstKoukanTest, AFileThatCannotBeReadLeavesTheListsEmpty) {
    MdbPath = mdb.file(QStringLiteral("missing.mdb"));
    open();
    for (W::RowIndex r : {W::Mise, W::Area, W::Kisyu, W::Maker, W::Ibent})
        for (int side : {0, 1}) EXPECT_EQ(window->Cmb[r][size_t(side)]->ListCount(), 0);
}

}  // namespace
