/*
 * Tests Cmd_Touroku_Click, the handler that checks and saves one entry. Each test runs it against
 * a bare window that holds the entry's inputs under the names the handler reads, and against a
 * fresh temporary database that MdbPath points to. The fixture records each mouse-pointer change
 * through the pointer listener and captures message boxes with MsgBoxRecorder. The tests cover
 * which check wins and where the focus lands, the stored row and its NULLs, trimming, the exchange
 * of start and end, and failed saves, corrections and unexpected errors.
 */
#include "main_window/Touroku.h"

#include "platform/db/Db.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

// Readable failure output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Messages of the checks 1 to 22.
const char* const kMessages[] = {
    "＜店＞　ＮＵＬＬ？",
    "＜機種＞　ＮＵＬＬ？",
    "＜年＞　ＮＵＬＬ？",
    "＜月＞　ＮＵＬＬ？",
    "＜日＞　ＮＵＬＬ？",
    "＜収支＞　ＮＵＬＬ？",
    "＜収支＞　数字？",
    "＜回収＞　数字？",
    "＜投資＞　数字？",
    "＜獲得枚数＞　数字？",
    "＜総ゲーム数＞　数字？",
    "＜ＢＩＧ＞　数字？",
    "＜ＲＥＧ＞　数字？",
    "＜ＡＴ＞　数字？",
    "＜ＣＴ＞　数字？",
    "＜日付＞　おかしい日付？",
    "＜収支＞　投資と回収があってない？",
    "＜総稼動＞　おかしい時間？",
    "＜稼動開始＞　おかしい時間？",
    "＜稼動終了＞　おかしい時間？",
    "＜稼動開始・稼動終了＞　おかしい時間？",
    "＜稼動＞　総稼動と開始～終了があってない？",
};
// Maps a check number to its message through index check - 1, so check 1 gives the first entry;
// only 1 to 22 are valid.
QString message(int check) { return QString::fromUtf8(kMessages[check - 1]); }

// The inputs of an entry as the user leaves them: object name -> text.
using Inputs = std::map<QString, QString>;

// Shop, model, date and amounts that agree, counts, a play time that agrees and a comment.
Inputs fullEntry() {
    // Every value passes every check: recovery 25000 minus investment 10000 equals the balance
    // 15000, and 9:00 to 11:30 is 150 minutes, which equals the total 2:30. The trailing blanks on
    // month, day and times and the blanks around the comment show that these are read trimmed, as
    // the stored row in SavesTheWholeEntryUnderTheHourglassAndKeepsTheInputs confirms.
    return {
        {"Cmb_Mise", "00001 Shop A"}, {"Cmb_Kisyu", "00002 Model B"},
        {"Cmb_M_Date(0)", "2005"},    {"Cmb_M_Date(1)", "3 "},  {"Cmb_M_Date(2)", "7 "},
        {"Cmb_Tousi", "10000"},       {"Cmb_Kaisyu", "25000"},  {"Cmb_Syusi", "15000"},
        {"Txt_T_Kakutoku", "1500"},   {"Txt_SouGame", "3000"},  {"Txt_T_BIG", "7"},
        {"Txt_T_REG", "3"},           {"Txt_T_AT", "0"},        {"Txt_T_CT", "1"},
        {"Cmb_Kadou(0)", "2:30"},     {"Cmb_Kadou(1)", "9:00 "}, {"Cmb_Kadou(2)", "11:30 "},
        {"TxtComment", " good day "},
    };
}

// A window with the inputs of an entry under their names, and the button.
class EntryWindow : public QWidget {
public:
    // Creates one control per fullEntry name. Names starting with Cmb_ get editable combo boxes,
    // so setEditText and currentText act on the typed text; the rest get line edits. Each control
    // is parented to the window, which owns it.
    EntryWindow() {
        for (const auto& [name, text] : fullEntry()) {
            QWidget* w;
            if (name.startsWith(QLatin1String("Cmb_"))) {
                auto* c = new QComboBox(this);
                c->setEditable(true);
                w = c;
            } else {
                w = new QLineEdit(this);
            }
            w->setObjectName(name);
        }
        button = new QPushButton(this);
        button->setObjectName(QStringLiteral("Cmd_Touroku"));
    }
    // A name with no matching child is skipped, because qobject_cast of a null pointer yields null
    // and neither branch runs.
    void set(const Inputs& in) {
        for (const auto& [name, text] : in) {
            QWidget* w = findChild<QWidget*>(name);
            if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(text);
            else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
        }
    }
    // An editable combo reports its edit text through currentText, so both kinds of control return
    // what the user typed.
    QString text(const QString& name) const {
        QWidget* w = findChild<QWidget*>(name);
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        return qobject_cast<QLineEdit*>(w)->text();
    }
    // Named Cmd_Touroku so that focus checks can report it by name when a check leaves the focus
    // on the button.
    QPushButton* button;
};

