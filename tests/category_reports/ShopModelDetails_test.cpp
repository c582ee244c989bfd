// The shop and machine-model detail lists: one table of cases run against both twins.
#include "CategoryFixture.h"

#include "category_reports/BalanceReports.h"
#include "category_reports/DetailLists.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

struct DetailTwin {
    const char* name;
    // Made and handed its code and names as the report does.
    std::function<std::unique_ptr<DetailListWindow>(const QString& code, const QString& name, const QString& group)> make;
    std::function<std::unique_ptr<CategoryReport>()> report;
    QString caption;
    QStringList headers;
    QStringList labelNames;   // objectNames of the two labels
    QStringList labelPrefix;  // their texts before the handed names
    QString otherName;        // the name column of the records below: the other master's name
    const char* joinedTable;  // the master the list joins
    QSize innerTwips;
};

void PrintTo(const DetailTwin& t, std::ostream* os) { *os << t.name; }

const DetailTwin kTwins[] = {
    {"Shop",
     [](const QString& code, const QString& name, const QString& group) {
         auto w = std::make_unique<Syusi_MiseDetail>(nullptr);
         w->MiseDetailMiseCd = code;
         w->MiseDetailMiseName = name;
         w->MiseDetailAreaName = group;
         return std::unique_ptr<DetailListWindow>(std::move(w));
     },
     [] { return std::unique_ptr<CategoryReport>(std::make_unique<Syusi_Mise>(nullptr)); }, "店別収支詳細",
     {"稼動日", "機種名", "収支", "積立収支", "投資", "回収"}, {"Lbl_MiseName", "Lbl_AreaName"}, {"店名：", "地域名："}, "海物語",
     "KisyuMst", {10665, 5955}},
    {"Model",
     [](const QString& code, const QString& name, const QString& group) {
         auto w = std::make_unique<Syusi_KisyuDetail>(nullptr);
         w->KisyuDetailKisyuCd = code;
         w->KisyuDetailKisyuName = name;
         w->KisyuDetailMakerName = group;
         return std::unique_ptr<DetailListWindow>(std::move(w));
     },
     [] { return std::unique_ptr<CategoryReport>(std::make_unique<Syusi_Kisyu>(nullptr)); }, "機種別収支詳細",
     {"稼動日", "店名", "収支", "積立収支", "投資", "回収"}, {"Lbl_KisyuName", "Lbl_MakerName"}, {"機種名：", "メーカー名："},
     "駅前", "MiseMst", {10470, 5760}},
};

class TwinDetailTest : public CategoryTest, public ::testing::WithParamInterface<DetailTwin> {
protected:
    void SetUp() override {
        CategoryTest::SetUp();
        exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', ' 駅前 '), ('00002', '港')");
        exec("INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', '海物語'), ('00002', '北斗')");
    }
    // A record of shop 00001 with model 00001 (each list's entry 00001).
    static void mine(const char* date, std::optional<Yen> syusi, std::optional<Yen> tousi = {},
                     std::optional<Yen> kaisyu = {}) {
        PlayRecord(date).syusi(syusi).tousi(tousi).kaisyu(kaisyu).miseCd("00001").kisyuCd("00001").store();
    }
    DetailListWindow& open(const QString& code, const QString& name = "名", const QString& group = "群") {
        window = GetParam().make(code, name, group);
        window->Form_Load();
        return *window;
    }
    FlexGrid& grid() { return *window->MSHFlexGrid_Kensaku; }
    QStringList totals() {
        return {window->Txt_SouKadou->text(), window->Txt_SouTousi->text(), window->Txt_SouKaisyu->text()};
    }
    QStringList labels() {
        QStringList out;
        for (const QString& n : GetParam().labelNames) out << window->findChild<QLabel*>(n)->text();
        return out;
    }

    std::unique_ptr<DetailListWindow> window;
};

