#include "record_entry/Syusi_Syusei.h"

#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/OpenWindow.h"
#include "store/Globals.h"
#include "store/Mst_Seiri.h"
#include "support/DbRows.h"
#include "support/InputDriver.h"
#include "support/MasterEntry.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using Texts = Inputs;

// Every input of the window, by name.
const char* const kInputs[] = {
    "Cmb_M_Date(0)", "Cmb_M_Date(1)", "Cmb_M_Date(2)", "Cmb_Mise",     "Cmb_Kisyu",    "Cmb_Syusi",
    "Cmb_Kaisyu",    "Cmb_Tousi",     "Txt_T_Kakutoku", "Txt_SouGame", "Txt_T_BIG",    "Txt_T_REG",
    "Txt_T_AT",      "Txt_T_CT",      "Cmb_Kadou(0)",  "Cmb_Kadou(1)", "Cmb_Kadou(2)", "TxtComment",
};

// Texts of a window that shows no record: every input empty, the filters on all.
Texts emptyInputs() {
    Texts t;
    for (const char* n : kInputs) t[n] = QString();
    t["Cmb_Area"] = "すべての地域";
    t["Cmb_Maker"] = "すべてのメーカー";
    return t;
}

class SyusiSyuseiTest : public ::testing::Test, public InputDriver {
protected:
    SyusiSyuseiTest() : InputDriver([this] { return window.get(); }) {}
    void SetUp() override {
        MdbPath = mdb.create();
        MiseOrder = KisyuOrder = AreaOrder = MakerOrder = QString();
        Area("00001", "北").store();
        Area("00002", "南").store();
        Maker("00001", "M1").store();
        Maker("00002", "M2").store();
        Shop("00001", "駅前").areaCd("00001").store();
        Shop("00002", "本町").areaCd("00001").store();
        Shop("00003", "港").areaCd("00002").store();
        Model("00001", "K1").makerCd("00001").store();
        Model("00002", "K2").makerCd("00002").store();
        // A complete record whose values all agree, so that it can be saved unchanged.
        PlayRecord("2005-03-07").kanriNo(57).tousi(5000).kaisyu(2000).syusi(-3000).kakutoku(1500).miseCd("00003")
            .kisyuCd("00002").souGame(3000).big(7).reg(3).at(0).ct(1).workTime(870).workTimeSt(QTime(9, 0))
            .workTimeEd(QTime(23, 30)).comment("good day").kousinDate(QDate(2005, 3, 8), QTime(22, 0)).store();
    }

    void exec(const char* sql) { execSql(MdbPath, QString::fromUtf8(sql)); }

    // Makes the window for record `no` and runs its load step, as the opener does.
    Syusi_Syusei& open(qint32 no) {
        window = std::make_unique<Syusi_Syusei>(nullptr, [this] { return clock; });
        window->SyuseiKanriNo = no;
        window->Form_Load();
        return *window;
    }
    // Shown and active, so that the focus moves as it does for the user.
    Syusi_Syusei& openShown(qint32 no) {
        open(no);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        return *window;
    }

    // The texts of every input and of both filters.
    Texts texts() { return InputDriver::texts(emptyInputs()); }
    QList<QVariantList> record(qint32 no) {
        return queryRows(MdbPath, "SELECT * FROM MainTbl WHERE KanriNo = ?", {no});
    }

    TempMdb mdb;
    QDateTime clock{QDate(2006, 4, 9), QTime(12, 34, 56)};
    std::unique_ptr<Syusi_Syusei> window;
};