// Each test starts with an empty MainTbl, a full valid entry on screen, the button focused and an
// empty pointer log.
class Touroku : public ::testing::Test {
protected:
    // Assigning mdb.create() to the global MdbPath is what makes Cmd_Touroku_Click write into this
    // test's database. The previous pointer listener is kept so TearDown can put it back.
    void SetUp() override {
        MdbPath = mdb.create();
        pointerLog.clear();
        previousListener = setPointerListener([this](Pointer p) { pointerLog.push_back(p); });
        win.set(fullEntry());
        win.show();
        // The window must be active for setFocus to move the application focus, which focused()
        // reads.
        QApplication::setActiveWindow(&win);
        win.button->setFocus();  // the press gives the button the focus
        // Lets the show, activation and focus events be handled before the first press.
        QApplication::processEvents();
    }
    // Puts the earlier listener back, so pointer changes after this test no longer go into this
    // fixture's log, which is destroyed with it.
    void TearDown() override { setPointerListener(std::move(previousListener)); }

    // Wraps the window in a new WindowEntryFields on each call, so every press reads the current
    // texts. The default target NewRecord stores the entry under a new number; the result is the
    // handler's success flag.
    bool press(TourokuTarget target = TourokuTarget::NewRecord()) {
        WindowEntryFields fields(&win);
        return Cmd_Touroku_Click(fields, target);
    }
    // Returns an empty name when no widget has the focus.
    QString focused() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // Opens its own connection on each call and returns -1 only if the count query yields no row.
    qint64 count() {
        Db db(MdbPath);
        Stmt s(db, QStringLiteral("SELECT count(*) FROM MainTbl"));
        return s.next() ? s.toInt(0) : -1;
    }
    // The stored row: column -> text, "NULL" for NULL.
    std::map<std::string, std::string> row(qint32 no) {
        // Returns an empty map when no record has that KanriNo, so a lookup with operator[] then
        // gives an empty string.
        Db db(MdbPath);
        Stmt s(db, QStringLiteral("SELECT * FROM MainTbl WHERE KanriNo = ?"));
        s.bind(1, qint64(no));
        std::map<std::string, std::string> m;
        if (s.next())
            for (int c = 0; c < s.columnCount(); ++c)
                m[s.columnName(c).toStdString()] = s.isNull(c) ? "NULL" : s.toText(c).toStdString();
        return m;
    }

    TempMdb mdb;
    EntryWindow win;
    // Holds each pointer the handler sets, in order; a save logs Hourglass and then Arrow.
    std::vector<Pointer> pointerLog;
    PointerListener previousListener;
};

