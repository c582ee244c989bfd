// A code chosen from a list stands for the entry the list showed under it. A second copy of
// the program on the same file may, between the choice and the save, renumber the codes,
// swap two of them, or delete the entry and register a new one that is given its code. The
// save then refuses the code, as it refuses a code of no entry (the input's name and
// 「未登録？」), stores nothing, and the window reads its lists again keeping what was
// typed, so the entry can be chosen under its code of now. The same for a code the window
// put in from a stored row it shows (the shop of a corrected record, the area of a shop).

#include "CodeInputWindows.h"
#include "masters/AreaMaker_Touroku.h"
#include "platform/ui/EditCombo.h"
#include "store/IbentMst.h"
#include "store/Koukan.h"
#include "store/MstStore.h"
#include "store/Mst_Seiri.h"
#include "support/DbRows.h"
#include "support/MasterEntry.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"

#include <functional>
#include <optional>
#include <ostream>

namespace {

// Each master holds "00001", then "00003" and "00004" (a gap at "00002"), named so that
// each entry is told from the other by its name.
const char* const kNames[4][3] = {
    {"駅前", "裏通り店", "外れ店"},      // shops
    {"K1", "裏機種", "外れ機種"},        // models
    {"北", "裏通り", "外れ"},            // areas
    {"M1", "裏メーカー", "外れメーカー"},  // makers
};
QString item(Master m, const char* code) {
    const int at = code == QLatin1String("00001") ? 0 : code == QLatin1String("00003") ? 1 : 2;
    return MasterItem(QString::fromLatin1(code), QString::fromUtf8(kNames[int(m)][at]));
}

class ChosenEntry : public CodeInputWindows {
public:
    ChosenEntry() { fill(); }
    // A fresh file with the entries, a play record of shop and model "00001", numbered 1 (so
    // that renumbering keeps its number), and an event of shop "00001".
    void fill() {
        window.reset();
        MdbPath = mdb.create();
        for (const char* code : {"00001", "00003", "00004"}) {
            const auto name = [&](Master m) { return item(m, code).mid(6); };
            Area(code, name(Master::Area)).store();
            Maker(code, name(Master::Maker)).store();
            Shop(code, name(Master::Mise)).areaCd(code == QLatin1String("00001") ? "00001" : QString()).store();
            Model(code, name(Master::Kisyu)).makerCd(code == QLatin1String("00001") ? "00001" : QString()).store();
        }
        PlayRecord("2005-03-07").kanriNo(1).syusi(-500).miseCd("00001").kisyuCd("00001").store();
        execSql(MdbPath, QStringLiteral("UPDATE KanriTbl SET KanriNo = 2"));
        execSql(MdbPath, QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd, MiseCd, IbentName, Ptn) "
                                        "VALUES ('00001', '00001', '00001', '月末', '5')"));
    }
};

// What the other copy does between the choice and the save.
enum class Move { Renumber, Swap, Reissue };
const char* const kMoveNames[] = {"renumber", "swap", "reissue"};

// The other copy's move on entries of `m`, through the store's own routines on the file.
void moveCodes(Master m, Move move) {
    switch (move) {
    case Move::Renumber:  // 00001, 00003, 00004 become 00001, 00002, 00003
        ASSERT_EQ(Mst_Seiri(MdbPath), 0);
        return;
    case Move::Swap: {
        qint16 (*const swaps[])(const QString&, const QString&, const QString&) = {Koukan_MiseCd, Koukan_KisyuCd,
                                                                                   Koukan_AreaCd, Koukan_MakerCd};
        ASSERT_EQ(swaps[int(m)](MdbPath, "00003", "00004"), 0);
        return;
    }
    case Move::Reissue: {
        // The top entry goes, and the next new one is given its code.
        qint16 (*const deletes[])(const QString&, const QString&) = {Del_MiseMst, Del_KisyuMst, Del_AreaMst,
                                                                     Del_MakerMst};
        ASSERT_EQ(deletes[int(m)](MdbPath, "00004"), 0);
        const QDateTime now(QDate(2007, 8, 9), QTime(10, 0));
        const QString name = QStringLiteral("新顔");
        const qint16 added[] = {
            m == Master::Mise ? Ins_MiseMst(MdbPath, {.MiseName = name, .KousinDate = now}) : qint16(0),
            m == Master::Kisyu ? Ins_KisyuMst(MdbPath, {.KisyuName = name, .KousinDate = now}) : qint16(0),
            m == Master::Area ? Ins_AreaMst(MdbPath, {.AreaName = name, .KousinDate = now}) : qint16(0),
            m == Master::Maker ? Ins_MakerMst(MdbPath, {.MakerName = name, .KousinDate = now}) : qint16(0),
        };
        ASSERT_EQ(added[int(m)], 0);
        const MasterTable& t = masterTable(m);
        ASSERT_EQ(queryColumn(MdbPath, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '新顔'")
                                           .arg(QLatin1String(t.codeColumn), QLatin1String(t.table),
                                                QLatin1String(t.nameColumn))),
                  QVariantList{"00004"});
        return;
    }
    }
}

