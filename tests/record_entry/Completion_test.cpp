/*
 * Checks the rules that complete the investment, recovery, balance and play-time fields.
 * FakeFields holds the six texts and lets the rule functions run directly over a table of cases,
 * each a starting state, a list of user steps and the expected final state. The window tests then
 * use the real lists: only the user's choice runs a rule, never a text the program sets. Leaving a
 * field for the save button completes before the save checks run. Choosing an item that is no
 * number shows the field's message and keeps the focus.
 */
#include "main_window/MainWindowFixture.h"

#include "record_entry/Completion.h"
#include "support/DbRows.h"
#include "support/MsgBoxRecorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include <gtest/gtest.h>
#include <array>
#include <vector>

namespace {

// Investment, recovery, balance, total, start, end.
enum { T, K, S, Total, Start, End };
// In the same order as the enum T to End, so an enum value indexes both this array and
// FakeFields::t.
constexpr EntryField kFields[] = {EntryField::Tousi, EntryField::Kaisyu, EntryField::Syusi,
                                  EntryField::KadouTotal, EntryField::KadouStart, EntryField::KadouEnd};

// Stands in for the window's inputs. A rule that reads or writes any seventh field, or moves the
// focus, records a test failure instead of touching a widget.
struct FakeFields : EntryFields {
    std::array<QString, 6> t;
    int at(EntryField f) const {
        for (int i = 0; i < 6; ++i)
            if (kFields[i] == f) return i;
        // Returns index 0 after the failure so the caller still gets an array slot it can use.
        ADD_FAILURE() << "completion touched another field";
        return 0;
    }
    QString text(EntryField f) const override { return t[at(f)]; }
    void setText(EntryField f, const QString& s) override { t[at(f)] = s; }
    void setFocus(EntryField) override { ADD_FAILURE() << "completion moved the focus"; }
};

// What the user does: choose an item (the field takes the item's text, then its rule
// runs), type a text (no rule), or leave a field.
enum Act { ChooseT, ChooseK, ChooseS, ChooseTotal, ChooseStart, ChooseEnd,
           // The first six values, 0 to 5, equal the field indexes, which the message test relies
           // on.
           Type_T, Type_K, Type_S, Type_Total, Type_Start, Type_End, LeaveAmount, LeaveTime };

struct Step {
    Act act;
    // Left null for the leave steps, which never read it.
    const char* text = nullptr;
};

// Choose steps write the item's text first and then call that field's click rule, so the rule sees
// the new text. Type steps only write. Leave steps call the lost-focus rule.
void run(FakeFields& f, const Step& s) {
    switch (s.act) {
    case ChooseT: f.t[T] = s.text; Cmb_Tousi_Click(f); break;
    case ChooseK: f.t[K] = s.text; Cmb_Kaisyu_Click(f); break;
    case ChooseS: f.t[S] = s.text; Cmb_Syusi_Click(f); break;
    // The index names the control in Cmb_Kadou(n): 0 is the total, 1 the start, 2 the end.
    case ChooseTotal: f.t[Total] = s.text; Cmb_Kadou_Click(f, 0); break;
    case ChooseStart: f.t[Start] = s.text; Cmb_Kadou_Click(f, 1); break;
    case ChooseEnd: f.t[End] = s.text; Cmb_Kadou_Click(f, 2); break;
    case Type_T: f.t[T] = s.text; break;
    case Type_K: f.t[K] = s.text; break;
    case Type_S: f.t[S] = s.text; break;
    case Type_Total: f.t[Total] = s.text; break;
    case Type_Start: f.t[Start] = s.text; break;
    case Type_End: f.t[End] = s.text; break;
    case LeaveAmount: Cmb_Amount_LostFocus(f); break;
    case LeaveTime: Cmb_Kadou_LostFocus(f, 0); break;
    }
}

using Texts = std::array<const char*, 6>;
// kReset is the state a reload leaves, with the balance "0". kEmpty differs only there, and that
// changes what a choice fills in: from kEmpty, recovery 25000 gives the balance 25000 and the
// investment 0.
constexpr Texts kReset = {"", "", "0", "", "", ""};
constexpr Texts kEmpty = {"", "", "", "", "", ""};

struct Case {
    const char* name;
    Texts before;
    std::vector<Step> steps;
    Texts after;
};

}  // namespace