// Most cases also break an input that a later check would reject (case 2 empties both the model
// and the year), so the expected message proves that the earliest failing check is the one
// reported. An empty focus means checks 16, 17 and 22, which compare several inputs, leave the
// focus on the button.
TEST_F(Touroku, TheFirstFailingCheckWinsWithItsMessageAndFocus) {
    const struct {
        int check;
        Inputs change;
        const char* focus;  // "" leaves the focus on the button
    } cases[] = {
        {1, {{"Cmb_Mise", "   "}, {"Cmb_Kisyu", ""}}, "Cmb_Mise"},
        {1, {{"Cmb_Mise", "\u3000\u3000\u3000\u3000\u300000001"}}, "Cmb_Mise"},  // no code in the first five
        {2, {{"Cmb_Kisyu", ""}, {"Cmb_M_Date(0)", ""}}, "Cmb_Kisyu"},
        {3, {{"Cmb_M_Date(0)", " "}}, "Cmb_M_Date(0)"},
        {4, {{"Cmb_M_Date(1)", ""}}, "Cmb_M_Date(1)"},
        {5, {{"Cmb_M_Date(2)", ""}, {"Cmb_Syusi", ""}}, "Cmb_M_Date(2)"},
        {6, {{"Cmb_Syusi", "  "}}, "Cmb_Syusi"},
        {7, {{"Cmb_Syusi", " 15000"}}, "Cmb_Syusi"},
        {7, {{"Cmb_Syusi", "15000 "}}, "Cmb_Syusi"},
        {7, {{"Cmb_Syusi", "-"}}, "Cmb_Syusi"},  // no amount, though it has no wrong character
        {7, {{"Cmb_Syusi", "--5"}}, "Cmb_Syusi"},
        {7, {{"Cmb_Syusi", "1,000"}, {"Cmb_Kaisyu", "x"}}, "Cmb_Syusi"},
        {8, {{"Cmb_Kaisyu", "-100"}}, "Cmb_Kaisyu"},
        {8, {{"Cmb_Kaisyu", "\uff12\uff15\uff10\uff10\uff10"}}, "Cmb_Kaisyu"},  // full-width digits
        {8, {{"Cmb_Kaisyu", "99999999999999999"}}, "Cmb_Kaisyu"},  // beyond the money range
        {9, {{"Cmb_Tousi", "1e4"}}, "Cmb_Tousi"},
        {10, {{"Txt_T_Kakutoku", "-5"}}, "Txt_T_Kakutoku"},
        {11, {{"Txt_SouGame", "9999999999"}}, "Txt_SouGame"},  // beyond the 32-bit range
        {12, {{"Txt_T_BIG", "1.5"}}, "Txt_T_BIG"},
        {13, {{"Txt_T_REG", "a"}}, "Txt_T_REG"},
        {14, {{"Txt_T_AT", "\uff11"}}, "Txt_T_AT"},
        {15, {{"Txt_T_CT", "+1"}}, "Txt_T_CT"},
        {16, {{"Cmb_M_Date(1)", "2 "}, {"Cmb_M_Date(2)", "30"}, {"Cmb_Syusi", "1000"}}, ""},
        {17, {{"Cmb_Syusi", "1000"}, {"Cmb_Kadou(0)", "1:2:3"}}, ""},
        {18, {{"Cmb_Kadou(0)", "1:2:3"}}, "Cmb_Kadou(0)"},
        {19, {{"Cmb_Kadou(1)", "24:00"}}, "Cmb_Kadou(1)"},
        {19, {{"Cmb_Kadou(1)", "ab:cd"}}, "Cmb_Kadou(1)"},  // Chk_Time reads it as 0:00; no time of day
        {19, {{"Cmb_Kadou(1)", "9.5:00"}}, "Cmb_Kadou(1)"},
        {20, {{"Cmb_Kadou(2)", "9:"}}, "Cmb_Kadou(2)"},
        {20, {{"Cmb_Kadou(2)", "10:60"}}, "Cmb_Kadou(2)"},
        {22, {{"Cmb_Kadou(0)", "2:00"}}, ""},
        {22, {{"Cmb_Kadou(0)", "abc"}}, ""},  // a total read as 0 minutes
    };
    for (const auto& c : cases) {
        // The trace shows the check and the first changed text; std::map orders the changes by
        // name, so this is the alphabetically first one.
        SCOPED_TRACE(testing::Message() << "check " << c.check << " " << c.change.begin()->second.toStdString());
        // Resets every input first, so a change from the previous case cannot carry over.
        win.set(fullEntry());
        win.set(c.change);
        // A failed check in the previous case moved the focus, so it is put back on the button, as
        // a press would.
        win.button->setFocus();
        // Snapshot taken after the change, to show that a failed check rewrites no input.
        const Inputs before = [&] {
            Inputs in;
            for (const auto& [name, t] : fullEntry()) in[name] = win.text(name);
            return in;
        }();
        pointerLog.clear();
        // A new recorder per case, so the box count covers only this press.
        MsgBoxRecorder boxes;
        EXPECT_FALSE(press());
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].prompt, message(c.check));
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
        EXPECT_EQ(focused(), *c.focus ? QString::fromLatin1(c.focus) : QStringLiteral("Cmd_Touroku"));
        // The checks run before the hourglass is shown, so a rejected entry logs no pointer
        // change.
        EXPECT_TRUE(pointerLog.empty());  // a failed check leaves the pointer alone
        for (const auto& [name, t] : before) EXPECT_EQ(win.text(name), t) << name.toStdString();
        EXPECT_EQ(count(), 0);
    }
}

