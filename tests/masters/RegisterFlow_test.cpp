// The register flow as each register window shows it: the code list, the code and name
// checks, inserting and rewriting, choosing an entry and deleting one. Every test runs
// through all windows, from a table of what tells them apart.

#include "RegisterFixture.h"
#include "masters/AreaMaker_Touroku.h"
#include "masters/Kisyu_Touroku.h"
#include "masters/Mise_Touroku.h"
#include "support/MsgBoxRecorder.h"

#include <QFile>

namespace {

// One row per register window, holding what sets it apart in the shared flow: its table and
// columns, the global order setting it reads, its control names, the texts of its messages, and
// whether its choose, save and delete actions log the hourglass.
struct Window {
    const char* name;
    std::function<void(RegisterTest&)> open;
    const char* table;
    const char* codeColumn;
    const char* nameColumn;
    // Points at the global order string the window reads at load; the fixture clears all four, and
    // each test that writes through it sets it back to empty.
    QString* order;
    const char* codeList;
    const char* nameBox;
    const char* registerButton;
    const char* deleteButton;
    // Puts a row that keeps entry 00001 from being deleted.
    const char* useFirst;
    // Expected prompts for an empty code, an empty name, a code that is not five digits, a
    // malformed code chosen from the list, the delete question for 00001, the in-use refusal and a
    // failed insert.
    QString codeNull, nameNull, codeNotNumber, badCodeOnChoice, question, inUse, insertFailed;
    // When true, the action must log exactly Hourglass then Arrow; when false, no pointer change
    // at all.
    bool waitOnChoice, waitOnSave, waitOnDelete;
};

// Wraps the fixture's templated open so the table can hold one opener per window class and the
// test bodies never name the class.
template <class W>
std::function<void(RegisterTest&)> opener() {
    return [](RegisterTest& t) { t.open<W>(); };
}

const std::vector<Window>& windows() {
    // A function-local static, built on the first call and shared by every test; the pointers in
    // it refer to globals, so they stay valid.
    static const std::vector<Window> w{
        {"Mise_Touroku", opener<Mise_Touroku>(), "MiseMst", "MiseCd", "MiseName", &MiseOrder, "Cmb_M_MiseCd",
         "Txt_M_MiseName", "Cmb_Touroku", "Cmb_Delete", "INSERT INTO MainTbl (KanriNo, MiseCd) VALUES (1, '00001')",
         QStringLiteral("＜店コード＞　ＮＵＬＬ？"), QStringLiteral("＜店名＞　ＮＵＬＬ？"),
         QStringLiteral("＜店コード＞　数字？"), QStringLiteral("店コードの入力が不正です"),
         QStringLiteral("店コード 00001 のデータを削除します。よろしいですか？"),
         QStringLiteral("実践データにこの店のデータが存在するので、削除できません。"), QStringLiteral("insert失敗！"),
         true, true, true},
        {"Kisyu_Touroku", opener<Kisyu_Touroku>(), "KisyuMst", "KisyuCd", "KisyuName", &KisyuOrder, "Cmb_K_KisyuCd",
         "Txt_K_KisyuName", "Cmd_K_Touroku", "Cmd_Delete",
         "INSERT INTO MainTbl (KanriNo, KisyuCd) VALUES (1, '00001')", QStringLiteral("＜機種コード＞　ＮＵＬＬ？"),
         QStringLiteral("＜機種名＞　ＮＵＬＬ？"), QStringLiteral("＜機種コード＞　数字？"),
         QStringLiteral("機種コードの入力が不正です"),
         QStringLiteral("機種コード 00001 のデータを削除します。よろしいですか？"),
         QStringLiteral("実践データにこの機種が使用されているので、削除できません！"), QStringLiteral("Insert失敗！"),
         false, true, false},
        {"Area_Touroku", opener<Area_Touroku>(), "AreaMst", "AreaCd", "AreaName", &AreaOrder, "Cmb_AreaCd",
         "Txt_AreaName", "Cmd_Touroku", "Cmd_Delete", "INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00001', 's', '00001')",
         QStringLiteral("＜地域コード＞　ＮＵＬＬ？"), QStringLiteral("＜地域名＞　ＮＵＬＬ？"),
         QStringLiteral("＜地域コード＞　数字？"), QStringLiteral("地域コードの入力が不正です"),
         QStringLiteral("地域コード 00001 のデータを削除します。よろしいですか？"),
         QStringLiteral("店マスタに選択した地域コードが使用されているので削除できません！"),
         QStringLiteral("insert失敗！"), false, false, false},
        // The code check's dash is U+FF0D, unlike the long-vowel marks of the other maker texts.
        {"Maker_Touroku", opener<Maker_Touroku>(), "MakerMst", "MakerCd", "MakerName", &MakerOrder, "Cmb_MakerCd",
         "Txt_MakerName", "Cmd_Touroku", "Cmd_Delete", "INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00001', 'k', '00001')",
         QStringLiteral("＜メーカーコード＞　ＮＵＬＬ？"), QStringLiteral("＜メーカー名＞　ＮＵＬＬ？"),
         QStringLiteral("＜メーカ\uFF0Dコード＞　数字？"), QStringLiteral("メーカーコードの入力が不正です"),
         QStringLiteral("メーカーコード 00001 のデータを削除します。よろしいですか？"),
         QStringLiteral("機種マスタに選択したメーカーコードが使用されているので削除できません！"),
         QStringLiteral("insert失敗！"), true, true, true},
    };
    return w;
}

// The first item of every code list; choosing it, or typing it with blanks around it, means a new
// entry.
const QString kNew = QStringLiteral("新規登録");

class RegisterFlow : public RegisterTest {
protected:
    // `values` is a list of (code, name, rank) tuples such as "('00003', 'old', NULL)", so every
    // window's table must have a Rank column.
    void insert(const Window& w, const QString& values) {
        exec(QStringLiteral("INSERT INTO %1 (%2, %3, Rank) VALUES %4")
                 .arg(QLatin1String(w.table), QLatin1String(w.codeColumn), QLatin1String(w.nameColumn), values));
    }
    // Sorted as text, so "00009" comes after "00005".
    QVariantList codes(const Window& w) {
        return queryColumn(MdbPath, QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                                        .arg(QLatin1String(w.codeColumn), QLatin1String(w.table)));
    }
    // Ordered by code, so position i lines up with codes(w)[i].
    QVariantList names(const Window& w) {
        return queryColumn(MdbPath, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                        .arg(QLatin1String(w.nameColumn), QLatin1String(w.table), QLatin1String(w.codeColumn)));
    }
    void setCodeAndName(const Window& w, const QString& code, const QString& name) {
        set({{w.codeList, code}, {w.nameBox, name}});
    }
};

TEST_F(RegisterFlow, CodeListBeginsWithNewEntryAndFollowsTheOrderSettingExactly) {
    // Items after "新規登録" for each order setting, from ranks 1, 9, 5, 5: "Rank" puts high ranks
    // first with ties in code order, "Name" puts the NULL name first, and "rank" in lower case
    // falls back to code order like the empty setting.
    const struct {
        const char* order;
        QStringList items;
    } cases[] = {
        {"", {"00001 ウ", "00002 ア", "00003 イ", "00004 "}},
        {"Rank", {"00002 ア", "00003 イ", "00004 ", "00001 ウ"}},
        {"Name", {"00004 ", "00002 ア", "00003 イ", "00001 ウ"}},
        {"rank", {"00001 ウ", "00002 ア", "00003 イ", "00004 "}},
    };
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        // Starts each window's table empty, so the list holds exactly the four rows below.
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(w.table)));
        // The NULL name of 00004 is listed as the code followed by a blank.
        insert(w, "('00001', 'ウ', 1), ('00002', 'ア', 9), ('00003', 'イ', 5), ('00004', NULL, 5)");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.order);
            *w.order = QString::fromUtf8(c.order);
            // Reopened for each setting because the list is built during the load step.
            w.open(*this);
            EXPECT_EQ(items(w.codeList), QStringList{kNew} + c.items);
            EXPECT_EQ(text(w.codeList), kNew);
            EXPECT_EQ(text(w.nameBox), "");
            // The load step must end with the arrow pointer.
            EXPECT_EQ(pointerLog.back(), Pointer::Arrow);
        }
        *w.order = QString();
    }
}