TEST(Completion, RulesTable) {
    // Amounts follow balance = recovery − investment. A chosen balance rewrites the investment as
    // recovery − balance: 25000 − 20000 = 5000. With the recovery missing, recovery = investment +
    // balance: 10000 + (−50000) = −40000. Rounding goes half away from zero: 2000 − 999.5 = 1000.5
    // gives 1001. Times give the distance between start and end in either order: 22:00 and 2:00
    // give 20:00. A start of "90" with no colon is 90 minutes, so 3:00 − 1:30 = 1:30.
    const Case cases[] = {
        {"investment then recovery from reset", kReset,
         {{ChooseT, "10000"}, {ChooseK, "25000"}}, {"10000", "25000", "15000", "", "", ""}},
        {"investment alone fills recovery", kReset, {{ChooseT, "10000"}}, {"10000", "10000", "0", "", "", ""}},
        {"recovery then investment from reset", kReset,
         {{ChooseK, "25000"}, {ChooseT, "10000"}}, {"10000", "25000", "15000", "", "", ""}},
        {"balance alone fills nothing", kReset,
         {{ChooseS, "-5000"}}, {"", "", "-5000", "", "", ""}},
        {"balance then investment", kReset,
         {{ChooseS, "-5000"}, {ChooseT, "10000"}}, {"10000", "5000", "-5000", "", "", ""}},
        {"recovery with all empty", kEmpty, {{ChooseK, "25000"}}, {"0", "25000", "25000", "", "", ""}},
        {"investment with all empty", kEmpty, {{ChooseT, "10000"}}, {"10000", "0", "-10000", "", "", ""}},
        {"chosen balance rewrites investment, leaving keeps it", {"10000", "25000", "15000", "", "", ""},
         {{ChooseS, "20000"}}, {"5000", "25000", "20000", "", "", ""}},
        {"...and leaving writes the same balance", {"5000", "25000", "20000", "", "", ""},
         {{LeaveAmount}}, {"5000", "25000", "20000", "", "", ""}},
        {"agreeing amounts stay", {"1000", "3000", "2000", "", "", ""},
         {{ChooseS, "2000"}, {ChooseT, "1000"}, {ChooseK, "3000"}}, {"1000", "3000", "2000", "", "", ""}},
        {"chosen investment rewrites balance", {"1000", "3000", "2000", "", "", ""},
         {{ChooseT, "500"}}, {"500", "3000", "2500", "", "", ""}},
        {"chosen recovery rewrites balance", {"1000", "3000", "2000", "", "", ""},
         {{ChooseK, "500"}}, {"1000", "500", "-500", "", "", ""}},
        {"typed balance is overwritten on leaving", {"10000", "25000", "15000", "", "", ""},
         {{Type_S, "99999"}, {LeaveAmount}}, {"10000", "25000", "15000", "", "", ""}},
        {"leaving fills no missing amount", kReset,
         {{Type_T, "3000"}, {LeaveAmount}}, {"3000", "", "0", "", "", ""}},
        {"leaving with both amounts", kReset,
         {{Type_T, "3000"}, {LeaveAmount}, {Type_K, "5000"}, {LeaveAmount}}, {"3000", "5000", "2000", "", "", ""}},
        {"balance with recovery missing", {"10000", "", "", "", "", ""},
         {{ChooseS, "-50000"}}, {"10000", "-40000", "-50000", "", "", ""}},
        {"letters count as 0", {"1000", "abc", "7", "", "", ""},
         {{LeaveAmount}}, {"1000", "abc", "-1000", "", "", ""}},
        {"halves away from zero", {"999.5", "2000", "", "", "", ""},
         {{LeaveAmount}}, {"999.5", "2000", "1001", "", "", ""}},
        {"negative halves away from zero", {"1000.5", "0", "", "", "", ""},
         {{LeaveAmount}}, {"1000.5", "0", "-1001", "", "", ""}},
        {"no negative zero", {"0.8", "0.4", "", "", "", ""},
         {{LeaveAmount}}, {"0.8", "0.4", "0", "", "", ""}},
        {"a lone minus is replaced", {"1000", "3000", "-", "", "", ""},
         {{LeaveAmount}}, {"1000", "3000", "2000", "", "", ""}},
        {"a lone minus stays without recovery", {"1000", "", "-", "", "", ""},
         {{LeaveAmount}}, {"1000", "", "-", "", "", ""}},
        {"blank investment is given, not bare", {"   ", "", "", "", "", ""},
         {{ChooseS, "-5000"}}, {"5000", "", "-5000", "", "", ""}},
        {"recovery with blank investment", {"  ", "", "", "", "", ""},
         {{ChooseK, "3000"}}, {"3000", "3000", "", "", "", ""}},
        {"...then leaving the recovery", {"3000", "3000", "", "", "", ""},
         {{LeaveAmount}}, {"3000", "3000", "0", "", "", ""}},
        {"a sum beyond a double writes nothing", {"-1e308", "1e308", "5", "", "", ""},
         {{LeaveAmount}}, {"-1e308", "1e308", "5", "", "", ""}},
        {"blanks around chosen texts", {"1000", "", "", "", "", ""},
         {{ChooseS, " -500 "}}, {"1000", "500", " -500 ", "", "", ""}},

        {"start then end", kReset, {{ChooseStart, "9:00 "}, {ChooseEnd, "13:00"}}, {"", "", "0", "4:00", "9:00 ", "13:00"}},
        {"equal times", kReset, {{ChooseStart, "9:00"}, {ChooseEnd, "9:00"}}, {"", "", "0", "0:00", "9:00", "9:00"}},
        {"quarter hour", kReset, {{ChooseStart, "9:30"}, {ChooseEnd, "9:45"}}, {"", "", "0", "0:15", "9:30", "9:45"}},
        {"end before start", kReset, {{ChooseStart, "15:00"}, {ChooseEnd, "10:00"}}, {"", "", "0", "5:00", "15:00", "10:00"}},
        {"past midnight", kReset, {{ChooseStart, "22:00"}, {ChooseEnd, "2:00"}}, {"", "", "0", "20:00", "22:00", "2:00"}},
        {"24:00 is not tested here", kReset, {{ChooseStart, "9:00"}, {ChooseEnd, "24:00"}}, {"", "", "0", "15:00", "9:00", "24:00"}},
        {"minutes without a colon", kReset, {{Type_Start, "90"}, {ChooseEnd, "3:00"}}, {"", "", "0", "1:30", "90", "3:00"}},
        {"letters count as 0", kReset, {{Type_Start, "abc"}, {ChooseEnd, "10:00"}}, {"", "", "0", "10:00", "abc", "10:00"}},
        {"two colons leave the total", {"", "", "0", "1:00", "", ""},
         {{Type_Start, "9:00:00"}, {ChooseEnd, "10:00"}}, {"", "", "0", "1:00", "9:00:00", "10:00"}},
        {"end missing leaves the total", {"", "", "0", "7:77", "", ""},
         {{ChooseStart, "9:00"}, {LeaveTime}}, {"", "", "0", "7:77", "9:00", ""}},
        {"a chosen total stands until a time field is left", {"", "", "0", "", "9:00", "13:00"},
         {{ChooseTotal, "3:00"}}, {"", "", "0", "3:00", "9:00", "13:00"}},
        {"...and leaving writes the computed total", {"", "", "0", "3:00", "9:00", "13:00"},
         {{LeaveTime}}, {"", "", "0", "4:00", "9:00", "13:00"}},
    };
    // Each case gets a fresh FakeFields, so nothing carries over from one case to the next. A
    // failure names the case and the field index.
    for (const Case& c : cases) {
        FakeFields f;
        for (int i = 0; i < 6; ++i) f.t[i] = c.before[i];
        for (const Step& s : c.steps) run(f, s);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(f.t[i], c.after[i]) << c.name << ", field " << i;
    }
}