TEST_F(SyusiSyuseiTest, ShowsTheStoredRecordInItsInputs) {
    open(57);  // no recorder: any message box fails the test
    Texts expected{
        {"Cmb_M_Date(0)", "2005"}, {"Cmb_M_Date(1)", "3"},    {"Cmb_M_Date(2)", "7"},  {"Cmb_Mise", "00003"},
        {"Cmb_Kisyu", "00002"},    {"Cmb_Syusi", "-3000"},    {"Cmb_Kaisyu", "2000"},  {"Cmb_Tousi", "5000"},
        {"Txt_T_Kakutoku", "1500"}, {"Txt_SouGame", "3000"},  {"Txt_T_BIG", "7"},      {"Txt_T_REG", "3"},
        {"Txt_T_AT", "0"},         {"Txt_T_CT", "1"},         {"Cmb_Kadou(0)", "14:30"}, {"Cmb_Kadou(1)", "09:00"},
        {"Cmb_Kadou(2)", "23:30"}, {"TxtComment", "good day"}, {"Cmb_Area", "すべての地域"},
        {"Cmb_Maker", "すべてのメーカー"},
    };
    EXPECT_EQ(texts(), expected);

    // The lists are the entry page's: every shop and model as code and name, the value lists
    // as they are (the start list's first item carries its blank), nothing chosen.
    EXPECT_EQ(combo("Cmb_Mise")->Items(), (QStringList{"00001 駅前", "00002 本町", "00003 港"}));
    EXPECT_EQ(combo("Cmb_Kisyu")->Items(), (QStringList{"00001 K1", "00002 K2"}));
    EXPECT_EQ(combo("Cmb_Area")->Items(), (QStringList{"すべての地域", "00001 北", "00002 南"}));
    EXPECT_EQ(combo("Cmb_Kadou(1)")->List(0), "9:00 ");
    EXPECT_EQ(combo("Cmb_Syusi")->count(), 401);
    EXPECT_EQ(combo("Cmb_Tousi")->count(), 201);
    EXPECT_EQ(combo("Cmb_M_Date(1)")->count(), 12);
    for (auto* c : window->findChildren<EditCombo*>()) EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();

    EXPECT_EQ(window->windowTitle(), "収支修正画面");
    EXPECT_EQ(window->size(), QSize(518, 284));
    EXPECT_EQ(window->findChild<QPushButton*>("Cmd_Touroku")->text(), "修正");
    EXPECT_EQ(window->findChild<QPushButton*>("Cmd_Close")->text(), "閉じる");
}

TEST_F(SyusiSyuseiTest, ValuesNotEnteredShowEmptyAndNumbersShowPlain) {
    // Each record differs from the first in a few columns; unlisted inputs show as there.
    const struct {
        const char* columns;  // SET clause for record 57
        Texts shown;
    } cases[] = {
        {"WorkTime = 90", {{"Cmb_Kadou(0)", "1:30"}}},
        {"WorkTime = 0", {{"Cmb_Kadou(0)", "0:00"}}},
        {"WorkTime = 1500", {{"Cmb_Kadou(0)", "25:00"}}},
        {"WorkTime = NULL, WorkTimeSt = NULL, WorkTimeEd = NULL",
         {{"Cmb_Kadou(0)", ""}, {"Cmb_Kadou(1)", ""}, {"Cmb_Kadou(2)", ""}}},
        {"Tousi = NULL, Kaisyu = NULL, Syusi = 0", {{"Cmb_Tousi", ""}, {"Cmb_Kaisyu", ""}, {"Cmb_Syusi", "0"}}},
        {"Tousi = 999.5, Syusi = 1234567", {{"Cmb_Tousi", "999.5"}, {"Cmb_Syusi", "1234567"}}},
        {"Kakutoku = NULL, SouGame = NULL, BIG = NULL, REG = NULL, AT = NULL, CT = NULL, Comment = NULL",
         {{"Txt_T_Kakutoku", ""}, {"Txt_SouGame", ""}, {"Txt_T_BIG", ""}, {"Txt_T_REG", ""}, {"Txt_T_AT", ""},
          {"Txt_T_CT", ""}, {"TxtComment", ""}}},
        {"WorkDate = '2010-12-31 00:00:00', WorkTimeSt = '1899-12-30 00:05:00'",
         {{"Cmb_M_Date(0)", "2010"}, {"Cmb_M_Date(1)", "12"}, {"Cmb_M_Date(2)", "31"}, {"Cmb_Kadou(1)", "00:05"}}},
        // A shop and a model deleted since keep their codes in the texts.
        {"MiseCd = '00009', KisyuCd = '12'", {{"Cmb_Mise", "00009"}, {"Cmb_Kisyu", "12"}}},
    };
    open(57);
    const Texts first = texts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        exec("DELETE FROM MainTbl WHERE KanriNo = 58; "
             "INSERT INTO MainTbl SELECT 58, WorkDate, Tousi, Kaisyu, Syusi, Kakutoku, MiseCd, KisyuCd, SouGame, "
             "BIG, REG, AT, CT, WorkTime, WorkTimeSt, WorkTimeEd, Comment, KousinDate FROM MainTbl WHERE KanriNo = 57");
        execSql(MdbPath, QStringLiteral("UPDATE MainTbl SET %1 WHERE KanriNo = 58").arg(QLatin1String(c.columns)));
        Texts expected = first;
        for (const auto& [name, t] : c.shown) expected[name] = t;
        open(58);
        EXPECT_EQ(texts(), expected);
    }
}