TEST_F(RegisterFlow, WithoutDatabaseOnlyNewEntryIsListedAndNothingIsCreated) {
    // With the file gone, opening must show no box, and neither save path may create the file
    // again.
    QFile::remove(MdbPath);
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        w.open(*this);  // no message: any box would fail the test
        EXPECT_EQ(items(w.codeList), QStringList{kNew});
        MsgBoxRecorder boxes;
        setCodeAndName(w, kNew, "x");
        // With "新規登録" the save takes the insert path and shows the window's insert failure.
        press(w.registerButton);
        EXPECT_EQ(boxes.prompts(), QStringList{w.insertFailed});
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
        boxes.clear();
        // A typed code takes the update path instead, whose failure text is the same for every
        // window.
        setCodeAndName(w, "00001", "x");
        press(w.registerButton);
        EXPECT_EQ(boxes.prompts(), QStringList{"更新失敗！"});
        EXPECT_FALSE(QFile::exists(MdbPath));
    }
}

// Checks 1 to 3 of every window: the first failure only, its message and its focus. A code
// must be five digits (a short code would break the series of new codes) and not 99999
// (the code that a swap parks an entry on); what follows the five digits is the name.
TEST_F(RegisterFlow, CodeAndNameChecksStopAtTheFirstFailure) {
    // Indexes `expected` below, so the order of these values must match it.
    enum Result { CodeNull, NameNull, CodeNotNumber, Saved };
    // Each row gives the code as typed, the name and the first check that must fail; row "12" with
    // an empty name shows the name is checked before the code's form.
    const struct {
        const char* code;
        const char* name;
        Result result;
    } cases[] = {
        {"", "", CodeNull},
        {"  ", "x", CodeNull},
        {"\u3000", "x", CodeNull},
        {"00001", " ", NameNull},
        {"12", "", NameNull},  // the name is checked before the code
        {"12", "x", CodeNotNumber},
        {"0001", "x", CodeNotNumber},
        {"0001x", "x", CodeNotNumber},
        {"abcde", "x", CodeNotNumber},
        {"\uff10\uff10\uff10\uff10\uff11", "x", CodeNotNumber},  // full-width digits
        {"99999", "x", CodeNotNumber},
        {"99999 x", "x", CodeNotNumber},
        {"00001 もとの名前", "x", Saved},
        {"00002", "x", Saved},
        {" 新規登録 ", "x", Saved},
    };
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        w.open(*this);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.code);
            // Each case starts with an empty table, so a save leaves exactly one row.
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(w.table)));
            setCodeAndName(w, QString::fromUtf8(c.code), QString::fromUtf8(c.name));
            MsgBoxRecorder boxes;
            press(w.registerButton);
            // Every press shows exactly one box, whether it fails or saves.
            ASSERT_EQ(boxes.boxes().size(), 1u);
            const QString expected[] = {w.codeNull, w.nameNull, w.codeNotNumber, QStringLiteral("成功")};
            EXPECT_EQ(boxes.prompts()[0], expected[c.result]);
            if (c.result == Saved) {
                EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Information);
                EXPECT_EQ(codes(w).size(), 1);
                continue;
            }
            EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
            // Only the empty-name failure moves the focus to the name box; every code failure
            // moves it to the code list.
            EXPECT_EQ(focused(), QLatin1String(c.result == NameNull ? w.nameBox : w.codeList));
            EXPECT_TRUE(codes(w).isEmpty());
        }
    }
}

