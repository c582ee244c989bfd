#include "DayListFixture.h"

#include "main_window/MainWindowFixture.h"
#include "main_window/Launchers.h"
#include "record_entry/Syusi_Syusei.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShowModal.h"
#include "store/Mst_Seiri.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>

namespace {

const QString kNoData = QStringLiteral("該当データなし");
const QString kDispError = QStringLiteral("表示エラー？");
const QString kQuestion = QStringLiteral("選択したデータを削除します。よろしいですか？");
const QString kCancelled = QStringLiteral("中止しました。");
const QString kSuccess = QStringLiteral("成功");
const QString kDeleteFailed = QStringLiteral("削除失敗！");

const QStringList kHeaders = {"管理No", "実践日", "地域", "店", "機種", "収支", "投資", "回収", "獲得枚数", "コメント",
                              "総ゲーム数", "ＢＩＧ", "ＲＥＧ", "ＡＴ", "ＣＴ", "稼動時間", "開始", "終了", "更新日"};

// Every cell rule on three records of one day, stored out of order, and one of another day.
TEST_F(DayListTest, ListsTheRecordsOfTheDayInNumberOrderWithEveryCellRule) {
    PlayRecord("2005-03-07").kanriNo(5).tousi(500).kaisyu(0).syusi(-500).kakutoku(120).miseCd("00001")
        .kisyuCd("00001").souGame(1000).big(3).reg(0).ct(2).workTime(90).workTimeSt(QTime(9, 5))
        .workTimeEd(QTime(10, 35)).comment("よく出た").kousinDate(QDate(2005, 3, 7), QTime(22, 1, 2)).store();
    PlayRecord("2005-03-07").kanriNo(3).tousi(0).kaisyu(800).syusi(300).big(3).store();
    // Played to midnight: the end stands on the day after the day zero.
    PlayRecord("2005-03-07").kanriNo(4).tousi(1500.5).kaisyu(0).syusi(0).kakutoku(0).miseCd("00002")
        .kisyuCd("00001").souGame(900).big(7).reg(1).at(0).workTime(1500).workTimeSt(QTime(23, 0))
        .column("WorkTimeEd", "1899-12-31 00:00:00").kousinDate(QDate(2005, 3, 8), QTime(0, 0)).store();
    PlayRecord("2005-03-08").kanriNo(9).tousi(1).kaisyu(2).syusi(1).kakutoku(0).store();
    open("2005", "3", "7");

    EXPECT_TRUE(boxes.prompts().isEmpty());
    ASSERT_EQ(grid().Rows(), 4);
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    const struct {
        int row, col;
        const char* text;
        long colour;
    } cells[] = {
        // record 3: no shop, model, games or update date
        {1, 1, "2005/03/07", 0}, {1, 2, "", 0}, {1, 3, "", 0}, {1, 4, "", 0},
        {1, 5, "300円", 0}, {1, 6, "0円", 0}, {1, 7, "+800円", 0}, {1, 8, "", 0},
        {1, 10, "", 0}, {1, 11, "3(?/??" "?)", 0}, {1, 12, "", 0}, {1, 15, "", 0}, {1, 16, "", 0}, {1, 18, "", 0},
        // record 4: a shop without area, a fraction of a yen, a count of 0 with games played
        {2, 2, "", 0}, {2, 3, "港", 0}, {2, 5, "0円", 0}, {2, 6, "-1500.5円", 0}, {2, 7, "0円", 0},
        {2, 11, "7(1/128)", 0}, {2, 12, "1(1/900)", 0}, {2, 13, "0", 0}, {2, 14, "", 0},
        {2, 15, "25:00", 0}, {2, 16, "23:00", 0}, {2, 17, "00:00", 0}, {2, 18, "2005/03/08 00:00:00", 0},
        // record 5: everything filled
        {3, 0, "5", 0}, {3, 2, "北", 0}, {3, 3, "駅前", 0}, {3, 4, "海物語", 0},
        {3, 5, "-500円", VbColors::Red}, {3, 6, "-500円", 0}, {3, 7, "0円", 0}, {3, 8, "120枚", 0},
        {3, 9, "よく出た", 0}, {3, 10, "1000回転", 0}, {3, 11, "3(1/333)", 0}, {3, 12, "0", 0}, {3, 13, "", 0},
        {3, 14, "2(1/500)", 0}, {3, 15, "1:30", 0}, {3, 16, "09:05", 0}, {3, 17, "10:35", 0},
        {3, 18, "2005/03/07 22:01:02", 0},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(cell(c.row, c.col), QString::fromUtf8(c.text)) << "row " << c.row << " col " << c.col;
        EXPECT_EQ(grid().CellForeColor(c.row, c.col), c.colour) << "row " << c.row << " col " << c.col;
    }
    // Totals: balance 300 + 0 - 500, investment 0 - 1500.5 (row sum halves to even) - 500,
    // recovery 800 + 0 + 0.
    EXPECT_EQ(totals(), (QStringList{"-2000円", "+800円", "-200円"}));
    EXPECT_EQ(balanceTotalColour(), VbColors::Red);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

// The layout of the grid: hidden number column, widths and alignments as the window states.
TEST_F(DayListTest, GridLayoutHidesTheNumberAndAlignsTheFirstTwelveColumnsRight) {
    open("2005", "3", "7");
    const int widths[] = {0, 1000, 1200, 2000, 2000, 1200, 1200, 1200, 1200, 2000,
                          1200, 1200, 1200, 1200, 1200, 800, 800, 800, 1800};
    ASSERT_EQ(grid().Cols(), 19);
    for (int c = 0; c < 19; ++c) {
        EXPECT_EQ(grid().ColWidth(c), widths[c]) << c;
        EXPECT_EQ(grid().isColumnHidden(c), c == 0) << c;
        EXPECT_EQ(grid().ColAlignment(c), c <= 11 ? FlexGrid::RightCenter : FlexGrid::General) << c;
        EXPECT_EQ(grid().CellAlignment(0, c), FlexGrid::CenterTop) << c;
    }
    EXPECT_EQ(grid().FixedCols(), 0);
    EXPECT_TRUE(grid().AllowUserResizing());
}

// Nothing on the date: the notice comes while the header row is still empty and the
// hourglass is on; then the headers, one empty row and "0円" everywhere.
TEST_F(DayListTest, EmptyDateNoticeComesBeforeTheHeadersThenZeroTotals) {
    QStringList headerAtNotice;
    MsgBoxHook recorder;
    recorder = setMsgBoxHook([&](const QString& prompt, int style, const QString& title) {
        if (window) headerAtNotice << window->MSHFlexGrid_Kensaku->TextMatrix(0, 1);
        return recorder(prompt, style, title);
    });
    open("2005", "3", "8");
    setMsgBoxHook(recorder);

    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].prompt, kNoData);
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Information);
    EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Hourglass);
    EXPECT_EQ(headerAtNotice, QStringList{""});
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(rowTexts(grid(), 1), QStringList(19, QString()));
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(totals(), (QStringList{"0円", "0円", "0円"}));
    EXPECT_EQ(balanceTotalColour(), VbColors::Black);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