TEST(Completion, DigitTestOfTheChosenFieldShowsItsMessageAndChangesNothing) {
    struct Msg { Act act; const char* text; const char* prompt; };
    // Amounts in full-width digits, a signed investment, a decimal recovery and letters are all
    // refused. The balance allows a leading minus, as the table shows, but not a doubled minus, a
    // trailing minus or a minus set apart by a blank.
    const Msg cases[] = {
        {ChooseT, "\xef\xbc\x91\xef\xbc\x92", "＜投資＞　数字？"}, {ChooseT, "-100", "＜投資＞　数字？"},
        {ChooseK, "1.5", "＜回収＞　数字？"}, {ChooseK, "abc", "＜回収＞　数字？"},
        {ChooseS, "--5", "＜収支＞　数字？"}, {ChooseS, "5-", "＜収支＞　数字？"}, {ChooseS, "- 5", "＜収支＞　数字？"},
    };
    for (const Msg& c : cases) {
        MsgBoxRecorder boxes;
        FakeFields f;
        f.t = {"1000", "3000", "2000", "", "", ""};
        run(f, {c.act, c.text});
        // Exactly one box per refused choice, so a rule does not go on to complain about the other
        // fields.
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.text;
        EXPECT_EQ(boxes.boxes()[0].prompt, QString::fromUtf8(c.prompt));
        EXPECT_EQ(boxes.boxes()[0].icon(), 48);
        // Only the chosen text, which is the user's, differs from before.
        std::array<QString, 6> expected = {"1000", "3000", "2000", "", "", ""};
        // ChooseT, ChooseK and ChooseS are 0, 1 and 2, which are T, K and S.
        expected[c.act] = c.text;  // ChooseT, ChooseK and ChooseS are the field numbers
        EXPECT_EQ(f.t, expected) << c.text;
    }
}

