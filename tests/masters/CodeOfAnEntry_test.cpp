// Every window that takes a code of another master (a shop's area, a model's maker, an
// event's shop, a play record's shop and model) stores only a code that names an entry:
// a text that holds no code of five digits is refused with that input's digit check, a
// code of no entry with the one message for it (the input's name and 「未登録？」), and
// nothing is stored; the same message when another copy of the program deletes the entry
// between the window's check and its save.

#include "CodeInputWindows.h"
#include "support/DbRows.h"
#include "support/MasterEntry.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"

#include <functional>
#include <ostream>

namespace {

class CodeOfAnEntry : public CodeInputWindows {
public:
    CodeOfAnEntry() {
        Area("00001", "北").store();
        Maker("00001", "M1").store();
        Shop("00001", "駅前").areaCd("00001").store();
        Model("00001", "K1").makerCd("00001").store();
        PlayRecord("2005-03-07").kanriNo(57).syusi(-500).miseCd("00001").kisyuCd("00001").store();
    }
    void exec(const char* sql) { execSql(MdbPath, QString::fromUtf8(sql)); }
};

// One input that takes a code: how its window is opened and filled to save an entry, where
// the entry goes and what the window says.
struct CodeInput {
    const char* name;
    std::function<void(CodeOfAnEntry&)> open;
    Inputs others;       // the window's other inputs of an entry it saves
    const char* input;   // the list that takes the code
    const char* button;
    Master master;       // the master whose entry the code names
    const char* table;   // where the entry is stored, and the column of the code
    const char* column;
    const char* notACode;  // the message of the input's digit check: no code of five digits
    const char* noEntry;   // the message for a code of five digits that names no entry
    const char* empty;     // the message for no code, or nothing when no code is allowed
    const char* saved;
    Inputs laterWrong;  // an input that a later check refuses
    bool trimsFirst;    // the code is taken from the text without the blanks around it
};

void PrintTo(const CodeInput& c, std::ostream* os) { *os << c.name; }

// The item of entry "00001" as its master's lists show it.
QString listedItem(Master m) {
    const char* names[] = {"駅前", "K1", "北", "M1"};
    return MasterItem(QStringLiteral("00001"), QString::fromUtf8(names[int(m)]));
}

const Inputs kPlayRecord{{"Cmb_M_Date(0)", "2005"}, {"Cmb_M_Date(1)", "3"}, {"Cmb_M_Date(2)", "7"},
                         {"Cmb_Syusi", "-500"}};

Inputs with(Inputs base, const Inputs& more) {
    base.insert(more.begin(), more.end());
    return base;
}

const std::vector<CodeInput>& codeInputs() {
    static const std::vector<CodeInput> inputs = {
        {"shop register, area", [](CodeOfAnEntry& t) { t.openDialog<Mise_Touroku>(); },
         {{"Cmb_M_MiseCd", "新規登録"}, {"Txt_M_MiseName", "港"}}, "Cmb_Area", "Cmb_Touroku", Master::Area,
         "MiseMst", "AreaCd", "＜地域コード＞　数字？", "＜地域コード＞　未登録？", nullptr, "成功",
         {{"Txt_M_Rank", "x"}}, true},
        {"model register, maker", [](CodeOfAnEntry& t) { t.openDialog<Kisyu_Touroku>(); },
         {{"Cmb_K_KisyuCd", "新規登録"}, {"Txt_K_KisyuName", "K2"}}, "Cmb_Maker", "Cmd_K_Touroku", Master::Maker,
         "KisyuMst", "MakerCd", "＜メーカーコード＞　数字？", "＜メーカーコード＞　未登録？", nullptr, "成功",
         {{"Txt_K_Rank", "x"}}, false},
        {"event register, shop", [](CodeOfAnEntry& t) { t.openDialog<Ibe_Touroku>(); },
         {{"Cmb_I_IbeCd", "新規登録"}, {"Txt_I_IbeName", "月末"}, {"Chk_I_ID(4)", "1"}}, "Cmb_I_Mise",
         "Cmd_I_Touroku", Master::Mise, "IbentMst", "MiseCd", "＜店コード＞　数字？", "＜店コード＞　未登録？",
         "＜店名＞　ＮＵＬＬ？", "成功", {{"Txt_I_Rank", "x"}}, true},
        {"entry page, shop", [](CodeOfAnEntry& t) { t.openMain(); }, with(kPlayRecord, {{"Cmb_Kisyu", "00001 K1"}}),
         "Cmb_Mise", "Cmd_Touroku", Master::Mise, "MainTbl", "MiseCd", "＜店＞　コード？", "＜店＞　未登録？",
         "＜店＞　ＮＵＬＬ？", "成功！", {{"Cmb_Syusi", "x"}}, false},
        {"entry page, model", [](CodeOfAnEntry& t) { t.openMain(); }, with(kPlayRecord, {{"Cmb_Mise", "00001 駅前"}}),
         "Cmb_Kisyu", "Cmd_Touroku", Master::Kisyu, "MainTbl", "KisyuCd", "＜機種＞　コード？", "＜機種＞　未登録？",
         "＜機種＞　ＮＵＬＬ？", "成功！", {{"Cmb_Syusi", "x"}}, false},
        {"correction window, shop", [](CodeOfAnEntry& t) { t.openDialog<Syusi_Syusei>(57); }, {}, "Cmb_Mise",
         "Cmd_Touroku", Master::Mise, "MainTbl", "MiseCd", "＜店＞　コード？", "＜店＞　未登録？",
         "＜店＞　ＮＵＬＬ？", "成功！", {{"Cmb_Syusi", "x"}}, false},
        {"correction window, model", [](CodeOfAnEntry& t) { t.openDialog<Syusi_Syusei>(57); }, {}, "Cmb_Kisyu",
         "Cmd_Touroku", Master::Kisyu, "MainTbl", "KisyuCd", "＜機種＞　コード？", "＜機種＞　未登録？",
         "＜機種＞　ＮＵＬＬ？", "成功！", {{"Cmb_Syusi", "x"}}, false},
    };
    return inputs;
}

class EachCodeInput : public CodeOfAnEntry, public ::testing::WithParamInterface<CodeInput> {
public:
    QList<QVariantList> rows() const {
        return queryRows(MdbPath, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(GetParam().table)));
    }
    // The window opened anew, its entry typed with `code` in the code's list, and saved.
    QStringList save(const QString& code, const Inputs& more = {}) {
        const CodeInput& c = GetParam();
        c.open(*this);
        set(c.others);
        set(more);
        set(c.input, code);
        MsgBoxRecorder boxes;
        press(c.button);
        return boxes.prompts();
    }
    qint64 storedWith(const QVariant& code) const {
        const CodeInput& c = GetParam();
        const QString where = code.isNull() ? QStringLiteral("%1 IS NULL") : QStringLiteral("%1 = ?");
        return queryColumn(MdbPath,
                           QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(QLatin1String(c.table)) +
                               where.arg(QLatin1String(c.column)),
                           code.isNull() ? QVariantList{} : QVariantList{code})[0]
            .toLongLong();
    }
};