// Trace: with 00003 stored, two new entries take 00004 and 00005, the typed 00009 is stored as
// 00009, and "00003 old" rewrites 00003 by the five digits before the blank.
TEST_F(RegisterFlow, NewEntriesTakeConsecutiveCodesAndATypedCodeIsWrittenUnderThatCode) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        insert(w, "('00003', 'old', NULL)");
        w.open(*this);
        MsgBoxRecorder boxes;
        // The blanks around the name are trimmed before storing, so both new rows read "first".
        setCodeAndName(w, kNew, " first ");
        press(w.registerButton);
        // The second press also inserts, because the code list still shows "新規登録" after the first.
        press(w.registerButton);
        // Nothing is read again: the code list still shows "新規登録" and lists what it listed.
        EXPECT_EQ(text(w.codeList), kNew);
        EXPECT_EQ(items(w.codeList), (QStringList{kNew, "00003 old"}));
        setCodeAndName(w, "00009", "typed");
        press(w.registerButton);
        setCodeAndName(w, "00003 old", "rewritten");
        press(w.registerButton);
        EXPECT_EQ(boxes.prompts(), (QStringList{"成功", "成功", "成功", "成功"}));
        EXPECT_EQ(codes(w), (QVariantList{"00003", "00004", "00005", "00009"}));
        EXPECT_EQ(names(w), (QVariantList{"rewritten", "first", "first", "typed"}));
    }
}