namespace {

// The user picks `item` from the list with the arrow key: the list shows the item before
// it, then Down moves to it, which is a choice of the user.
void chooseByKey(EditCombo* list, const QString& item) {
    // The item before is set while signals are blocked, so that program step runs no rule. Only
    // the Down key, a user action, reaches the item. For the first item the index becomes −1, and
    // the final ASSERT checks that Down still lands on the item.
    const int index = list->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(index - 1);
    }
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list, &down);
    ASSERT_EQ(list->currentText(), item);
}

// One shop and one model, both with code 00001, so the save tests can type that bare code and pass
// the code checks.
class CompletionWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        createDatabase();
        exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'A');"
             "INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', 'K')");
        startShown();
    }
    // The user clicks `w`: the press gives it the focus, the release makes it act.
    void click(QPushButton* w) {
        // A bare click() does not move the focus. Giving the focus first makes the previous list
        // lose it, and that loss is what runs the completion before the button's own handler.
        w->setFocus(Qt::MouseFocusReason);
        w->click();
    }
};

}  // namespace

TEST_F(CompletionWindowTest, ChoosingRunsTheRuleSettingATextDoesNot) {
    // A fresh page shows the balance "0", as kReset in the table.
    ASSERT_EQ(text("Cmb_Syusi"), "0");
    chooseByKey(combo("Cmb_Tousi"), "10000");
    // A chosen investment with the recovery still empty copies 10000 into the recovery.
    EXPECT_EQ(text("Cmb_Kaisyu"), "10000");
    chooseByKey(combo("Cmb_Kaisyu"), "25000");
    // 25000 − 10000 = 15000.
    EXPECT_EQ(text("Cmb_Syusi"), "15000");

    // Texts set by the program start nothing.
    combo("Cmb_Tousi")->setEditText("5000");
    combo("Cmb_Syusi")->setCurrentIndex(combo("Cmb_Syusi")->findText("-5000"));
    // The recovery keeps 25000 although the balance now reads −5000: neither program-set text ran
    // a rule.
    EXPECT_EQ(text("Cmb_Kaisyu"), "25000");
    EXPECT_EQ(text("Cmb_Syusi"), "-5000");
    EXPECT_EQ(text("Cmb_Tousi"), "5000");

    chooseByKey(combo("Cmb_Syusi"), "20000");
    // The recovery 25000 minus the chosen balance 20000 gives 5000, the investment already shown,
    // so the rewrite leaves the text as it was.
    EXPECT_EQ(text("Cmb_Tousi"), "5000");

    // The start and end items carry a trailing blank; the total's own list completes nothing.
    EditCombo* start = combo("Cmb_Kadou(1)");
    EditCombo* end = combo("Cmb_Kadou(2)");
    chooseByKey(start, start->itemText(0));
    // The start alone gives no total while the end is still empty.
    EXPECT_EQ(text("Cmb_Kadou(0)"), "");
    chooseByKey(end, end->itemText(4));
    // The end list begins at 9:00 and steps by one hour, so item 4 is 13:00, and 13:00 − 9:00 =
    // 4:00.
    EXPECT_EQ(text("Cmb_Kadou(0)"), "4:00");
    chooseByKey(combo("Cmb_Kadou(0)"), combo("Cmb_Kadou(0)")->itemText(2));
    // The total keeps the chosen item's text exactly, trailing blank included.
    EXPECT_EQ(text("Cmb_Kadou(0)"), combo("Cmb_Kadou(0)")->itemText(2));
}

