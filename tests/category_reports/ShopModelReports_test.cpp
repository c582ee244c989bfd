// The shop and machine-model balance lists: one table of cases run against both twins.
#include "CategoryFixture.h"

#include "category_reports/BalanceReports.h"
#include "category_reports/DetailLists.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

struct Twin {
    const Side* side;
    std::function<std::unique_ptr<CategoryReport>(std::function<QDate()>)> make;
    QString caption;
    QStringList headers;
    QString allText;
    QString refusal;
    QString detailWindow;
    QString* order;  // the filter list's order setting
    QSize innerTwips;
    int leftTwips;  // left edge of the controls outside the range frame
};

void PrintTo(const Twin& t, std::ostream* os) { *os << t.side->name; }

const Twin kTwins[] = {
    {&kShopSide, [](auto today) { return std::make_unique<Syusi_Mise>(nullptr, today); }, "店別収支",
     {"／", "", "店名", "地域名", "合計収支", "勝利日数", "敗北日数", "勝率"}, "すべての地域", "地域コードが不正です！",
     "Syusi_MiseDetail", &AreaOrder, {11505, 6060}, 240},
    {&kModelSide, [](auto today) { return std::make_unique<Syusi_Kisyu>(nullptr, today); }, "機種別収支",
     {"／", "", "機種名", "メーカー", "合計収支", "勝利日数", "敗北日数", "勝率"}, "すべてのメーカー", "メーカーコードが不正です！",
     "Syusi_KisyuDetail", &MakerOrder, {11505, 6000}, 120},
};

class TwinReportTest : public CategoryTest, public ::testing::WithParamInterface<Twin> {
protected:
    const Side& side() const { return *GetParam().side; }

    // Three groups; entries 00001 and 00003 in the first group, 00002 in the second.
    void seedMasters() {
        group(side(), "00001", "さくら", 1);
        group(side(), "00002", "あおば", 5);
        group(side(), "00003", "みどり", 3);
        entry(side(), "00001", "駅前", "'00001'");
        entry(side(), "00002", "港", "'00002'");
        entry(side(), "00003", "本店", "'00001'");
    }
    // 00001: +2000 on 1/1 (two records), -500 on 1/2, +100 on 1/3: 1600, two wins, one loss.
    // 00002: -2000 in 2005 and +10 in 2006. 00003: no balance at all. No entry: +5000.
    void seedRecords() {
        recordOf(side(), "2005-01-01", 3000, "00001");
        recordOf(side(), "2005-01-01", -1000, "00001");
        recordOf(side(), "2005-01-02", -500, "00001");
        recordOf(side(), "2005-01-03", 100, "00001");
        recordOf(side(), "2005-01-01", -2000, "00002");
        recordOf(side(), "2006-01-01", 10, "00002");
        recordOf(side(), "2005-01-05", std::nullopt, "00003");
        recordOf(side(), "2005-01-04", 5000, nullptr);
    }

    CategoryReport& open() {
        window = GetParam().make([this] { return today; });
        window->Form_Load();
        return *window;
    }
    FlexGrid& grid() { return *window->MSHFlexGrid_Kensaku; }
    void redisplay() { window->Cmd_ReDisp->click(); }
    void setRange(const QStringList& texts) {
        window->Range->Opt_Hani[1]->setChecked(true);
        for (int i = 0; i < 6; ++i) window->Range->Cmb_M_Date[size_t(i)]->setText(texts[i]);
    }

    std::unique_ptr<CategoryReport> window;
};

const QStringList kNoEntryRow{"１位", "", "", "", "5000円", "1日", "0日", "1.000"};
const QStringList kFirst{"２位", "00001", "駅前", "さくら", "1600円", "2日", "1日", "0.667"};
const QStringList kSecond{"３位", "00002", "港", "あおば", "-1990円", "1日", "1日", "0.500"};
const QStringList kNoBalance{"４位", "00003", "本店", "さくら", "-----", "0日", "0日", "0.000"};
const QStringList kEmptyRow{"", "", "", "", "", "", "", ""};

// With a place prefix replaced, as the rows come in another list.
QStringList placed(QStringList row, const char* place) {
    row[0] = QString::fromUtf8(place);
    return row;
}

