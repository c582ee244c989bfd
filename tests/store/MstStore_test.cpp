/*
 * Checks the store functions of the four master tables MiseMst, KisyuMst, AreaMst and MakerMst
 * against a temporary database. For each table, kMasters holds its name, its code and name
 * columns, and adapters that build a record through named and call its Ins, Upd or Del. Most tests
 * therefore loop over all four tables with the same calls and the same expected statuses. sql
 * fills the table and column names into shared statement patterns, which are used to set up rows
 * and to read them back. The tests cover how codes are chosen, the write rules, insert-or-update,
 * deletes refused for codes in use, and the statuses of open and statement failures.
 */
#include "store/MstStore.h"

#include "platform/db/Db.h"

#include "support/DbRows.h"
#include "support/TempMdb.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every record is saved with this KousinDate, and kSavedText is the text it reads back as from the
// table.
const QDateTime kSaved(QDate(2005, 3, 4), QTime(12, 34, 56));
const QString kSavedText = QStringLiteral("2005-03-04 12:34:56");

// The four masters share one implementation; the tests drive each through the same
// few calls: a record with just a name (and a code for the insert-or-update).
struct Master {
    const char* table;
    const char* codeColumn;
    const char* nameColumn;
    // ins passes no code, because the insert picks one; upd passes the code of the row to add or
    // rewrite.
    qint16 (*ins)(const QString& path, const QString& name);
    qint16 (*upd)(const QString& path, const QString& code, const QString& name);
    qint16 (*del)(const QString& path, const QString& code);
};

template <class Rec>
Rec named(QString Rec::*codeField, QString Rec::*nameField, const QString& code, const QString& name) {
    Rec r;
    r.*codeField = code;
    r.*nameField = name;
    r.KousinDate = kSaved;
    return r;
}

const Master kMasters[] = {
    {"MiseMst", "MiseCd", "MiseName",
     [](const QString& p, const QString& n) {
         return Ins_MiseMst(p, named(&MiseMstRec::MiseCd, &MiseMstRec::MiseName, QString(), n));
     },
     [](const QString& p, const QString& c, const QString& n) {
         return Upd_MiseMst(p, named(&MiseMstRec::MiseCd, &MiseMstRec::MiseName, c, n));
     },
     Del_MiseMst},
    {"KisyuMst", "KisyuCd", "KisyuName",
     [](const QString& p, const QString& n) {
         return Ins_KisyuMst(p, named(&KisyuMstRec::KisyuCd, &KisyuMstRec::KisyuName, QString(), n));
     },
     [](const QString& p, const QString& c, const QString& n) {
         return Upd_KisyuMst(p, named(&KisyuMstRec::KisyuCd, &KisyuMstRec::KisyuName, c, n));
     },
     Del_KisyuMst},
    {"AreaMst", "AreaCd", "AreaName",
     [](const QString& p, const QString& n) {
         return Ins_AreaMst(p, named(&AreaMstRec::AreaCd, &AreaMstRec::AreaName, QString(), n));
     },
     [](const QString& p, const QString& c, const QString& n) {
         return Upd_AreaMst(p, named(&AreaMstRec::AreaCd, &AreaMstRec::AreaName, c, n));
     },
     Del_AreaMst},
    {"MakerMst", "MakerCd", "MakerName",
     [](const QString& p, const QString& n) {
         return Ins_MakerMst(p, named(&MakerMstRec::MakerCd, &MakerMstRec::MakerName, QString(), n));
     },
     [](const QString& p, const QString& c, const QString& n) {
         return Upd_MakerMst(p, named(&MakerMstRec::MakerCd, &MakerMstRec::MakerName, c, n));
     },
     Del_MakerMst},
};

QString sql(const char* pattern, const Master& m) {
    // {T}, {C} and {N} are replaced by the table, the code column and the name column of m.
    return QString::fromLatin1(pattern)
        .replace(QLatin1String("{T}"), QLatin1String(m.table))
        .replace(QLatin1String("{C}"), QLatin1String(m.codeColumn))
        .replace(QLatin1String("{N}"), QLatin1String(m.nameColumn));
}