// Balances 100, -300 and 50 from the oldest record up; a later record of the same date
// but a lower management number stands higher; only the date cell takes the weekday colour.
TEST_P(TwinDetailTest, ListsNewestFirstWithTheRunningBalanceFromTheOldestUp) {
    constexpr long B = VbColors::Blue;
    mine("2005-01-01", 100, 1000, 1100);   // Saturday
    mine("2005-01-02", -300, 500, 200);    // Sunday
    PlayRecord("2005-01-03").kanriNo(20).syusi(50).miseCd("00001").kisyuCd("00001").store();
    PlayRecord("2005-01-03").kanriNo(10).miseCd("00001").kisyuCd("00001").store();
    PlayRecord("2005-01-03").syusi(7000).miseCd("00002").kisyuCd("00002").store();  // another entry's record
    open("00001", "駅前", "さくら");

    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(window->windowTitle(), GetParam().caption);
    EXPECT_EQ(window->size(), QSize(Twips(GetParam().innerTwips.width()), Twips(GetParam().innerTwips.height())));
    EXPECT_EQ(labels(), (QStringList{GetParam().labelPrefix[0] + "駅前", GetParam().labelPrefix[1] + "さくら"}));
    EXPECT_EQ(rowTexts(grid(), 0), GetParam().headers);
    const QString other = GetParam().otherName;
    EXPECT_EQ(dataRows(grid()), (QList<QStringList>{
                                {"2005/01/03（月）", other, "", "-150円", "", ""},
                                {"2005/01/03（月）", other, "50円", "-150円", "", ""},
                                {"2005/01/02（日）", other, "-300円", "-200円", "500円", "200円"},
                                {"2005/01/01（土）", other, "100円", "100円", "1000円", "1100円"},
                            }));
    EXPECT_EQ(columnColours(grid(), 0), (std::vector<long>{K, K, R, B}));
    EXPECT_EQ(columnColours(grid(), 1), (std::vector<long>{K, K, K, K}));
    EXPECT_EQ(columnColours(grid(), 2), (std::vector<long>{K, K, R, K}));
    EXPECT_EQ(columnColours(grid(), 3), (std::vector<long>{R, R, R, K}));
    EXPECT_EQ(totals(), (QStringList{"3日", "1500円", "1300円"}));
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

// A blank code lists the records without an entry; a code without records lists nothing
// and says nothing; a sum of no value shows "0円".
TEST_P(TwinDetailTest, BlankCodeListsTheRecordsWithoutAnEntryAndAnEmptyEntryShowsNothing) {
    mine("2005-01-05", 100);
    PlayRecord("2005-01-04").syusi(-40).tousi(40).store();
    open("   ", "", "");
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(labels(), GetParam().labelPrefix);
    EXPECT_EQ(dataRows(grid()), (QList<QStringList>{{"2005/01/04（火）", "", "-40円", "-40円", "40円", ""}}));
    EXPECT_EQ(totals(), (QStringList{"1日", "40円", "0円"}));

    open("00009");
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(rowTexts(grid(), 0), GetParam().headers);
    EXPECT_EQ(dataRows(grid()), (QList<QStringList>{{"", "", "", "", "", ""}}));
    EXPECT_EQ(totals(), (QStringList{"", "", ""}));
}

// Each failure says "表示エラー？" once: no database (4), a list that cannot be read (3),
// and totals that cannot be summed (2), whose rows and play days stay.
TEST_P(TwinDetailTest, FailuresShowTheErrorMessage) {
    const struct {
        QString breakIt;
        int rows;
        QStringList totals;
    } cases[] = {
        {"missing file", 2, {"", "", ""}},
        {QStringLiteral("ALTER TABLE %1 RENAME TO Gone").arg(QLatin1String(GetParam().joinedTable)), 2, {"", "", ""}},
        {"UPDATE MainTbl SET Tousi = 9000000000000000000", 3, {"2日", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.breakIt.toStdString());
        MdbPath = mdb.create();
        exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', '駅前')");
        exec("INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', '海物語')");
        mine("2005-01-02", 500, 10, 510);
        mine("2005-01-09", -500, 600, 100);
        if (c.breakIt == "missing file") MdbPath = mdb.file("none.mdb");
        else exec(c.breakIt);
        boxes.clear();
        open("00001");
        ASSERT_EQ(boxes.prompts(), QStringList{kDispError});
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
        EXPECT_EQ(rowTexts(grid(), 0), GetParam().headers);
        EXPECT_EQ(grid().Rows(), c.rows);
        EXPECT_EQ(totals(), c.totals);
    }
    EXPECT_FALSE(QFile::exists(mdb.file("none.mdb")));
}

// Opened from its report, which shows a range of one year: the detail still lists every
// date of the entry, and its labels carry the names of the chosen row.
TEST_P(TwinDetailTest, OpenedFromTheReportListsAllDatesWhateverTheRange) {
    mine("2005-06-01", 100);
    mine("2004-06-01", -30);
    std::unique_ptr<CategoryReport> report = GetParam().report();
    report->Form_Load();
    report->Range->Opt_Hani[1]->setChecked(true);
    for (int i : {0, 3}) report->Range->Cmb_M_Date[size_t(i)]->setText("2005");
    report->Cmd_ReDisp->click();
    ASSERT_EQ(report->MSHFlexGrid_Kensaku->TextMatrix(1, 4), "100円");

    QStringList listed, shownLabels;
    onShow = [&](QDialog* d) {
        auto* w = qobject_cast<DetailListWindow*>(d);
        ASSERT_NE(w, nullptr);
        listed = dataRows(*w->MSHFlexGrid_Kensaku).value(1);
        for (const QString& n : GetParam().labelNames) shownLabels << w->findChild<QLabel*>(n)->text();
    };
    report->MSHFlexGrid_Kensaku->setRow(1);
    report->Cmd_Detail->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(listed.value(0), "2004/06/01（火）");
    // The name as the report shows it, stored blanks included.
    const QString name = GetParam().name == QLatin1String("Shop") ? " 駅前 " : "海物語";
    EXPECT_EQ(shownLabels, (QStringList{GetParam().labelPrefix[0] + name, GetParam().labelPrefix[1]}));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Twins, TwinDetailTest, ::testing::ValuesIn(kTwins),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