TEST_P(TwinReportTest, OpensOnAllDataWithRankedRowsAndTheirDays) {
    seedMasters();
    seedRecords();
    open();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(window->windowTitle(), GetParam().caption);
    EXPECT_EQ(window->size(), QSize(Twips(GetParam().innerTwips.width()), Twips(GetParam().innerTwips.height())));
    EXPECT_EQ(window->MSHFlexGrid_Kensaku->x(), Twips(GetParam().leftTwips));
    EXPECT_EQ(window->Cmb_Filter->objectName(), GetParam().side == &kShopSide ? "Cmb_Area" : "Cmb_Maker");
    EXPECT_EQ(window->Cmb_Filter->Text(), GetParam().allText);
    EXPECT_EQ(rowTexts(grid(), 0), GetParam().headers);
    // The records without an entry rank by their total; a total of no balance comes last
    // and still shows its days.
    EXPECT_EQ(dataRows(grid()), (QList<QStringList>{kNoEntryRow, kFirst, kSecond, kNoBalance}));
    EXPECT_EQ(columnColours(grid(), 4), (std::vector<long>{K, K, R, K}));
    EXPECT_EQ(grid().ColWidth(1), 0);
    EXPECT_EQ(grid().ColAlignment(0), FlexGrid::CenterCenter);
    for (int c = 1; c < 8; ++c) EXPECT_EQ(grid().ColAlignment(c), FlexGrid::RightCenter) << c;
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);

    // The range opens on the current year, all data chosen.
    const DateRange& r = *window->Range;
    EXPECT_TRUE(r.Opt_Hani[0]->isChecked());
    QStringList dates;
    for (EditCombo* c : r.Cmb_M_Date) dates << c->Text();
    EXPECT_EQ(dates, (QStringList{"2005", "1", "1", "2005", "12", "31"}));
}

// Equal totals in code order, places as row numbers in full-width digits.
TEST_P(TwinReportTest, EqualTotalsRankByCodeWithConsecutivePlaces) {
    for (int i = 11; i >= 1; --i) {
        const QByteArray code = QStringLiteral("%1").arg(i, 5, 10, QChar('0')).toLatin1();
        recordOf(side(), "2005-01-01", 100, code.constData());
    }
    recordOf(side(), "2005-01-01", 0, "00012");
    open();
    ASSERT_EQ(grid().Rows(), 13);
    EXPECT_EQ(rowTexts(grid(), 1).mid(0, 2), (QStringList{"１位", "00001"}));
    EXPECT_EQ(rowTexts(grid(), 10).mid(0, 2), (QStringList{"１０位", "00010"}));
    EXPECT_EQ(rowTexts(grid(), 11).mid(0, 2), (QStringList{"１１位", "00011"}));
    // A total of 0 in the normal colour, a day of 0 neither won nor lost.
    EXPECT_EQ(rowTexts(grid(), 12), (QStringList{"１２位", "00012", "", "", "0円", "0日", "0日", "0.000"}));
    EXPECT_EQ(grid().CellForeColor(12, 4), K);
}

TEST_P(TwinReportTest, FilterListFollowsTheOrderSetting) {
    seedMasters();
    const struct {
        const char* order;
        QStringList items;
    } cases[] = {
        {"", {"00001 さくら", "00002 あおば", "00003 みどり"}},
        {"Rank", {"00002 あおば", "00003 みどり", "00001 さくら"}},
        {"Name", {"00002 あおば", "00001 さくら", "00003 みどり"}},
        {"rank", {"00001 さくら", "00002 あおば", "00003 みどり"}},
    };
    for (const auto& c : cases) {
        *GetParam().order = QString::fromUtf8(c.order);
        open();
        EXPECT_EQ(window->Cmb_Filter->Items(), QStringList{GetParam().allText} + c.items) << c.order;
    }
}

