// The charts of the four category detail lists, each opened by its list's "グラフ".
#include "CategoryFixture.h"

#include "category_reports/DetailLists.h"
#include "list_kit/ReportChart.h"
#include "platform/ui/ChartControl.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

// One row of the parameter table. `detail` makes the member's detail list for an entry code, and
// `chartName` is the objectName the show hook records. `caption`, `inner`, `chartPos`, `labelLeft`
// and `resizeLeft` are the chart window's expected title and design places, all in twips. The last
// two are the x of Lbl_Setumei and Cmd_Resize.
struct ChartMember {
    const char* name;
    std::function<std::unique_ptr<DetailListWindow>(const QString& code)> detail;
    QString chartName;
    QString caption;
    QSize inner;  // twips
    QPoint chartPos;
    int labelLeft;
    int resizeLeft;
};

// gtest uses this to print a parameter in failure messages, so a failing case names its member
// rather than dumping the struct.
void PrintTo(const ChartMember& m, std::ostream* os) { *os << m.name; }

// Builds a factory for one member: it makes a parentless W, lets `set` write the code into W's own
// code field, then returns it as the shared DetailListWindow base. This lets four window types
// with differently named code fields share one table.
template <class W, class Set>
std::function<std::unique_ptr<DetailListWindow>(const QString&)> detailOf(Set set) {
    return [set](const QString& code) {
        auto w = std::make_unique<W>(nullptr);
        set(*w, code);
        return std::unique_ptr<DetailListWindow>(std::move(w));
    };
}

const ChartMember kMembers[] = {
    {"Shop", detailOf<Syusi_MiseDetail>([](auto& w, const QString& c) { w.MiseDetailMiseCd = c; }), "Syusi_MiseDChart",
     "収支店詳細グラフ", {9210, 5610}, {240, 120}, 360, 2040},
    {"Model", detailOf<Syusi_KisyuDetail>([](auto& w, const QString& c) { w.KisyuDetailKisyuCd = c; }), "Syusi_KisyuDChart",
     "収支機種詳細グラフ", {9315, 5715}, {240, 240}, 360, 2040},
    {"Area", detailOf<Syusi_AreaDetail>([](auto& w, const QString& c) { w.AreaDetailAreaCd = c; }), "Syusi_AreaDChart",
     "収支地域詳細グラフ", {9105, 5550}, {120, 120}, 240, 1920},
    {"Maker", detailOf<Syusi_MakerDetail>([](auto& w, const QString& c) { w.MakerDetailMakerCd = c; }), "Syusi_MakerDChart",
     "収支メーカー詳細グラフ", {9120, 5535}, {120, 120}, 240, 1920},
};

class DetailChartTest : public CategoryTest, public ::testing::WithParamInterface<ChartMember> {
protected:
    void SetUp() override {
        // The base SetUp runs first, so MdbPath points at the fresh database before these inserts.
        CategoryTest::SetUp();
        // Shop, model, area and maker 00001 all name the same records.
        exec("INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', 'さくら')");
        exec("INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00001', 'あおば')");
        exec("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00001', '駅前', '00001')");
        exec("INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00001', '海物語', '00001')");
    }
    // The points of the chart that the detail list's "グラフ" opens, as "label balance running".
    QStringList chartPoints(const QString& code) {
        // Form_Load is called before the click. The hook returns 0 without running a loop, so
        // `onShow` fills `points` during click(), before this method returns.
        const std::unique_ptr<DetailListWindow> w = GetParam().detail(code);
        w->Form_Load();
        QStringList points;
        onShow = [&points](QDialog* d) {
            auto* chart = qobject_cast<ReportChart*>(d);
            // A failed ASSERT here leaves only the lambda. The test then goes on with whatever
            // points it has.
            ASSERT_NE(chart, nullptr);
            const ChartControl& c = *chart->MSChart1;
            ASSERT_EQ(c.seriesCount(), 2);
            for (int i = 0; i < c.pointCount(); ++i)
                points << QStringLiteral("%1 %2 %3").arg(c.pointLabel(i)).arg(c.value(0, i)).arg(c.value(1, i));
        };
        EXPECT_TRUE(w->Cmd_Chart->isEnabled());
        w->Cmd_Chart->click();
        return points;
    }
};

// Balances 100, -300, 50 and one not entered, oldest first: the running balances 100,
// -200, -150, -150; the empty balance cell is a 0. An empty list is one point of zeros.
TEST_P(DetailChartTest, DrawsTheDetailGridOldestFirst) {
    // Each record carries shop and model 00001, and both masters point to area and maker 00001. So
    // every member's code 00001 lists these same four dates.
    for (const auto& [date, syusi] : {std::pair<const char*, std::optional<Yen>>{"2005-01-01", 100}, {"2005-01-02", -300},
                                      {"2005-01-03", 50}, {"2005-01-04", std::nullopt}})
        PlayRecord(date).syusi(syusi).miseCd("00001").kisyuCd("00001").store();
    // The running column adds up from the oldest date: 100, 100-300=-200, -200+50=-150. The empty
    // balance counts as 0, so it stays -150.
    EXPECT_EQ(chartPoints("00001"), (QStringList{"2005/01/01（土） 100 100", "2005/01/02（日） -300 -200",
                                                 "2005/01/03（月） 50 -150", "2005/01/04（火） 0 -150"}));
    EXPECT_EQ(shown, QStringList{GetParam().chartName});
    // Code 00009 has no records, yet the chart still gets one point: an empty label with both
    // values 0.
    EXPECT_EQ(chartPoints("00009"), QStringList{" 0 0"});
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Each member's caption and design places; the layout follows the inner height.
TEST_P(DetailChartTest, CaptionPlacesAndTheSizeRule) {
    const std::unique_ptr<DetailListWindow> w = GetParam().detail("00001");
    w->Form_Load();
    QStringList seen;
    onShow = [&](QDialog* d) {
        auto* chart = qobject_cast<ReportChart*>(d);
        ASSERT_NE(chart, nullptr);
        // The hook does not show the window itself, so show() is called before its geometry is
        // read.
        chart->show();
        const ChartMember& m = GetParam();
        EXPECT_EQ(chart->windowTitle(), m.caption);
        EXPECT_EQ(chart->size(), QSize(Twips(m.inner.width()), Twips(m.inner.height())));
        EXPECT_EQ(chart->MSChart1->pos(), QPoint(Twips(m.chartPos.x()), Twips(m.chartPos.y())));
        EXPECT_EQ(chart->Lbl_Setumei->x(), Twips(m.labelLeft));
        EXPECT_EQ(chart->Lbl_Setumei->text(), "赤：収支　緑：積立");
        EXPECT_EQ(chart->Cmd_Resize->x(), Twips(m.resizeLeft));
        EXPECT_EQ(chart->MSChart1->seriesColor(0), VbColors::Red);
        seen << chart->Cmd_Resize->text();
        // At an inner height of exactly 6000 twips the button still reads 最大表示化. One pixel taller,
        // it turns to 通常表示化.
        chart->resize(chart->width(), Twips(6000));
        seen << chart->Cmd_Resize->text();
        chart->resize(chart->width(), Twips(6000) + 1);
        seen << chart->Cmd_Resize->text();
        EXPECT_EQ(chart->Cmd_Close->pos(), QPoint(Twips(13320), Twips(9800)));
    };
    w->Cmd_Chart->click();
    EXPECT_EQ(seen, (QStringList{"最大表示化", "最大表示化", "通常表示化"}));
}

// Instance names come from the member's name, for example the suffix /Shop.
INSTANTIATE_TEST_SUITE_P(Members, DetailChartTest, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