TEST_F(DayListTest, TotalsOfTheListedRows) {
    const struct {
        std::vector<std::array<std::optional<Yen>, 3>> records;  // balance, investment, recovery
        QStringList totals;                                // investment, recovery, balance
        long balanceColour;
    } cases[] = {
        {{{-500, 500, 0}, {300, 100, 400}}, {"-600円", "+400円", "-200円"}, VbColors::Red},
        {{{300, 0, 300}}, {"0円", "+300円", "+300円"}, VbColors::Black},
        {{{0, 0, 0}}, {"0円", "0円", "0円"}, VbColors::Black},
        // each row's sum is made whole, a half to the even number: 0.5 -> 0, 0 + 2.5 -> 2
        {{{0.5, 0, 0}, {2.5, 0, 0}}, {"0円", "0円", "+2円"}, VbColors::Black},
        // beyond the 32-bit range
        {{{3000000000, 0, 0}, {3000000000, 0, 0}}, {"0円", "0円", "+6000000000円"}, VbColors::Black},
    };
    for (const auto& c : cases) {
        exec("DELETE FROM MainTbl");
        int no = 1;
        for (const auto& r : c.records) PlayRecord("2005-03-07").kanriNo(no++).syusi(r[0]).tousi(r[1]).kaisyu(r[2])
            .store();
        open("2005", "3", "7");
        EXPECT_EQ(totals(), c.totals) << c.totals.join(' ').toStdString();
        EXPECT_EQ(balanceTotalColour(), c.balanceColour) << c.totals.join(' ').toStdString();
    }
}