// The entry chosen before the move, and how the lists show the entries after it.
QString chosenItem(Master m, Move move) { return item(m, move == Move::Reissue ? "00004" : "00003"); }
QString itemAfter(Master m, Move move) {
    const QString name = chosenItem(m, move).mid(6);
    switch (move) {
    case Move::Renumber: return MasterItem("00002", name);
    case Move::Swap: return MasterItem("00004", name);
    case Move::Reissue: return MasterItem("00004", QStringLiteral("新顔"));
    }
    return QString();
}

// When the other copy moves the codes: before the save is pressed, or once the window has
// checked the code and before the save's own write (the save alone can see it then).
enum class When { BeforeThePress, BetweenCheckAndWrite };

// One input of one window that takes a code of another master.
struct ChosenInput {
    const char* name;
    std::function<void(ChosenEntry&)> open;
    Inputs others;      // typed before the choice; kept through a refusal
    const char* input;  // the list the entry is chosen from
    const char* button;
    Master master;
    const char* table;  // where the save writes, and the column of the code
    const char* column;
    const char* noEntry;
    const char* saved;
};
void PrintTo(const ChosenInput& c, std::ostream* os) { *os << c.name; }

const Inputs kPlayRecord{{"Cmb_M_Date(0)", "2005"}, {"Cmb_M_Date(1)", "3"}, {"Cmb_M_Date(2)", "8"},
                         {"Cmb_Syusi", "1000"},     {"Txt_T_BIG", "3"},      {"TxtComment", "二台目"}};
Inputs with(Inputs base, const Inputs& more) {
    base.insert(more.begin(), more.end());
    return base;
}

