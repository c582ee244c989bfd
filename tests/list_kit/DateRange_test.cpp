/*
 * Tests the DateRange control group, which a fixture builds on a bare window in its one-line
 * arrangement. Fill sets the default range and the combo lists. Read_Hani then decides between all
 * data and a range, checks the six year, month and day texts, and raises a message box for a bad
 * date. SqlHani, WhereHani and HaniParams turn the last accepted range into SQL fragments with two
 * bound parameters. Fill must come before Read_Hani, because before a fill every SQL fragment is
 * empty. Separate tests run the WHERE clause against a temporary database and build the two-line
 * arrangement with the labels renumbered.
 */
#include "list_kit/DateRange.h"

#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "store/ValueLists.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"
#include "support/DbRows.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The one message expected for every date that cannot be read; prompts are compared with it as a
// whole string.
const QString kBadDate = QStringLiteral("＜日付＞　おかしい日付？");

class DateRangeTest : public ::testing::Test {
protected:
    // The constructor body runs after window, range and boxes are built, so only later calls such
    // as Fill can rely on the lists loaded here.
    DateRangeTest() { Set_ListData(); }
    void setTexts(const QStringList& texts) {
        // Takes at least six texts in combo order: start year, month and day, then end year, month
        // and day.
        for (int i = 0; i < 6; ++i) range.Cmb_M_Date[size_t(i)]->setText(texts[i]);
    }
    QStringList texts() const {
        QStringList out;
        // Reads back in the same combo order, so a comparison with a case's list checks each
        // position separately.
        for (EditCombo* c : range.Cmb_M_Date) out << c->Text();
        return out;
    }

    // The window is declared before range, so it is built first and destroyed last, and outlives
    // the controls placed on it.
    QWidget window;
    DateRange range{&window, QRect(120, 3240, 8535, 855), DateRange::Lines::OneLine};
    // Declared after range, so it records only the boxes the tests trigger, not any raised while
    // the range is built.
    MsgBoxRecorder boxes;
};

TEST_F(DateRangeTest, OpensOnAllDataWithTheCurrentYearFromJanuaryFirstToDecember31st) {
    range.Fill(QDate(2005, 3, 7));
    EXPECT_TRUE(range.Opt_Hani[0]->isChecked());
    EXPECT_FALSE(range.Opt_Hani[1]->isChecked());
    EXPECT_EQ(range.Opt_Hani[0]->text(), "すべてのデータ");
    EXPECT_EQ(range.Opt_Hani[1]->text(), "");
    EXPECT_EQ(texts(), (QStringList{"2005", "1", "1", "2005", "12", "31"}));
    // One hundred years ending at 2100 means the list runs from 2001.
    EXPECT_EQ(range.Cmb_M_Date[0]->ListCount(), 100);
    EXPECT_EQ(range.Cmb_M_Date[3]->List(99), "2100");
    EXPECT_EQ(range.Cmb_M_Date[4]->ListCount(), 12);
    // Month entries carry a trailing space, which is why the read cases accept "1 " as a month or
    // a day.
    EXPECT_EQ(range.Cmb_M_Date[4]->List(0), "1 ");
    EXPECT_EQ(range.Cmb_M_Date[5]->ListCount(), 31);
    QStringList labels;
    for (QLabel* l : range.Lbl_S_Date) labels << l->text();
    EXPECT_EQ(labels, (QStringList{"年", "月", "日  ～", "年", "月", "日"}));
    EXPECT_EQ(range.Frm_Hani->title(), "");
    // The whole range stands on one line.
    for (EditCombo* c : range.Cmb_M_Date) EXPECT_EQ(c->y(), range.Cmb_M_Date[0]->y());
    // Nothing is read before a fill.
    EXPECT_EQ(range.SqlHani(), "");
}