// Choosing "新規登録" empties the name; choosing an entry loads it; an entry that is gone
// (deleted after the window opened) leaves the inputs as they are; a stored entry without
// name loads an empty name without complaint; a code of other characters is refused.
TEST_F(RegisterFlow, ChoosingAnEntryLoadsItOrSaysWhyNot) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        // Covers a normal entry, one deleted later, one with a NULL name and one whose code is not
        // all digits.
        insert(w, "('00001', 'one', NULL), ('00002', 'two', NULL), ('00003', NULL, NULL), ('0000a', 'bad', NULL)");
        w.open(*this);
        MsgBoxRecorder boxes;
        choose(w.codeList, "00001 one");
        EXPECT_EQ(text(w.nameBox), "one");
        choose(w.codeList, "00003 ");
        EXPECT_EQ(text(w.nameBox), "");
        EXPECT_TRUE(boxes.prompts().isEmpty());

        set({{w.nameBox, "typed"}});
        // Deleted behind the window's back, so the list still offers "00002 two".
        exec(QStringLiteral("DELETE FROM %1 WHERE %2 = '00002'").arg(QLatin1String(w.table), QLatin1String(w.codeColumn)));
        choose(w.codeList, "00002 two");
        choose(w.codeList, "0000a bad");
        // Each refused choice shows one warning box, and the typed name survives both.
        EXPECT_EQ(boxes.prompts(), (QStringList{"データが発見できません。", w.badCodeOnChoice}));
        for (const auto& b : boxes.boxes()) EXPECT_EQ(b.icon(), MsgBoxStyle::Exclamation);
        EXPECT_EQ(text(w.nameBox), "typed");

        boxes.clear();
        choose(w.codeList, kNew);
        EXPECT_EQ(text(w.nameBox), "");
        EXPECT_TRUE(boxes.prompts().isEmpty());

        // A database that cannot be read any more: "エラー" once, with the arrow back.
        QFile::remove(MdbPath);
        set({{w.nameBox, "kept"}});
        choose(w.codeList, "00001 one");
        EXPECT_EQ(boxes.prompts(), QStringList{"エラー"});
        EXPECT_EQ(boxes.boxes().back().pointer, Pointer::Arrow);
        EXPECT_EQ(text(w.nameBox), "kept");
        // A fresh file so the next window in the loop starts with a database again.
        MdbPath = mdb.create();
    }
}