const std::vector<ChosenInput>& chosenInputs() {
    static const std::vector<ChosenInput> inputs = {
        {"entry page, shop", [](ChosenEntry& t) { t.openMain(); }, with(kPlayRecord, {{"Cmb_Kisyu", "00001 K1"}}),
         "Cmb_Mise", "Cmd_Touroku", Master::Mise, "MainTbl", "MiseCd", "＜店＞　未登録？", "成功！"},
        {"entry page, model", [](ChosenEntry& t) { t.openMain(); }, with(kPlayRecord, {{"Cmb_Mise", "00001 駅前"}}),
         "Cmb_Kisyu", "Cmd_Touroku", Master::Kisyu, "MainTbl", "KisyuCd", "＜機種＞　未登録？", "成功！"},
        {"correction window, shop", [](ChosenEntry& t) { t.openDialog<Syusi_Syusei>(1); }, kPlayRecord, "Cmb_Mise",
         "Cmd_Touroku", Master::Mise, "MainTbl", "MiseCd", "＜店＞　未登録？", "成功！"},
        {"correction window, model", [](ChosenEntry& t) { t.openDialog<Syusi_Syusei>(1); }, kPlayRecord,
         "Cmb_Kisyu", "Cmd_Touroku", Master::Kisyu, "MainTbl", "KisyuCd", "＜機種＞　未登録？", "成功！"},
        {"shop register, area", [](ChosenEntry& t) { t.openDialog<Mise_Touroku>(); },
         {{"Cmb_M_MiseCd", "新規登録"}, {"Txt_M_MiseName", "港"}, {"Txt_M_Tel", "03-1234"}}, "Cmb_Area",
         "Cmb_Touroku", Master::Area, "MiseMst", "AreaCd", "＜地域コード＞　未登録？", "成功"},
        {"model register, maker", [](ChosenEntry& t) { t.openDialog<Kisyu_Touroku>(); },
         {{"Cmb_K_KisyuCd", "新規登録"}, {"Txt_K_KisyuName", "K9"}, {"Cmb_K_Type", "A-AT"}}, "Cmb_Maker",
         "Cmd_K_Touroku", Master::Maker, "KisyuMst", "MakerCd", "＜メーカーコード＞　未登録？", "成功"},
        {"event register, shop",
         [](ChosenEntry& t) {
             t.openDialog<Ibe_Touroku>();
             t.set("Chk_I_ID(4)", "1");
         },
         {{"Cmb_I_IbeCd", "新規登録"}, {"Txt_I_IbeName", "周年"}, {"Txt_I_Rank", "3"}}, "Cmb_I_Mise",
         "Cmd_I_Touroku", Master::Mise, "IbentMst", "MiseCd", "＜店コード＞　未登録？", "成功"},
    };
    return inputs;
}

class EachChosenInput : public ChosenEntry, public ::testing::WithParamInterface<ChosenInput> {
public:
    QList<QVariantList> tableRows() const {
        return queryRows(MdbPath, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(GetParam().table)));
    }
    qint64 rowsNaming(const QString& code) const {
        const ChosenInput& c = GetParam();
        return queryColumn(MdbPath,
                           QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                               .arg(QLatin1String(c.table), QLatin1String(c.column)),
                           {code})[0]
            .toLongLong();
    }
    // The save pressed, the other copy's move made `when` it says; the boxes shown. The
    // rows of the table the save writes are taken right after the move.
    QStringList pressAfter(Move move, When when, QList<QVariantList>& afterMove) {
        const ChosenInput& c = GetParam();
        int moved = 0;
        const auto doMove = [&] {
            moveCodes(c.master, move);
            afterMove = tableRows();
            ++moved;
        };
        if (when == When::BeforeThePress) {
            doMove();
        } else {
            EntryCodeTesting::afterWindowCheck = [&](Master checked, const QString&) {
                if (checked == c.master && moved == 0) doMove();
            };
        }
        MsgBoxRecorder boxes;
        press(c.button);
        EntryCodeTesting::afterWindowCheck = nullptr;
        EXPECT_EQ(moved, 1);
        return boxes.prompts();
    }
};

TEST_P(EachChosenInput, AnEntryWhoseCodeMovedAfterItWasChosenIsRefusedAndTheListsReadAgain) {
    const ChosenInput& c = GetParam();
    for (Move move : {Move::Renumber, Move::Swap, Move::Reissue})
        for (When when : {When::BeforeThePress, When::BetweenCheckAndWrite}) {
            SCOPED_TRACE(std::string(kMoveNames[int(move)]) +
                         (when == When::BeforeThePress ? ", before the press" : ", between check and write"));
            fill();
            c.open(*this);
            set(c.others);
            const QString chosen = chosenItem(c.master, move);
            choose(c.input, chosen);

            QList<QVariantList> afterMove;
            EXPECT_EQ(pressAfter(move, when, afterMove), QStringList{QString::fromUtf8(c.noEntry)});
            EXPECT_EQ(tableRows(), afterMove);  // nothing stored
            EXPECT_EQ(focused(), QLatin1String(c.input));
            // What was typed and chosen stays; the list shows the entries as they are now.
            EXPECT_EQ(text(c.input), chosen);
            EXPECT_EQ(texts(c.others), c.others);
            const QStringList listed = combo(c.input)->Items();
            EXPECT_TRUE(listed.contains(itemAfter(c.master, move))) << listed.join(u'|').toStdString();
            EXPECT_FALSE(listed.contains(chosen)) << listed.join(u'|').toStdString();

            // The entry chosen again as the list shows it now is saved under its code of now.
            const QString again = itemAfter(c.master, move);
            const qint64 before = rowsNaming(CodeOfItem(again));
            choose(c.input, again);
            MsgBoxRecorder boxes;
            press(c.button);
            EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.saved)});
            EXPECT_EQ(rowsNaming(CodeOfItem(again)), before + 1);
        }
}

