// The shop register window's own lists, checks and fields (the flow it shares with the
// other register windows is tested in RegisterFlow_test.cpp).

#include "RegisterFixture.h"
#include "masters/Mise_Touroku.h"
#include "store/Todouhuken.h"
#include "support/MsgBoxRecorder.h"

namespace {

class MiseTouroku : public RegisterTest {
protected:
    void SetUp() override {
        exec("INSERT INTO AreaMst (AreaCd, AreaName, Rank) VALUES ('00001', 'ウ', 1), ('00002', 'ア', 9), "
             "('00003', 'イ', 5)");
    }
    // A shop as the user may enter it, with blanks around the texts.
    static Inputs fullShop() {
        return {{"Cmb_M_MiseCd", "新規登録"}, {"Txt_M_MiseName", " 駅前店 "},   {"Cmb_Area", "00002 ア"},
                {"Cmb_PKankin", "4"},         {"Cmb_SKankin", " 5.6 "},        {"Txt_M_Rank", "007"},
                {"Cmb_M_Todouhuken", Todouhuken[1]}, {"Txt_M_Address", " 1-2-3 "}, {"Txt_M_Tel", "03-1234"},
                {"Txt_M_Fax", "03-5678"},     {"Txt_M_Parking", "120"},        {"Txt_M_Rest", "99999"},
                {"Txt_M_Comment", " 広い "}};
    }
};

TEST_F(MiseTouroku, ListsHoldRatesAreasInCodeOrderAndThePrefectures) {
    for (const char* order : {"", "Rank", "Name"}) {
        SCOPED_TRACE(order);
        AreaOrder = QString::fromUtf8(order);
        open<Mise_Touroku>();
        EXPECT_EQ(items("Cmb_Area"), (QStringList{"", "00001 ウ", "00002 ア", "00003 イ"}));
    }
    EXPECT_EQ(items("Cmb_PKankin"), (QStringList{"4.0", "3.5", "3.0", "2.5", "2.0"}));
    EXPECT_EQ(items("Cmb_SKankin"), (QStringList{"5.0", "6.0", "7.0"}));
    QStringList prefectures;
    for (int i = 1; i <= 47; ++i) prefectures << Todouhuken[i];
    EXPECT_EQ(items("Cmb_M_Todouhuken"), prefectures);
    EXPECT_FALSE(prefectures.contains(QString()));
    for (const char* list : {"Cmb_Area", "Cmb_PKankin", "Cmb_SKankin", "Cmb_M_Todouhuken"})
        EXPECT_EQ(text(list), "") << list;
    EXPECT_EQ(window->windowTitle(), "店マスタ登録");
}

// Checks 4 to 9 after the code and the name: the first failure only, its message, its focus.
TEST_F(MiseTouroku, ChecksOfAreaRatesAndCounts) {
    const std::vector<CheckCase> cases{
        {{{"Cmb_Area", "abc"}, {"Cmb_PKankin", "x"}}, "Cmb_Area", "＜地域コード＞　数字？"},
        {{{"Cmb_Area", "0000a"}}, "Cmb_Area", "＜地域コード＞　数字？"},
        {{{"Cmb_PKankin", "x"}, {"Cmb_SKankin", "x"}}, "Cmb_PKankin", "＜パチンコ換金率＞　数字？"},
        {{{"Cmb_PKankin", "1,5"}}, "Cmb_PKankin", "＜パチンコ換金率＞　数字？"},
        {{{"Cmb_SKankin", "5.0円"}, {"Txt_M_Rank", "x"}}, "Cmb_SKankin", "＜スロット換金率＞　数字？"},
        {{{"Txt_M_Rank", "1.5"}, {"Txt_M_Parking", "x"}}, "Txt_M_Rank", "＜ランク＞　数字？"},
        {{{"Txt_M_Rank", "-3"}}, "Txt_M_Rank", "＜ランク＞　数字？"},
        {{{"Txt_M_Rank", "\uff13"}}, "Txt_M_Rank", "＜ランク＞　数字？"},
        {{{"Txt_M_Parking", "1 2"}, {"Txt_M_Rest", "x"}}, "Txt_M_Parking", "＜駐車場＞　数字？"},
        {{{"Txt_M_Rest", "+1"}}, "Txt_M_Rest", "＜休憩所＞　数字？"},
        // Blank inputs, a chosen area and decimal rates pass.
        {{{"Cmb_Area", " "}, {"Cmb_PKankin", ""}, {"Txt_M_Rank", " "}, {"Txt_M_Rest", ""}}, "", nullptr},
        {{{"Cmb_Area", "00003 イ"}, {"Cmb_PKankin", "-2.5"}, {"Cmb_SKankin", "1e1"}}, "", nullptr},
    };
    open<Mise_Touroku>();
    expectChecks(fullShop(), cases, "Cmb_Touroku", "MiseMst");
}

// What the window stores and what it shows when the shop is chosen again: rates with one
// decimal, values not entered (blank or 99999) as empty inputs, texts without their blanks.
TEST_F(MiseTouroku, ShopIsStoredAndLoadedBack) {
    open<Mise_Touroku>();
    set(fullShop());
    {
        MsgBoxRecorder boxes;
        press("Cmb_Touroku");
        EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
    }
    const auto rows = queryRows(MdbPath, "SELECT MiseCd, MiseName, AreaCd, PKankin, SKankin, Rank, Address1, Address2, "
                                         "Tel, Fax, Parking, Resting, Comment, KousinDate FROM MiseMst");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QVariantList{"00001", "駅前店", "00002", 4.0, 5.6, 7LL, Todouhuken[1].trimmed(), "1-2-3", "03-1234", "03-5678",
                                     120LL, QVariant(), "広い", "2007-08-09 10:11:12"}));

    open<Mise_Touroku>();
    choose("Cmb_M_MiseCd", "00001 駅前店");
    EXPECT_EQ(texts(fullShop()),
              (Inputs{{"Cmb_M_MiseCd", "00001 駅前店"}, {"Txt_M_MiseName", "駅前店"},  {"Cmb_Area", "00002"},
                      {"Cmb_PKankin", "4.0"},            {"Cmb_SKankin", "5.6"},        {"Txt_M_Rank", "7"},
                      {"Cmb_M_Todouhuken", Todouhuken[1].trimmed()},    {"Txt_M_Address", "1-2-3"},    {"Txt_M_Tel", "03-1234"},
                      {"Txt_M_Fax", "03-5678"},          {"Txt_M_Parking", "120"},      {"Txt_M_Rest", ""},
                      {"Txt_M_Comment", "広い"}}));

    // A rewrite under the chosen code: cleared values are stored as not entered.
    set({{"Cmb_PKankin", ""}, {"Cmb_SKankin", "99999"}, {"Cmb_Area", ""}, {"Txt_M_Fax", " "}});
    MsgBoxRecorder boxes;
    press("Cmb_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
    EXPECT_EQ(queryRows(MdbPath, "SELECT MiseCd, AreaCd, PKankin, SKankin, Fax FROM MiseMst"),
              (QList<QVariantList>{{"00001", QVariant(), QVariant(), QVariant(), QVariant()}}));

    choose("Cmb_M_MiseCd", "新規登録");
    for (const auto& [name, unused] : fullShop())
        EXPECT_EQ(text(name), name == "Cmb_M_MiseCd" ? "新規登録" : "") << name.toStdString();
}

}  // namespace