// "更新" with an impossible date reads nothing and says nothing (the file is gone, so any
// read would end in an error message); a good date lists that date.
TEST_F(DayListTest, UpdateWithAnImpossibleDateReadsNothing) {
    PlayRecord("2005-02-02").kanriNo(1).syusi(-100).store();
    PlayRecord("2005-03-07").kanriNo(2).syusi(200).store();
    open("2005", "3", "7");
    setDate("2005", "2", "30");
    const QString path = MdbPath;
    MdbPath = mdb.file("moved.mdb");
    window->Cmb_S_Kousin->click();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(columnTexts(grid(), 0), QStringList{"2"});
    EXPECT_EQ(totals()[2], "+200円");
    EXPECT_EQ(grid().Row(), 1);

    MdbPath = path;
    setDate("2005", "2 ", "2");
    pointerLog.clear();
    window->Cmb_S_Kousin->click();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(columnTexts(grid(), 0), QStringList{"1"});
    EXPECT_EQ(totals()[2], "-100円");
    EXPECT_EQ(pointerLog, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));

    setDate("2005", "2", "3");
    window->Cmb_S_Kousin->click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].prompt, kNoData);
    EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Arrow);  // the arrow returns before the notice
    EXPECT_EQ(grid().Rows(), 2);
}

TEST_F(DayListTest, DeleteAsksThenDeletesAndListsAgain) {
    PlayRecord("2005-03-07").kanriNo(1).syusi(-500).tousi(500).kaisyu(0).store();
    PlayRecord("2005-03-07").kanriNo(2).syusi(300).tousi(100).kaisyu(400).store();
    open("2005", "3", "7");

    // No: nothing changes.
    grid().setRow(2);
    boxes.answer(MsgBoxResult::No);
    window->Cmd_Delete->click();
    EXPECT_EQ(boxes.prompts(), (QStringList{kQuestion, kCancelled}));
    EXPECT_EQ(boxes.boxes()[0].style, MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    EXPECT_EQ(boxes.boxes()[1].icon(), MsgBoxStyle::Information);
    EXPECT_EQ(queryColumn(MdbPath, "SELECT KanriNo FROM MainTbl ORDER BY KanriNo"), (QVariantList{1, 2}));

    // Yes: "成功" while the hourglass is on, then the list without the record.
    boxes.clear();
    boxes.answer(MsgBoxResult::Yes);
    window->Cmd_Delete->click();
    ASSERT_EQ(boxes.prompts(), (QStringList{kQuestion, kSuccess}));
    EXPECT_EQ(boxes.boxes()[1].icon(), MsgBoxStyle::Information);
    EXPECT_EQ(boxes.boxes()[1].pointer, Pointer::Hourglass);
    EXPECT_EQ(queryColumn(MdbPath, "SELECT KanriNo FROM MainTbl"), (QVariantList{1}));
    EXPECT_EQ(columnTexts(grid(), 0), QStringList{"1"});
    EXPECT_EQ(totals(), (QStringList{"-500円", "0円", "-500円"}));
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);

    // The last record: the list is empty afterwards, and its empty row deletes nothing.
    boxes.clear();
    boxes.answer(MsgBoxResult::Yes);
    window->Cmd_Delete->click();
    EXPECT_EQ(boxes.prompts(), (QStringList{kQuestion, kSuccess, kNoData}));
    boxes.clear();
    window->Cmd_Delete->click();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(totals(), (QStringList{"0円", "0円", "0円"}));
}