// A code the window put in itself from the row it shows stands for the entry it named then:
// the shop and model of the corrected record, the area of the shop and the maker of the
// model chosen in their register windows, the shop of the event chosen.
struct LoadedInput {
    const char* name;
    const char* namingRow;  // makes the row the window shows name entry "00003"
    std::function<void(ChosenEntry&)> open;
    const char* input;
    const char* button;
    Master master;
    const char* table;
    const char* noEntry;
    const char* saved;
};
void PrintTo(const LoadedInput& c, std::ostream* os) { *os << c.name; }

const std::vector<LoadedInput>& loadedInputs() {
    static const std::vector<LoadedInput> inputs = {
        {"correction window, shop", "UPDATE MainTbl SET MiseCd = '00003'",
         [](ChosenEntry& t) { t.openDialog<Syusi_Syusei>(1); }, "Cmb_Mise", "Cmd_Touroku", Master::Mise, "MainTbl",
         "＜店＞　未登録？", "成功！"},
        {"correction window, model", "UPDATE MainTbl SET KisyuCd = '00003'",
         [](ChosenEntry& t) { t.openDialog<Syusi_Syusei>(1); }, "Cmb_Kisyu", "Cmd_Touroku", Master::Kisyu, "MainTbl",
         "＜機種＞　未登録？", "成功！"},
        {"shop register, area", "UPDATE MiseMst SET AreaCd = '00003' WHERE MiseCd = '00001'",
         [](ChosenEntry& t) {
             t.openDialog<Mise_Touroku>();
             t.choose("Cmb_M_MiseCd", "00001 駅前");
         },
         "Cmb_Area", "Cmb_Touroku", Master::Area, "MiseMst", "＜地域コード＞　未登録？", "成功"},
        {"model register, maker", "UPDATE KisyuMst SET MakerCd = '00003' WHERE KisyuCd = '00001'",
         [](ChosenEntry& t) {
             t.openDialog<Kisyu_Touroku>();
             t.choose("Cmb_K_KisyuCd", "00001 K1");
         },
         "Cmb_Maker", "Cmd_K_Touroku", Master::Maker, "KisyuMst", "＜メーカーコード＞　未登録？", "成功"},
        {"event register, shop", "UPDATE IbentMst SET MiseCd = '00003'",
         [](ChosenEntry& t) {
             t.openDialog<Ibe_Touroku>();
             t.choose("Cmb_I_IbeCd", "00001 月末");
         },
         "Cmb_I_Mise", "Cmd_I_Touroku", Master::Mise, "IbentMst", "＜店コード＞　未登録？", "成功"},
    };
    return inputs;
}

class EachLoadedInput : public ChosenEntry, public ::testing::WithParamInterface<LoadedInput> {};

TEST_P(EachLoadedInput, ACodeLoadedFromTheRowShownIsSavedOnlyWhileItNamesTheSameEntry) {
    const LoadedInput& c = GetParam();
    const auto rows = [&] {
        return queryRows(MdbPath, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(c.table)));
    };
    for (std::optional<Move> move : {std::optional<Move>(), std::optional(Move::Renumber), std::optional(Move::Swap)}) {
        SCOPED_TRACE(move ? kMoveNames[int(*move)] : "no move");
        fill();
        execSql(MdbPath, QString::fromUtf8(c.namingRow));
        c.open(*this);
        ASSERT_EQ(text(c.input), "00003");  // the bare code of the entry "00003 " + its name
        if (move) moveCodes(c.master, *move);
        const auto before = rows();
        MsgBoxRecorder boxes;
        press(c.button);
        if (!move) {
            // Saved unchanged: the same entry.
            EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.saved)});
            continue;
        }
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.noEntry)});
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(text(c.input), "00003");
        EXPECT_EQ(focused(), QLatin1String(c.input));
    }
}

