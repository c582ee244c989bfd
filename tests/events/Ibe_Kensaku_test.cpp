#include "EventListFixture.h"

#include "main_window/Launchers.h"
#include "platform/ui/EditCombo.h"
#include "support/InputDriver.h"
#include "platform/ui/ShowModal.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

namespace {

// Friday 13 March 2026, by event code and rule: every 13th and every Friday of 00001, the
// second Friday of 00002, 13 March of 00003 and the one date of 00004.
const QStringList kThe13thByCode{"00001/毎月 １３日", "00001/毎週 金曜日", "00002/毎月 第２ 金曜日",
                                 "00003/毎年 ３月１３日", "00004/２０２６／０３／１３"};

// At opening tomorrow's rules are listed (highest rank first), while the lists show today.
TEST_F(EventListTest, OpensOnTomorrowsEventsWithTheListsOnToday) {
    openSearch();

    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(search->windowTitle(), "イベント検索");
    EXPECT_EQ(dateTexts(), (QStringList{"2026", "3", "12"}));
    EXPECT_EQ(search->Cmb_Date[0]->ListCount(), 100);
    EXPECT_EQ(search->Cmb_Date[1]->List(0), "1 ");
    EXPECT_EQ(search->Cmb_Date[2]->ListCount(), 31);
    EXPECT_TRUE(search->Opt_Day[0]->isChecked());
    EXPECT_TRUE(search->Opt_Order[0]->isChecked());
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    EXPECT_EQ(matched(), (QStringList{"00001/00001", "00001/00002", "00002/00002", "00003/00001", "00004/00001"}));

    // Rank order with no second key: equal ranks may come in any order, no rank comes last.
    EXPECT_EQ(columnTexts(grid(), 4), (QStringList{"8", "5", "5", "5", ""}));
    QStringList sorted = listed();
    sorted.sort();
    EXPECT_EQ(sorted, kThe13thByCode);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
    EXPECT_EQ(pointerLog.front(), Pointer::Hourglass);
}

// Every cell: the shop and its area, a shop without area, a code that names no shop, no
// rank, no comment, and the schedule text of each pattern.
TEST_F(EventListTest, SearchRowsShowEveryCellOfTheRule) {
    openSearch();
    clickOrder(1);

    const QStringList rows[] = {
        {"00001", "周年", "駅前", "北", "5", "新台", "毎月 １３日"},
        {"00001", "周年", "駅前", "北", "5", "新台", "毎週 金曜日"},
        {"00002", "月末", "港", "", "5", "", "毎月 第２ 金曜日"},
        {"00003", "記念日", "", "", "", "ひな", "毎年 ３月１３日"},
        {"00004", "一回", "駅前", "北", "8", "", "２０２６／０３／１３"},
    };
    ASSERT_EQ(grid().Rows(), 6);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(rowTexts(grid(), r + 1), rows[r]) << r + 1;
    const int widths[7] = {1000, 1500, 1500, 1500, 1000, 1500, 2000};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(grid().ColWidth(c), widths[c]) << c;
        EXPECT_EQ(grid().ColAlignment(c), c == 0 ? FlexGrid::CenterCenter : c <= 4 ? FlexGrid::RightCenter : FlexGrid::General)
            << c;
        EXPECT_EQ(grid().CellAlignment(0, c), FlexGrid::CenterTop) << c;
    }
    EXPECT_EQ(grid().FixedCols(), 0);
    EXPECT_TRUE(grid().AllowUserResizing());
}

