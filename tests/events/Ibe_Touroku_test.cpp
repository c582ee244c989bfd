/*
 * Tests of the event register window run against a database file seeded through exec. Opening
 * fills the shop list in the order MiseOrder names and the code list with one item per event code
 * after "新規登録". Pressing "Cmd_I_Touroku" runs the checks in order, then replaces the event's rows
 * with one row per ticked panel followed by its kept one-time rules. "Cmb_Delete" asks, then
 * removes every row of a code. Each test drives the window through the fixture's helpers and
 * compares the stored rows, the recorded message boxes and the mouse pointers reported.
 */
#include "events/Ibe_Touroku.h"

#include "IbeTourokuFixture.h"
#include "main_window/Launchers.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShowModal.h"
#include "support/MsgBoxRecorder.h"

#include <QDialog>
#include <QGroupBox>
#include <functional>

namespace {

using Rows = QList<QVariantList>;
// An invalid QVariant, used in the expected rows wherever a column must read back as SQL NULL.
const QVariant null;

TEST_F(IbeTourokuTest, OpensWithTheShopsInTheirOrderAndOneRowPerEvent) {
    // Event 00001 has two rows but must give one list item, and 00002 is inserted first but must
    // be listed second, so the list has one item per code in code order.
    exec("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, Ptn) VALUES ('00002', '00001', '月末', '5'), "
         "('00001', '00001', '７の日', '1'), ('00001', '00002', '７の日', '2')");
    // Each order is checked in its own freshly opened window. "Rank" and "Name" give different
    // shop orders, and lowercase "rank" gives plain code order, so the name is matched with its
    // case.
    const struct {
        const char* order;
        QStringList shops;
    } cases[] = {
        {"Rank", {"00002 あおば", "00003 港", "00001 駅前"}},
        {"Name", {"00002 あおば", "00001 駅前", "00003 港"}},
        {"rank", {"00001 駅前", "00002 あおば", "00003 港"}},
    };
    for (const auto& c : cases) {
        // Set before open() because the shop list is filled while the window opens.
        MiseOrder = QString::fromLatin1(c.order);
        std::vector<Pointer> pointers;
        // The listener is installed only around open() and restored right after, so later tests
        // keep their own pointer hook.
        const PointerListener previous = setPointerListener([&](Pointer p) { pointers.push_back(p); });
        open();  // no recorder: a message box fails the test
        setPointerListener(previous);
        // Loading shows exactly one hourglass and then exactly one arrow.
        EXPECT_EQ(pointers, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
        EXPECT_EQ(combo("Cmb_I_Mise")->Items(), c.shops) << c.order;
        EXPECT_EQ(text("Cmb_I_Mise"), c.shops[0]);
        EXPECT_EQ(combo("Cmb_I_IbeCd")->Items(), (QStringList{"新規登録", "00001 ７の日", "00002 月末"}));
        EXPECT_EQ(text("Cmb_I_IbeCd"), "新規登録");
    }
    EXPECT_EQ(window->windowTitle(), "イベント登録");
    // The designed height; the width of the design (584) widened to hold the third panel's
    // options in the program's type, whose full-width "第１" to "第４" are full width.
    EXPECT_EQ(window->height(), 455);
    EXPECT_EQ(window->width(), 622);
    // geometry().right() is x + width - 1. With a width of 622, each direct panel must end at or
    // before x = 614, which leaves at least 7 clear pixels on the right.
    for (auto* f : window->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        EXPECT_LE(f->geometry().right(), window->width() - 8) << f->title().toStdString();
    for (const char* t : {"Txt_I_IbeName", "Txt_I_Rank", "Txt_Comment", "Txt_I_ID1(0)", "Txt_I_ID4(1)"})
        EXPECT_EQ(text(t), QString()) << t;
    for (auto* c : window->findChildren<QCheckBox*>()) EXPECT_FALSE(c->isChecked());
    for (auto* o : window->findChildren<QRadioButton*>()) EXPECT_FALSE(o->isChecked());
    // The day boxes take two characters and the rank takes five, so "99999" is the longest rank a
    // user can type.
    EXPECT_EQ(control<QLineEdit>("Txt_I_IbeName")->maxLength(), 50);
    EXPECT_EQ(control<QLineEdit>("Txt_I_Rank")->maxLength(), 5);
    EXPECT_EQ(control<QLineEdit>("Txt_Comment")->maxLength(), 200);
    EXPECT_EQ(control<QLineEdit>("Txt_I_ID1(9)")->maxLength(), 2);
}

TEST_F(IbeTourokuTest, AFileThatCannotBeReadLeavesTheListsEmpty) {
    // A path with no file behind it: opening still shows no box, the shop list stays empty and
    // only "新規登録" is offered.
    MdbPath = mdb.file("none.mdb");
    open();
    EXPECT_EQ(combo("Cmb_I_Mise")->Items(), QStringList());
    EXPECT_EQ(text("Cmb_I_Mise"), QString());
    EXPECT_EQ(combo("Cmb_I_IbeCd")->Items(), QStringList{"新規登録"});
}

// The checks run in order; the first failure shows its message, moves the focus where it
// says (or leaves it) and writes nothing.
TEST_F(IbeTourokuTest, ChecksRefuseTheInputsThatMakeNoEvent) {
    // The one stored row is read once into `before`, and every refused case must leave exactly
    // that row.
    exec("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, Ptn) VALUES ('00001', '00001', 'old', '5')");
    const Rows before = rows();
    // The focus is put here just before each press, so a case that expects kStays proves the check
    // left the focus where it was.
    const char* kStays = "Txt_Comment";  // where the focus is before the press
    // The cases show the rules. A blank code and a name of a full-width and a plain space both
    // count as empty. A code must be five digits and "99999" is refused. A shop item must begin
    // with a numeric code. A rank of "1a" or "-1" is refused. Day boxes may not skip box 0 and
    // take only 1 to 31. The two n-th weekday lists must both be chosen. The year panel needs a
    // real month and day. Filled but unticked panels give no rule.
    const struct {
        std::function<void(IbeTourokuTest&)> change;
        const char* message;
        const char* focus;
    } cases[] = {
        {[](auto& t) { t.set("Cmb_I_IbeCd", "  "); }, "＜イベントコード＞　ＮＵＬＬ？", "Cmb_I_IbeCd"},
        {[](auto& t) { t.set("Cmb_I_Mise", ""); }, "＜店名＞　ＮＵＬＬ？", "Cmb_I_Mise"},
        {[](auto& t) { t.set("Txt_I_IbeName", "\u3000 "); }, "＜イベント名＞　ＮＵＬＬ？", "Txt_I_IbeName"},
        {[](auto& t) { t.set("Cmb_I_IbeCd", "12"); }, "＜イベントコード＞　数字？", "Cmb_I_IbeCd"},
        {[](auto& t) { t.set("Cmb_I_IbeCd", "0001x"); }, "＜イベントコード＞　数字？", "Cmb_I_IbeCd"},
        {[](auto& t) { t.set("Cmb_I_IbeCd", "99999"); }, "＜イベントコード＞　数字？", "Cmb_I_IbeCd"},
        {[](auto& t) { t.set("Cmb_I_IbeCd", "新規"); }, "＜イベントコード＞　数字？", "Cmb_I_IbeCd"},
        {[](auto& t) { t.set("Cmb_I_Mise", "駅前"); }, "＜店コード＞　数字？", "Cmb_I_Mise"},
        {[](auto& t) { t.set("Txt_I_Rank", "1a"); }, "＜ランク＞　数字？", "Txt_I_Rank"},
        {[](auto& t) { t.set("Txt_I_Rank", "-1"); }, "＜ランク＞　数字？", "Txt_I_Rank"},
        // Day of the month: box 0 must be filled; each day is a number of 1 to 31.
        {[](auto& t) { t.tick(0); t.day(1, "5"); }, "＜データ＞　なし？", "Txt_I_ID1(0)"},
        {[](auto& t) { t.tick(0); t.day(0, "0"); }, "＜データ＞　不整合？", kStays},
        {[](auto& t) { t.tick(0); t.day(0, "5"); t.day(7, "32"); }, "＜データ＞　不整合？", kStays},
        {[](auto& t) { t.tick(0); t.day(0, "5a"); }, "＜データ＞　不整合？", kStays},
        // Weekday and n-th weekday need their choices.
        {[](auto& t) { t.tick(1); }, "＜データ＞　なし？", kStays},
        {[](auto& t) { t.tick(2); t.pick("Opt_I_ID3", 2); }, "＜データ＞　なし？", kStays},
        {[](auto& t) { t.tick(2); t.pick("Opt_I_ID32", 5); }, "＜データ＞　なし？", kStays},
        // Day of the year: both boxes, a day that a year has.
        {[](auto& t) { t.tick(3); t.set("Txt_I_ID4(1)", "15"); }, "＜データ＞　なし？", "Txt_I_ID4(0)"},
        {[](auto& t) { t.tick(3); t.set("Txt_I_ID4(0)", "3"); }, "＜データ＞　なし？", "Txt_I_ID4(0)"},
        {[](auto& t) { t.tick(3); t.set("Txt_I_ID4(0)", "2"); t.set("Txt_I_ID4(1)", "30"); }, "＜データ＞　異常？", kStays},
        {[](auto& t) { t.tick(3); t.set("Txt_I_ID4(0)", "13"); t.set("Txt_I_ID4(1)", "1"); }, "＜データ＞　異常？", kStays},
        {[](auto& t) { t.tick(3); t.set("Txt_I_ID4(0)", "3a"); t.set("Txt_I_ID4(1)", "1"); }, "＜データ＞　異常？", kStays},
        // Filled boxes of a panel that is not ticked make no rule.
        {[](auto& t) { t.day(0, "5"); t.pick("Opt_I_ID2", 1); }, "＜データ＞　なし？", kStays},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A shown window is used so that setFocus really moves QApplication::focusWidget.
        openShown();
        // Starts from inputs that save cleanly, with an empty rank, so only the case's change can
        // trip a check.
        fill("新規登録", "00001 駅前", "Sale", "", "note");
        c.change(*this);
        control<QLineEdit>(kStays)->setFocus();
        MsgBoxRecorder boxes;
        click("Cmd_I_Touroku");
        // ASSERT stops the case before focusWidget() is used if no box, or another box, appeared.
        ASSERT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(IbeTourokuTest, ANewEventTakesTheNextCodeWithItsRulesInPanelOrder) {
    // The highest stored code is 00003, so the new event takes 00004.
    exec("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, Ptn) VALUES ('00003', '00001', 'old', '5')");
    open();
    // The blanks around every input are trimmed when stored, and the shop item is stored as its
    // code, "00002".
    fill(" 新規登録 ", " 00002 あおば", " Big day ", "", " 2 rules ");
    tick(0);
    day(0, "5");
    // Box 1 is left empty and box 2 still gives a rule, so empty day boxes after box 0 are
    // skipped.
    day(2, "20");
    tick(3);
    set("Txt_I_ID4(0)", "2");
    set("Txt_I_ID4(1)", "29");
    std::vector<Pointer> pointers;
    const PointerListener previous = setPointerListener([&](Pointer p) { pointers.push_back(p); });
    MsgBoxRecorder boxes;
    click("Cmd_I_Touroku");
    setPointerListener(previous);
    // The success box comes up with the arrow already back, after a single hourglass for the save.
    EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Information);
    EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Arrow);
    EXPECT_EQ(pointers, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
    // Columns in table order: code, EdaCd, name, shop, Ptn, Data, DataDate, Rank, Comment,
    // KousinDate. The empty rank is stored as NULL.
    const auto row = [&](const char* eda, const char* ptn, const char* data) {
        return QVariantList{"00004", eda, "Big day", "00002", ptn, data, null, null, "2 rules", clockText};
    };
    // mid(1) skips the old 00003 row. Days are written as two digits, such as "05", and 29
    // February becomes "0229" with Ptn 4. EdaCd counts from 00001 in panel order.
    EXPECT_EQ(rows().mid(1), (Rows{row("00001", "1", "05"), row("00002", "1", "20"), row("00003", "4", "0229")}));

    // Neither list is reloaded: the code list still says "新規登録", so a second press
    // registers a second event.
    EXPECT_EQ(combo("Cmb_I_IbeCd")->Items(), (QStringList{"新規登録", "00003 old"}));
    // Same inputs again, so the next code, 00005, is taken.
    click("Cmd_I_Touroku");
    EXPECT_EQ(queryColumn(MdbPath, "SELECT DISTINCT IbentCd FROM IbentMst ORDER BY 1"),
              (QVariantList{"00003", "00004", "00005"}));
}

TEST_F(IbeTourokuTest, EveryPanelGivesItsRuleAndRankIsStoredAsTyped) {
    const struct {
        const char* rank;
        QVariant stored;
    } ranks[] = {{"", null}, {"99999", null}, {"7", 7}, {"00012", 12}};
    for (const auto& r : ranks) {
        open();
        fill("新規登録", "00003 港", "Sale", QString::fromLatin1(r.rank));
        tick(1);
        pick("Opt_I_ID2", 6);
        tick(2);
        pick("Opt_I_ID3", 2);
        pick("Opt_I_ID32", 5);
        tick(4);
        MsgBoxRecorder boxes;
        click("Cmd_I_Touroku");
        EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
    }
    // Weekday option 6 gives Data "7". The n-th weekday options 2 and 5 give "26". Panel 4 gives
    // Ptn 5 with no Data.
    EXPECT_EQ(queryRows(MdbPath, "SELECT EdaCd, Ptn, Data, DataDate FROM IbentMst WHERE IbentCd = '00001'"),
              (Rows{{"00001", "2", "7", null}, {"00002", "3", "26", null}, {"00003", "5", null, null}}));
    EXPECT_EQ(queryColumn(MdbPath, "SELECT Rank FROM IbentMst WHERE EdaCd = '00001' ORDER BY IbentCd"),
              (QVariantList{null, null, 7, 12}));
}

// At most eleven rows: ten days and the four other panels would need fourteen, and the
// twelfth stops the save before the file is touched.
TEST_F(IbeTourokuTest, TheTwelfthRowIsRefused) {
    const auto everyPanel = [&](int days) {
        open();
        fill("新規登録", "00001 駅前", "Many");
        tick(0);
        for (int i = 0; i < days; ++i) day(i, QString::number(i + 1));
        tick(1);
        pick("Opt_I_ID2", 0);
        tick(2);
        pick("Opt_I_ID3", 4);
        pick("Opt_I_ID32", 6);
        tick(3);
        set("Txt_I_ID4(0)", "12");
        set("Txt_I_ID4(1)", "31");
        tick(4);
    };
    // 10 day rows plus 4 other panels make 14 rows. The save shows "エラー" with the arrow and writes
    // nothing.
    everyPanel(10);
    {
        MsgBoxRecorder boxes;
        click("Cmd_I_Touroku");
        EXPECT_EQ(boxes.prompts(), QStringList{"エラー"});
        EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Arrow);
    }
    EXPECT_EQ(rows(), Rows());

    // 7 day rows plus 4 other panels make 11, the most a save takes.
    everyPanel(7);
    MsgBoxRecorder boxes;
    click("Cmd_I_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
    Rows expected;
    // The panels after the days: weekday option 0 gives "1", n-th options 4 and 6 give "47", 12/31
    // gives "1231", and panel 4 gives NULL Data. They take EdaCd 00008 to 00011.
    const char* const tail[4][2] = {{"2", "1"}, {"3", "47"}, {"4", "1231"}, {"5", nullptr}};
    for (int i = 0; i < 7; ++i)
        expected << QVariantList{"00001", QStringLiteral("%1").arg(i + 1, 5, 10, QChar(u'0')), "1",
                                 QStringLiteral("0%1").arg(i + 1)};
    for (int i = 0; i < 4; ++i)
        expected << QVariantList{"00001", QStringLiteral("%1").arg(i + 8, 5, 10, QChar(u'0')), tail[i][0],
                                 tail[i][1] ? QVariant(tail[i][1]) : null};
    EXPECT_EQ(rules(), expected);
}

TEST_F(IbeTourokuTest, SavingAnExistingEventReplacesItsRows) {
    // Event 00002 has rows 00001, 00003 and 00004, with a gap. Event 00005 is a second event that
    // must come through the save untouched.
    exec("INSERT INTO IbentMst VALUES ('00002', '00001', 'old', '00001', '1', '05', NULL, 5, 'c', '2020-01-01 00:00:00'),"
         "('00002', '00003', 'old', '00001', '1', '25', NULL, 5, 'c', '2020-01-01 00:00:00'),"
         "('00002', '00004', 'old', '00001', '5', NULL, NULL, 5, 'c', '2020-01-01 00:00:00'),"
         "('00005', '00001', 'other', '00003', '5', NULL, NULL, NULL, NULL, '2020-01-01 00:00:00')");
    open();
    fill("00002 old", "00003 港", "renamed", "9");
    // The weekday panel is ticked before the day panel, yet the rows follow panel order: the day
    // rule is 00001 and the weekday rule is 00002. The gap in EdaCd is closed.
    tick(1);
    pick("Opt_I_ID2", 3);
    tick(0);
    day(0, "10");
    MsgBoxRecorder boxes;
    click("Cmd_I_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
    // The rank becomes 9 and the empty comment is stored as NULL on every row of the event.
    EXPECT_EQ(rows(), (Rows{{"00002", "00001", "renamed", "00003", "1", "10", null, 9, null, clockText},
                            {"00002", "00002", "renamed", "00003", "2", "4", null, 9, null, clockText},
                            {"00005", "00001", "other", "00003", "5", null, null, null, null, "2020-01-01 00:00:00"}}));

    // A typed code that no event has is saved under that code.
    set("Cmb_I_IbeCd", "00009");
    // The recorder is reused, so clear() drops the boxes of the first save.
    boxes.clear();
    click("Cmd_I_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
    EXPECT_EQ(queryColumn(MdbPath, "SELECT EdaCd FROM IbentMst WHERE IbentCd = '00009'"),
              (QVariantList{"00001", "00002"}));
}

// One-time rules cannot be shown here; a save of their event keeps them, after the panel
// rows and with the event's new name, shop, rank, comment and save time.
TEST_F(IbeTourokuTest, OneTimeRulesSurviveASave) {
    // Two one-time rules (Ptn 6) sit at EdaCd 00002 and 00007, after a day rule.
    exec("INSERT INTO IbentMst VALUES "
         "('00001', '00001', 'old', '00001', '1', '05', NULL, 5, 'c', '2020-01-01 00:00:00'),"
         "('00001', '00002', 'old', '00001', '6', NULL, '2026-03-13 10:00:00', 5, 'c', '2020-01-01 00:00:00'),"
         "('00001', '00007', 'old', '00001', '6', NULL, '2027-01-01 00:00:00', 5, 'c', '2020-01-01 00:00:00')");
    open();
    fill("00001 old", "00002 あおば", "new name", "", "new note");
    // Only panel 4 is ticked, so the stored day rule "05" is not in the result.
    tick(4);
    MsgBoxRecorder boxes;
    click("Cmd_I_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
    // The panel row comes first. The one-time rules follow as 00002 and 00003 in their stored
    // order, keeping their DataDate and taking the new name, shop, NULL rank, comment and save
    // time.
    EXPECT_EQ(rows(),
              (Rows{{"00001", "00001", "new name", "00002", "5", null, null, null, "new note", clockText},
                    {"00001", "00002", "new name", "00002", "6", null, "2026-03-13 10:00:00", null, "new note", clockText},
                    {"00001", "00003", "new name", "00002", "6", null, "2027-01-01 00:00:00", null, "new note", clockText}}));

    // A date stored in another form (typed in by hand) cannot be written back as it is: the
    // save stops and changes nothing.
    exec("UPDATE IbentMst SET DataDate = '2027/01/01 00:00:00' WHERE EdaCd = '00003'");
    const Rows before = rows();
    boxes.clear();
    click("Cmd_I_Touroku");
    // The stopped save shows "エラー" and leaves every row as it was.
    EXPECT_EQ(boxes.prompts(), QStringList{"エラー"});
    EXPECT_EQ(rows(), before);
}

// A save that fails keeps every old row: the deletion of the old rows is undone with it.
TEST_F(IbeTourokuTest, AFailedSaveKeepsTheOldRows) {
    exec("INSERT INTO IbentMst VALUES ('00002', '00001', 'old', '00001', '1', '05', NULL, 5, 'c', '2020-01-01 00:00:00'),"
         "('00002', '00002', 'old', '00001', '6', NULL, '2026-03-13 00:00:00', 5, 'c', '2020-01-01 00:00:00')");
    const Rows before = rows();
    const struct {
        // The cases break the save at different points: every insert, only the second row, only
        // the one-time rule's row, the second row of a new event, the deletion of the old rows,
        // and the whole file. A failed insert says "失敗・・・！". A failed deletion or a missing file
        // says "エラー".
        const char* breakage;  // SQL run on the file before the press, or "" to remove the file
        const char* code;
        const char* message;
    } cases[] = {
        {"CREATE TRIGGER t BEFORE INSERT ON IbentMst BEGIN SELECT RAISE(ABORT, 'x'); END", "00002 old", "失敗・・・！"},
        {"CREATE TRIGGER t BEFORE INSERT ON IbentMst WHEN NEW.EdaCd = '00002' BEGIN SELECT RAISE(ABORT, 'x'); END",
         "00002 old", "失敗・・・！"},
        {"CREATE TRIGGER t BEFORE INSERT ON IbentMst WHEN NEW.Ptn = '6' BEGIN SELECT RAISE(ABORT, 'x'); END",
         "00002 old", "失敗・・・！"},
        {"CREATE TRIGGER t BEFORE INSERT ON IbentMst WHEN NEW.EdaCd = '00002' BEGIN SELECT RAISE(ABORT, 'x'); END",
         "新規登録", "失敗・・・！"},
        {"CREATE TRIGGER t BEFORE DELETE ON IbentMst BEGIN SELECT RAISE(ABORT, 'x'); END", "00002 old", "エラー"},
        {"", "00002 old", "エラー"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.breakage);
        // The file is copied aside before each case and copied back after it, so every case starts
        // from the same rows.
        const QString path = mdb.file("saved.mdb");
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(MdbPath, path));
        open();
        fill(QString::fromUtf8(c.code), "00001 駅前", "new");
        tick(0);
        day(0, "7");
        day(1, "8");
        // The breakage is applied after the window is loaded and filled, so only the save meets
        // it.
        if (*c.breakage) exec(c.breakage);
        else QFile::remove(MdbPath);
        MsgBoxRecorder boxes;
        click("Cmd_I_Touroku");
        ASSERT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
        EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Arrow);
        if (*c.breakage) {
            EXPECT_EQ(rows(), before);
            exec("DROP TRIGGER t");
        } else {
            EXPECT_FALSE(QFile::exists(MdbPath));  // nothing is created by a save
        }
        QFile::remove(MdbPath);
        ASSERT_TRUE(QFile::copy(path, MdbPath));
    }
}

TEST_F(IbeTourokuTest, DeleteAsksAndDeletesEveryRowOfTheCode) {
    exec("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, Ptn) VALUES ('00001', '00001', 'a', '5'), "
         "('00001', '00002', 'a', '6'), ('00002', '00001', 'b', '5')");
    // The question names the code taken from the item, without its name.
    const QString question = QStringLiteral("イベントコード 00001 のデータを削除します。よろしいですか？");
    open();
    {
        // "新規登録" deletes nothing and asks nothing (no recorder: a box would fail the test).
        set("Cmb_I_IbeCd", " 新規登録 ");
        // The blanks around " 新規登録 " are trimmed before it is compared with "新規登録".
        click("Cmb_Delete");
    }
    set("Cmb_I_IbeCd", "00001 a");
    {
        MsgBoxRecorder boxes;
        // Answering No shows "中止しました。" as information and keeps all three rows.
        boxes.answer(MsgBoxResult::No);
        click("Cmb_Delete");
        EXPECT_EQ(boxes.prompts(), (QStringList{question, "中止しました。"}));
        EXPECT_EQ(boxes.boxes()[0].style, MsgBoxStyle::YesNo | MsgBoxStyle::Question);
        EXPECT_EQ(boxes.boxes()[1].icon(), MsgBoxStyle::Information);
        EXPECT_EQ(rules().size(), 3);
    }
    {
        MsgBoxRecorder boxes;
        boxes.answer(MsgBoxResult::Yes);
        click("Cmb_Delete");
        EXPECT_EQ(boxes.prompts(), (QStringList{question, "成功"}));
        EXPECT_EQ(boxes.boxes()[1].icon(), MsgBoxStyle::Information);
        EXPECT_EQ(boxes.boxes()[1].pointer, Pointer::Arrow);
        // Every row of 00001 is gone, including its Ptn 6 row, and event 00002 stays.
        EXPECT_EQ(rules(), (Rows{{"00002", "00001", "5", null}}));
        // The list keeps the deleted event.
        EXPECT_EQ(combo("Cmb_I_IbeCd")->Items(), (QStringList{"新規登録", "00001 a", "00002 b"}));
    }
    {
        // The typed code is a value, never part of the statement.
        set("Cmb_I_IbeCd", "'or'1");
        MsgBoxRecorder boxes;
        boxes.answer(MsgBoxResult::Yes);
        click("Cmb_Delete");
        // No row has the code "'or'1", so nothing is deleted and the one row left stays. The
        // delete still reports "成功".
        EXPECT_EQ(boxes.prompts(), (QStringList{"イベントコード 'or'1 のデータを削除します。よろしいですか？", "成功"}));
        EXPECT_EQ(rules().size(), 1);
    }
    {
        // The trigger aborts every delete. The box after the question says "削除失敗！" with an
        // exclamation, and the row stays.
        exec("CREATE TRIGGER t BEFORE DELETE ON IbentMst BEGIN SELECT RAISE(ABORT, 'x'); END");
        set("Cmb_I_IbeCd", "00002 b");
        MsgBoxRecorder boxes;
        boxes.answer(MsgBoxResult::Yes);
        click("Cmb_Delete");
        EXPECT_EQ(boxes.prompts().value(1), "削除失敗！");
        EXPECT_EQ(boxes.boxes()[1].icon(), MsgBoxStyle::Exclamation);
        EXPECT_EQ(rules().size(), 1);
    }
}

TEST_F(IbeTourokuTest, TheMasterPageButtonOpensTheWindow) {
    QWidget reports, masters, utilities;
    // Three empty parent widgets, each in place of a page the launchers are built with.
    Launchers launchers(&reports, &masters, &utilities, nullptr);
    QPushButton* b = launchers.Cmd_Mst_Show[8];
    EXPECT_EQ(b->text(), "イベントマスタ登録");
    QStringList opened;
    // The hook stands in for showing the dialog modally and returns 0 at once. It records the
    // dialog's object name and its shop list's text at the moment it would be shown.
    const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
        opened << d->objectName() + u':' + static_cast<Ibe_Touroku*>(d)->Cmb_I_Mise->Text();
        return 0;
    });
    b->click();
    setShowModalHook(previous);
    // The first shop is already chosen, so the window was loaded before the hook ran.
    EXPECT_EQ(opened, QStringList{"Ibe_Touroku:00001 駅前"});  // loaded before it is shown
}

}  // namespace
