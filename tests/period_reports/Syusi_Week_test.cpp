#include "PeriodReportFixture.h"

#include "period_reports/Syusi_Week.h"
#include "list_kit/ReportChart.h"
#include "period_reports/Syusi_WeekDetail.h"
#include "platform/ui/ChartControl.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/ShowModal.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

const QStringList kHeaders = {"", "＼", "収支", "勝利日数", "敗北日数", "勝率"};
const QStringList kNames = {"日", "月", "火", "水", "木", "金", "土"};
const QString kBadDate = QStringLiteral("＜日付＞　おかしい日付？");
constexpr long R = VbColors::Red, B = VbColors::Blue, K = VbColors::Black;
const std::vector<long> kNameColours = {R, K, K, K, K, K, B};

class WeekReportTest : public PeriodReportTest {
protected:
    Syusi_Week& open() {
        window = std::make_unique<Syusi_Week>(nullptr, [this] { return today; });
        window->Form_Load();
        return *window;
    }
    FlexGrid& grid() { return *window->MSHFlexGrid_Kensaku; }
    // The value cells of one weekday: balance, win days, loss days, rate.
    QStringList values(int weekday) { return rowTexts(grid(), weekday).mid(2); }
    void chooseRange(const QStringList& texts) {
        window->Hani->Opt_Hani[1]->setChecked(true);
        for (int i = 0; i < 6; ++i) window->Hani->Cmb_M_Date[size_t(i)]->setText(texts[i]);
    }
    void expectNamesAndHeaders() {
        EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
        EXPECT_EQ(columnTexts(grid(), 1), kNames);
        EXPECT_EQ(columnColours(grid(), 1), kNameColours);
        EXPECT_EQ(grid().Row(), 1);
    }
    // The weekday numbers "詳細" hands over, with the rows the detail window listed.
    std::vector<std::pair<QString, int>> pressDetail() {
        std::vector<std::pair<QString, int>> opened;
        const ShowModalHook before = setShowModalHook([&](QDialog* d) {
            if (auto* w = qobject_cast<Syusi_WeekDetail*>(d))
                opened.emplace_back(w->WeekDetailWeekNum, w->MSHFlexGrid_Kensaku->Rows() - 1);
            return 0;
        });
        window->Cmd_Detail->click();
        setShowModalHook(before);
        return opened;
    }

    QDate today{2005, 3, 7};
    std::unique_ptr<Syusi_Week> window;
};

