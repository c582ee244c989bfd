// The area and maker balance lists with their detail lists: one membership fixture run
// against both (areas through the records' shops, makers through their models).
#include "CategoryFixture.h"

#include "category_reports/BalanceReports.h"
#include "category_reports/DetailLists.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

struct GroupReport {
    const Side* side;  // entries (shops / models) and their groups (areas / makers)
    std::function<std::unique_ptr<CategoryReport>(std::function<QDate()>)> make;
    QString caption;
    QStringList headers;
    QSize innerTwips;
    int frameTop;
    QString detailWindow;
    QString labelName;
    QString labelPrefix;
    std::vector<int> alignments;  // column alignments after the header step
};

void PrintTo(const GroupReport& g, std::ostream* os) { *os << g.side->name; }

constexpr int RC = FlexGrid::RightCenter, CC = FlexGrid::CenterCenter, G = FlexGrid::General;

const GroupReport kReports[] = {
    {&kShopSide, [](auto today) { return std::make_unique<Syusi_Area>(nullptr, today); }, "地域別収支",
     {"／", "", "地域名", "合計収支", "勝利日数", "敗北日数", "勝率"}, {9000, 6075}, 4680, "Syusi_AreaDetail", "Lbl_AreaName", "地域名：",
     {CC, RC, RC, G, G, G, G}},
    {&kModelSide, [](auto today) { return std::make_unique<Syusi_Maker>(nullptr, today); }, "メーカー別収支",
     {"／", "", "メーカー名", "合計収支", "勝利日数", "敗北日数", "勝率"}, {9000, 6225}, 4800, "Syusi_MakerDetail", "Lbl_MakerName", "メーカ名：",
     {CC, RC, RC, RC, G, G, G}},
};

class GroupReportTest : public CategoryTest, public ::testing::WithParamInterface<GroupReport> {
protected:
    const Side& side() const { return *GetParam().side; }

    // Groups 00001 and 00002. Entry 00001 in group 00001, 00002 in 00002; 00003 without a
    // group, 00004 with a group code of blanks, 00005 with a code that names no group.
    // Every way of having no group lands in the row without a code, one day each.
    void seed() {
        group(side(), "00001", "さくら", 1);
        group(side(), "00002", "あおば", 1);
        entry(side(), "00001", "駅前", "'00001'");
        entry(side(), "00002", "港", "'00002'");
        entry(side(), "00003", "本店", "NULL");
        entry(side(), "00004", "空白", "'     '");
        entry(side(), "00005", "迷子", "'00009'");
        recordOf(side(), "2005-01-01", 1000, "00001");
        recordOf(side(), "2005-01-02", -200, "00001");
        recordOf(side(), "2005-01-01", -300, "00002");
        recordOf(side(), "2005-01-03", 100, nullptr); // no entry
        recordOf(side(), "2005-01-04", 100, "00077"); // an entry that does not exist
        recordOf(side(), "2005-01-05", -50, "00003");
        recordOf(side(), "2005-01-06", 100, "00004");
        recordOf(side(), "2005-01-07", 100, "00005");
    }
    CategoryReport& open() {
        window = GetParam().make([this] { return today; });
        window->Form_Load();
        return *window;
    }
    FlexGrid& grid() { return *window->MSHFlexGrid_Kensaku; }

    std::unique_ptr<CategoryReport> window;
};

TEST_P(GroupReportTest, EveryRecordWithoutAGroupCountsInTheNoCodeRowAlike) {
    seed();
    open();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(window->windowTitle(), GetParam().caption);
    EXPECT_EQ(rowTexts(grid(), 0), GetParam().headers);
    // The row without a code: five records of five dates, 350 in all, four days won, one lost.
    EXPECT_EQ(dataRows(grid()), (QList<QStringList>{
                                {"１位", "00001", "さくら", "800円", "1日", "1日", "0.500"},
                                {"２位", "", "", "350円", "4日", "1日", "0.800"},
                                {"３位", "00002", "あおば", "-300円", "0日", "1日", "0.000"},
                            }));
    EXPECT_EQ(columnColours(grid(), 3), (std::vector<long>{K, K, R}));
    for (int c = 0; c < 7; ++c) EXPECT_EQ(grid().ColAlignment(c), GetParam().alignments[size_t(c)]) << c;
    EXPECT_EQ(grid().ColWidth(1), 0);
    EXPECT_EQ(grid().ColWidth(2), 2000);
    EXPECT_FALSE(window->Cmb_Filter);

    // The no-code row's detail lists the same five records.
    QStringList dates, days;
    QString label;
    onShow = [&](QDialog* d) {
        auto* w = qobject_cast<DetailListWindow*>(d);
        ASSERT_NE(w, nullptr);
        dates << columnTexts(*w->MSHFlexGrid_Kensaku, 0);
        days << w->Txt_SouKadou->text() << w->MSHFlexGrid_Kensaku->TextMatrix(1, 4);
        label = d->findChild<QLabel*>(GetParam().labelName)->text();
    };
    grid().setRow(2);
    window->Cmd_Detail->click();
    EXPECT_EQ(shown, QStringList{GetParam().detailWindow});
    EXPECT_EQ(dates, (QStringList{"2005/01/07（金）", "2005/01/06（木）", "2005/01/05（水）", "2005/01/04（火）", "2005/01/03（月）"}));
    EXPECT_EQ(days, (QStringList{"5日", "350円"}));
    EXPECT_EQ(label, GetParam().labelPrefix);
}