// A register window's own entry, chosen in its code list, is rewritten or deleted only
// while its code is still its own: an entry that another copy moved onto the code is
// neither written over nor deleted.
struct Register {
    const char* name;
    std::function<void(ChosenEntry&)> open;
    Master master;
    const char* codeList;
    const char* nameBox;
    const char* save;
    const char* remove;
};
void PrintTo(const Register& r, std::ostream* os) { *os << r.name; }

const std::vector<Register>& registers() {
    static const std::vector<Register> windows = {
        {"shop register", [](ChosenEntry& t) { t.openDialog<Mise_Touroku>(); }, Master::Mise, "Cmb_M_MiseCd",
         "Txt_M_MiseName", "Cmb_Touroku", "Cmb_Delete"},
        {"model register", [](ChosenEntry& t) { t.openDialog<Kisyu_Touroku>(); }, Master::Kisyu, "Cmb_K_KisyuCd",
         "Txt_K_KisyuName", "Cmd_K_Touroku", "Cmd_Delete"},
        {"area register", [](ChosenEntry& t) { t.openDialog<Area_Touroku>(); }, Master::Area, "Cmb_AreaCd",
         "Txt_AreaName", "Cmd_Touroku", "Cmd_Delete"},
        {"maker register", [](ChosenEntry& t) { t.openDialog<Maker_Touroku>(); }, Master::Maker, "Cmb_MakerCd",
         "Txt_MakerName", "Cmd_Touroku", "Cmd_Delete"},
    };
    return windows;
}

class EachRegister : public ChosenEntry, public ::testing::WithParamInterface<Register> {
public:
    QList<QVariantList> entries() const {
        return queryRows(MdbPath, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(masterTable(GetParam().master).table)));
    }
};

TEST_P(EachRegister, TheChosenEntryIsWrittenOrDeletedOnlyUnderItsOwnCode) {
    const Register& r = GetParam();
    for (Move move : {Move::Renumber, Move::Swap, Move::Reissue})
        for (bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(kMoveNames[int(move)]) + (deleting ? ", delete" : ", rewrite"));
            fill();
            r.open(*this);
            const QString chosen = chosenItem(r.master, move);
            choose(r.codeList, chosen);
            set(r.nameBox, "改名");
            moveCodes(r.master, move);
            const auto before = entries();
            MsgBoxRecorder boxes;
            if (deleting) boxes.answer(MsgBoxResult::Yes);
            press(deleting ? r.remove : r.save);
            EXPECT_EQ(boxes.prompts().last(), "データが発見できません。");
            EXPECT_EQ(entries(), before);
            EXPECT_EQ(text(r.codeList), chosen);
            EXPECT_EQ(text(r.nameBox), "改名");
            EXPECT_TRUE(combo(r.codeList)->Items().contains(itemAfter(r.master, move)));
        }
}

// Unmoved, the chosen entry is rewritten under its code, renamed, and rewritten again under
// its new name, then deleted.
TEST_P(EachRegister, TheChosenEntryIsRewrittenRenamedAndDeleted) {
    const Register& r = GetParam();
    const MasterTable& t = masterTable(r.master);
    const auto nameOf3 = [&] {
        return queryColumn(MdbPath, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '00003'")
                                        .arg(QLatin1String(t.nameColumn), QLatin1String(t.table),
                                             QLatin1String(t.codeColumn)));
    };
    r.open(*this);
    choose(r.codeList, item(r.master, "00003"));
    for (const char* name : {"改名", "再改名"}) {
        set(r.nameBox, name);
        MsgBoxRecorder boxes;
        press(r.save);
        EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
        EXPECT_EQ(nameOf3(), QVariantList{QString::fromUtf8(name)});
    }
    MsgBoxRecorder boxes;
    boxes.answer(MsgBoxResult::Yes);
    press(r.remove);
    EXPECT_EQ(boxes.prompts().last(), "成功");
    EXPECT_EQ(nameOf3(), QVariantList{});
}