// code -> name of every row, in code order.
QList<QVariantList> codesAndNames(const QString& path, const Master& m) {
    return queryRows(path, sql("SELECT {C}, {N} FROM {T} ORDER BY {C}", m));
}

// Writes with plain SQL, bypassing the store, so a test can set up codes the store would never
// choose.
void addRow(const QString& path, const Master& m, const QString& code, const QString& name = QStringLiteral("x")) {
    Db db;
    ASSERT_TRUE(db.open(path));
    Stmt s(db, sql("INSERT INTO {T} ({C}, {N}) VALUES (?, ?)", m));
    s.bindAll(code, name);
    ASSERT_TRUE(s.exec()) << s.error().toStdString();
}

TEST(MstStore, InsertTakesTheCodeAfterTheHighestAndNeverTheReservedOne) {
    // present holds the codes stored beforehand, status the expected result, and added the code
    // the insert should take. The new code is one past the highest present code, not the first
    // free gap: 00001, 00002 and 00007 lead to 00008.
    const struct {
        QStringList present;
        qint16 status;
        QString added;
    } cases[] = {
        {{}, 0, "00001"},
        {{"00001", "00002", "00007"}, 0, "00008"},
        {{"00041"}, 0, "00042"},
        {{"00003", "99998"}, 3, {}},  // the next would be the code the swap keeps free
        {{"99999"}, 3, {}},           // the next would not fit five digits
    };
    TempMdb t;
    const QString path = t.create();
    for (const Master& m : kMasters) {
        for (const auto& c : cases) {
            // Each case starts from an empty table. The expected column is the present codes plus
            // the added one, so an insert that is refused must add nothing.
            execSql(path, sql("DELETE FROM {T}", m));
            for (const QString& code : c.present) addRow(path, m, code);
            EXPECT_EQ(m.ins(path, QStringLiteral("new")), c.status) << m.table << " " << c.added.toStdString();
            QStringList expected = c.present;
            if (!c.added.isEmpty()) expected << c.added;
            EXPECT_EQ(queryColumn(path, sql("SELECT {C} FROM {T} ORDER BY {C}", m)), QVariantList(expected.begin(), expected.end()))
                << m.table;
        }
    }
}

TEST(MstStore, ShopColumnsFollowTheWriteRulesInEveryWayOfWriting) {
    MiseMstRec r;
    // The values sit close to each rule. U+3000 and ASCII blanks are trimmed and all-blank texts
    // become NULL. 99999 and 99999.0 become NULL, while 99999.5, 99998 and 0 are kept.
    r.MiseName = QStringLiteral("\u3000 Hall One  ");
    r.AreaCd = QStringLiteral("     ");
    r.PKankin = 99999.0;
    r.SKankin = 99999.5;
    r.Rank = 99999;
    r.Address1 = QStringLiteral("          ");
    r.Address2 = QStringLiteral("  1-2-3 Main St ");
    r.Tel = QStringLiteral("03-1234");
    r.Fax = QString();
    r.Parking = 0;
    r.Resting = 99998;
    r.Comment = QStringLiteral("   ");
    r.KousinDate = kSaved;
    // The values follow the order of the columns string below, with QVariant() standing for NULL.
    const QVariantList expected{QStringLiteral("Hall One"), QVariant(), QVariant(), 99999.5, QVariant(), QVariant(),
                                QStringLiteral("1-2-3 Main St"), QStringLiteral("03-1234"), QVariant(), 0, 99998,
                                QVariant(), kSavedText};
    const QString columns = QStringLiteral(
        "MiseName, AreaCd, PKankin, SKankin, Rank, Address1, Address2, Tel, Fax, Parking, Resting, Comment, KousinDate");

    TempMdb t;
    const QString path = t.create();
    // The same record is written in three ways: inserted under a new code, added by Upd_MiseMst
    // under a code that is absent, and written over a full existing row. All three must read back
    // the same apart from the code.
    ASSERT_EQ(Ins_MiseMst(path, r), 0);
    r.MiseCd = QStringLiteral("00005");
    ASSERT_EQ(Upd_MiseMst(path, r), 0);  // adds
    // This row has a value in every column, so the rewrite must clear the columns that become NULL
    // instead of keeping the old values.
    execSql(path, QStringLiteral("INSERT INTO MiseMst VALUES ('00009', 'old', '00001', 1, 2, 3, 'a', 'b', 'c', 'd', "
                                 "4, 5, 'e', '2001-01-01 00:00:00')"));
    r.MiseCd = QStringLiteral("00009");
    ASSERT_EQ(Upd_MiseMst(path, r), 0);  // rewrites

    const auto rows = queryRows(path, QStringLiteral("SELECT MiseCd, %1 FROM MiseMst ORDER BY MiseCd").arg(columns));
    ASSERT_EQ(rows.size(), 3);
    for (const QVariantList& row : rows) EXPECT_EQ(row.mid(1), expected) << row[0].toString().toStdString();
}