// The result of the range step: all data, a range of two bound dates, or refused with the
// message (start first, then end); a refusal keeps the range of the last fill.
TEST_F(DateRangeTest, ReadsAllDataARangeOrRefusesABadDate) {
    // The cases run in order on one range, so a row's expected params can come from an earlier
    // accepted row. For example, after the 2004 range is accepted, three refusals in a row all
    // leave 2004-01-01 to 2004-12-31 in force. A start after the end (2005-12-01 to 2005-01-01) is
    // accepted unchanged, and choosing all data afterwards clears the params.
    range.Fill(QDate(2005, 3, 7));
    const struct {
        bool range;
        QStringList texts;
        bool goesOn;
        QStringList messages;
        QVariantList params;  // of the range in force afterwards
    } cases[] = {
        {false, {"2003", "2", "30", "x", "", ""}, true, {}, {}},
        {true, {"2004", "1 ", "1 ", "2004", "12", "31"}, true, {}, {"2004-01-01 00:00:00", "2004-12-31 00:00:00"}},
        {true, {"2003", "2", "30", "2003", "13", "1"}, false, {kBadDate}, {"2004-01-01 00:00:00", "2004-12-31 00:00:00"}},
        {true, {"2003", "2", "28", "2003", "13", "1"}, false, {kBadDate}, {"2004-01-01 00:00:00", "2004-12-31 00:00:00"}},
        {true, {"", "1", "1", "2004", "1", "1"}, false, {kBadDate}, {"2004-01-01 00:00:00", "2004-12-31 00:00:00"}},
        {true, {"2005", "12", "1", "2005", "1", "1"}, true, {}, {"2005-12-01 00:00:00", "2005-01-01 00:00:00"}},
        {false, {"2005", "12", "1", "2005", "1", "1"}, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.join(u',').toStdString());
        boxes.clear();
        // Option 0 chooses all data and option 1 chooses the range; with all data, even unreadable
        // texts such as "x" are ignored.
        range.Opt_Hani[c.range ? 1 : 0]->setChecked(true);
        setTexts(c.texts);
        EXPECT_EQ(range.Read_Hani(), c.goesOn);
        EXPECT_EQ(boxes.prompts(), c.messages);
        for (const auto& b : boxes.boxes()) EXPECT_EQ(b.icon(), MsgBoxStyle::Exclamation);
        EXPECT_EQ(range.HaniParams(), c.params);
        // Each of the two placeholders takes one HaniParams value in order: the start, then the
        // end.
        EXPECT_EQ(range.SqlHani(), c.params.isEmpty() ? "" : "AND WorkDate BETWEEN ? AND ? ");
        EXPECT_EQ(range.WhereHani(), c.params.isEmpty() ? "" : "WHERE WorkDate BETWEEN ? AND ? ");
        EXPECT_EQ(texts(), c.texts);  // nothing is rewritten
    }
}

// Both bounds belong to the range.
TEST_F(DateRangeTest, TheRangeTakesInBothBounds) {
    TempMdb mdb;
    const QString path = mdb.create();
    // Stores records on the day before the year, its first and last days, and the day after, so
    // only the middle two can match.
    for (const char* day : {"2003-12-31", "2004-01-01", "2004-12-31", "2005-01-01"}) PlayRecord(day).storeIn(path);
    // A fill on any day of 2004 sets the range to the whole of 2004 without any text being typed.
    range.Fill(QDate(2004, 6, 1));
    range.Opt_Hani[1]->setChecked(true);
    ASSERT_TRUE(range.Read_Hani());
    EXPECT_EQ(queryColumn(path, "SELECT KanriNo FROM MainTbl " + range.WhereHani() + "ORDER BY KanriNo", range.HaniParams()),
              (QVariantList{2, 3}));
}

// The second arrangement: the end date on a line of its own, indented under the start year;
// the labels numbered as the window numbers them.
TEST(DateRangeLines, TwoLinesPutTheEndDateBelowTheStart) {
    QWidget window;
    // The last argument numbers the labels by position: positions 0 to 5 become indexes 1, 2, 3,
    // 5, 0 and 4. So the start year label is Lbl_S_Date[1] and the end month label is
    // Lbl_S_Date[0].
    DateRange range(&window, QRect(1560, 4680, 5775, 1335), DateRange::Lines::TwoLines, {1, 2, 3, 5, 0, 4});
    // The end year must sit below the start year, allowing at most two units of overlap.
    EXPECT_GT(range.Cmb_M_Date[3]->y(), range.Cmb_M_Date[0]->y() + range.Cmb_M_Date[0]->height() - 2);
    EXPECT_GT(range.Cmb_M_Date[3]->x(), range.Cmb_M_Date[0]->x());
    EXPECT_LT(range.Cmb_M_Date[3]->x(), range.Cmb_M_Date[1]->x());
    EXPECT_EQ(range.Cmb_M_Date[4]->y(), range.Cmb_M_Date[3]->y());
    EXPECT_EQ(range.Lbl_S_Date[1]->text(), "年");
    EXPECT_EQ(range.Lbl_S_Date[3]->text(), "日  ～");
    EXPECT_EQ(range.Lbl_S_Date[0]->text(), "月");
    EXPECT_EQ(range.Lbl_S_Date[4]->text(), "日");
    EXPECT_EQ(range.Lbl_S_Date[4]->objectName(), "Lbl_S_Date(4)");
    // Every direct child of the frame must lie fully inside it, so nothing is cut off.
    for (QWidget* w : range.Frm_Hani->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(range.Frm_Hani->rect().contains(w->geometry())) << w->objectName().toStdString();
}

}  // namespace