// The event register's own event, chosen in its code list, is replaced or deleted only while
// its code is still its own: the rules of an event that another copy moved onto the code
// (a swap of two events, or the top event deleted and its code given to a new one) stay.
TEST_F(ChosenEntry, TheChosenEventIsReplacedOrDeletedOnlyUnderItsOwnCode) {
    const auto events = [] { return queryRows(MdbPath, "SELECT * FROM IbentMst ORDER BY 1, 2"); };
    enum class EventMove { Swap, Reissue };
    for (EventMove move : {EventMove::Swap, EventMove::Reissue})
        for (bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(move == EventMove::Swap ? "swap" : "reissue") + (deleting ? ", delete" : ", replace"));
            fill();
            execSql(MdbPath, "INSERT INTO IbentMst (IbentCd, EdaCd, MiseCd, IbentName, Ptn, Data) "
                             "VALUES ('00002', '00001', '00001', '周年', '1', '07')");
            openDialog<Ibe_Touroku>();
            choose("Cmb_I_IbeCd", "00002 周年");
            set("Txt_I_IbeName", "改名");
            if (move == EventMove::Swap) {
                ASSERT_EQ(Koukan_IbentCd(MdbPath, "00001", "00002"), 0);
            } else {
                ASSERT_EQ(Del_IbentMst(MdbPath, "00002"), 0);
                QString code;
                IbentMstRec r;
                r.MiseCd = "00001";
                r.IbentName = "新顔";
                r.Ptn = "5";
                r.KousinDate = clock;
                ASSERT_EQ(Save_IbentMst(MdbPath, code, {r}), 0);
                ASSERT_EQ(code, "00002");
            }
            const auto before = events();
            MsgBoxRecorder boxes;
            if (deleting) boxes.answer(MsgBoxResult::Yes);
            press(deleting ? "Cmb_Delete" : "Cmd_I_Touroku");
            EXPECT_EQ(boxes.prompts().last(), "データが発見できません。");
            EXPECT_EQ(events(), before);
            EXPECT_EQ(text("Cmb_I_IbeCd"), "00002 周年");
            EXPECT_EQ(text("Txt_I_IbeName"), "改名");
            EXPECT_TRUE(combo("Cmb_I_IbeCd")->Items().contains(move == EventMove::Swap ? "00001 周年" : "00002 新顔"));
        }
}

// Unmoved, the chosen event is replaced, renamed, replaced again under its new name, and
// deleted.
TEST_F(ChosenEntry, TheChosenEventIsReplacedRenamedAndDeleted) {
    openDialog<Ibe_Touroku>();
    choose("Cmb_I_IbeCd", "00001 月末");
    for (const char* name : {"改名", "再改名"}) {
        set("Txt_I_IbeName", name);
        MsgBoxRecorder boxes;
        press("Cmd_I_Touroku");
        EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
        EXPECT_EQ(queryColumn(MdbPath, "SELECT IbentName FROM IbentMst"), QVariantList{QString::fromUtf8(name)});
    }
    MsgBoxRecorder boxes;
    boxes.answer(MsgBoxResult::Yes);
    press("Cmb_Delete");
    EXPECT_EQ(boxes.prompts().last(), "成功");
    EXPECT_EQ(queryColumn(MdbPath, "SELECT COUNT(*) FROM IbentMst"), QVariantList{0});
}

INSTANTIATE_TEST_SUITE_P(Windows, EachRegister, ::testing::ValuesIn(registers()),
                         [](const ::testing::TestParamInfo<Register>& i) { return CaseName(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Windows, EachLoadedInput, ::testing::ValuesIn(loadedInputs()),
                         [](const ::testing::TestParamInfo<LoadedInput>& i) { return CaseName(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Windows, EachChosenInput, ::testing::ValuesIn(chosenInputs()),
                         [](const ::testing::TestParamInfo<ChosenInput>& i) { return CaseName(i.param.name); });

}  // namespace