TEST_F(SyusiSyuseiTest, ANumberWithoutRecordAMasterOrADatabaseGivesEmptyInputsQuietly) {
    open(58);  // never assigned
    EXPECT_EQ(texts(), emptyInputs());
    EXPECT_EQ(combo("Cmb_Mise")->count(), 3);

    // A master that cannot be read stops the reading before the record: the lists read
    // up to it stay, the record is not shown.
    exec("DROP TABLE MakerMst");
    open(57);
    EXPECT_EQ(texts(), emptyInputs());
    EXPECT_EQ(combo("Cmb_Mise")->count(), 3);
    EXPECT_EQ(combo("Cmb_Area")->count(), 3);
    EXPECT_EQ(combo("Cmb_Maker")->count(), 1);

    const QByteArray stored = readFileBytes(MdbPath);
    MdbPath = mdb.file("missing.mdb");
    open(57);
    EXPECT_EQ(texts(), emptyInputs());
    EXPECT_EQ(combo("Cmb_Mise")->count(), 0);
    EXPECT_EQ(combo("Cmb_Area")->count(), 0);  // not even the "all" item
    EXPECT_EQ(combo("Cmb_Syusi")->count(), 401);
    EXPECT_FALSE(QFile::exists(MdbPath));
    EXPECT_EQ(readFileBytes(mdb.path()), stored);  // the load never writes
}

