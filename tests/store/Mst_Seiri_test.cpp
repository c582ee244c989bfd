#include "store/Mst_Seiri.h"

#include "SeiriFixture.h"
#include "platform/db/Db.h"
#include "support/TempMdb.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace seiri_test;

namespace {

TEST(Mst_Seiri, ClosesEveryGapAndCarriesTheReferringRows) {
    TempMdb t;
    const QString db = t.create();
    fillWithGaps(db);
    const QStringList before = meaning(db);

    ASSERT_EQ(Mst_Seiri(t.path()), 0);

    EXPECT_EQ(rows(db, "SELECT KanriNo, Comment, MiseCd, KisyuCd FROM MainTbl ORDER BY KanriNo"),
              (QStringList{"1|r1|00001|00001", "2|r2|00002|00002", "3|r5|-|00003", "4|r6|00003|-",
                           "5|r9|00002|00001"}));
    EXPECT_EQ(rows(db, "SELECT KanriNo FROM KanriTbl"), (QStringList{"6"}));
    EXPECT_EQ(rows(db, "SELECT AreaCd, AreaName FROM AreaMst ORDER BY AreaCd"),
              (QStringList{"00001|Area1", "00002|Area3", "00003|Area4"}));
    EXPECT_EQ(rows(db, "SELECT MiseCd, MiseName, AreaCd FROM MiseMst ORDER BY MiseCd"),
              (QStringList{"00001|ShopA|00002", "00002|ShopB|00003", "00003|ShopC|-"}));
    EXPECT_EQ(rows(db, "SELECT MakerCd, MakerName FROM MakerMst ORDER BY MakerCd"),
              (QStringList{"00001|MakerA", "00002|MakerB", "00003|MakerD"}));
    EXPECT_EQ(rows(db, "SELECT KisyuCd, KisyuName, MakerCd FROM KisyuMst ORDER BY KisyuCd"),
              (QStringList{"00001|ModelX|00003", "00002|ModelY|00001", "00003|ModelZ|-"}));
    EXPECT_EQ(rows(db, "SELECT IbentCd, EdaCd, Data, MiseCd FROM IbentMst ORDER BY IbentCd, EdaCd"),
              (QStringList{"00001|00001|p1|00002", "00002|00001|q1|00001", "00002|00002|q2|00001",
                           "00002|00003|q3|00003"}));
    EXPECT_EQ(meaning(db), before);

    // A second run finds nothing to move.
    const QStringList after = everything(db);
    ASSERT_EQ(Mst_Seiri(t.path()), 0);
    EXPECT_EQ(everything(db), after);
}

TEST(Mst_Seiri, SeriesWithoutGapsOnlySetTheNextNumber) {
    struct Case {
        const char* fill;
        const char* counter;
    } cases[] = {
        {"", "7"},  // nothing at all: the counter keeps its value
        {"INSERT INTO MainTbl (KanriNo) VALUES (1), (2), (3)", "4"},  // newest records deleted
    };
    for (const Case& c : cases) {
        TempMdb t;
        const QString db = t.create();
        execSql(db, QStringLiteral("UPDATE KanriTbl SET KanriNo = 7; %1").arg(QLatin1String(c.fill)));
        execSql(db, "INSERT INTO AreaMst (AreaCd) VALUES ('00001'), ('00002');"
                "INSERT INTO MiseMst (MiseCd, AreaCd) VALUES ('00001', '00002')");
        const QStringList before = everything(db);
        ASSERT_EQ(Mst_Seiri(t.path()), 0) << c.fill;
        QStringList expected = before;
        expected.replace(expected.indexOf("KanriTbl") + 1, c.counter);
        EXPECT_EQ(everything(db), expected) << c.fill;
    }
}

// A row naming a shop that is gone moves exactly as the gaps below it say: the shops
// "00002" and "00005" close in two steps (above "00001" by 1, then above "00002" by 2),
// so the lost "00003" first becomes "00002" and then stays.
TEST(Mst_Seiri, ACodeMissingFromItsMasterMovesAsTheGapsBelowIt) {
    TempMdb t;
    const QString db = t.create();
    execSql(db, "INSERT INTO MiseMst (MiseCd) VALUES ('00002'), ('00005')");
    for (const char* shop : {"00002", "00003", "00005", "00009"}) PlayRecord().miseCd(shop).storeIn(db);
    ASSERT_EQ(Mst_Seiri(t.path()), 0);
    EXPECT_EQ(rows(db, "SELECT MiseCd FROM MiseMst ORDER BY 1"), (QStringList{"00001", "00002"}));
    EXPECT_EQ(rows(db, "SELECT MiseCd FROM MainTbl ORDER BY KanriNo"),
              (QStringList{"00001", "00002", "00002", "00006"}));
}

// Deleting a shop leaves its code in the event rules that named it. Renumbering must not
// hand those rules to another shop, nor fail for good because their code would fall
// below the first shop: they end on "00000", which no shop ever has.
TEST(Mst_Seiri, EventRulesOfADeletedShopNameNoShopAfterwards) {
    TempMdb t;
    const QString db = t.create();
    execSql(db, "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00005', 'ShopE'), ('00007', 'ShopG');"
            "INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd) VALUES"
            "  ('00001', '00001', 'Ev1', '00001'), ('00002', '00001', 'Ev2', '00002'),"
            "  ('00003', '00001', 'Ev5', '00005'), ('00004', '00001', 'Ev6', '00006'),"
            "  ('00005', '00001', 'Ev7', '00007')");
    ASSERT_EQ(Mst_Seiri(t.path()), 0);
    EXPECT_EQ(rows(db, "SELECT MiseCd, MiseName FROM MiseMst ORDER BY MiseCd"),
              (QStringList{"00001|ShopE", "00002|ShopG"}));
    EXPECT_EQ(rows(db, "SELECT i.IbentName, i.MiseCd, s.MiseName FROM IbentMst i"
                       " LEFT JOIN MiseMst s ON s.MiseCd = i.MiseCd ORDER BY i.IbentName"),
              (QStringList{"Ev1|00000|-", "Ev2|00000|-", "Ev5|00001|ShopE", "Ev6|00000|-", "Ev7|00002|ShopG"}));
}

// Makes writes fail. "Table.Column": every update of that column. "Table(Column)": every
// change of that key column, however the rows are moved (update, or delete and insert).
void failWrites(const QString& db, const QString& what) {
    const QStringList parts = what.split(QRegularExpression(QStringLiteral("[.()]")), Qt::SkipEmptyParts);
    const QString raise = QStringLiteral("BEGIN SELECT RAISE(ABORT, 'forced'); END;");
    execSql(db, QStringLiteral("CREATE TRIGGER forced_update BEFORE UPDATE OF %2 ON %1 %3").arg(parts[0], parts[1], raise));
    if (what.contains(u'(')) {
        for (const char* op : {"INSERT", "DELETE"})
            execSql(db, QStringLiteral("CREATE TRIGGER forced_%1 BEFORE %1 ON %2 %3").arg(QLatin1String(op), parts[0], raise));
    }
}

TEST(Mst_Seiri, AFailureAnywhereRollsBackEveryPass) {
    struct Case {
        const char* failing;  // a write made to fail, or SQL that breaks the file
        qint16 status;
    } cases[] = {
        {"MainTbl(KanriNo)", 1},
        {"KanriTbl.KanriNo", 3},
        {"MiseMst.AreaCd", 4},
        {"AreaMst(AreaCd)", 5},
        {"MainTbl.MiseCd", 7},
        {"MiseMst(MiseCd)", 8},
        {"KisyuMst.MakerCd", 10},
        {"MakerMst(MakerCd)", 11},
        {"MainTbl.KisyuCd", 13},
        {"KisyuMst(KisyuCd)", 14},
        {"IbentMst(IbentCd)", 16},
        {"IbentMst.MiseCd", 19},
        {"DROP TABLE MakerMst", 20},
        // Codes outside the series, which a typed query can store.
        {"INSERT INTO IbentMst (IbentCd, EdaCd) VALUES ('abc', '00001')", 22},
        {"INSERT INTO MakerMst (MakerCd) VALUES ('00000')", 22},
        {"INSERT INTO AreaMst (AreaCd) VALUES ('7')", 22},
        {"INSERT INTO MainTbl (KanriNo) VALUES (0)", 22},
        {"INSERT INTO MainTbl (KanriNo) VALUES ('x')", 22},
        {"UPDATE MainTbl SET KisyuCd = 'zz' WHERE KanriNo = 9", 22},
    };
    for (const Case& c : cases) {
        const QString failing = QLatin1String(c.failing);
        TempMdb t;
        const QString db = t.create();
        fillWithGaps(db);
        if (failing.contains(u' '))
            execSql(db, failing);
        else
            failWrites(db, failing);
        const QStringList before = everything(db);
        const QByteArray bytes = readFileBytes(t.path());

        EXPECT_EQ(Mst_Seiri(t.path()), c.status) << c.failing;
        EXPECT_EQ(everything(db), before) << c.failing;
        EXPECT_EQ(readFileBytes(t.path()), bytes) << c.failing;
    }
}

TEST(Mst_Seiri, AFileThatDoesNotOpenGives18) {
    TempMdb t;
    EXPECT_EQ(Mst_Seiri(t.path()), 18);
    EXPECT_FALSE(QFile::exists(t.path()));
}

// Another program holding a read lock keeps the commit from writing the file: the run
// must report it and leave everything as it was, not claim success.
TEST(Mst_Seiri, ACommitThatFailsGives21AndChangesNothing) {
    TempMdb t;
    const QString db = t.create();
    fillWithGaps(db);
    const QStringList before = everything(db);
    Db reader;
    ASSERT_TRUE(reader.open(t.path()));
    ASSERT_TRUE(reader.exec("BEGIN; SELECT count(*) FROM MainTbl;"));

    EXPECT_EQ(Mst_Seiri(t.path()), 21);
    ASSERT_TRUE(reader.exec("COMMIT"));
    EXPECT_EQ(everything(db), before);
}

}  // namespace