TEST_F(DayListTest, FailedDeleteSaysSoAndKeepsTheList) {
    PlayRecord("2005-03-07").kanriNo(1).syusi(-500).store();
    open("2005", "3", "7");
    exec("CREATE TRIGGER keep BEFORE DELETE ON MainTbl BEGIN SELECT RAISE(ABORT, 'kept'); END");
    PlayRecord("2005-03-07").kanriNo(2).syusi(700).store();  // a refill would show this
    boxes.answer(MsgBoxResult::Yes);
    window->Cmd_Delete->click();
    ASSERT_EQ(boxes.prompts(), (QStringList{kQuestion, kDeleteFailed}));
    EXPECT_EQ(boxes.boxes()[1].icon(), MsgBoxStyle::Exclamation);
    EXPECT_EQ(boxes.boxes()[1].pointer, Pointer::Arrow);
    EXPECT_EQ(columnTexts(grid(), 0), QStringList{"1"});
    EXPECT_EQ(cell(1, 5), "-500円");
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

// Another copy of the program renumbers the records while the list is open: the number
// listed for a record now belongs to another (here one of another day). The delete takes
// neither, says it failed and lists the day anew; the record is then deleted under its
// new number.
TEST_F(DayListTest, ARecordRenumberedSinceItWasListedIsNotDeleted) {
    PlayRecord("2005-03-07").kanriNo(1).syusi(-500).store();
    PlayRecord("2005-03-07").kanriNo(3).syusi(300).comment("listed").store();
    PlayRecord("2005-03-08").kanriNo(4).syusi(700).comment("next day").store();
    open("2005", "3", "7");
    ASSERT_EQ(Mst_Seiri(MdbPath), 0);  // 1, 3, 4 become 1, 2, 3
    const auto before = queryRows(MdbPath, "SELECT * FROM MainTbl ORDER BY KanriNo");

    grid().setRow(2);
    boxes.answer(MsgBoxResult::Yes);
    window->Cmd_Delete->click();
    ASSERT_EQ(boxes.prompts(), (QStringList{kQuestion, kDeleteFailed}));
    EXPECT_EQ(queryRows(MdbPath, "SELECT * FROM MainTbl ORDER BY KanriNo"), before);
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{"1", "2"}));

    boxes.clear();
    boxes.answer(MsgBoxResult::Yes);
    grid().setRow(2);
    window->Cmd_Delete->click();
    EXPECT_EQ(boxes.prompts(), (QStringList{kQuestion, kSuccess}));
    EXPECT_EQ(queryColumn(MdbPath, "SELECT Comment FROM MainTbl ORDER BY KanriNo"),
              (QVariantList{QVariant(), "next day"}));
}

// "修正" hands the chosen record's number to the correction window and lists the day again
// when it closes; here the correction moved the record to another day.
TEST_F(DayListTest, CorrectionOpensTheChosenRecordAndListsAgainAfterwards) {
    PlayRecord("2005-03-07").kanriNo(1).syusi(-500).store();
    PlayRecord("2005-03-07").kanriNo(7).syusi(300).store();
    open("2005", "3", "7");

    std::vector<qint32> opened;
    const ShowModalHook before = setShowModalHook([&](QDialog* d) {
        auto* w = qobject_cast<Syusi_Syusei*>(d);
        EXPECT_NE(w, nullptr);
        if (w) opened.push_back(w->SyuseiKanriNo);
        exec("UPDATE MainTbl SET WorkDate = '2005-03-08 00:00:00' WHERE KanriNo = 7");
        return 0;
    });
    grid().setRow(2);
    window->Cmd_Syusei->click();
    EXPECT_EQ(opened, std::vector<qint32>{7});
    EXPECT_EQ(columnTexts(grid(), 0), QStringList{"1"});
    EXPECT_EQ(totals()[2], "-500円");
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);

    // The refill lists what the lists hold; an impossible date there reaches no query.
    setDate("2005", "2", "30");
    window->Cmd_Syusei->click();
    EXPECT_EQ(opened, (std::vector<qint32>{7, 1}));
    EXPECT_EQ(boxes.prompts(), QStringList{kDispError});
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(rowTexts(grid(), 1), QStringList(19, QString()));
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    EXPECT_EQ(totals(), (QStringList{"0円", "0円", "0円"}));

    // The empty row opens nothing.
    window->Cmd_Syusei->click();
    EXPECT_EQ(opened.size(), 2u);
    setShowModalHook(before);
}