TEST_F(Touroku, SavesTheWholeEntryUnderTheHourglassAndKeepsTheInputs) {
    MsgBoxRecorder boxes;
    // One second earlier, so a stored time cut to the whole second still falls within the bounds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_TRUE(press());
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("成功！")});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Information);
    EXPECT_EQ(pointerLog, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
    auto r = row(1);
    const QDateTime saved = QDateTime::fromString(QString::fromStdString(r["KousinDate"]), Qt::ISODate);
    EXPECT_GE(saved, before);
    EXPECT_LE(saved, QDateTime::currentDateTime());
    // KousinDate depends on the current time; it was checked by the bounds above, so it is left
    // out of the comparison.
    r.erase("KousinDate");
    // WorkDate is built from year 2005, month "3 " and day "7 "; each code is the first five
    // characters of its combo text ("00001 Shop A" gives 00001); WorkTime 150 is 2:30 in minutes;
    // start and end are stored as times on the date 1899-12-30; and the comment is stored trimmed.
    const std::map<std::string, std::string> expected{
        {"KanriNo", "1"},       {"WorkDate", "2005-03-07 00:00:00"}, {"Tousi", "10000"},  {"Kaisyu", "25000"},
        {"Syusi", "15000"},     {"Kakutoku", "1500"},  {"MiseCd", "00001"}, {"KisyuCd", "00002"},
        {"SouGame", "3000"},    {"BIG", "7"},          {"REG", "3"},        {"AT", "0"},
        {"CT", "1"},            {"WorkTime", "150"},   {"WorkTimeSt", "1899-12-30 09:00:00"},
        {"WorkTimeEd", "1899-12-30 11:30:00"},        {"Comment", "good day"},
    };
    EXPECT_EQ(r, expected);
    // A successful save leaves every input as it was typed.
    for (const auto& [name, t] : fullEntry()) EXPECT_EQ(win.text(name), t) << name.toStdString();

    // A second press stores the same entry again under the next number.
    EXPECT_TRUE(press());
    // The same inputs go in again as record 2; nothing about a repeated entry is refused.
    EXPECT_EQ(row(2)["Comment"], "good day");
    EXPECT_EQ(count(), 2);
}

// Fills only shop, model, date and balance. A shop code shorter than five characters ("12") is
// stored as it is, and a negative balance is accepted where a negative recovery fails check 8.
// Every empty optional input is stored as NULL.
TEST_F(Touroku, OnlyTheRequiredInputsLeaveEveryOtherColumnNull) {
    Inputs only;
    for (const auto& [name, t] : fullEntry()) only[name] = QString();
    only["Cmb_Mise"] = "12";
    only["Cmb_Kisyu"] = "00002 Model B";
    only["Cmb_M_Date(0)"] = "2005";
    only["Cmb_M_Date(1)"] = "12";
    only["Cmb_M_Date(2)"] = "31";
    only["Cmb_Syusi"] = "-500";
    win.set(only);
    MsgBoxRecorder boxes;
    EXPECT_TRUE(press());
    const auto r = row(1);
    EXPECT_EQ(r.at("MiseCd"), "12");
    EXPECT_EQ(r.at("KisyuCd"), "00002");
    EXPECT_EQ(r.at("WorkDate"), "2005-12-31 00:00:00");
    EXPECT_EQ(r.at("Syusi"), "-500");
    for (const char* c : {"Tousi", "Kaisyu", "Kakutoku", "SouGame", "BIG", "REG", "AT", "CT", "WorkTime",
                          "WorkTimeSt", "WorkTimeEd", "Comment"})
        EXPECT_EQ(r.at(c), "NULL") << c;
}