TEST_P(TwinReportTest, ChoosingOrTypingAFilterShowsThatGroupsEntries) {
    seedMasters();
    seedRecords();
    open();
    chooseItem(window->Cmb_Filter, 1);  // 00001 さくら
    EXPECT_EQ(dataRows(grid()), (QList<QStringList>{placed(kFirst, "１位"), placed(kNoBalance, "２位")}));
    EXPECT_EQ(rowTexts(grid(), 0), GetParam().headers);

    const struct {
        QString text;
        QList<QStringList> rows;
    } typed[] = {
        {"  " + GetParam().allText + " ", {kNoEntryRow, kFirst, kSecond, kNoBalance}},
        {"", {kNoEntryRow, kFirst, kSecond, kNoBalance}},
        {"00002xyz", {placed(kSecond, "１位")}},
        {"12", {kEmptyRow}},
    };
    for (const auto& t : typed) {
        window->Cmb_Filter->setText(t.text);
        redisplay();
        EXPECT_EQ(dataRows(grid()), t.rows) << t.text.toStdString();
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // A code that is not five digits: the message, and the list, its colours and the
    // pointer as they were.
    chooseItem(window->Cmb_Filter, 0);
    const QList<QStringList> before = dataRows(grid());
    for (const char* bad : {" 0001", "abcde", "０００01", "0000a"}) {
        window->Cmb_Filter->setText(QString::fromUtf8(bad));
        pointerLog.clear();
        boxes.clear();
        redisplay();
        EXPECT_EQ(boxes.prompts(), QStringList{GetParam().refusal}) << bad;
        EXPECT_EQ(boxes.boxes().front().icon(), MsgBoxStyle::Exclamation);
        EXPECT_EQ(dataRows(grid()), before) << bad;
        EXPECT_EQ(columnColours(grid(), 4), (std::vector<long>{K, K, R, K}));
        EXPECT_TRUE(pointerLog.empty()) << bad;
    }
}

TEST_P(TwinReportTest, RangeIncludesBothEndsAndARefusedRangeKeepsTheList) {
    seedMasters();
    seedRecords();
    open();
    // Choosing the range shows nothing until "再表示".
    setRange({"2005", "1 ", "1 ", "2005", "1 ", "3 "});
    EXPECT_EQ(grid().Rows(), 5);
    redisplay();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    const QList<QStringList> inRange{placed(kFirst, "１位"), {"２位", "00002", "港", "あおば", "-2000円", "0日", "1日", "0.000"}};
    EXPECT_EQ(dataRows(grid()), inRange);

    // A date that does not exist: one message (the start date first), nothing else changes.
    const QStringList badStart{"2005", "2 ", "30", "2005", "13", "1 "};
    const QStringList badEnd{"2005", "1 ", "1 ", "2005", "2 ", "29"};
    for (const QStringList& texts : {badStart, badEnd}) {
        setRange(texts);
        boxes.clear();
        pointerLog.clear();
        redisplay();
        EXPECT_EQ(boxes.prompts(), QStringList{kBadDate});
        EXPECT_EQ(dataRows(grid()), inRange);
        EXPECT_TRUE(pointerLog.empty());
    }

    // A start after the end selects nothing, without a message.
    setRange({"2005", "12", "31", "2005", "1 ", "1 "});
    boxes.clear();
    redisplay();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(dataRows(grid()), QList<QStringList>{kEmptyRow});

    // Back to all data: the date texts are not looked at.
    setRange(badStart);
    window->Range->Opt_Hani[0]->setChecked(true);
    redisplay();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(grid().Rows(), 5);
}

TEST_P(TwinReportTest, DetailHandsOverTheChosenRowsCodeAndNames) {
    seedMasters();
    seedRecords();
    open();
    QStringList handed;
    onShow = [&handed](QDialog* d) {
        if (auto* w = qobject_cast<Syusi_MiseDetail*>(d))
            handed = {w->MiseDetailMiseCd, w->MiseDetailMiseName, w->MiseDetailAreaName, w->Lbl_MiseName->text()};
        if (auto* w = qobject_cast<Syusi_KisyuDetail*>(d))
            handed = {w->KisyuDetailKisyuCd, w->KisyuDetailKisyuName, w->KisyuDetailMakerName, w->Lbl_KisyuName->text()};
    };
    const QString prefix = GetParam().side == &kShopSide ? "店名：" : "機種名：";
    grid().setRow(3);
    window->Cmd_Detail->click();
    EXPECT_EQ(shown, QStringList{GetParam().detailWindow});
    EXPECT_EQ(handed, (QStringList{"00002", "港", "あおば", prefix + "港"}));
    // The row of the records without an entry hands over empty texts.
    grid().setRow(1);
    window->Cmd_Detail->click();
    EXPECT_EQ(handed, (QStringList{"", "", "", prefix}));
    EXPECT_EQ(grid().Rows(), 5);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Without a database: the window still opens, with its headers over one empty row, the
// filter list holding "all" alone and one "表示エラー？"; no file is made.
TEST_P(TwinReportTest, MissingDatabaseGivesOneMessageAndMakesNoFile) {
    MdbPath = mdb.file("missing.mdb");
    open();
    EXPECT_EQ(boxes.prompts(), QStringList{kDispError});
    EXPECT_EQ(boxes.boxes().front().icon(), MsgBoxStyle::Exclamation);
    EXPECT_EQ(rowTexts(grid(), 0), GetParam().headers);
    EXPECT_EQ(dataRows(grid()), QList<QStringList>{kEmptyRow});
    EXPECT_EQ(window->Cmb_Filter->Items(), QStringList{GetParam().allText});
    EXPECT_FALSE(QFile::exists(MdbPath));
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

INSTANTIATE_TEST_SUITE_P(Twins, TwinReportTest, ::testing::ValuesIn(kTwins),
                         [](const auto& info) { return std::string(info.param.side->name); });

}  // namespace