TEST_F(WeekReportTest, EmptyDatabaseShowsSevenWeekdaysOfNothing) {
    open();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(window->windowTitle(), "曜日別収支");
    expectNamesAndHeaders();
    ASSERT_EQ(grid().Rows(), 8);
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    for (int w = 1; w <= 7; ++w) EXPECT_EQ(values(w), (QStringList{"0円", "0日", "0日", "0.000"})) << w;
    EXPECT_TRUE(grid().isColumnHidden(0));
    EXPECT_EQ(grid().FixedCols(), 2);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(grid().ColAlignment(c), FlexGrid::RightCenter) << c;
    EXPECT_TRUE(window->Hani->Opt_Hani[0]->isChecked());
    QStringList texts;
    for (EditCombo* c : window->Hani->Cmb_M_Date) texts << c->Text();
    EXPECT_EQ(texts, (QStringList{"2005", "1", "1", "2005", "12", "31"}));
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

class WeekReportDataTest : public WeekReportTest {
protected:
    void SetUp() override {
        WeekReportTest::SetUp();
        PlayRecord("2004-01-04").syusi(1000).store();  // Sunday, won
        PlayRecord("2004-12-26").syusi(-500).store();  // Sunday, lost
        PlayRecord("2005-01-02").syusi(300).store();  // Sunday, won
        PlayRecord("2005-01-09").syusi(200).store();  // Sunday, neither
        PlayRecord("2005-01-09").syusi(-200).store();
        PlayRecord("2004-12-31").syusi(-700).store();  // Friday, the last day of 2004
        PlayRecord("2005-01-07").syusi(100).store();  // Friday
        PlayRecord("2005-01-01").syusi(50).store();  // Saturday, the first day of 2005
    }
};

// All data, then a range: every value column follows the range, while "詳細" hands over
// the weekday alone and its list covers all dates.
TEST_F(WeekReportDataTest, ARangeLimitsEveryValueColumnButNotTheDetail) {
    open();
    EXPECT_EQ(values(1), (QStringList{"800円", "2日", "1日", "0.667"}));
    EXPECT_EQ(values(6), (QStringList{"-600円", "1日", "1日", "0.500"}));
    EXPECT_EQ(values(7), (QStringList{"50円", "1日", "0日", "1.000"}));
    EXPECT_EQ(columnColours(grid(), 2), (std::vector<long>{K, K, K, K, K, R, K}));
    expectNamesAndHeaders();

    // Choosing the range shows nothing until "再表示".
    chooseRange({"2004", "1", "1", "2004", "12", "31"});
    EXPECT_EQ(values(1), (QStringList{"800円", "2日", "1日", "0.667"}));
    pointerLog.clear();
    window->Cmd_ReDisp->click();
    EXPECT_TRUE(pointerLog.empty());  // no hourglass for "再表示"
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(values(1), (QStringList{"500円", "1日", "1日", "0.500"}));
    EXPECT_EQ(values(6), (QStringList{"-700円", "0日", "1日", "0.000"}));
    EXPECT_EQ(values(7), (QStringList{"0円", "0日", "0日", "0.000"}));
    expectNamesAndHeaders();
    EXPECT_EQ(pressDetail(), (std::vector<std::pair<QString, int>>{{"1", 5}}));

    // Back to all data.
    window->Hani->Opt_Hani[0]->setChecked(true);
    window->Cmd_ReDisp->click();
    EXPECT_EQ(values(1), (QStringList{"800円", "2日", "1日", "0.667"}));
}

// A bad date with the range chosen keeps the display; with all data the same texts are
// not read; a start after the end lists nothing and says nothing.
TEST_F(WeekReportDataTest, RangeChecksKeepTheDisplay) {
    open();
    chooseRange({"2004", "2", "30", "2004", "12", "31"});
    window->Cmd_ReDisp->click();
    EXPECT_EQ(boxes.prompts(), QStringList{kBadDate});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
    EXPECT_EQ(values(1), (QStringList{"800円", "2日", "1日", "0.667"}));
    EXPECT_EQ(grid().CellForeColor(6, 2), R);
    expectNamesAndHeaders();

    boxes.clear();
    window->Hani->Opt_Hani[0]->setChecked(true);
    window->Cmd_ReDisp->click();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(values(6), (QStringList{"-600円", "1日", "1日", "0.500"}));

    chooseRange({"2005", "12", "1", "2005", "1", "1"});
    window->Cmd_ReDisp->click();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    for (int w = 1; w <= 7; ++w) EXPECT_EQ(values(w), (QStringList{"0円", "0日", "0日", "0.000"})) << w;
    EXPECT_EQ(columnColours(grid(), 2), std::vector<long>(7, K));
}

// "詳細" opens the chosen weekday; after "再表示" the Sunday row is chosen again.
TEST_F(WeekReportDataTest, DetailOpensTheChosenWeekdayAndARefillChoosesSunday) {
    open();
    grid().setRow(6);
    EXPECT_EQ(pressDetail(), (std::vector<std::pair<QString, int>>{{"6", 2}}));
    window->Cmd_ReDisp->click();
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(pressDetail(), (std::vector<std::pair<QString, int>>{{"1", 5}}));
}

// "グラフ" draws the weekday balances of the grid as it stands, Sunday first.
TEST_F(WeekReportDataTest, ChartDrawsTheBalancesOfTheGrid) {
    open();
    QStringList drawn;
    const ShowModalHook before = setShowModalHook([&](QDialog* d) {
        auto* chart = qobject_cast<ReportChart*>(d);
        if (!chart) return 0;
        drawn << d->objectName();
        for (int i = 0; i < chart->MSChart1->pointCount(); ++i)
            drawn << chart->MSChart1->pointLabel(i) + "=" + QString::number(chart->MSChart1->value(0, i));
        return 0;
    });
    window->Cmd_Chart->click();
    setShowModalHook(before);
    EXPECT_EQ(drawn, (QStringList{"Syusi_WeekChart", "日=800", "月=0", "火=0", "水=0", "木=0", "金=-600", "土=50"}));
}

TEST_F(WeekReportDataTest, UnopenableDatabaseShowsTheNamesAndTheErrorAndDetailListsAll) {
    open();
    MdbPath = mdb.file("none.mdb");
    window->Cmd_ReDisp->click();
    EXPECT_EQ(boxes.prompts(), QStringList{kDispError});
    expectNamesAndHeaders();
    for (int w = 1; w <= 7; ++w) EXPECT_EQ(values(w), QStringList(4, "")) << w;
    EXPECT_EQ(columnTexts(grid(), 0), QStringList(7, ""));

    // The detail of an empty weekday number lists every record.
    MdbPath = mdb.path();
    EXPECT_EQ(pressDetail(), (std::vector<std::pair<QString, int>>{{"", 8}}));
}

}  // namespace
