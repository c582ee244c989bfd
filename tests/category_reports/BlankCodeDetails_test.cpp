// A code of one ideographic blank is a code: its report row opens the records of that code,
// not those without a code, and the detail's running balance ends at the row's total. Only
// a code that is empty after removing half-width blanks means "no code".
#include "CategoryFixture.h"

#include "category_reports/BalanceReports.h"
#include "category_reports/DetailLists.h"
#include "list_kit/DetailList.h"

#include <QPushButton>
#include <memory>

namespace {

struct Report {
    const char* name;
    std::function<std::unique_ptr<CategoryReport>(std::function<QDate()>)> make;
    // Rows with the code "\u3000" (balances 300 and 200) and without a code (-1000).
    std::function<void(CategoryTest&)> seed;
};

class BlankCodeDetail : public CategoryTest, public ::testing::WithParamInterface<Report> {
public:
    using CategoryTest::exec;
};

void PrintTo(const Report& r, std::ostream* os) { *os << r.name; }

const Report kReports[] = {
    {"Shop", [](auto today) { return std::make_unique<Syusi_Mise>(nullptr, today); },
     [](CategoryTest& t) {
         auto& b = static_cast<BlankCodeDetail&>(t);
         PlayRecord("2005-01-01").syusi(300).miseCd(QStringLiteral("X")).store();
         PlayRecord("2005-01-02").syusi(200).miseCd(QStringLiteral("X")).store();
         PlayRecord("2005-01-03").syusi(-1000).store();
         b.exec("UPDATE MainTbl SET MiseCd = '\u3000' WHERE MiseCd = 'X'");
     }},
    {"Model", [](auto today) { return std::make_unique<Syusi_Kisyu>(nullptr, today); },
     [](CategoryTest& t) {
         auto& b = static_cast<BlankCodeDetail&>(t);
         PlayRecord("2005-01-01").syusi(300).kisyuCd(QStringLiteral("X")).store();
         PlayRecord("2005-01-02").syusi(200).kisyuCd(QStringLiteral("X")).store();
         PlayRecord("2005-01-03").syusi(-1000).store();
         b.exec("UPDATE MainTbl SET KisyuCd = '\u3000' WHERE KisyuCd = 'X'");
     }},
    {"Area", [](auto today) { return std::make_unique<Syusi_Area>(nullptr, today); },
     [](CategoryTest& t) {
         auto& b = static_cast<BlankCodeDetail&>(t);
         b.exec("INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('\u3000', '全角空白')");
         b.exec("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00001', '駅前', '\u3000')");
         PlayRecord("2005-01-01").syusi(300).miseCd(QStringLiteral("00001")).store();
         PlayRecord("2005-01-02").syusi(200).miseCd(QStringLiteral("00001")).store();
         PlayRecord("2005-01-03").syusi(-1000).store();
     }},
    {"Maker", [](auto today) { return std::make_unique<Syusi_Maker>(nullptr, today); },
     [](CategoryTest& t) {
         auto& b = static_cast<BlankCodeDetail&>(t);
         b.exec("INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('\u3000', '全角空白')");
         b.exec("INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00001', '海', '\u3000')");
         PlayRecord("2005-01-01").syusi(300).kisyuCd(QStringLiteral("00001")).store();
         PlayRecord("2005-01-02").syusi(200).kisyuCd(QStringLiteral("00001")).store();
         PlayRecord("2005-01-03").syusi(-1000).store();
     }},
};

TEST_P(BlankCodeDetail, EachRowsDetailListsTheRecordsOfItsOwnCode) {
    GetParam().seed(*this);
    std::unique_ptr<CategoryReport> report = GetParam().make([this] { return today; });
    report->Form_Load();
    const FlexGrid& g = *report->MSHFlexGrid_Kensaku;
    ASSERT_EQ(g.Rows(), 3);

    // Each report row: its hidden code, its total; and its detail: dates and running balance.
    struct Seen {
        QString code, total;
        QStringList dates;
        QString running;
    };
    std::vector<Seen> seen;
    onShow = [&](QDialog* d) {
        auto* w = qobject_cast<DetailListWindow*>(d);
        ASSERT_NE(w, nullptr);
        const FlexGrid& detail = *w->MSHFlexGrid_Kensaku;
        for (int r = 1; r < detail.Rows(); ++r) seen.back().dates << detail.TextMatrix(r, 0).left(10);
        seen.back().running = detail.TextMatrix(1, w->runningColumn());
    };
    const int total = g.Cols() == 8 ? 4 : 3;
    for (int r = 1; r < g.Rows(); ++r) {
        seen.push_back({g.TextMatrix(r, 1), g.TextMatrix(r, total), {}, {}});
        report->MSHFlexGrid_Kensaku->setRow(r);
        report->Cmd_Detail->click();
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, "\u3000");
    EXPECT_EQ(seen[0].total, "500円");
    EXPECT_EQ(seen[0].dates, (QStringList{"2005/01/02", "2005/01/01"}));
    EXPECT_EQ(seen[0].running, seen[0].total);
    EXPECT_EQ(seen[1].code, "");
    EXPECT_EQ(seen[1].total, "-1000円");
    EXPECT_EQ(seen[1].dates, QStringList{"2005/01/03"});
    EXPECT_EQ(seen[1].running, seen[1].total);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reports, BlankCodeDetail, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// Handed a code directly, as each report hands its rows' codes: half-width blanks alone are
// no code, an ideographic blank or a code with blanks around it is a code as it stands.
TEST_F(CategoryTest, AShopDetailTakesOnlyHalfWidthBlanksForNoCode) {
    PlayRecord("2005-01-01").syusi(1).miseCd(QStringLiteral("X")).store();
    exec("UPDATE MainTbl SET MiseCd = '\u3000' WHERE MiseCd = 'X'");
    PlayRecord("2005-01-02").syusi(2).store();
    PlayRecord("2005-01-03").syusi(4).miseCd(QStringLiteral("00001")).store();
    PlayRecord("2005-01-04").syusi(8).miseCd(QStringLiteral(" 0001")).store();
    const struct {
        const char* code;
        const char* running;
    } cases[] = {
        {"", "2円"}, {"   ", "2円"}, {"\u3000", "1円"}, {"00001", "4円"}, {" 0001", "8円"}, {"\u3000\u3000", ""},
        {"\t", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Syusi_MiseDetail w(nullptr);
        w.MiseDetailMiseCd = QString::fromUtf8(c.code);
        w.Form_Load();
        EXPECT_EQ(w.MSHFlexGrid_Kensaku->TextMatrix(1, w.runningColumn()), QString::fromUtf8(c.running));
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

}  // namespace
