// A save refused because another program holds the file says so: the window's own failure
// message, then a line naming the held file; nothing is stored, and the same save goes
// through once the other program lets go.

#include "main_window/MainWindowFixture.h"
#include "platform/db/Db.h"
#include "store/BusyStatus.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/MsgBoxRecorder.h"
#include "support/ShortBusyWait.h"

#include <QApplication>
#include <QPushButton>

namespace {

const QString kHeld = QStringLiteral("\n（データベースを他のプログラムが使用中です。しばらくしてからもう一度お試しください。）");

TEST(FailureMessage, NamesTheHeldFileOnlyForTheBusyStatus) {
    const QString m = QStringLiteral("更新失敗！");
    EXPECT_EQ(FailureMessage(m, 1), m);
    EXPECT_EQ(FailureMessage(m, 4), m);
    EXPECT_EQ(FailureMessage(m, kBusyStatus), m + kHeld);
}

class BusyEntry : public MainWindowTest {
protected:
    ShortBusyWait shortWait;
    void SetUp() override {
        createDatabase();
        exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', '駅前');"
             "INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00002', '海')");
        startShown();
        QApplication::processEvents();
    }
    QStringList pressSave() {
        combo("Cmb_Mise")->setEditText("00001 駅前");
        combo("Cmb_Kisyu")->setEditText("00002 海");
        combo("Cmb_M_Date(0)")->setEditText("2005");
        combo("Cmb_M_Date(1)")->setEditText("3");
        combo("Cmb_M_Date(2)")->setEditText("7");
        combo("Cmb_Syusi")->setEditText("-500");
        MsgBoxRecorder boxes;
        control<QPushButton>("Cmd_Touroku")->click();
        return boxes.prompts();
    }
};

TEST_F(BusyEntry, AHeldFileIsNamedAndTheSaveGoesThroughOnceReleased) {
    for (const char* hold : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        {
            Db other;
            ASSERT_TRUE(other.open(MdbPath));
            ASSERT_TRUE(other.exec(QString::fromLatin1(hold))) << hold;
            EXPECT_EQ(pressSave(), QStringList{QStringLiteral("insert失敗！") + kHeld}) << hold;
            other.exec(QStringLiteral("ROLLBACK"));
        }
        EXPECT_EQ(queryRows(MdbPath, "SELECT COUNT(*) FROM MainTbl")[0][0].toInt(), 0) << hold;
    }
    EXPECT_EQ(pressSave(), QStringList{QStringLiteral("成功！")});
    EXPECT_EQ(queryRows(MdbPath, "SELECT COUNT(*) FROM MainTbl")[0][0].toInt(), 1);
}

}  // namespace
