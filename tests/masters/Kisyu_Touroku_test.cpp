// The machine-model register window's own lists, checks and fields (the flow it shares
// with the other register windows is tested in RegisterFlow_test.cpp).

#include "RegisterFixture.h"
#include "masters/Kisyu_Touroku.h"
#include "support/MsgBoxRecorder.h"

namespace {

class KisyuTouroku : public RegisterTest {
protected:
    void SetUp() override {
        exec("INSERT INTO MakerMst (MakerCd, MakerName, Rank) VALUES ('00001', 'ウ', 1), ('00002', 'ア', 9)");
    }
    static Inputs fullModel() {
        return {{"Cmb_K_KisyuCd", "新規登録"}, {"Txt_K_KisyuName", " 北斗 "}, {"Cmb_Maker", "00002 ア"},
                {"Cmb_K_Hatubai(0)", "2005"},   {"Cmb_K_Hatubai(1)", "3 "},   {"Txt_K_Rank", "99999"},
                {"Cmb_K_Type", " A-AT&ST "},    {"Txt_K_Comment", " 名機 "}};
    }
    QList<QVariantList> stored() {
        return queryRows(MdbPath, "SELECT KisyuCd, KisyuName, MakerCd, HatubaiDate, Rank, Type, Comment, KousinDate "
                                  "FROM KisyuMst");
    }
};

TEST_F(KisyuTouroku, ListsHoldMakersInCodeOrderYearsMonthsAndTypes) {
    for (const char* order : {"", "Rank", "Name"}) {
        SCOPED_TRACE(order);
        MakerOrder = QString::fromUtf8(order);
        open<Kisyu_Touroku>();
        EXPECT_EQ(items("Cmb_Maker"), (QStringList{"", "00001 ウ", "00002 ア"}));
    }
    EXPECT_EQ(items("Cmb_K_Type"), (QStringList{"A", "A-AT", "A-ST", "A-AT&ST", "B", "B-AT", "B-ST", "B-CT", "C"}));
    const QStringList years = items("Cmb_K_Hatubai(0)"), months = items("Cmb_K_Hatubai(1)");
    ASSERT_EQ(years.size(), 100);
    EXPECT_EQ(years.first(), "2001");
    EXPECT_EQ(years.last(), "2100");
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first().trimmed(), "1");
    EXPECT_EQ(months.last().trimmed(), "12");
    // The window opens on a new model with an empty release month.
    for (const auto& [name, unused] : fullModel())
        EXPECT_EQ(text(name), name == "Cmb_K_KisyuCd" ? "新規登録" : "") << name.toStdString();
    EXPECT_EQ(window->windowTitle(), "機種マスタ登録");
}

TEST_F(KisyuTouroku, ChoosingNewEntryStartsInTheCurrentReleaseMonth) {
    exec("INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd, HatubaiDate, Rank, Type, Comment) VALUES "
         "('00001', 'K', '00001', '1999-12-01 00:00:00', 3, 'B', 'c')");
    open<Kisyu_Touroku>();
    choose("Cmb_K_KisyuCd", "00001 K");
    choose("Cmb_K_KisyuCd", "新規登録");
    EXPECT_EQ(texts(fullModel()), (Inputs{{"Cmb_K_KisyuCd", "新規登録"}, {"Txt_K_KisyuName", ""}, {"Cmb_Maker", ""},
                                          {"Cmb_K_Hatubai(0)", "2007"}, {"Cmb_K_Hatubai(1)", "8"},
                                          {"Txt_K_Rank", ""}, {"Cmb_K_Type", ""}, {"Txt_K_Comment", ""}}));
}

// Checks 4 to 6 after the code and the name. The date check compares two inputs and leaves
// the focus on the button.
TEST_F(KisyuTouroku, ChecksOfMakerRankAndReleaseMonth) {
    const std::vector<CheckCase> cases{
        {{{"Cmb_Maker", "abc"}, {"Txt_K_Rank", "x"}}, "Cmb_Maker", "＜メーカーコード＞　数字？"},
        {{{"Cmb_Maker", " 00001"}}, "Cmb_Maker", "＜メーカーコード＞　数字？"},
        {{{"Txt_K_Rank", "1.5"}, {"Cmb_K_Hatubai(1)", "13"}}, "Txt_K_Rank", "＜ランク＞　数字？"},
        {{{"Txt_K_Rank", "\uff11"}}, "Txt_K_Rank", "＜ランク＞　数字？"},
        {{{"Cmb_K_Hatubai(1)", "13"}}, "Cmd_K_Touroku", "＜日付＞　おかしい日付？"},
        {{{"Cmb_K_Hatubai(1)", ""}}, "Cmd_K_Touroku", "＜日付＞　おかしい日付？"},
        {{{"Cmb_K_Hatubai(0)", "20x5"}}, "Cmd_K_Touroku", "＜日付＞　おかしい日付？"},
        // No year: the month is not looked at.
        {{{"Cmb_K_Hatubai(0)", " "}, {"Cmb_K_Hatubai(1)", "13"}}, "", nullptr},
        {{{"Cmb_Maker", " "}, {"Txt_K_Rank", ""}}, "", nullptr},
    };
    open<Kisyu_Touroku>();
    expectChecks(fullModel(), cases, "Cmd_K_Touroku", "KisyuMst");
}

TEST_F(KisyuTouroku, ModelIsStoredAndLoadedBack) {
    open<Kisyu_Touroku>();
    set(fullModel());
    {
        MsgBoxRecorder boxes;
        press("Cmd_K_Touroku");
        EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
    }
    // The release month is its first day; a rank of 99999 is no rank; the type keeps ten characters.
    EXPECT_EQ(stored(), (QList<QVariantList>{{"00001", "北斗", "00002", "2005-03-01 00:00:00", QVariant(), "A-AT&ST",
                                              "名機", "2007-08-09 10:11:12"}}));

    open<Kisyu_Touroku>();
    choose("Cmb_K_KisyuCd", "00001 北斗");
    EXPECT_EQ(texts(fullModel()), (Inputs{{"Cmb_K_KisyuCd", "00001 北斗"}, {"Txt_K_KisyuName", "北斗"},
                                          {"Cmb_Maker", "00002"}, {"Cmb_K_Hatubai(0)", "2005"},
                                          {"Cmb_K_Hatubai(1)", "3"}, {"Txt_K_Rank", ""}, {"Cmb_K_Type", "A-AT&ST"},
                                          {"Txt_K_Comment", "名機"}}));

    // A month without a year, no maker, no type and a long type: rewritten under the chosen code.
    set({{"Cmb_K_Hatubai(0)", ""}, {"Cmb_Maker", ""}, {"Cmb_K_Type", "B-CT-SUPER-LONG"}, {"Txt_K_Comment", "  "}});
    MsgBoxRecorder boxes;
    press("Cmd_K_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
    EXPECT_EQ(stored(), (QList<QVariantList>{{"00001", "北斗", QVariant(), QVariant(), QVariant(), "B-CT-SUPER",
                                              QVariant(), "2007-08-09 10:11:12"}}));
    choose("Cmb_K_KisyuCd", "00001 北斗");
    EXPECT_EQ(text("Cmb_K_Hatubai(0)"), "");
    EXPECT_EQ(text("Cmb_K_Hatubai(1)"), "");
    EXPECT_EQ(text("Cmb_Maker"), "");
}

}  // namespace