// The three orders; the order chosen stays for the next search.
TEST_F(EventListTest, SearchOrdersAndTheChosenOrderStaysForLaterSearches) {
    openSearch();
    const struct {
        int option;
        QStringList rows;
    } cases[] = {
        {0, {"00004/２０２６／０３／１３", "00001/毎月 １３日", "00001/毎週 金曜日", "00002/毎月 第２ 金曜日",
             "00003/毎年 ３月１３日"}},
        {1, kThe13thByCode},
        {2, {"00004/２０２６／０３／１３", "00002/毎月 第２ 金曜日", "00001/毎月 １３日", "00001/毎週 金曜日",
             "00003/毎年 ３月１３日"}},
    };
    for (const auto& c : cases) {
        clickOrder(c.option);
        EXPECT_EQ(listed(), c.rows) << c.option;
    }

    // By last save, now for the 31st: the last-day rule, then a Thursday in the saved order.
    exec("UPDATE IbentMst SET Ptn = '1', Data = '31' WHERE IbentCd = '00005'");
    setDate("2026", "3", "31");
    clickDay(2);
    EXPECT_EQ(listed(), (QStringList{"00002/毎月 最終日", "00005/毎月 ３１日"}));
    EXPECT_TRUE(search->Opt_Order[2]->isChecked());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Today, a chosen date, and another date after the lists changed: each click matches anew.
TEST_F(EventListTest, TodayAndChosenDatesAreSearchedOnEachClick) {
    openSearch();
    clickDay(1);
    EXPECT_EQ(listed(), QStringList{"00005/毎週 木曜日"});
    EXPECT_EQ(matched(), QStringList{"00005/00001"});

    setDate("2026", "3", "13");
    clickDay(2);
    clickOrder(1);
    EXPECT_EQ(listed(), kThe13thByCode);

    setDate("2026", "3", "31");
    clickDay(2);
    EXPECT_EQ(listed(), QStringList{"00002/毎月 最終日"});
    EXPECT_EQ(matched(), QStringList{"00002/00001"});

    // Typed texts with blanks around them read as the same date.
    setDate(" 2026 ", "3 ", " 12");
    clickDay(2);
    EXPECT_EQ(listed(), QStringList{"00005/毎週 木曜日"});
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

// While "指定日付のイベント" is chosen, a new date is searched as a click on it searches:
// when the user picks an item of a date list, or leaves a list after typing. A list left
// unchanged searches nothing again, a date that is no date is refused once, and while
// another option is chosen the lists search nothing.
TEST_F(EventListTest, ChosenDateIsSearchedAgainWhenTheDateChanges) {
    openSearch();
    search->show();
    QApplication::setActiveWindow(search.get());
    QApplication::processEvents();
    ASSERT_TRUE(search->isActiveWindow());
    const auto leave = [&](EditCombo* list) {
        list->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), list);
        search->MSHFlexGrid_Kensaku->setFocus();
        QApplication::processEvents();
    };

    // Tomorrow's events chosen: a date picked or typed lists nothing new.
    const QStringList tomorrow = listed();
    chooseItem(search->Cmb_Date[2], 30);
    search->Cmb_Date[1]->setText(QStringLiteral("4"));
    leave(search->Cmb_Date[1]);
    EXPECT_EQ(listed(), tomorrow);
    EXPECT_EQ(matched().size(), 5);

    setDate("2026", "3", "13");
    clickDay(2);
    clickOrder(1);
    ASSERT_EQ(listed(), kThe13thByCode);

    // Picked: the 31st, at once.
    chooseItem(search->Cmb_Date[2], 30);
    EXPECT_EQ(dateTexts(), (QStringList{"2026", "3", "31"}));
    EXPECT_EQ(listed(), QStringList{"00002/毎月 最終日"});
    EXPECT_EQ(matched(), QStringList{"00002/00001"});

    // Typed and left: the 12th, a Thursday, in the order chosen before.
    search->Cmb_Date[2]->setText(QStringLiteral("12"));
    leave(search->Cmb_Date[2]);
    EXPECT_EQ(listed(), QStringList{"00005/毎週 木曜日"});
    EXPECT_EQ(matched(), QStringList{"00005/00001"});
    EXPECT_TRUE(search->Opt_Order[1]->isChecked());

    // Left without a change: no search (the emptied TmpTbl stays empty).
    exec("DELETE FROM TmpTbl");
    for (EditCombo* list : search->Cmb_Date) leave(list);
    EXPECT_TRUE(matched().isEmpty());
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // No date: refused once, the focus on the year list; leaving that list says nothing more.
    const QStringList before = listed();
    search->Cmb_Date[1]->setText(QStringLiteral("2"));
    search->Cmb_Date[2]->setText(QStringLiteral("30"));
    leave(search->Cmb_Date[2]);
    EXPECT_EQ(messages(), QStringList{warning("日付が不正・・・？")});
    EXPECT_EQ(QApplication::focusWidget(), search->Cmb_Date[0]);
    search->MSHFlexGrid_Kensaku->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{warning("日付が不正・・・？")});
    EXPECT_EQ(listed(), before);

    // Mended by picking March: 30 March, a Monday without events, is searched.
    boxes.clear();
    exec("INSERT INTO TmpTbl VALUES ('00005', '00001')");
    chooseItem(search->Cmb_Date[1], 2);
    EXPECT_EQ(dateTexts(), (QStringList{"2026", "3 ", "30"}));
    EXPECT_EQ(messages(), QStringList{information("該当データなし！")});
    EXPECT_TRUE(matched().isEmpty());
    expectEmptyGridWithHeaders();
}