TEST_F(DayListTest, MissingDatabaseShowsTheHeadersAndAnErrorAndCreatesNoFile) {
    MdbPath = mdb.file("none.mdb");
    open("2005", "3", "7");
    ASSERT_EQ(boxes.prompts(), QStringList{kDispError});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(totals(), (QStringList{"0円", "0円", "0円"}));
    EXPECT_FALSE(QFile::exists(MdbPath));
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

// The lists take the handed texts as they are; the weekday label shows the listed date's
// weekday from the opening on.
TEST_F(DayListTest, OpeningShowsTheDateAndItsWeekday) {
    PlayRecord("2004-01-05").kanriNo(1).syusi(100).store();
    const struct {
        bool today;
        QDate clock;
        QStringList handed;
        QStringList lists;
        const char* label;
        long colour;
    } cases[] = {
        {false, {2005, 3, 7}, {"2004", "01", "05"}, {"2004", "01", "05"}, "（月）", VbColors::Black},
        {false, {2005, 3, 7}, {"2005", "1", "1"}, {"2005", "1", "1"}, "（土）", VbColors::Blue},
        {true, {2005, 1, 2}, {}, {"2005", "1", "2"}, "（日）", VbColors::Red},
        {true, {2005, 12, 14}, {}, {"2005", "12", "14"}, "（水）", VbColors::Black},
        {false, {2005, 3, 7}, {"2005", "2", "30"}, {"2005", "2", "30"}, "（？）", VbColors::Black},
    };
    for (const auto& c : cases) {
        today = c.clock;
        boxes.clear();
        if (c.today) openToday();
        else open(c.handed[0], c.handed[1], c.handed[2]);
        const QStringList lists{window->Cmb_S_Date[0]->Text(), window->Cmb_S_Date[1]->Text(),
                                window->Cmb_S_Date[2]->Text()};
        EXPECT_EQ(lists, c.lists);
        EXPECT_EQ(window->Lbl_Weekday->text(), QString::fromUtf8(c.label)) << c.label;
        EXPECT_EQ(labelColour(), c.colour) << c.label;
    }
    // The first case listed its record.
    open("2004", "01", "05");
    EXPECT_EQ(columnTexts(grid(), 5), QStringList{"100円"});
    EXPECT_EQ(window->Cmb_S_Date[0]->ListCount(), 100);
    EXPECT_EQ(window->Cmb_S_Date[1]->List(0), "1 ");
    EXPECT_EQ(window->Cmb_S_Date[2]->ListCount(), 31);
}

TEST_F(DayListTest, WeekdayLabelFollowsTheListsWhenOneIsLeft) {
    open("2005", "2", "5");  // a Saturday
    EXPECT_EQ(labelColour(), VbColors::Blue);
    window->Cmb_S_Date[2]->setText("2");
    window->Cmb_S_Date_LostFocus();
    EXPECT_EQ(window->Lbl_Weekday->text(), "（水）");
    EXPECT_EQ(labelColour(), VbColors::Black);
    window->Cmb_S_Date[2]->setText("6");
    window->Cmb_S_Date_LostFocus();
    EXPECT_EQ(window->Lbl_Weekday->text(), "（日）");
    EXPECT_EQ(labelColour(), VbColors::Red);
    window->Cmb_S_Date[2]->setText("30");
    window->Cmb_S_Date_LostFocus();
    EXPECT_EQ(window->Lbl_Weekday->text(), "（？）");
    EXPECT_EQ(labelColour(), VbColors::Red);
}

// The main window's "日別収支" opens the day list on today's date.
class DayListLauncherTest : public MainWindowTest {};

TEST_F(DayListLauncherTest, LauncherOpensTheDayListOnToday) {
    createDatabase();
    main& w = start();
    MsgBoxRecorder recorded;
    QPushButton* b = w.findChild<QPushButton*>("Cmd_Kensaku_Show(0)");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    std::vector<QString> shown;
    qint16 flag = -1;
    const ShowModalHook before = setShowModalHook([&](QDialog* d) {
        shown.push_back(d->objectName());
        if (auto* day = qobject_cast<Syusi_Day*>(d)) {
            flag = day->TodayFlg;
            EXPECT_EQ(day->MSHFlexGrid_Kensaku->TextMatrix(0, 1), "実践日");
            const QDate now = QDate::currentDate();
            EXPECT_EQ(day->Cmb_S_Date[0]->Text().toInt(), now.year());
        }
        return 0;
    });
    b->click();
    setShowModalHook(before);
    EXPECT_EQ(shown, std::vector<QString>{"Syusi_Day"});
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(recorded.prompts(), QStringList{kNoData});
}

}  // namespace