TEST_F(SyusiSyuseiTest, TheOpenerMakesAFreshWindowEachTimeWithTheFocusOnTheYear) {
    std::vector<Pointer> pointers;
    const PointerListener previous = setPointerListener([&](Pointer p) { pointers.push_back(p); });
    QStringList shops;
    QString focus;
    QWidget* over = nullptr;
    const ShowModalHook before = setShowModalHook([&](QDialog* d) {
        over = d->parentWidget();
        d->show();
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        const InputDriver shown(d);
        shops = shown.combo("Cmb_Mise")->Items();
        EXPECT_EQ(shown.text("Cmb_Mise"), "00003");
        shown.click("Cmd_Close");
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    QWidget opener;  // the window whose button opens it
    opener.show();
    QApplication::setActiveWindow(&opener);
    const auto record57 = [](Syusi_Syusei& w) { w.SyuseiKanriNo = 57; };
    EXPECT_EQ(OpenWindow<Syusi_Syusei>(record57), QDialog::Rejected);
    EXPECT_EQ(over, &opener);  // so it stands centred over it
    EXPECT_EQ(focus, "Cmb_M_Date(0)");
    EXPECT_EQ(pointers, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));

    // A shop added in between is listed at the next opening, once.
    Shop("00004", "新").store();
    OpenWindow<Syusi_Syusei>(record57);
    EXPECT_EQ(shops, (QStringList{"00001 駅前", "00002 本町", "00003 港", "00004 新"}));
    setShowModalHook(before);
    setPointerListener(previous);
}

TEST_F(SyusiSyuseiTest, KeyboardOrderPutsTheBalanceFirstAndTheButtonsLast) {
    open(57);
    const QStringList expected{"Cmb_M_Date(0)", "Cmb_M_Date(1)", "Cmb_M_Date(2)", "Cmb_Mise", "Cmb_Area",
                               "Cmb_Kisyu", "Cmb_Maker", "Cmb_Syusi", "Cmb_Kaisyu", "Cmb_Tousi", "Txt_T_Kakutoku",
                               "Txt_SouGame", "Txt_T_BIG", "Txt_T_REG", "Txt_T_AT", "Txt_T_CT", "Cmb_Kadou(0)",
                               "Cmb_Kadou(1)", "Cmb_Kadou(2)", "TxtComment", "Cmd_Touroku", "Cmd_Close",
                               "Cmb_Clear"};
    QStringList seen;
    QWidget* w = combo("Cmb_M_Date(0)");
    for (int guard = 0; w && guard < 500 && seen.size() < expected.size(); ++guard, w = w->nextInFocusChain())
        if (expected.contains(w->objectName()) && !seen.contains(w->objectName())) seen << w->objectName();
    EXPECT_EQ(seen, expected);
}

TEST_F(SyusiSyuseiTest, CorrectingUnchangedRewritesTheSameValuesWithANewUpdateTimeAndCloses) {
    const auto before = record(57);
    openShown(57);
    MsgBoxRecorder boxes;
    click("Cmd_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"成功！"});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);

    auto expected = before;
    expected[0][17] = "2006-04-09 12:34:56";  // KousinDate: the time of the save
    EXPECT_EQ(record(57), expected);
    EXPECT_EQ(queryColumn(MdbPath, "SELECT count(*) FROM MainTbl"), QVariantList{1});
}

TEST_F(SyusiSyuseiTest, ACorrectionIsWrittenUnderTheSameNumber) {
    openShown(57);
    set("Cmb_Mise", "00001 駅前");
    set("TxtComment", "  fixed ");
    set("Cmb_M_Date(2)", "8 ");
    MsgBoxRecorder boxes;
    click("Cmd_Touroku");
    EXPECT_EQ(queryRows(MdbPath, "SELECT KanriNo, MiseCd, Comment, WorkDate FROM MainTbl"),
              (QList<QVariantList>{{57, "00001", "fixed", "2005-03-08 00:00:00"}}));
}

TEST_F(SyusiSyuseiTest, AFailedCheckOrUpdateKeepsTheWindowOpenAndTheRecord) {
    const auto before = record(57);
    openShown(57);
    {
        set("Cmb_Syusi", "x");
        MsgBoxRecorder boxes;
        click("Cmd_Touroku");
        EXPECT_EQ(boxes.prompts(), QStringList{"＜収支＞　数字？"});
        EXPECT_TRUE(window->isVisible());
    }
    set("Cmb_Syusi", "-3000");
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON MainTbl BEGIN SELECT RAISE(ABORT, 'refused'); END");
    MsgBoxRecorder boxes;
    click("Cmd_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"更新失敗！"});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text("Cmb_Syusi"), "-3000");
    EXPECT_EQ(record(57), before);
}

TEST_F(SyusiSyuseiTest, CorrectingARecordDeletedSinceReportsTheFailedUpdate) {
    openShown(57);
    exec("DELETE FROM MainTbl");
    MsgBoxRecorder boxes;
    click("Cmd_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"更新失敗！"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(queryColumn(MdbPath, "SELECT count(*) FROM MainTbl"), QVariantList{0});
}

// Another copy renumbers the play records while the window is open: the record read moves
// to another number and the next record takes its number. The correction writes over
// neither: the record of the number is not the one read, and the update reports its failure
// as for a record deleted since.
TEST_F(SyusiSyuseiTest, ARecordRenumberedSinceItWasReadIsNotWrittenOver) {
    exec("UPDATE MainTbl SET KanriNo = 3");
    PlayRecord("2005-03-09").kanriNo(1).syusi(100).miseCd("00001").kisyuCd("00001").store();
    PlayRecord("2005-03-10").kanriNo(4).syusi(200).miseCd("00001").kisyuCd("00001").comment("next").store();
    openShown(3);
    ASSERT_EQ(Mst_Seiri(MdbPath), 0);  // 1, 3, 4 become 1, 2, 3: number 3 is the next record now
    const auto before = queryRows(MdbPath, "SELECT * FROM MainTbl ORDER BY KanriNo");
    set("Cmb_Syusi", "0");
    set("Cmb_Kaisyu", "");
    set("Cmb_Tousi", "");
    MsgBoxRecorder boxes;
    click("Cmd_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"更新失敗！"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(queryRows(MdbPath, "SELECT * FROM MainTbl ORDER BY KanriNo"), before);
}

TEST_F(SyusiSyuseiTest, CloseLeavesTheDatabaseAsItWas) {
    const QByteArray stored = readFileBytes(MdbPath);
    openShown(57);
    set("TxtComment", "changed");
    set("Cmb_Syusi", "0");
    click("Cmd_Close");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(readFileBytes(MdbPath), stored);
}

TEST_F(SyusiSyuseiTest, EscapeKeepsTheWindowOpenWithTheCorrectionsTyped) {
    const QByteArray stored = readFileBytes(MdbPath);
    bool open = false;
    QString comment;
    const ShowModalHook before = setShowModalHook([&](QDialog* d) {
        d->show();
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        auto* input = d->findChild<QLineEdit*>("TxtComment");
        input->setFocus();
        input->setText("corrected");
        d->findChild<EditCombo*>("Cmb_Syusi")->setEditText("0");
        for (QWidget* w : {static_cast<QWidget*>(input), QApplication::focusWidget(), static_cast<QWidget*>(d)}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w, &press);
        }
        QApplication::processEvents();
        open = d->isVisible();
        comment = input->text();
        d->findChild<QPushButton*>("Cmd_Close")->click();
        return d->result();
    });
    OpenWindow<Syusi_Syusei>([](Syusi_Syusei& w) { w.SyuseiKanriNo = 57; });
    setShowModalHook(before);
    EXPECT_TRUE(open);
    EXPECT_EQ(comment, "corrected");
    EXPECT_EQ(readFileBytes(MdbPath), stored);
}

TEST_F(SyusiSyuseiTest, CompletionFiltersAndClearActAsOnTheEntryPage) {
    openShown(57);
    choose("Cmb_Tousi", 1);  // 1000 against the recovery 2000
    EXPECT_EQ(text("Cmb_Syusi"), "1000");
    choose("Cmb_Kadou(2)", 3);  // 12:00 after the start 09:00
    EXPECT_EQ(text("Cmb_Kadou(0)"), "3:00");

    choose("Cmb_Area", 2);  // "00002 南"
    EXPECT_EQ(combo("Cmb_Mise")->Items(), QStringList{"00003 港"});
    EXPECT_EQ(text("Cmb_Mise"), "");
    choose("Cmb_Maker", 1);  // "00001 M1"
    EXPECT_EQ(combo("Cmb_Kisyu")->Items(), QStringList{"00001 K1"});
    EXPECT_EQ(text("Cmb_Kisyu"), "");

    click("Cmb_Clear");
    Texts expected = emptyInputs();
    expected["Cmb_M_Date(0)"] = "2006";
    expected["Cmb_M_Date(1)"] = "4";
    expected["Cmb_M_Date(2)"] = "9";
    expected["Cmb_Syusi"] = "0";
    expected["Cmb_Area"] = "00002 南";
    expected["Cmb_Maker"] = "00001 M1";
    EXPECT_EQ(texts(), expected);
    EXPECT_EQ(combo("Cmb_Mise")->Items(), QStringList{"00003 港"});
}

}  // namespace

namespace {

// A record opened and corrected without a change keeps every value, also one longer than
// its box lets the user type; a stored shop or model that is no code, or a value the checks
// refuse, is refused with the check's message and the record stays as it was.
TEST_F(SyusiSyuseiTest, CorrectingUnchangedKeepsLongValuesAndRefusesWhatTheChecksRefuse) {
    const QString comment200(200, QChar(u'あ'));
    const struct {
        QString columns;      // SET clause for record 57
        QString shownInput;   // an input and the text it shows
        QString shown;
        const char* message;  // the one message of the press
        const char* focus;    // "" for no check of the focus
    } cases[] = {
        {"BIG = 123456, REG = 100000, AT = 2147483647, CT = 99998", "Txt_T_BIG", "123456", "成功！", ""},
        {"Kakutoku = 2147483647, SouGame = 2000000000", "Txt_T_Kakutoku", "2147483647", "成功！", ""},
        {QStringLiteral("Comment = '%1'").arg(comment200), "TxtComment", comment200, "成功！", ""},
        {"Kakutoku = -1234567890", "Txt_T_Kakutoku", "-1234567890", "＜獲得枚数＞　数字？", "Txt_T_Kakutoku"},
        {"KisyuCd = '12'", "Cmb_Kisyu", "12", "＜機種＞　コード？", "Cmb_Kisyu"},
        {"MiseCd = '\u30000001'", "Cmb_Mise", "\u30000001", "＜店＞　コード？", "Cmb_Mise"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns.left(40).toStdString());
        exec("DELETE FROM MainTbl WHERE KanriNo <> 57");
        exec("UPDATE MainTbl SET KanriNo = 58 WHERE KanriNo = 57");
        exec("INSERT INTO MainTbl SELECT 57, WorkDate, Tousi, Kaisyu, Syusi, Kakutoku, MiseCd, KisyuCd, SouGame, "
             "BIG, REG, AT, CT, WorkTime, WorkTimeSt, WorkTimeEd, Comment, KousinDate FROM MainTbl WHERE KanriNo = 58");
        exec("DELETE FROM MainTbl WHERE KanriNo = 58");
        execSql(MdbPath, QStringLiteral("UPDATE MainTbl SET %1 WHERE KanriNo = 57").arg(c.columns));
        auto expected = record(57);
        openShown(57);
        EXPECT_EQ(text(c.shownInput), c.shown);
        MsgBoxRecorder boxes;
        press("Cmd_Touroku");
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.message)});
        if (*c.focus) { EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.focus)); }
        if (boxes.prompts().value(0) == "成功！") expected[0][17] = "2006-04-09 12:34:56";  // the save time
        EXPECT_EQ(record(57), expected);
    }
}