TEST(MstStore, ModelColumnsFollowTheWriteRules) {
    TempMdb t;
    const QString path = t.create();
    KisyuMstRec r;
    r.KisyuName = QStringLiteral("Reel X");
    // A blank MakerCd and the date 1900-01-01 are stored as NULL, while the next day is stored as
    // a real date.
    r.MakerCd = QStringLiteral("     ");
    r.HatubaiDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    r.Rank = 3;
    r.Type = QStringLiteral(" A-type ");
    r.Comment = QStringLiteral(" fast reels ");
    r.KousinDate = kSaved;
    ASSERT_EQ(Ins_KisyuMst(path, r), 0);
    // The maker row is added before the second record names 00002.
    execSql(path, "INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00002', 'M')");
    r.MakerCd = QStringLiteral("00002");
    r.HatubaiDate = QDateTime(QDate(1900, 1, 2), QTime(0, 0));
    // Rank 99999 and a null Type are both stored as NULL, and Comment and Type are trimmed.
    r.Rank = 99999;
    r.Type = QString();
    ASSERT_EQ(Ins_KisyuMst(path, r), 0);
    EXPECT_EQ(queryRows(path, QStringLiteral("SELECT * FROM KisyuMst ORDER BY KisyuCd")),
              (QList<QVariantList>{
                  {"00001", "Reel X", QVariant(), QVariant(), 3, "A-type", "fast reels", kSavedText},
                  {"00002", "Reel X", "00002", "1900-01-02 00:00:00", QVariant(), QVariant(), "fast reels", kSavedText},
              }));
}

TEST(MstStore, NamesAreTrimmedAndABlankNameStoresNothing) {
    TempMdb t;
    const QString path = t.create();
    for (const Master& m : kMasters) {
        EXPECT_EQ(m.ins(path, QStringLiteral("  Name One\u3000")), 0) << m.table;
        EXPECT_EQ(m.ins(path, QStringLiteral("     ")), 1) << m.table;
        // The status depends on the path. A blank name gives 1 on insert and on an add through
        // update, but 2 on a rewrite. The blank attempts use up no code, so the 60-character name
        // takes 00002.
        EXPECT_EQ(m.upd(path, QStringLiteral("00007"), QString()), 1) << m.table;  // would add
        EXPECT_EQ(m.upd(path, QStringLiteral("00001"), QStringLiteral(" ")), 2) << m.table;  // would rewrite
        // A name longer than the field is cut to its fifty characters.
        EXPECT_EQ(m.ins(path, QString(60, QChar(0x3042))), 0) << m.table;
        // 00001 keeps its trimmed name, which shows that the failed rewrite changed nothing.
        EXPECT_EQ(codesAndNames(path, m),
                  (QList<QVariantList>{{"00001", "Name One"}, {"00002", QString(50, QChar(0x3042))}}))
            << m.table;
    }
}

