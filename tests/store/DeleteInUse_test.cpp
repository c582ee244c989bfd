// A master's delete asks whether a row still names the entry and deletes it in one write:
// another copy of the program that saves a row naming the entry at the same moment either
// has its row seen by the question (the delete is refused as in use) or finds the entry gone
// (its save is refused by its own check). Never do both report success, leaving a row that
// names an entry that is gone.

#include "platform/db/Db.h"
#include "store/BusyStatus.h"
#include "store/EntryCode.h"
#include "store/MainTbl.h"
#include "store/MstStore.h"
#include "support/DbRows.h"
#include "support/MasterEntry.h"
#include "support/ShortBusyWait.h"
#include "support/TempMdb.h"

#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

const QDateTime kSaved(QDate(2005, 3, 4), QTime(12, 0));

// The other copy's save of a row that names entry "00001" of each master, by the store's
// own writer: a play record of shop and model "00001", a shop of area "00001", a model of
// maker "00001".
qint16 savePlayRecord(const QString& path) {
    return Ins_MainTbl(path, {.WorkDate = QDateTime(QDate(2005, 1, 2), QTime(0, 0)),
                              .Syusi = Currency::fromYen(100),
                              .MiseCd = "00001",
                              .KisyuCd = "00001",
                              .KousinDate = kSaved});
}
qint16 saveShopOfArea(const QString& path) {
    return Ins_MiseMst(path, {.MiseName = "港", .AreaCd = "00001", .KousinDate = kSaved});
}
qint16 saveModelOfMaker(const QString& path) {
    return Ins_KisyuMst(path, {.KisyuName = "K2", .MakerCd = "00001", .KousinDate = kSaved});
}

// One master: its delete, the row of another table that names its entry "00001" as the
// other copy's save writes it, and that save through the store.
struct InUse {
    const char* name;
    Master master;
    qint16 (*del)(const QString& path, const QString& code);
    const char* namingRow;
    qint16 (*save)(const QString& path);
    const char* savedIn;  // the table the save adds its row to
};

const InUse kMasters[] = {
    {"shop", Master::Mise, Del_MiseMst, "INSERT INTO MainTbl (KanriNo, MiseCd, KisyuCd) VALUES (1, '00001', '00001')",
     savePlayRecord, "MainTbl"},
    {"model", Master::Kisyu, Del_KisyuMst,
     "INSERT INTO MainTbl (KanriNo, MiseCd, KisyuCd) VALUES (1, '00001', '00001')", savePlayRecord, "MainTbl"},
    {"area", Master::Area, Del_AreaMst, "INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00002', 's', '00001')",
     saveShopOfArea, "MiseMst"},
    {"maker", Master::Maker, Del_MakerMst,
     "INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00002', 'k', '00001')", saveModelOfMaker,
     "KisyuMst"},
};

qint64 rowsOf(const QString& path, const char* table) {
    return queryColumn(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))[0].toLongLong();
}

// A file with entry "00001" of every master, none of them in use.
QString fileWithEntries(TempMdb& t) {
    const QString path = t.create();
    Area("00001", "北").storeIn(path);
    Maker("00001", "M1").storeIn(path);
    Shop("00001", "駅前").storeIn(path);
    Model("00001", "K1").storeIn(path);
    return path;
}

qint64 entries(const QString& path, Master m) {
    const MasterTable& t = masterTable(m);
    return queryColumn(path, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '00001'")
                                 .arg(QLatin1String(t.table), QLatin1String(t.codeColumn)))[0]
        .toLongLong();
}

// The other copy has checked that the entry is there and written its row, and holds its
// write open while the delete runs: the delete must wait for it, then see the row.
TEST(DeleteInUse, ADeleteDuringASaveThatNamesTheEntryWaitsAndIsRefused) {
    for (const InUse& c : kMasters) {
        SCOPED_TRACE(c.name);
        TempMdb t;
        const QString path = fileWithEntries(t);
        const MasterTable& m = masterTable(c.master);
        Db save(path);
        ASSERT_TRUE(save.exec("BEGIN IMMEDIATE"));
        ASSERT_EQ(queryRows(save, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = '00001'")
                                      .arg(QLatin1String(m.table), QLatin1String(m.codeColumn)))
                      .size(),
                  1);
        ASSERT_TRUE(save.exec(QString::fromUtf8(c.namingRow)));

        qint16 deleted = 0;
        std::thread other([&] { deleted = c.del(path, QStringLiteral("00001")); });
        QThread::msleep(300);  // the delete has begun, well inside the three seconds it waits
        ASSERT_TRUE(save.exec("COMMIT"));
        other.join();

        EXPECT_EQ(deleted, -1);
        EXPECT_EQ(entries(path, c.master), 1);
    }
}

// The other copy saves after the delete found the entry unused and before it deleted it:
// the save cannot write until the delete is done (another program holds the file), and
// the same save once more finds the entry gone and is refused by its own check.
TEST(DeleteInUse, ASaveBetweenTheQuestionAndTheDeleteWaitsAndThenFindsTheEntryGone) {
    for (const InUse& c : kMasters) {
        SCOPED_TRACE(c.name);
        TempMdb t;
        const QString path = fileWithEntries(t);
        const qint64 before = rowsOf(path, c.savedIn);
        qint16 saved = 0;
        MstStoreTesting::afterInUseCheck = [&](Master m, const QString& code) {
            EXPECT_EQ(m, c.master);
            EXPECT_EQ(code, QStringLiteral("00001"));
            ShortBusyWait shortWait;
            saved = c.save(path);
        };
        const qint16 deleted = c.del(path, QStringLiteral("00001"));
        MstStoreTesting::afterInUseCheck = nullptr;

        EXPECT_EQ(saved, kBusyStatus);
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ(entries(path, c.master), 0);
        EXPECT_EQ(c.save(path), NoEntryStatus(c.master));
        EXPECT_EQ(rowsOf(path, c.savedIn), before);
    }
}

}  // namespace