TEST_P(EachCodeInput, StoresOnlyACodeThatNamesAnEntry) {
    const CodeInput& c = GetParam();
    enum Outcome { Saved, NotACode, NoEntry, Empty };
    const struct {
        const char* typed;
        Outcome outcome;
    } cases[] = {
        {"", Saved},           // the entry's item as listed: the code, a blank and its name
        {"00001", Saved},      // the entry's bare code
        {"00001 X", NoEntry},  // an item of no entry: the code with a name no entry of it bears
        {"00009", NoEntry},    // five digits that no entry has
        {"00009 北", NoEntry},  // an entry's name after a code of none
        {"99999", NoEntry},    // the code no entry is ever given
        {"0001", NotACode},    // too short for a code
        {"1", NotACode},
        {"0001x", NotACode},
        {"北", NotACode},  // a name typed alone
        {"", Empty},       // no code: stored as none where the input may be left empty
        // A blank before the code: the windows that trim the text first find the code.
        {" 00001", c.trimsFirst ? Saved : NotACode},
    };
    for (const auto& k : cases) {
        const QString typed = &k == &cases[0] ? listedItem(c.master) : QString::fromUtf8(k.typed);
        SCOPED_TRACE(typed.toStdString());
        // No save time on the stored record, so that a rewrite of it shows.
        exec("UPDATE MainTbl SET KousinDate = NULL");
        const auto before = rows();
        const QStringList boxes = save(typed);
        // Saved: the entry is written (added, or the corrected record rewritten) with the code.
        if (k.outcome == Saved || (k.outcome == Empty && !c.empty)) {
            EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.saved)});
            EXPECT_NE(rows(), before);
            EXPECT_GE(storedWith(k.outcome == Saved ? QVariant("00001") : QVariant()), 1);
            continue;
        }
        const char* message = k.outcome == Empty ? c.empty : k.outcome == NotACode ? c.notACode : c.noEntry;
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(message)});
        EXPECT_EQ(focused(), QLatin1String(c.input));
        EXPECT_EQ(text(c.input), typed);  // the text stays as typed
        EXPECT_EQ(rows(), before);
    }
}

