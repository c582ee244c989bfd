// The area and maker register windows: one window in two configurations. What the shared
// register flow does is tested in RegisterFlow_test.cpp; here the captions, the rank and
// the texts each configuration stores.

#include "RegisterFixture.h"
#include "masters/AreaMaker_Touroku.h"

#include <QLabel>

namespace {

// One configuration of the register window: the name it should get, how to open it, its captions,
// its control names and the table it writes.
struct Config {
    const char* window;
    // Opens the configuration's window type through the fixture, so the loops can use `window` and
    // the control helpers afterwards.
    std::function<void(RegisterTest&)> open;
    const char* title;
    const char* codeLabel;
    const char* nameLabel;
    const char* codeList;
    const char* nameBox;
    const char* table;
};

// Every test loops over both entries, reopening the window for each, so a result found under one
// configuration is checked again under the other.
const Config kConfigs[] = {
    {"Area_Touroku", [](RegisterTest& t) { t.open<Area_Touroku>(); }, "地域マスタ登録", "地域コード", "地域名",
     "Cmb_AreaCd", "Txt_AreaName", "AreaMst"},
    {"Maker_Touroku", [](RegisterTest& t) { t.open<Maker_Touroku>(); }, "メーカーマスタ登録", "メーカーコード",
     "メーカー名", "Cmb_MakerCd", "Txt_MakerName", "MakerMst"},
};

using AreaMakerTouroku = RegisterTest;

TEST_F(AreaMakerTouroku, EachConfigurationHasItsCaptionsAndControls) {
    for (const Config& c : kConfigs) {
        SCOPED_TRACE(c.window);
        c.open(*this);
        EXPECT_EQ(window->objectName(), c.window);
        EXPECT_EQ(window->windowTitle(), c.title);
        // Both configurations keep the label controls named Lbl_AreaCd and Lbl_AreaName; only
        // their captions differ.
        EXPECT_EQ(control<QLabel>("Lbl_AreaCd")->text(), c.codeLabel);
        EXPECT_EQ(control<QLabel>("Lbl_AreaName")->text(), c.nameLabel);
        for (const char* name : {c.nameBox, "Txt_Rank", "Txt_Comment"}) EXPECT_EQ(text(name), "") << name;
        // A freshly opened window starts its code list on 新規登録 rather than on a stored code.
        EXPECT_EQ(text(c.codeList), "新規登録");
    }
}

// The rank is digits only: leading zeros are dropped, 99999 is no rank; a point, a sign
// and full-width digits fail with the focus on the rank.
TEST_F(AreaMakerTouroku, RankIsDigitsOnly) {
    for (const Config& c : kConfigs) {
        SCOPED_TRACE(c.window);
        c.open(*this);
        // Code and name are valid in every case, so each failure can only come from the rank typed
        // in that case.
        expectChecks({{c.codeList, "00001"}, {c.nameBox, "n"}},
                     {{{{"Txt_Rank", "1.5"}}, "Txt_Rank", "＜ランク＞　数字？"},
                      {{{"Txt_Rank", "-3"}}, "Txt_Rank", "＜ランク＞　数字？"},
                      {{{"Txt_Rank", "\uff17"}}, "Txt_Rank", "＜ランク＞　数字？"},
                      {{{"Txt_Rank", "7 7"}}, "Txt_Rank", "＜ランク＞　数字？"}},
                     "Cmd_Touroku", c.table);

        // Typed rank text, the value expected in the Rank column (a null QVariant means NULL), and
        // the text shown once the row is loaded again; " 12 " is stored as 12 and shown as "12",
        // and "99999" is stored as NULL and shown empty.
        const struct {
            const char* typed;
            QVariant stored;
            const char* shown;
        } ranks[] = {{"007", 7LL, "7"}, {" 12 ", 12LL, "12"}, {"99999", QVariant(), ""}, {"", QVariant(), ""},
                     {"00000", 0LL, "0"}};
        for (const auto& r : ranks) {
            SCOPED_TRACE(r.typed);
            MsgBoxRecorder boxes;
            set({{c.codeList, "00001"}, {c.nameBox, "n"}, {"Txt_Rank", r.typed}});
            press("Cmd_Touroku");
            EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
            // The table is expected to hold exactly one row after every press.
            EXPECT_EQ(queryColumn(MdbPath, QStringLiteral("SELECT Rank FROM %1").arg(c.table)), QVariantList{r.stored});
            set({{"Txt_Rank", "x"}});
            choose(c.codeList, "新規登録");
            set({{c.codeList, "00001"}});
            // The item is added by hand so that choosing it makes the window load row "00001".
            combo(c.codeList)->AddItem("00001 n");
            choose(c.codeList, "00001 n");
            EXPECT_EQ(text("Txt_Rank"), r.shown);
        }
    }
}

TEST_F(AreaMakerTouroku, TextsAreStoredWithoutTheirBlanksAndABlankCommentAsNone) {
    for (const Config& c : kConfigs) {
        SCOPED_TRACE(c.window);
        c.open(*this);
        MsgBoxRecorder boxes;
        set({{c.codeList, " 新規登録"}, {c.nameBox, "  北 "}, {"Txt_Comment", " 駅の北 "}});
        press("Cmd_Touroku");
        set({{c.codeList, "新規登録\u3000"}, {c.nameBox, "南"}, {"Txt_Comment", " \u3000 "}});
        press("Cmd_Touroku");
        EXPECT_EQ(boxes.prompts(), (QStringList{"成功", "成功"}));
        // Each expected row holds the code, the trimmed name, a NULL rank, the comment, and the
        // same fixed time.
        EXPECT_EQ(queryRows(MdbPath, QStringLiteral("SELECT * FROM %1").arg(c.table)),
                  (QList<QVariantList>{{"00001", "北", QVariant(), "駅の北", "2007-08-09 10:11:12"},
                                       {"00002", "南", QVariant(), QVariant(), "2007-08-09 10:11:12"}}));
    }
}

}  // namespace