// A text that is no date: the message, the focus on the year list, and the list and
// TmpTbl as they were.
TEST_F(EventListTest, ImpossibleDateIsRefusedAndTheListStays) {
    openSearch();
    search->show();
    QApplication::setActiveWindow(search.get());
    QApplication::processEvents();
    clickOrder(1);
    const QStringList before = listed();
    search->Cmd_Close->setFocus();

    for (const char* day : {"30", "", "x"}) {
        boxes.clear();
        setDate("2026", "2", QString::fromUtf8(day));
        clickDay(2);
        EXPECT_EQ(messages(), QStringList{warning("日付が不正・・・？")}) << day;
        for (const RecordedBox& b : boxes.boxes()) EXPECT_EQ(b.pointer, Pointer::Arrow);
        EXPECT_EQ(QApplication::focusWidget(), search->Cmb_Date[0]) << day;
        EXPECT_EQ(listed(), before);
        EXPECT_EQ(matched().size(), 5);
    }
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

// Nothing on the date: the notice at each listing, the cleared grid with its headers.
TEST_F(EventListTest, DateWithoutEventsGivesTheNoticeAgainOnAnOrderClick) {
    now = QDateTime(QDate(2026, 3, 2), QTime(8, 0));  // tomorrow is Tuesday the 3rd
    openSearch();
    EXPECT_EQ(messages(), QStringList{information("該当データなし！")});
    for (const RecordedBox& b : boxes.boxes()) EXPECT_EQ(b.pointer, Pointer::Hourglass);
    expectEmptyGridWithHeaders();
    EXPECT_EQ(grid().Row(), 1);

    boxes.clear();
    clickOrder(1);
    EXPECT_EQ(messages(), QStringList{information("該当データなし！")});
    expectEmptyGridWithHeaders();
}

// Failures, each with the messages of the opening, a date click and an order click.
TEST_F(EventListTest, SearchFailuresAreReportedAndTheListShowsWhatTmpTblHolds) {
    const struct {
        const char* what;
        std::function<void(EventListTest&)> breakIt;
        QStringList atOpening, onDayClick, onOrderClick;
        QStringList rows;  // after the opening, by code
    } cases[] = {
        {"missing database file",
         [](EventListTest& t) { MdbPath = t.mdb.file(QStringLiteral("none.mdb")); },
         {warning("検索失敗・・・"), warning("検索失敗・・・")},
         {warning("検索失敗・・・！"), warning("検索失敗・・・")},
         {warning("検索失敗・・・")},
         {"/"}},
        // The matching fails, so the rows of the last good search (today's) are listed.
        {"matching fails",
         [](EventListTest& t) {
             t.exec("INSERT INTO TmpTbl VALUES ('00005', '00001')");
             t.exec("CREATE TRIGGER Stop BEFORE DELETE ON TmpTbl BEGIN SELECT RAISE(ABORT, 'stop'); END");
         },
         {warning("検索失敗・・・")},
         {warning("検索失敗・・・！")},
         {},
         {"00005/毎週 木曜日"}},
        // The list query cannot be run: reported as a failure, not as an empty list.
        {"list query cannot be run",
         [](EventListTest& t) { t.exec("DROP TABLE AreaMst"); },
         {warning("検索失敗・・・")},
         {warning("検索失敗・・・")},
         {warning("検索失敗・・・")},
         {"/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeDatabase();
        c.breakIt(*this);
        openSearch();
        EXPECT_EQ(messages(), c.atOpening);
        for (const RecordedBox& b : boxes.boxes()) EXPECT_EQ(b.pointer, Pointer::Hourglass);
        EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
        clickOrder(1);
        EXPECT_EQ(listed(), c.rows);

        boxes.clear();
        clickDay(0);
        EXPECT_EQ(messages(), c.onDayClick);
        boxes.clear();
        clickOrder(1);
        EXPECT_EQ(messages(), c.onOrderClick);
        EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
        EXPECT_EQ(screenPointer(), Pointer::Arrow);
    }
}

// "全マスタ表示" shows the list of every rule over the search, in code order at every
// opening; closing it leaves the search list as it was.
TEST_F(EventListTest, AllRulesOpenOverTheSearchInCodeOrderEachTime) {
    openSearch();
    clickOrder(1);
    const QStringList before = listed();

    QList<QStringList> shown;
    const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
        auto* w = qobject_cast<Ibe_KensakuAll*>(d);
        EXPECT_NE(w, nullptr);
        if (!w) return 0;
        shown << columnTexts(*w->MSHFlexGrid_Kensaku, 0);
        w->Opt_Order[1]->click();  // by rank, then closed
        w->Cmd_Close->click();
        return 0;
    });
    search->Cmd_AllData->click();
    search->Cmd_AllData->click();
    setShowModalHook(previous);

    const QStringList byCode{"00001", "00001", "00002", "00002", "00003", "00004", "00005"};
    EXPECT_EQ(shown, (QList<QStringList>{byCode, byCode}));
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(matched().size(), 5);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// The master page's "イベントマスタ検索" opens the search, loaded.
TEST_F(EventListTest, MasterPageButtonOpensTheSearch) {
    QWidget reports, masters, utilities;
    Launchers launchers(&reports, &masters, &utilities, nullptr);
    QPushButton* b = launchers.Cmd_Mst_Show[9];
    EXPECT_EQ(b->text(), "イベントマスタ検索");
    EXPECT_TRUE(b->isEnabled());

    QStringList shown;
    const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
        shown << d->objectName();
        if (auto* w = qobject_cast<Ibe_Kensaku*>(d)) shown << w->MSHFlexGrid_Kensaku->TextMatrix(0, 6);
        return 0;
    });
    launchers.Cmd_Mst_Show_Click(9);
    setShowModalHook(previous);
    EXPECT_EQ(shown, (QStringList{"Ibe_Kensaku", "日程"}));
}

}  // namespace
