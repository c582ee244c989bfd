/*
 * Checks how the entry page fills and resets its lists. Value lists for the date, amounts and
 * times are filled with fixed counts on every reload. Shop, model, area and maker lists come from
 * the master tables in the order the settings name. The area and maker filters narrow the shop and
 * model lists, and the weekday label names and colours the date. Clear resets the inputs. An
 * unreadable database or a missing table leaves the master lists empty without stopping the page.
 * selectEntryTab forces a reload, and leave() runs a list's lost-focus rule without moving the
 * real focus.
 */
#include "main_window/MainWindowFixture.h"

#include "platform/ui/VbColor.h"
#include "store/Globals.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

namespace {

class EntryListsTest : public MainWindowTest {
protected:
    void SetUp() override {
        // Shop 00004 has no name, no area and a tied rank, and shop 00005 has a blank area and
        // rank 0, so the orders and filters meet these cases.
        createDatabase();
        exec("INSERT INTO AreaMst (AreaCd, AreaName, Rank) VALUES ('00001', '北', 1), ('00002', '南', 2), "
             "('00003', '西', 3)");
        exec("INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00001', 'M1'), ('00002', 'M2')");
        // Ranks and names so that each of the three orders lists the shops differently.
        exec("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd, Rank) VALUES "
             "('00001', 'サ', '00003', 1), ('00002', 'ア', '00003', 9), ('00003', 'カ', '00001', 5), "
             "('00004', NULL, NULL, 5), ('00005', 'タ', ' ', 0)");
        exec("INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00001', 'K1', '00002'), "
             "('00002', 'K2', '00001'), ('00003', 'K3', '00002')");
    }
    void leave(const char* name) {
        // Sent straight to the list, so its lost-focus rule runs even though the focus never was
        // there.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(combo(name), &out);
    }
    // Converts the label's text colour to the program's long colour value, which the VbColors
    // constants use.
    long weekdayColour() { return ToVbColor(control<QLabel>("Lbl_Weekday")->palette().color(QPalette::WindowText)); }
    void selectEntryTab() {
        // Qt signals no change for the index already current, so passing through tab 3 makes the
        // return to tab 0 a real change, and that is what reloads the entry page.
        window->SSTab1->setCurrentIndex(3);
        window->SSTab1->setCurrentIndex(0);
    }
};

TEST_F(EntryListsTest, ValueListsFillAndStayTheSameSizeOnEveryReload) {
    start();
    // Three reloads: unchanged counts show that each reload empties the lists before refilling
    // them.
    for (int i = 0; i < 3; ++i) selectEntryTab();
    const struct {
        const char* name;
        int count;
        QString first, last;
    } lists[] = {
        {"Cmb_M_Date(0)", 100, "2001", "2100"}, {"Cmb_M_Date(1)", 12, "1 ", "12"},
        {"Cmb_M_Date(2)", 31, "1 ", "31"},      {"Cmb_Syusi", 401, "-200000", "200000"},
        {"Cmb_Kaisyu", 201, "0", "200000"},     {"Cmb_Tousi", 201, "0", "200000"},
        {"Cmb_Kadou(0)", 15, "1:00 ", "15:00"}, {"Cmb_Kadou(1)", 15, "9:00 ", "23:00"},
        {"Cmb_Kadou(2)", 15, "9:00 ", "23:00"},
    };
    for (const auto& l : lists) {
        EditCombo* c = combo(l.name);
        ASSERT_EQ(c->count(), l.count) << l.name;
        EXPECT_EQ(c->itemText(0), l.first) << l.name;
        EXPECT_EQ(c->itemText(l.count - 1), l.last) << l.name;
    }
    // 401 items from −200000 to 200000 in steps of 1000, so item 200 is −200000 + 200 × 1000 = 0.
    EXPECT_EQ(combo("Cmb_Syusi")->itemText(200), "0");
    EXPECT_EQ(combo("Cmb_Syusi")->itemText(199), "-1000");
    EXPECT_EQ(combo("Cmb_Area")->Items(), (QStringList{"すべての地域", "00001 北", "00002 南", "00003 西"}));
    EXPECT_EQ(combo("Cmb_Maker")->Items(), (QStringList{"すべてのメーカー", "00001 M1", "00002 M2"}));
}

// "Rank" sorts by rank from high to low, ties by code: 00002 (9), 00003 and 00004 (5), 00001 (1),
// 00005 (0). "Name" puts the null name first. The lower-case "rank" matches neither word and gives
// the same code order as an empty setting.
TEST_F(EntryListsTest, ShopsFollowTheOrderSettingComparedExactly) {
    const struct {
        const char* order;
        QStringList items;
    } cases[] = {
        {"Rank", {"00002 ア", "00003 カ", "00004 ", "00001 サ", "00005 タ"}},
        {"Name", {"00004 ", "00002 ア", "00003 カ", "00001 サ", "00005 タ"}},
        {"rank", {"00001 サ", "00002 ア", "00003 カ", "00004 ", "00005 タ"}},
        {"", {"00001 サ", "00002 ア", "00003 カ", "00004 ", "00005 タ"}},
    };
    start();
    for (const auto& c : cases) {
        // The setting is read at each reload, so setting the global directly and reloading applies
        // it.
        MiseOrder = c.order;
        selectEntryTab();
        EXPECT_EQ(combo("Cmb_Mise")->Items(), c.items) << c.order;
    }
    // The setting read at start from the settings file of the program folder.
    QFile ini(mdb.file("Tavo.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Tavo]\nAreaOrder=Rank\n");
    ini.close();
    start();
    // Area ranks 1 to 3 listed from high to low, after the "all" item.
    EXPECT_EQ(combo("Cmb_Area")->Items(), (QStringList{"すべての地域", "00003 西", "00002 南", "00001 北"}));
    // Restored so that later tests get the default order.
    MiseOrder.clear();
    AreaOrder.clear();
}

TEST_F(EntryListsTest, ReloadResetsTheListTextsAndKeepsCountsAndComment) {
    start();
    // The fixture's clock date, 2005/1/3, a Monday.
    EXPECT_EQ(text("Cmb_M_Date(0)"), "2005");
    EXPECT_EQ(text("Cmb_M_Date(1)"), "1");
    EXPECT_EQ(text("Cmb_M_Date(2)"), "3");
    EXPECT_EQ(text("Lbl_Weekday"), "（月）");
    const char* lists[] = {"Cmb_Mise", "Cmb_Kisyu", "Cmb_Tousi", "Cmb_Kaisyu", "Cmb_Kadou(0)", "Cmb_Kadou(1)",
                           "Cmb_Kadou(2)"};
    for (const char* name : lists) combo(name)->setEditText("x");
    for (const char* box : {"Txt_T_Kakutoku", "Txt_SouGame", "Txt_T_BIG", "Txt_T_REG", "Txt_T_AT", "Txt_T_CT",
                            "TxtComment"})
        control<QLineEdit>(box)->setText("7");
    combo("Cmb_Syusi")->setEditText("-5000");
    choose("Cmb_Area", 1);
    combo("Cmb_M_Date(2)")->setEditText("8");
    leave("Cmb_M_Date(2)");
    // 2005/1/8 is a Saturday. Leaving the day recomputes the label.
    EXPECT_EQ(text("Lbl_Weekday"), "（土）");

    clock = QDateTime(QDate(2006, 11, 5), QTime(9, 0));
    selectEntryTab();
    EXPECT_EQ(text("Cmb_M_Date(0)"), "2006");
    EXPECT_EQ(text("Cmb_M_Date(1)"), "11");
    EXPECT_EQ(text("Cmb_M_Date(2)"), "5");
    EXPECT_EQ(text("Lbl_Weekday"), "（日）");
    // Every listed input is emptied by the reload, but the balance shows "0".
    for (const char* name : lists) EXPECT_EQ(text(name), "") << name;
    EXPECT_EQ(text("Cmb_Syusi"), "0");
    EXPECT_EQ(text("Cmb_Area"), "すべての地域");
    EXPECT_EQ(text("Cmb_Maker"), "すべてのメーカー");
    // Back to all five shops, because the reload put the area filter back on "all".
    EXPECT_EQ(combo("Cmb_Mise")->count(), 5);
    EXPECT_EQ(text("Txt_T_CT"), "7");
    // The count boxes and the comment keep their texts through a reload.
    EXPECT_EQ(text("TxtComment"), "7");
}

TEST_F(EntryListsTest, AreaFilterNarrowsTheShopsAndEmptiesTheShop) {
    start();
    const struct {
        int areaItem;
        QStringList shops;
    } cases[] = {
        {3, {"00001 サ", "00002 ア"}},  // area 00003
        {2, {}},                        // area 00002 has no shop
        {1, {"00003 カ"}},
        {0, {"00001 サ", "00002 ア", "00003 カ", "00004 ", "00005 タ"}},  // all areas
    };
    // The shop text is set to 00004 before each choice so that emptying it is visible each time.
    // Shops 00004 and 00005, with a null or blank area, appear only under "all".
    for (const auto& c : cases) {
        combo("Cmb_Mise")->setEditText("00004");
        choose("Cmb_Area", c.areaItem);
        EXPECT_EQ(combo("Cmb_Mise")->Items(), c.shops) << c.areaItem;
        EXPECT_EQ(text("Cmb_Mise"), "") << c.areaItem;
    }
    // A typed "all" with blanks around it lists everything; typing alone runs nothing.
    combo("Cmb_Area")->setEditText("00003 西");
    // Typing an area runs no filter, so all five shops stay listed.
    EXPECT_EQ(combo("Cmb_Mise")->count(), 5);
    choose("Cmb_Area", 3);
    combo("Cmb_Area")->setEditText(" すべての地域 ");
    // Called directly because only a choice runs the filter. The blanks around the "all" text are
    // ignored, so everything is listed again.
    window->Cmb_Area_Click();
    EXPECT_EQ(combo("Cmb_Mise")->count(), 5);
    EXPECT_EQ(combo("Cmb_Kisyu")->count(), 3);  // the other cascade is left alone
}

TEST_F(EntryListsTest, MakerFilterNarrowsTheModels) {
    start();
    combo("Cmb_Kisyu")->setEditText("00001");
    choose("Cmb_Maker", 2);
    // Maker item 2 is 00002 M2, whose models are K1 and K3.
    EXPECT_EQ(combo("Cmb_Kisyu")->Items(), (QStringList{"00001 K1", "00003 K3"}));
    EXPECT_EQ(text("Cmb_Kisyu"), "");
    EXPECT_EQ(combo("Cmb_Mise")->count(), 5);
    choose("Cmb_Maker", 0);
    EXPECT_EQ(combo("Cmb_Kisyu")->count(), 3);
}

// Saturday is blue, Sunday red and other days black. A date that does not exist shows （？） and
// keeps the previous colour: 2005/2/30 after a Sunday stays red, and a missing day after a Monday
// stays black. 2004/2/29 exists and is a Sunday.
TEST_F(EntryListsTest, WeekdayLabelNamesAndColoursTheDate) {
    start();
    const struct {
        const char *y, *m, *d;
        QString caption;
        long colour;
    } cases[] = {
        {"2005", "1", "1", "（土）", VbColors::Blue},   {"2005", "1 ", "2 ", "（日）", VbColors::Red},
        {"2005", "2", "30", "（？）", VbColors::Red},  // keeps the colour it had
        {"2005", "1", "3", "（月）", VbColors::Black},  {"2005", "1", "", "（？）", VbColors::Black},
        {"2004", "2", "29", "（日）", VbColors::Red},  {"2005", "13", "1", "（？）", VbColors::Red},
        {"abcd", "1", "1", "（？）", VbColors::Red},
    };
    for (const auto& c : cases) {
        combo("Cmb_M_Date(0)")->setEditText(c.y);
        combo("Cmb_M_Date(1)")->setEditText(c.m);
        combo("Cmb_M_Date(2)")->setEditText(c.d);
        // Leaving the month alone is enough, since the label reads all three date fields.
        leave("Cmb_M_Date(1)");
        EXPECT_EQ(text("Lbl_Weekday"), c.caption) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(weekdayColour(), c.colour) << c.y << "/" << c.m << "/" << c.d;
    }
    // A month chosen from its list carries a trailing blank.
    combo("Cmb_M_Date(0)")->setEditText("2005");
    combo("Cmb_M_Date(2)")->setEditText("1");
    choose("Cmb_M_Date(1)", 0);
    leave("Cmb_M_Date(1)");
    // The chosen month keeps its trailing blank, and the date 2005/1/1 still resolves to a
    // Saturday.
    EXPECT_EQ(text("Cmb_M_Date(1)"), "1 ");
    EXPECT_EQ(text("Lbl_Weekday"), "（土）");
}

TEST_F(EntryListsTest, ClearEmptiesTheInputsButKeepsFiltersListsAndLabel) {
    start();
    choose("Cmb_Area", 3);
    choose("Cmb_Maker", 2);
    combo("Cmb_M_Date(0)")->setEditText("2004");
    combo("Cmb_M_Date(2)")->setEditText("1");
    leave("Cmb_M_Date(2)");
    // 2004/1/1, with the start month 1, is a Thursday.
    ASSERT_EQ(text("Lbl_Weekday"), "（木）");
    for (const char* name : {"Cmb_Mise", "Cmb_Kisyu", "Cmb_Tousi", "Cmb_Kaisyu", "Cmb_Syusi", "Cmb_Kadou(0)",
                             "Cmb_Kadou(1)", "Cmb_Kadou(2)"})
        combo(name)->setEditText("1");
    for (const char* box : {"Txt_T_Kakutoku", "Txt_SouGame", "Txt_T_BIG", "Txt_T_REG", "Txt_T_AT", "Txt_T_CT",
                            "TxtComment"})
        control<QLineEdit>(box)->setText("9");

    control<QPushButton>("Cmb_Clear")->click();

    EXPECT_EQ(text("Cmb_M_Date(0)"), "2005");
    EXPECT_EQ(text("Cmb_M_Date(1)"), "1");
    // The date returns to the clock date, but the label below still shows （木）, because Clear does
    // not recompute it.
    EXPECT_EQ(text("Cmb_M_Date(2)"), "3");
    for (const char* name : {"Cmb_Mise", "Cmb_Kisyu", "Cmb_Tousi", "Cmb_Kaisyu", "Cmb_Kadou(0)", "Cmb_Kadou(1)",
                             "Cmb_Kadou(2)", "Txt_T_Kakutoku", "Txt_SouGame", "Txt_T_BIG", "Txt_T_REG", "Txt_T_AT",
                             "Txt_T_CT", "TxtComment"})
        EXPECT_EQ(text(name), "") << name;
    EXPECT_EQ(text("Cmb_Syusi"), "0");
    EXPECT_EQ(text("Cmb_Area"), "00003 西");
    EXPECT_EQ(text("Cmb_Maker"), "00002 M2");
    // The filters stay on 西 and M2, so each filtered list keeps its two entries.
    EXPECT_EQ(combo("Cmb_Mise")->count(), 2);
    EXPECT_EQ(combo("Cmb_Kisyu")->count(), 2);
    EXPECT_EQ(text("Lbl_Weekday"), "（木）");
}

TEST_F(EntryListsTest, AnUnreadableDatabaseLeavesTheMasterListsEmptyWithoutAMessage) {
    QFile::remove(mdb.path());
    QFile f(mdb.path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all");
    f.close();
    start();
    selectEntryTab();
    // Neither list read from the database gets any item, not even the "all" item.
    for (const char* name : {"Cmb_Mise", "Cmb_Kisyu", "Cmb_Area", "Cmb_Maker"})
        EXPECT_EQ(combo(name)->count(), 0) << name;
    // The filters still show the "all" text, set without a matching item.
    EXPECT_EQ(text("Cmb_Area"), "すべての地域");
    EXPECT_EQ(text("Cmb_Maker"), "すべてのメーカー");
    // The value lists need no database and are filled as usual.
    EXPECT_EQ(combo("Cmb_Tousi")->count(), 201);
    window->Cmb_Maker_Click();
    EXPECT_EQ(combo("Cmb_Kisyu")->count(), 0);
    // Opening the file did not rewrite it.
    EXPECT_EQ(readFileBytes(mdb.path()), QByteArray("not a database at all"));
}

TEST_F(EntryListsTest, AMasterThatCannotBeReadEndsTheMasterListsThere) {
    // The models cannot be read. The shops, read first, are still listed, but the areas and makers
    // after the models stay empty.
    exec("DROP TABLE KisyuMst");
    start();
    EXPECT_EQ(combo("Cmb_Mise")->count(), 5);
    for (const char* name : {"Cmb_Kisyu", "Cmb_Area", "Cmb_Maker"}) EXPECT_EQ(combo(name)->count(), 0) << name;
    EXPECT_EQ(text("Cmb_Area"), "すべての地域");
    EXPECT_EQ(combo("Cmb_Kadou(2)")->count(), 15);
}

}  // namespace