// Totals stay exact past the precision of a double, and balances with a fraction of a yen
// are summed as they are.
TEST_P(GroupReportTest, TotalsBeyondDoublePrecisionAndFractionsStayExact) {
    group(side(), "00001", "さくら", 1);
    entry(side(), "00001", "駅前", "'00001'");
    const struct {
        Yen balances[2];
        QStringList row;
    } cases[] = {
        {{9007199254740992LL, 1}, {"１位", "00001", "さくら", "9007199254740993円", "2日", "0日", "1.000"}},
        {{0.4, 0.4}, {"１位", "00001", "さくら", "0.8円", "2日", "0日", "1.000"}},
        {{-0.4, 0.4}, {"１位", "00001", "さくら", "0円", "1日", "1日", "0.500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balances[0].value.toString().toStdString());
        exec("DELETE FROM MainTbl");
        recordOf(side(), "2005-01-01", c.balances[0], "00001");
        recordOf(side(), "2005-01-02", c.balances[1], "00001");
        open();
        EXPECT_TRUE(boxes.prompts().isEmpty());
        EXPECT_EQ(dataRows(grid()), QList<QStringList>{c.row});
    }

    // Two entries of the group played on one date make one day of the group: 100 - 300.
    exec("DELETE FROM MainTbl");
    entry(side(), "00002", "港", "'00001'");
    recordOf(side(), "2005-01-01", 100, "00001");
    recordOf(side(), "2005-01-02", 50, "00001");
    recordOf(side(), "2005-01-01", -300, "00002");
    open();
    EXPECT_EQ(dataRows(grid()), (QList<QStringList>{{"１位", "00001", "さくら", "-150円", "1日", "1日", "0.500"}}));
}

TEST_P(GroupReportTest, TwoLineRangeLimitsTheRowsAndTheirDays) {
    seed();
    open();
    const DateRange& r = *window->Range;
    EXPECT_EQ(window->size(), QSize(Twips(GetParam().innerTwips.width()), Twips(GetParam().innerTwips.height())));
    EXPECT_EQ(r.Frm_Hani->geometry(), QRect(Twips(1560), Twips(GetParam().frameTop), Twips(5775), Twips(1335)));
    // The end date on a line of its own, its year under the start year.
    EXPECT_GT(r.Cmb_M_Date[3]->y(), r.Cmb_M_Date[0]->y());
    EXPECT_EQ(r.Cmb_M_Date[3]->x(), Twips(840));
    EXPECT_EQ(window->Cmd_ReDisp->parentWidget(), r.Frm_Hani);

    r.Opt_Hani[1]->setChecked(true);
    const QStringList texts{"2005", "1 ", "2 ", "2005", "1 ", "4 "};
    for (int i = 0; i < 6; ++i) r.Cmb_M_Date[size_t(i)]->setText(texts[i]);
    window->Cmd_ReDisp->click();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(dataRows(grid()), (QList<QStringList>{
                                {"１位", "", "", "200円", "2日", "0日", "1.000"},
                                {"２位", "00001", "さくら", "-200円", "0日", "1日", "0.000"},
                            }));
}

// The detail of a group lists its records with shop and model, seven columns.
TEST_P(GroupReportTest, DetailOfAGroupListsItsRecordsWithShopAndModel) {
    seed();
    // The records of entry 00001 get shop and model 00001, both named "駅前".
    exec(QStringLiteral("UPDATE MainTbl SET MiseCd = '00001', KisyuCd = '00001' WHERE %1 = '00001'").arg(QLatin1String(side().recordColumn)));
    exec("INSERT OR IGNORE INTO MiseMst (MiseCd, MiseName) VALUES ('00001', '駅前')");
    exec("INSERT OR IGNORE INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', '駅前')");
    open();
    ASSERT_EQ(grid().TextMatrix(1, 1), "00001");
    QList<QStringList> listed;
    QStringList boxesShown;
    onShow = [&](QDialog* d) {
        auto* w = qobject_cast<DetailListWindow*>(d);
        ASSERT_NE(w, nullptr);
        listed = dataRows(*w->MSHFlexGrid_Kensaku);
        listed.prepend(rowTexts(*w->MSHFlexGrid_Kensaku, 0));
        EXPECT_EQ(w->MSHFlexGrid_Kensaku->ColWidth(4), 1200);
        boxesShown << d->findChild<QLabel*>(GetParam().labelName)->text() << w->Txt_SouTousi->text();
    };
    grid().setRow(1);
    window->Cmd_Detail->click();
    EXPECT_EQ(listed, (QList<QStringList>{
                          {"稼動日", "店名", "機種名", "収支", "積立収支", "投資", "回収"},
                          {"2005/01/02（日）", "駅前", "駅前", "-200円", "800円", "", ""},
                          {"2005/01/01（土）", "駅前", "駅前", "1000円", "1000円", "", ""},
                      }));
    EXPECT_EQ(boxesShown, (QStringList{GetParam().labelPrefix + "さくら", "0円"}));
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupReportTest, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.side == &kShopSide ? "Area" : "Maker"); });

}  // namespace