TEST(MstStore, ARecordWithoutASaveTimeStoresNothing) {
    TempMdb t;
    const QString path = t.create();
    AreaMstRec r;
    r.AreaName = QStringLiteral("North");  // KousinDate left unset
    // Without KousinDate, both the insert and the add through update return 1, and the table stays
    // empty.
    EXPECT_EQ(Ins_AreaMst(path, r), 1);
    r.AreaCd = QStringLiteral("00003");
    EXPECT_EQ(Upd_AreaMst(path, r), 1);
    EXPECT_TRUE(queryRows(path, QStringLiteral("SELECT * FROM AreaMst")).isEmpty());
}

TEST(MstStore, InsertOrUpdateAddsUnderTheGivenCodeOrRewritesThatRow) {
    TempMdb t;
    const QString path = t.create();
    for (const Master& m : kMasters) {
        addRow(path, m, QStringLiteral("00001"), QStringLiteral("first"));
        // 00042 is used as given rather than replaced by the next free code, and 00001 is renamed
        // in place.
        EXPECT_EQ(m.upd(path, QStringLiteral("00042"), QStringLiteral("added")), 0) << m.table;
        EXPECT_EQ(m.upd(path, QStringLiteral("00001"), QStringLiteral("renamed")), 0) << m.table;
        EXPECT_EQ(codesAndNames(path, m), (QList<QVariantList>{{"00001", "renamed"}, {"00042", "added"}})) << m.table;
    }
}

TEST(MstStore, AModelCodeIsTrimmedWhenAddedOtherCodesKeepTheirFiveCharacters) {
    TempMdb t;
    const QString path = t.create();
    for (const Master& m : kMasters) {
        // KisyuMst stores the trimmed code "42", while the other three pad it with blanks to five
        // characters.
        EXPECT_EQ(m.upd(path, QStringLiteral("42"), QStringLiteral("n")), 0) << m.table;
        const QString stored = QLatin1String(m.table) == QLatin1String("KisyuMst") ? "42" : "42   ";
        EXPECT_EQ(queryColumn(path, sql("SELECT {C} FROM {T}", m)), QVariantList{stored}) << m.table;
    }
}

TEST(MstStore, DeleteRefusesACodeStillInUse) {
    // master is an index into kMasters. Shops and models are in use when MainTbl names them, areas
    // when a shop names them, and makers when a model names them.
    const struct {
        int master;
        const char* user;  // a row that names code 00001
    } cases[] = {
        {0, "INSERT INTO MainTbl (KanriNo, MiseCd) VALUES (1, '00001')"},
        {1, "INSERT INTO MainTbl (KanriNo, KisyuCd) VALUES (1, '00001')"},
        {2, "INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00009', 'shop', '00001')"},
        {3, "INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00009', 'model', '00001')"},
    };
    for (const auto& c : cases) {
        const Master& m = kMasters[c.master];
        TempMdb t;
        const QString path = t.create();
        addRow(path, m, QStringLiteral("00001"));
        addRow(path, m, QStringLiteral("00002"));
        execSql(path, QString::fromLatin1(c.user));
        // A code in use gives -1 and stays, while the unused 00002 is removed with status 0.
        EXPECT_EQ(m.del(path, QStringLiteral("00001")), -1) << m.table;
        EXPECT_EQ(m.del(path, QStringLiteral("00002")), 0) << m.table;
        EXPECT_EQ(queryColumn(path, sql("SELECT {C} FROM {T} WHERE {C} < '00009'", m)), QVariantList{"00001"})
            << m.table;
    }
}

