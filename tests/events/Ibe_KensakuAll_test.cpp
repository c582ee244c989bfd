#include "EventListFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <functional>

namespace {

const QStringList kByCode{"00001/毎月 １３日", "00001/毎週 金曜日", "00002/毎月 最終日", "00002/毎月 第２ 金曜日",
                          "00003/毎年 ３月１３日", "00004/２０２６／０３／１３", "00005/毎週 木曜日"};

// Every rule, whatever its date, in code and branch order; cells as in the search.
TEST_F(EventListTest, RuleListShowsEveryRuleInCodeOrder) {
    exec("INSERT INTO TmpTbl VALUES ('00003', '00001')");
    openAll();

    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(all->windowTitle(), "イベントマスタ検索");
    EXPECT_TRUE(all->Opt_Order[0]->isChecked());
    EXPECT_EQ(all->Opt_Order[0]->text(), "イベントコード");
    EXPECT_EQ(rowTexts(grid(), 0), kHeaders);
    EXPECT_EQ(listed(), kByCode);
    EXPECT_EQ(rowTexts(grid(), 3), (QStringList{"00002", "月末", "港", "", "5", "", "毎月 最終日"}));
    EXPECT_EQ(rowTexts(grid(), 5), (QStringList{"00003", "記念日", "", "", "", "ひな", "毎年 ３月１３日"}));
    EXPECT_EQ(rowTexts(grid(), 6), (QStringList{"00004", "一回", "駅前", "北", "8", "", "２０２６／０３／１３"}));
    EXPECT_EQ(grid().ColAlignment(0), FlexGrid::CenterCenter);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
    EXPECT_EQ(pointerLog.front(), Pointer::Hourglass);
    EXPECT_EQ(matched(), QStringList{"00003/00001"});  // TmpTbl is not the rule list's
}

// Rank: highest first, equal ranks by code and branch so an event's rows stay together,
// no rank last. Last save: newest first.
TEST_F(EventListTest, RuleListOrders) {
    openAll();
    const struct {
        int option;
        QStringList rows;
    } cases[] = {
        {1, {"00004/２０２６／０３／１３", "00001/毎月 １３日", "00001/毎週 金曜日", "00002/毎月 最終日",
             "00002/毎月 第２ 金曜日", "00005/毎週 木曜日", "00003/毎年 ３月１３日"}},
        {2, {"00004/２０２６／０３／１３", "00002/毎月 最終日", "00002/毎月 第２ 金曜日", "00001/毎月 １３日",
             "00001/毎週 金曜日", "00003/毎年 ３月１３日", "00005/毎週 木曜日"}},
        {0, kByCode},
    };
    for (const auto& c : cases) {
        clickOrder(c.option);
        EXPECT_EQ(listed(), c.rows) << c.option;
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

// Its own words: no rule, a database that does not open, a list that cannot be read.
TEST_F(EventListTest, RuleListMessagesAtOpeningAndOnOrderClicks) {
    const struct {
        const char* what;
        std::function<void(EventListTest&)> setUp;
        QStringList atOpening, onOrderClick;
    } cases[] = {
        {"no rule stored", [](EventListTest& t) { t.exec("DELETE FROM IbentMst"); },
         {information("データなし！")}, {information("データなし！")}},
        {"missing database file", [](EventListTest& t) { MdbPath = t.mdb.file(QStringLiteral("none.mdb")); },
         {warning("ＤＢへの接続失敗・・・")}, {warning("検索失敗・・・")}},
        {"list query cannot be run", [](EventListTest& t) { t.exec("DROP TABLE MiseMst"); },
         {warning("ＤＢへの接続失敗・・・")}, {warning("検索失敗・・・")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeDatabase();
        c.setUp(*this);
        openAll();
        EXPECT_EQ(messages(), c.atOpening);
        for (const RecordedBox& b : boxes.boxes()) EXPECT_EQ(b.pointer, Pointer::Hourglass);
        expectEmptyGridWithHeaders();
        for (int option : {1, 2, 0}) {
            boxes.clear();
            clickOrder(option);
            EXPECT_EQ(messages(), c.onOrderClick) << option;
            expectEmptyGridWithHeaders();
        }
    }
}

}  // namespace

namespace {

// Every caption is shown whole, and no control covers another or reaches out of its frame
// or window (the option captions are wider in this font than the form made room for).
TEST_F(EventListTest, CaptionsFitAndControlsKeepClearOfEachOther) {
    openSearch();
    openAll();
    for (QWidget* window : {static_cast<QWidget*>(search.get()), static_cast<QWidget*>(all.get())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        QList<QWidget*> controls;  // the window's own, not the inner parts of Qt's widgets
        for (QWidget* w : window->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) controls << w;
        EXPECT_GE(controls.size(), 6);
        for (QWidget* w : controls) {
            const std::string name = w->objectName().toStdString();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_GE(w->width(), b->fontMetrics().horizontalAdvance(b->text()) + (qobject_cast<QRadioButton*>(w) ? 20 : 8))
                    << name;
            }
            if (auto* l = qobject_cast<QLabel*>(w)) { EXPECT_GE(w->width(), l->sizeHint().width()) << name; }
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name;
            for (QWidget* other : controls)
                if (other != w && other->parentWidget() == w->parentWidget()) {
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << name << " and " << other->objectName().toStdString();
                }
        }
    }
}

}  // namespace
