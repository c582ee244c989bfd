// A new user's first session: no database yet; the user creates one from the utility page,
// returns to the entry page and saves a play record, then opens it in the correction
// window by its number, corrects it and saves it again.
#include "MainWindowFixture.h"

#include "record_entry/Syusi_Syusei.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/OpenWindow.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/MsgBoxRecorder.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

namespace {

TEST_F(MainWindowTest, ANewUserCreatesTheDatabaseAndSavesAPlayRecord) {
    main& w = startShown();
    ASSERT_FALSE(QFile::exists(MdbPath));

    MsgBoxRecorder boxes;
    w.SSTab1->setCurrentIndex(3);
    boxes.answer(MsgBoxResult::Yes);
    control<QPushButton>("Cmd_MdbMade")->click();
    // A record names a shop and a model of the masters: the user registers one of each
    // first (the master windows' own tests drive that).
    exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', '駅前');"
         "INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', '海')");
    w.SSTab1->setCurrentIndex(0);

    // The entry page opened on today's date.
    EXPECT_EQ(QStringList({text("Cmb_M_Date(0)"), text("Cmb_M_Date(1)"), text("Cmb_M_Date(2)")}).join(u'/'),
              "2005/1/3");
    combo("Cmb_Mise")->setEditText("00001");
    combo("Cmb_Kisyu")->setEditText("00001");
    combo("Cmb_Tousi")->setEditText("5000");
    combo("Cmb_Kaisyu")->setEditText("12000");
    combo("Cmb_Syusi")->setEditText("7000");
    control<QLineEdit>("TxtComment")->setText("first");
    w.Cmd_Touroku->setFocus();
    w.Cmd_Touroku->click();

    // The creation's question and outcome, then the save's outcome.
    const QStringList prompts = boxes.prompts();
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_EQ(boxes.prompts()[1], boxes.prompts()[2]);
    EXPECT_EQ(queryRows(MdbPath, "SELECT KanriNo, WorkDate, MiseCd, KisyuCd, Tousi, Kaisyu, Syusi, Comment FROM MainTbl"),
              (QList<QVariantList>{{1, "2005-01-03 00:00:00", "00001", "00001", 5000, 12000, 7000, "first"}}));
    EXPECT_EQ(queryColumn(MdbPath, "SELECT KanriNo FROM KanriTbl"), (QVariantList{2}));

    // The correction window shows the stored record; the user corrects the recovery and
    // the balance and presses "修正", which saves and closes the window.
    boxes.clear();
    QStringList shown;
    bool closed = false;
    const ShowModalHook before = setShowModalHook([&](QDialog* d) {
        d->show();
        const InputDriver correction(d);
        for (const char* name : {"Cmb_M_Date(0)", "Cmb_M_Date(1)", "Cmb_M_Date(2)", "Cmb_Tousi", "Cmb_Kaisyu",
                                 "Cmb_Syusi", "Cmb_Mise", "TxtComment"})
            shown << correction.text(name);
        correction.set({{"Cmb_Kaisyu", "15000"}, {"Cmb_Syusi", "10000"}, {"TxtComment", "corrected"}});
        correction.click("Cmd_Touroku");
        closed = !d->isVisible();
        return d->result();
    });
    OpenWindow<Syusi_Syusei>([](Syusi_Syusei& c) { c.SyuseiKanriNo = 1; });
    setShowModalHook(before);

    EXPECT_EQ(shown, (QStringList{"2005", "1", "3", "5000", "12000", "7000", "00001", "first"}));
    EXPECT_TRUE(closed);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0], prompts[2]);  // the save's success message again
    EXPECT_EQ(queryRows(MdbPath, "SELECT KanriNo, WorkDate, MiseCd, KisyuCd, Tousi, Kaisyu, Syusi, Comment FROM MainTbl"),
              (QList<QVariantList>{{1, "2005-01-03 00:00:00", "00001", "00001", 5000, 15000, 10000, "corrected"}}));
    EXPECT_EQ(queryColumn(MdbPath, "SELECT KanriNo FROM KanriTbl"), (QVariantList{2}));
}

}  // namespace