TEST(MstStore, DeleteOfAShopNamedOnlyByEventRulesOrOfAnUnknownCodeSucceeds) {
    TempMdb t;
    const QString path = t.create();
    const Master& shops = kMasters[0];
    addRow(path, shops, QStringLiteral("00001"));
    addRow(path, shops, QStringLiteral("00002"));
    // An IbentMst row that names 00001 does not block the delete, and that row is left in place
    // after the shop is removed.
    execSql(path, QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd, MiseCd) VALUES ('00001', '00001', '00001')"));
    EXPECT_EQ(Del_MiseMst(path, QStringLiteral("00001")), 0);
    EXPECT_EQ(Del_MiseMst(path, QStringLiteral("00077")), 0);
    // A typed code is a value, never part of the statement.
    EXPECT_EQ(Del_MiseMst(path, QStringLiteral("'or'1")), 0);
    // Neither string matches a code, so the status is 0, as for an unknown code, and 00002
    // survives.
    EXPECT_EQ(Del_MiseMst(path, QStringLiteral("' OR '1'='1")), 0);
    EXPECT_EQ(queryColumn(path, QStringLiteral("SELECT MiseCd FROM MiseMst")), QVariantList{"00002"});
    EXPECT_EQ(queryColumn(path, QStringLiteral("SELECT MiseCd FROM IbentMst")), QVariantList{"00001"});
}

TEST(MstStore, APathWithoutADatabaseGivesTheOpenStatusAndCreatesNothing) {
    TempMdb t;
    QFile notADatabase(t.file(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write("just some text, no database here");
    notADatabase.close();
    // A missing file and a text file give the same statuses: 4 for insert, 3 for update and 2 for
    // delete. The missing file is not created.
    for (const QString& path : {t.file(QStringLiteral("missing.mdb")), notADatabase.fileName()}) {
        for (const Master& m : kMasters) {
            EXPECT_EQ(m.ins(path, QStringLiteral("n")), 4) << m.table;
            EXPECT_EQ(m.upd(path, QStringLiteral("00001"), QStringLiteral("n")), 3) << m.table;
            EXPECT_EQ(m.del(path, QStringLiteral("00001")), 2) << m.table;
        }
    }
    EXPECT_FALSE(QFile::exists(t.file(QStringLiteral("missing.mdb"))));
}

TEST(MstStore, FailedStatementsGiveTheirStatusAndChangeNothing) {
    for (const Master& m : kMasters) {
        TempMdb t;
        const QString path = t.create();
        addRow(path, m, QStringLiteral("00001"), QStringLiteral("kept"));
        // The triggers abort every insert, update and delete on the table, so each statement fails
        // after the open has succeeded.
        execSql(path, sql("CREATE TRIGGER no_add BEFORE INSERT ON {T} BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                          "CREATE TRIGGER no_change BEFORE UPDATE ON {T} BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                          "CREATE TRIGGER no_delete BEFORE DELETE ON {T} BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                          m));
        // An insert and an add through update give 1, a rewrite gives 2, and a delete gives 1. The
        // stored row stays unchanged throughout.
        EXPECT_EQ(m.ins(path, QStringLiteral("n")), 1) << m.table;
        EXPECT_EQ(m.upd(path, QStringLiteral("00002"), QStringLiteral("n")), 1) << m.table;
        EXPECT_EQ(m.upd(path, QStringLiteral("00001"), QStringLiteral("n")), 2) << m.table;
        EXPECT_EQ(m.del(path, QStringLiteral("00001")), 1) << m.table;
        EXPECT_EQ(codesAndNames(path, m), (QList<QVariantList>{{"00001", "kept"}})) << m.table;
    }
}

TEST(MstStore, QueriesThatCannotRunGiveTheirStatus) {
    TempMdb t;
    const QString path = t.create();
    // The in-use query of a shop reads the play records.
    execSql(path, QStringLiteral("DROP TABLE MainTbl"));
    // Status 1 comes from the in-use query, which cannot run without MainTbl.
    EXPECT_EQ(Del_MiseMst(path, QStringLiteral("00001")), 1);
    // Without its table neither the highest code nor the lookup can be read.
    execSql(path, QStringLiteral("DROP TABLE MakerMst"));
    // Insert gives 3 when the highest code cannot be read, and update gives 4 when the lookup of
    // the code fails.
    EXPECT_EQ(kMasters[3].ins(path, QStringLiteral("n")), 3);
    EXPECT_EQ(kMasters[3].upd(path, QStringLiteral("00001"), QStringLiteral("n")), 4);
}

}  // namespace