TEST_F(RegisterFlow, DeleteAsksThenDeletesOrRefusesWhileTheEntryIsInUse) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        insert(w, "('00001', 'one', NULL), ('00002', 'two', NULL)");
        // Makes 00001 in use before the window opens.
        exec(QString::fromUtf8(w.useFirst));
        w.open(*this);
        // Loads "two" into the name box, which the later checks expect to remain.
        choose(w.codeList, "00002 two");
        {
            // "新規登録" deletes nothing and asks nothing.
            MsgBoxRecorder boxes;
            set({{w.codeList, " 新規登録"}});
            press(w.deleteButton);
            EXPECT_TRUE(boxes.boxes().empty());
        }
        {
            MsgBoxRecorder boxes;
            // Answering No cancels, reported with an information box.
            boxes.answer(MsgBoxResult::No);
            set({{w.codeList, "00001 one"}});
            press(w.deleteButton);
            EXPECT_EQ(boxes.prompts(), (QStringList{w.question, "中止しました。"}));
            EXPECT_EQ(boxes.boxes()[0].style, MsgBoxStyle::YesNo | MsgBoxStyle::Question);
            EXPECT_EQ(boxes.boxes()[1].icon(), MsgBoxStyle::Information);
        }
        {
            MsgBoxRecorder boxes;
            // Yes on the entry in use is refused with a warning, and both rows remain.
            boxes.answer(MsgBoxResult::Yes);
            press(w.deleteButton);
            EXPECT_EQ(boxes.prompts(), (QStringList{w.question, w.inUse}));
            EXPECT_EQ(boxes.boxes()[1].icon(), MsgBoxStyle::Exclamation);
        }
        EXPECT_EQ(codes(w), (QVariantList{"00001", "00002"}));
        {
            MsgBoxRecorder boxes;
            boxes.answer(MsgBoxResult::Yes);
            set({{w.codeList, "00002 two"}});
            press(w.deleteButton);
            EXPECT_EQ(boxes.prompts().last(), "成功");
            EXPECT_EQ(boxes.boxes().back().icon(), MsgBoxStyle::Information);
        }
        EXPECT_EQ(codes(w), QVariantList{"00001"});
        // The inputs and the list stay as they were.
        EXPECT_EQ(text(w.nameBox), "two");
        EXPECT_TRUE(items(w.codeList).contains("00002 two"));
        {
            MsgBoxRecorder boxes;
            boxes.answer(MsgBoxResult::Yes);
            // With the file removed, the confirmed delete reports its own failure text.
            QFile::remove(MdbPath);
            press(w.deleteButton);
            EXPECT_EQ(boxes.prompts().last(), "削除失敗！");
            MdbPath = mdb.create();
        }
    }
}

// Which actions show the hourglass: the arrow is back before every result message.
TEST_F(RegisterFlow, EachWindowShowsTheHourglassOnlyInItsOwnActions) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        insert(w, "('00001', 'one', NULL), ('00002', 'two', NULL)");
        w.open(*this);
        // An action that waits logs the hourglass and then the arrow; any other action logs
        // nothing.
        const std::vector<Pointer> waited{Pointer::Hourglass, Pointer::Arrow}, untouched;
        MsgBoxRecorder boxes;

        pointerLog.clear();
        choose(w.codeList, "00001 one");
        EXPECT_EQ(pointerLog, w.waitOnChoice ? waited : untouched);
        pointerLog.clear();
        choose(w.codeList, kNew);
        EXPECT_EQ(pointerLog, w.waitOnChoice ? waited : untouched);

        pointerLog.clear();
        set({{w.nameBox, ""}});
        // The empty name fails its check before any waiting starts.
        press(w.registerButton);  // a failed check leaves the pointer alone
        EXPECT_EQ(pointerLog, untouched);
        set({{w.nameBox, "new"}});
        press(w.registerButton);
        EXPECT_EQ(pointerLog, w.waitOnSave ? waited : untouched);

        pointerLog.clear();
        boxes.answer(MsgBoxResult::Yes);
        set({{w.codeList, "00002 two"}});
        press(w.deleteButton);
        EXPECT_EQ(pointerLog, w.waitOnDelete ? waited : untouched);
        EXPECT_EQ(boxes.prompts().last(), "成功");
        EXPECT_EQ(boxes.boxes().back().pointer, Pointer::Arrow);
    }
}

}  // namespace
