#include "events/Ibe_Touroku.h"

#include "IbeTourokuFixture.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/MsgBox.h"
#include "support/MsgBoxRecorder.h"

#include <QKeyEvent>
#include <map>

namespace {

using Rows = QList<QVariantList>;
using Texts = std::map<QString, QString>;

class IbeTourokuLoadTest : public IbeTourokuTest {
public:
    // Every input of the window as text: texts as they stand, "1" for a ticked panel or a
    // chosen option, "" otherwise.
    Texts inputs() {
        Texts t;
        for (auto* c : window->findChildren<EditCombo*>()) t[c->objectName()] = c->currentText();
        for (auto* e : window->findChildren<QLineEdit*>())
            if (!e->objectName().isEmpty()) t[e->objectName()] = e->text();
        for (auto* c : window->findChildren<QCheckBox*>()) t[c->objectName()] = c->isChecked() ? "1" : "";
        for (auto* o : window->findChildren<QRadioButton*>()) t[o->objectName()] = o->isChecked() ? "1" : "";
        return t;
    }
    // The inputs of an empty window with the first shop chosen, changed by `changes`.
    Texts emptyWith(const Texts& changes) {
        Texts t = inputs();
        for (auto& [name, value] : t)
            if (name != "Cmb_I_IbeCd") value.clear();
        t["Cmb_I_Mise"] = "00001 駅前";
        for (const auto& [name, value] : changes) t[name] = value;
        return t;
    }
    // Picks the code list's item that starts with `code`.
    void pickEvent(const QString& code) {
        const QStringList items = combo("Cmb_I_IbeCd")->Items();
        for (int i = 0; i < items.size(); ++i)
            if (items[i].startsWith(code)) return choose("Cmb_I_IbeCd", i);
        ADD_FAILURE() << "no item " << code.toStdString();
    }
};

// An event saved from every panel, chosen again in a new window, shows what was entered;
// saved again unchanged it writes the same rows, only the save time differs.
TEST_F(IbeTourokuLoadTest, ASavedEventComesBackAndSavesTheSameRows) {
    open();
    fill("新規登録", "00003 港", "Sale", "12", "every week");
    tick(0);
    day(0, "5");
    day(3, "20");
    tick(1);
    pick("Opt_I_ID2", 5);
    tick(2);
    pick("Opt_I_ID3", 2);
    pick("Opt_I_ID32", 5);
    tick(3);
    set("Txt_I_ID4(0)", "3");
    set("Txt_I_ID4(1)", "15");
    tick(4);
    {
        MsgBoxRecorder boxes;
        click("Cmd_I_Touroku");
        ASSERT_EQ(boxes.prompts(), QStringList{"成功"});
    }
    const Rows saved = rows();

    open();
    std::vector<Pointer> pointers;
    const PointerListener previous = setPointerListener([&](Pointer p) { pointers.push_back(p); });
    pickEvent("00001");  // no recorder: any message box fails the test
    setPointerListener(previous);
    EXPECT_EQ(pointers, std::vector<Pointer>());  // loading shows no hourglass
    EXPECT_EQ(inputs(), emptyWith({{"Cmb_I_IbeCd", "00001 Sale"}, {"Cmb_I_Mise", "00003"}, {"Txt_I_IbeName", "Sale"},
                                   {"Txt_I_Rank", "12"}, {"Txt_Comment", "every week"},
                                   {"Chk_I_ID(0)", "1"}, {"Txt_I_ID1(0)", "5"}, {"Txt_I_ID1(1)", "20"},
                                   {"Chk_I_ID(1)", "1"}, {"Opt_I_ID2(5)", "1"},
                                   {"Chk_I_ID(2)", "1"}, {"Opt_I_ID3(2)", "1"}, {"Opt_I_ID32(5)", "1"},
                                   {"Chk_I_ID(3)", "1"}, {"Txt_I_ID4(0)", "3"}, {"Txt_I_ID4(1)", "15"},
                                   {"Chk_I_ID(4)", "1"}}));

    clock = clock.addDays(1);
    MsgBoxRecorder boxes;
    click("Cmd_I_Touroku");
    ASSERT_EQ(boxes.prompts(), QStringList{"成功"});
    Rows again = rows();
    for (QVariantList& r : again) {
        EXPECT_EQ(r[9], "2026-03-11 21:05:30");
        r[9] = clockText;
    }
    EXPECT_EQ(again, saved);
}

// "新規登録" empties every input, with every option really deselected, and chooses the
// first shop; with no shop to choose it says "エラー" after emptying the other inputs.
TEST_F(IbeTourokuLoadTest, NewEntryEmptiesTheInputs) {
    exec("INSERT INTO IbentMst VALUES ('00001', '00001', 'a', '00003', '3', '26', NULL, 4, 'c', '2020-01-01 00:00:00'),"
         "('00001', '00002', 'a', '00003', '2', '1', NULL, 4, 'c', '2020-01-01 00:00:00'),"
         "('00001', '00003', 'a', '00003', '1', '07', NULL, 4, 'c', '2020-01-01 00:00:00')");
    open();
    pickEvent("00001");
    ASSERT_EQ(text("Txt_I_IbeName"), "a");
    set("Txt_I_ID4(0)", "3");
    pickEvent("新規登録");
    EXPECT_EQ(inputs(), emptyWith({{"Cmb_I_IbeCd", "新規登録"}}));

    exec("DELETE FROM MiseMst");
    open();
    pickEvent("00001");
    MsgBoxRecorder boxes;
    pickEvent("新規登録");
    EXPECT_EQ(boxes.prompts(), QStringList{"エラー"});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
    EXPECT_EQ(inputs(), emptyWith({{"Cmb_I_IbeCd", "新規登録"}, {"Cmb_I_Mise", "00003"}}));
}

// A code that names no rows, or an item whose first five characters are no code, changes
// nothing and says why.
TEST_F(IbeTourokuLoadTest, AnEventThatCannotBeLoadedLeavesTheInputs) {
    exec("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Ptn) VALUES ('00001', '00001', 'gone', '00002', '5'),"
         "('12', '00001', 'short', '00002', '5')");
    open();
    ASSERT_EQ(combo("Cmb_I_IbeCd")->Items(), (QStringList{"新規登録", "00001 gone", "12 short"}));
    fill("00009", "00003 港", "typed", "1", "kept");
    tick(3);
    pick("Opt_I_ID2", 2);
    const Texts typed = inputs();
    exec("DELETE FROM IbentMst WHERE IbentCd = '00001'");  // deleted while the window is open
    const struct {
        const char* item;
        const char* message;
    } cases[] = {{"00001", "データが発見できません。"}, {"12", "イベントコードの入力が不正です"}};
    for (const auto& c : cases) {
        MsgBoxRecorder boxes;
        pickEvent(QString::fromLatin1(c.item));
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
        Texts expected = typed;
        expected["Cmb_I_IbeCd"] = text("Cmb_I_IbeCd");
        EXPECT_EQ(inputs(), expected);
    }

    // A file that cannot be read: "エラー", the inputs stay.
    QFile::remove(MdbPath);
    MsgBoxRecorder boxes;
    pickEvent("00001");
    EXPECT_EQ(boxes.prompts(), QStringList{"エラー"});
    Texts expected = typed;
    expected["Cmb_I_IbeCd"] = "00001 gone";
    EXPECT_EQ(inputs(), expected);
}

// What the panels cannot show stays unshown: one-time rules, a day beyond the ten boxes and
// values no option stands for. The one-time rule is kept when the event is saved again.
TEST_F(IbeTourokuLoadTest, RulesThePanelsCannotShowAreSkipped) {
    exec("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Ptn, Data, DataDate, Rank) VALUES "
         "('00001', '00001', 'e', '00002', '6', NULL, '2026-03-13 00:00:00', NULL),"
         "('00001', '00002', 'e', '00002', '2', '9', NULL, NULL),"
         "('00001', '00003', 'e', '00002', '3', '58', NULL, NULL),"
         "('00001', '00004', 'e', '00002', '7', '1', NULL, NULL)");
    for (int d = 1; d <= 11; ++d)
        execSql(MdbPath, QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Ptn, Data) "
                                        "VALUES ('00001', '%1', 'e', '00002', '1', '%2')")
                             .arg(d + 10, 5, 10, QChar(u'0'))
                             .arg(d, 2, 10, QChar(u'0')));
    open();
    pickEvent("00001");
    Texts changes{{"Cmb_I_IbeCd", "00001 e"}, {"Cmb_I_Mise", "00002"}, {"Txt_I_IbeName", "e"},
                  {"Chk_I_ID(0)", "1"},       {"Chk_I_ID(1)", "1"},    {"Chk_I_ID(2)", "1"}};
    for (int i = 0; i < 10; ++i) changes[QStringLiteral("Txt_I_ID1(%1)").arg(i)] = QString::number(i + 1);
    EXPECT_EQ(inputs(), emptyWith(changes));

    // Saved as shown (the weekday chosen now), the one-time rule follows the panel rows.
    pick("Opt_I_ID2", 0);
    tick(2);
    MsgBoxRecorder boxes;
    click("Cmd_I_Touroku");
    ASSERT_EQ(boxes.prompts(), QStringList{"成功"});
    const Rows stored = queryRows(MdbPath, "SELECT EdaCd, Ptn, Data, DataDate FROM IbentMst ORDER BY EdaCd");
    ASSERT_EQ(stored.size(), 12);
    EXPECT_EQ(stored[9], (QVariantList{"00010", "1", "10", QVariant()}));
    EXPECT_EQ(stored[10], (QVariantList{"00011", "2", "1", QVariant()}));
    EXPECT_EQ(stored[11], (QVariantList{"00012", "6", QVariant(), "2026-03-13 00:00:00"}));
}

// Only picking an item loads: a code typed into the list runs nothing.
TEST_F(IbeTourokuLoadTest, TypingACodeLoadsNothing) {
    exec("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Ptn) VALUES ('00001', '00001', 'e', '00002', '5')");
    openShown();
    const Texts before = inputs();
    EditCombo* codes = combo("Cmb_I_IbeCd");
    codes->setFocus();
    codes->lineEdit()->selectAll();
    for (const QChar c : QStringLiteral("00001 e")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(codes->lineEdit(), &press);
    }
    control<QLineEdit>("Txt_I_IbeName")->setFocus();  // leaving the list
    Texts expected = before;
    expected["Cmb_I_IbeCd"] = "00001 e";
    EXPECT_EQ(inputs(), expected);
}

}  // namespace