// With the investment empty, recovery 500 and balance 500 pass check 17. The year "05" is stored
// as 2005, and the BIG count " 0 " is accepted and stored as 0.
TEST_F(Touroku, TrimmedAndUntrimmedTextsAreReadWhereTheyMatter) {
    // A recovery with a blank before it is trimmed first; the balance is not (check 7).
    // A year of two digits is read as the date check reads it.
    win.set({{"Cmb_Kaisyu", " 500"}, {"Cmb_Tousi", ""}, {"Cmb_Syusi", "500"}, {"Txt_T_BIG", " 0 "},
             {"Cmb_M_Date(0)", "05"}});
    MsgBoxRecorder boxes;
    EXPECT_TRUE(press());
    EXPECT_EQ(row(1)["WorkDate"], "2005-03-07 00:00:00");
    EXPECT_EQ(row(1)["Kaisyu"], "500");
    EXPECT_EQ(row(1)["Tousi"], "NULL");
    EXPECT_EQ(row(1)["BIG"], "0");
}

// Start 23:00 is after end 1:00, so the handler exchanges the two texts on screen, keeping the
// trailing blank with "23:00 ". Once exchanged, 1:00 to 23:00 is 22 hours, or 1320 minutes, which
// matches the total 22:00, so check 22 passes and 1320 is stored.
TEST_F(Touroku, AStartAfterTheEndIsExchangedOnScreenAndStored) {
    win.set({{"Cmb_Kadou(0)", "22:00"}, {"Cmb_Kadou(1)", "23:00 "}, {"Cmb_Kadou(2)", "1:00"}});
    MsgBoxRecorder boxes;
    EXPECT_TRUE(press());
    EXPECT_EQ(win.text("Cmb_Kadou(1)"), "1:00");
    EXPECT_EQ(win.text("Cmb_Kadou(2)"), "23:00 ");
    EXPECT_EQ(row(1)["WorkTimeSt"], "1899-12-30 01:00:00");
    EXPECT_EQ(row(1)["WorkTimeEd"], "1899-12-30 23:00:00");
    EXPECT_EQ(row(1)["WorkTime"], "1320");
}

// The trigger makes any update of KanriTbl abort, so the save fails at that step. The count of 0
// shows that no MainTbl row is left behind.
TEST_F(Touroku, AFailedSaveShowsItsMessageWithTheArrow) {
    {
        Db db(MdbPath);
        ASSERT_TRUE(db.exec(QStringLiteral(
            "CREATE TRIGGER no_advance BEFORE UPDATE ON KanriTbl BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    MsgBoxRecorder boxes;
    EXPECT_FALSE(press());
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("insert失敗！")});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
    // The failed save still restores the arrow after the hourglass.
    EXPECT_EQ(pointerLog, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
    EXPECT_EQ(count(), 0);
    for (const auto& [name, t] : fullEntry()) EXPECT_EQ(win.text(name), t) << name.toStdString();
}

// Correction(2) names a record that does not exist, so that press fails with the update-failure
// message. Correction(1) rewrites record 1 in place, leaving a single row that holds the new
// comment.
TEST_F(Touroku, TheCorrectionRewritesItsRecord) {
    MsgBoxRecorder boxes;
    ASSERT_TRUE(press());
    win.set({{"TxtComment", "corrected"}});
    EXPECT_FALSE(press(TourokuTarget::Correction(2)));
    EXPECT_TRUE(press(TourokuTarget::Correction(1)));
    EXPECT_EQ(boxes.prompts(),
              (QStringList{QStringLiteral("成功！"), QStringLiteral("更新失敗！"), QStringLiteral("成功！")}));
    EXPECT_EQ(row(1)["Comment"], "corrected");
    EXPECT_EQ(count(), 1);
}

// With the comment box gone, the press passes every check and fails only after the hourglass is
// set. It reports the general error, restores the arrow and stores nothing.
TEST_F(Touroku, AnUnexpectedErrorShowsErrorAndRestoresTheArrow) {
    // The comment is read only while the record is built, under the hourglass.
    delete win.findChild<QWidget*>(QStringLiteral("TxtComment"));
    MsgBoxRecorder boxes;
    EXPECT_FALSE(press());
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("エラー")});
    EXPECT_EQ(pointerLog, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
    EXPECT_EQ(count(), 0);
}

}  // namespace