// A typed name, or a code that names no entry of its master, is refused as on the entry
// page; so is the code of a shop deleted since the record was saved, which the window
// shows as stored: the user picks an entry before the record can be saved again.
TEST_F(SyusiSyuseiTest, AShopOrModelThatIsNoEntryIsRefusedAndTheWindowStaysOpen) {
    const auto before = record(57);
    openShown(57);
    const struct {
        const char* input;
        const char* text;
        const char* message;
    } cases[] = {
        {"Cmb_Mise", "ニュー銀河", "＜店＞　コード？"},
        {"Cmb_Mise", "00009", "＜店＞　未登録？"},
        {"Cmb_Mise", "00009 港", "＜店＞　未登録？"},
        {"Cmb_Kisyu", "ニュー銀河", "＜機種＞　コード？"},
        {"Cmb_Kisyu", "00003", "＜機種＞　未登録？"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        set("Cmb_Mise", "00003");
        set("Cmb_Kisyu", "00002 K2");
        set(c.input, QString::fromUtf8(c.text));
        MsgBoxRecorder boxes;
        press("Cmd_Touroku");
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(text(c.input), QString::fromUtf8(c.text));
        EXPECT_EQ(record(57), before);
    }

    exec("DELETE FROM MiseMst WHERE MiseCd = '00003'");
    openShown(57);
    EXPECT_EQ(text("Cmb_Mise"), "00003");
    MsgBoxRecorder boxes;
    press("Cmd_Touroku");
    EXPECT_EQ(boxes.prompts(), QStringList{"＜店＞　未登録？"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(record(57), before);
}

}  // namespace