// The code is checked where the input's code check stands among the window's checks: before
// the inputs after it.
TEST_P(EachCodeInput, TheCodeIsCheckedBeforeTheInputsAfterIt) {
    const CodeInput& c = GetParam();
    const auto before = rows();
    EXPECT_EQ(save("00009", c.laterWrong), QStringList{QString::fromUtf8(c.noEntry)});
    EXPECT_EQ(focused(), QLatin1String(c.input));
    EXPECT_EQ(rows(), before);
}

// Another copy deletes the entry after the window has checked the code and before the save
// writes: the save looks the code up again in its own transaction and refuses it, and the
// window says so as its own check says it of a code of no entry; nothing is stored.
TEST_P(EachCodeInput, AnEntryDeletedBetweenTheCheckAndTheSaveIsRefused) {
    const CodeInput& c = GetParam();
    const MasterTable& m = masterTable(c.master);
    int deleted = 0;
    EntryCodeTesting::afterWindowCheck = [&](Master checked, const QString& code) {
        if (checked != c.master || code != QLatin1String("00001")) return;
        execSql(MdbPath, QStringLiteral("DELETE FROM %1 WHERE %2 = '00001'")
                             .arg(QLatin1String(m.table), QLatin1String(m.codeColumn)));
        ++deleted;
    };
    const auto before = rows();
    EXPECT_EQ(save(listedItem(c.master)), QStringList{QString::fromUtf8(c.noEntry)});
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(focused(), QLatin1String(c.input));
    EXPECT_EQ(rows(), before);
}

// The highest shop, used by no play record, is deleted in the shop register; its event rules
// stay under its code. The next new shop is given a code above it: the event search does not
// show the old shop's event days for the new one.
TEST_F(CodeOfAnEntry, ANewShopAfterTheHighestWasDeletedGetsACodeNoEventRuleNames) {
    Shop("00002", "旧店").store();
    exec("INSERT INTO IbentMst (IbentCd, EdaCd, MiseCd, IbentName, Ptn, Data) VALUES ('00001', '00001', '00002', "
         "'旧店の日', '1', '07')");
    openDialog<Mise_Touroku>();
    choose("Cmb_M_MiseCd", "00002 旧店");
    {
        MsgBoxRecorder boxes;
        boxes.answer(MsgBoxResult::Yes);
        press("Cmb_Delete");
        ASSERT_EQ(boxes.prompts().value(1), "成功");
    }
    set({{"Cmb_M_MiseCd", "新規登録"}, {"Txt_M_MiseName", "新店"}, {"Cmb_Area", ""}});
    MsgBoxRecorder boxes;
    press("Cmb_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
    EXPECT_EQ(queryColumn(MdbPath, "SELECT MiseCd FROM MiseMst WHERE MiseName = '新店'"), QVariantList{"00003"});
    EXPECT_EQ(queryColumn(MdbPath, "SELECT MiseCd FROM IbentMst"), QVariantList{"00002"});
}

INSTANTIATE_TEST_SUITE_P(Windows, EachCodeInput, ::testing::ValuesIn(codeInputs()),
                         [](const ::testing::TestParamInfo<CodeInput>& i) { return CaseName(i.param.name); });

}  // namespace
