#include "store/Mst_Seiri.h"

#include "SeiriFixture.h"
#include "platform/db/Db.h"
#include "store/FixedText.h"
#include "store/MstStore.h"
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

// The rows of `table` grouped by the code in `column`, each group the sorted texts of
// `label`: the same groups before and after a run mean that rows of one code still share
// one and rows of different codes never came to share one.
QStringList groups(const QString& db, const QString& table, const QString& column, const QString& label) {
    QStringList out = rows(db, QStringLiteral("SELECT group_concat(l, ',') FROM (SELECT %2 AS c, %3 AS l FROM %1"
                                              " ORDER BY l) GROUP BY c")
                                   .arg(table, column, label));
    out.sort();
    return out;
}

// Codes that referring rows name but the master lacks (rows of deleted entries, typed
// statements, older files) are numbered along with the master's: each keeps a code of
// its own that names no entry, and no row changes the entry it belongs to. Those above the
// master's highest code keep their distance from it, so an entry registered afterwards
// takes none of them over.
TEST(Mst_Seiri, CodesMissingFromTheirMasterAreNumberedAlongAndStayApart) {
    TempMdb t;
    const QString db = t.create();
    execSql(db, "INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00002', 'AreaB'), ('00005', 'AreaE');"
            "INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00002', 'ShopB', '00003'),"
            "  ('00005', 'ShopE', '00005'), ('00007', 'ShopG', '00004'), ('00009', 'ShopI', '00002');"
            "INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00003', 'MakerC');"
            "INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00002', 'ModelB', '00001'),"
            "  ('00004', 'ModelD', '00003'), ('00006', 'ModelF', '00008');"
            "INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd) VALUES"
            "  ('00003', '00001', 'Ev1', '00001'), ('00003', '00002', 'Ev1', '00006'),"
            "  ('00004', '00001', 'Ev2', '00005'), ('00006', '00001', 'Ev3', '00000')");
    const struct {
        const char* shop;
        const char* model;
    } records[] = {
        {"00002", "00002"}, {"00003", "00004"}, {"00005", "00001"}, {"00003", "00005"}, {"00008", "00006"},
        {"00009", "00007"}, {"00012", "00002"}, {"00000", "00000"}, {nullptr, "00007"}, {"00005", nullptr},
    };
    int n = 0;
    for (const auto& r : records) {
        ++n;
        PlayRecord().kanriNo(2 * n).miseCd(QString::fromLatin1(r.shop)).kisyuCd(QString::fromLatin1(r.model))
            .comment(QStringLiteral("r%1").arg(n)).storeIn(db);
    }
    const auto shape = [&] {
        return QList<QStringList>{meaning(db), groups(db, "MainTbl", "MiseCd", "Comment"),
                                  groups(db, "MainTbl", "KisyuCd", "Comment"), groups(db, "MiseMst", "AreaCd", "MiseName"),
                                  groups(db, "KisyuMst", "MakerCd", "KisyuName"),
                                  groups(db, "IbentMst", "MiseCd", "IbentName || EdaCd")};
    };
    const QList<QStringList> before = shape();

    ASSERT_EQ(Mst_Seiri(t.path()), 0);

    EXPECT_EQ(shape(), before);
    // Shops and the codes only play records and event rules name: 1 (rule), 2 ShopB,
    // 3 (records), 5 ShopE, 6 (rule), 7 ShopG, 8 (record), 9 ShopI; 12 (record) stays 3
    // above ShopI.
    EXPECT_EQ(rows(db, "SELECT MiseCd, MiseName, AreaCd FROM MiseMst ORDER BY MiseCd"),
              (QStringList{"00002|ShopB|00002", "00004|ShopE|00004", "00006|ShopG|00003", "00008|ShopI|00001"}));
    EXPECT_EQ(rows(db, "SELECT KanriNo, MiseCd, KisyuCd FROM MainTbl ORDER BY KanriNo"),
              (QStringList{"1|00002|00002", "2|00003|00003", "3|00004|00001", "4|00003|00004", "5|00007|00005",
                           "6|00008|00006", "7|00011|00002", "8|00000|00000", "9|-|00006", "10|00004|-"}));
    EXPECT_EQ(rows(db, "SELECT AreaCd, AreaName FROM AreaMst ORDER BY AreaCd"), (QStringList{"00001|AreaB", "00004|AreaE"}));
    EXPECT_EQ(rows(db, "SELECT KisyuCd, KisyuName, MakerCd FROM KisyuMst ORDER BY KisyuCd"),
              (QStringList{"00002|ModelB|00001", "00003|ModelD|00002", "00005|ModelF|00007"}));
    EXPECT_EQ(rows(db, "SELECT MakerCd, MakerName FROM MakerMst"), (QStringList{"00002|MakerC"}));
    EXPECT_EQ(rows(db, "SELECT IbentCd, EdaCd, MiseCd FROM IbentMst ORDER BY IbentCd, EdaCd"),
              (QStringList{"00001|00001|00001", "00001|00002|00005", "00002|00001|00004", "00003|00001|00000"}));

    // Nothing is left to move.
    const QStringList after = everything(db);
    ASSERT_EQ(Mst_Seiri(t.path()), 0);
    EXPECT_EQ(everything(db), after);

    // A shop registered now gets the code after the highest that any row names (the
    // records' 00011), which no record names.
    MiseMstRec shop;
    shop.MiseName = FixedText(QStringLiteral("ShopNew"), 50);
    shop.KousinDate = QDateTime(QDate(2005, 1, 1), QTime(12, 0));
    ASSERT_EQ(Ins_MiseMst(t.path(), shop), 0);
    EXPECT_EQ(rows(db, "SELECT MiseCd FROM MiseMst WHERE MiseName = 'ShopNew'"), QStringList{"00012"});
    EXPECT_EQ(rows(db, "SELECT count(*) FROM MainTbl, IbentMst WHERE '00012' IN (MainTbl.MiseCd, IbentMst.MiseCd)"),
              QStringList{"0"});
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