TEST_F(CompletionWindowTest, LeavingForTheButtonCompletesBeforeTheSaveChecks) {
    // Without the completion the save would refuse both entries (balance and play time
    // disagree); completed first, both are saved with the completed values.
    auto* button = control<QPushButton>("Cmd_Touroku");
    combo("Cmb_Mise")->setEditText("00001");
    combo("Cmb_Kisyu")->setEditText("00001");
    combo("Cmb_Tousi")->setEditText("10000");
    combo("Cmb_Kaisyu")->setEditText("25000");
    // 99999 disagrees with 25000 − 10000.
    combo("Cmb_Syusi")->setEditText("99999");
    // The focus starts on the balance so that the click takes it away and runs the balance's
    // lost-focus rule.
    combo("Cmb_Syusi")->setFocus();
    {
        MsgBoxRecorder boxes;
        click(button);
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8("成功！")});
    }
    EXPECT_EQ(text("Cmb_Syusi"), "15000");

    combo("Cmb_Kadou(1)")->setEditText("9:00");
    combo("Cmb_Kadou(2)")->setEditText("13:00");
    // The 3:00 typed here disagrees with 9:00 to 13:00.
    combo("Cmb_Kadou(0)")->setEditText("3:00");
    combo("Cmb_Kadou(0)")->setFocus();
    {
        MsgBoxRecorder boxes;
        click(button);
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8("成功！")});
    }
    // 240 minutes is the completed 4:00. The first record had no times, so its WorkTime is null,
    // and the second keeps the balance left in the input.
    EXPECT_EQ(queryRows(mdb.path(), "SELECT Syusi, WorkTime FROM MainTbl ORDER BY KanriNo"),
              (QList<QVariantList>{{15000, QVariant()}, {15000, 240}}));
}

TEST_F(CompletionWindowTest, ChoosingAnItemThatIsNoNumberShowsItsMessageAndKeepsTheFocus) {
    struct Case { const char* list; const char* prompt; };
    const Case cases[] = {{"Cmb_Tousi", "＜投資＞　数字？"}, {"Cmb_Kaisyu", "＜回収＞　数字？"}, {"Cmb_Syusi", "＜収支＞　数字？"}};
    for (const Case& c : cases) {
        EditCombo* list = combo(c.list);
        // Added to each amount list so that "1.5", which fails the digit test, can be chosen by
        // key.
        list->AddItem("1.5");
        list->setFocus();  // before the texts: leaving the previous list completes
        // All three amounts agree at 1000 − 1000 = 0, so only the chosen field can differ
        // afterwards.
        for (const char* name : {"Cmb_Tousi", "Cmb_Kaisyu", "Cmb_Syusi"}) combo(name)->setEditText("1000");
        MsgBoxRecorder boxes;
        chooseByKey(list, "1.5");
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.list;
        EXPECT_EQ(boxes.boxes()[0].prompt, QString::fromUtf8(c.prompt));
        EXPECT_EQ(boxes.boxes()[0].icon(), 48);
        // The refused list keeps the focus so the user can correct it in place.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.list);
        for (const char* name : {"Cmb_Tousi", "Cmb_Kaisyu", "Cmb_Syusi"})
            if (QLatin1String(name) != QLatin1String(c.list)) { EXPECT_EQ(text(name), "1000") << c.list << " " << name; }
    }
}

TEST_F(CompletionWindowTest, TypingAListedAmountAndLeavingIsNoChoice) {
    // Each key press carries its character as text, so the list sees typing, not a choice from the
    // list.
    const auto typeInto = [](EditCombo* list, const QString& s) {
        list->setFocus(Qt::MouseFocusReason);
        for (QChar ch : s) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(list, &key);
        }
    };
    typeInto(combo("Cmb_Tousi"), "3000");
    // Tabbing away is leaving the investment. It runs the leave rule, which fills no missing
    // amount.
    combo("Cmb_Kaisyu")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text("Cmb_Kaisyu"), "");  // leaving fills no missing amount
    // The balance stays at the "0" that the page started with.
    EXPECT_EQ(text("Cmb_Syusi"), "0");

    combo("Cmb_Kaisyu")->setEditText("25000");
    combo("Cmb_Tousi")->setEditText("10000");
    typeInto(combo("Cmb_Syusi"), "20000");
    combo("Cmb_Kadou(0)")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text("Cmb_Tousi"), "10000");  // a chosen balance would have rewritten it
    // The typed 20000 is no choice, so the leave rule recomputes the balance as 25000 − 10000 and
    // leaves the investment alone.
    EXPECT_EQ(text("Cmb_Syusi"), "15000");
}
