// Codes of a master that other rows store: the writers store only codes that name an
// entry, and a new entry is given a code that no row names.

#include "store/EntryCode.h"

#include "platform/db/Db.h"
#include "store/IbentMst.h"
#include "store/MainTbl.h"
#include "store/MstStore.h"
#include "support/DbRows.h"
#include "support/TempMdb.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QDateTime kSaved(QDate(2005, 3, 4), QTime(12, 34, 56));

class EntryCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        p = mdb.create();
        exec("INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', 'A')");
        exec("INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00001', 'M')");
        exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'S')");
        exec("INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', 'K')");
    }
    void exec(const char* sql) { execSql(p, QString::fromUtf8(sql)); }
    QList<QVariantList> all(const char* table) {
        return queryRows(p, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(table)));
    }
    TempMdb mdb;
    QString p;
};

MainTblRec play(const QString& shop, const QString& model) {
    MainTblRec r;
    r.WorkDate = QDateTime(QDate(2005, 1, 2), QTime(0, 0));
    r.Syusi = Currency::fromYen(100);
    r.MiseCd = shop;
    r.KisyuCd = model;
    r.KousinDate = kSaved;
    return r;
}
MiseMstRec shop(const QString& code, const QString& area) {
    MiseMstRec r;
    r.MiseCd = code;
    r.MiseName = QStringLiteral("S2");
    r.AreaCd = area;
    r.KousinDate = kSaved;
    return r;
}
KisyuMstRec model(const QString& code, const QString& maker) {
    KisyuMstRec r;
    r.KisyuCd = code;
    r.KisyuName = QStringLiteral("K2");
    r.MakerCd = maker;
    r.KousinDate = kSaved;
    return r;
}
qint16 saveEvent(const QString& path, QString code, const QString& shopCd, const ShownNames& shown = {}) {
    IbentMstRec r;
    r.MiseCd = shopCd;
    r.IbentName = QStringLiteral("E");
    r.Ptn = QStringLiteral("5");
    r.KousinDate = kSaved;
    return Save_IbentMst(path, code, {r}, shown);
}

// Each writer that stores a code of another master, with that code given (and the names
// shown for the codes, where a window showed them).
struct CodeWriter {
    const char* writer;
    const char* table;
    std::function<qint16(const QString& code, const ShownNames& shown)> write;
    qint16 refused;
    bool blankIsNone;
};
std::vector<CodeWriter> codeWriters(const QString& p) {
    return {
        {"Ins_MainTbl shop", "MainTbl", [=](const QString& c, const ShownNames& n) { return Ins_MainTbl(p, play(c, "00001"), n); }, -2, false},
        {"Ins_MainTbl model", "MainTbl", [=](const QString& c, const ShownNames& n) { return Ins_MainTbl(p, play("00001", c), n); }, -3, false},
        {"Upd_MainTbl shop", "MainTbl",
         [=](const QString& c, const ShownNames& n) {
             MainTblRec r = play(c, "00001");
             r.KanriNo = 1000;
             return Upd_MainTbl(p, r, n);
         },
         -2, false},
        {"Ins_MiseMst", "MiseMst", [=](const QString& c, const ShownNames& n) { return Ins_MiseMst(p, shop({}, c), n); }, -4, true},
        {"Upd_MiseMst add", "MiseMst", [=](const QString& c, const ShownNames& n) { return Upd_MiseMst(p, shop("00005", c), n); }, -4, true},
        {"Upd_MiseMst rewrite", "MiseMst", [=](const QString& c, const ShownNames& n) { return Upd_MiseMst(p, shop("00001", c), n); }, -4, true},
        {"Ins_KisyuMst", "KisyuMst", [=](const QString& c, const ShownNames& n) { return Ins_KisyuMst(p, model({}, c), n); }, -5, true},
        {"Upd_KisyuMst", "KisyuMst", [=](const QString& c, const ShownNames& n) { return Upd_KisyuMst(p, model("00001", c), n); }, -5, true},
        {"Save_IbentMst new", "IbentMst", [=](const QString& c, const ShownNames& n) { return saveEvent(p, QString(), c, n); }, -2, false},
        {"Save_IbentMst replace", "IbentMst", [=](const QString& c, const ShownNames& n) { return saveEvent(p, "00001", c, n); }, -2, false},
    };
}

Master refusedMaster(qint16 refused) {
    return refused == -2 ? Master::Mise : refused == -3 ? Master::Kisyu : refused == -4 ? Master::Area : Master::Maker;
}

// Each writer that stores a code of another master, with that code given: the code of an
// entry is stored, any other is refused with the status of its master and nothing is
// stored, and a blank area or maker is stored as none.
TEST_F(EntryCodeTest, WritersStoreOnlyCodesThatNameAnEntry) {
    exec("INSERT INTO MainTbl (KanriNo, MiseCd, KisyuCd) VALUES (1000, '00001', '00001')");
    for (const CodeWriter& w : codeWriters(p)) {
        SCOPED_TRACE(w.writer);
        EXPECT_EQ(w.write("00001", {}), 0);
        for (const char* code : {"00009", "12", "0001 ", " 0001", "00000", "     "}) {
            SCOPED_TRACE(code);
            const auto before = all(w.table);
            const qint16 status = w.write(QString::fromUtf8(code), {});
            // No code: none where the row may name none, else refused (a play record
            // cannot store an empty code at all).
            if (QString::fromUtf8(code).trimmed().isEmpty()) {
                if (w.blankIsNone) {
                    EXPECT_EQ(status, 0);
                } else {
                    EXPECT_NE(status, 0);
                    EXPECT_EQ(all(w.table), before);
                }
                continue;
            }
            EXPECT_EQ(status, w.refused);
            EXPECT_EQ(NoEntryMaster(status), refusedMaster(w.refused));
            EXPECT_EQ(all(w.table), before);
        }
    }
}

// With the name a window showed for the code, each writer stores the code only while its
// entry bears that name (the blanks around it aside); an entry of another name under the
// code is refused as a code of no entry, and nothing is stored. A name shown for a master
// the row names no entry of is none of its business.
TEST_F(EntryCodeTest, WritersStoreACodeShownWithANameOnlyForTheEntryOfThatName) {
    exec("INSERT INTO MainTbl (KanriNo, MiseCd, KisyuCd) VALUES (1000, '00001', '00001')");
    const QString names[] = {"駅前", "K 1", "北", ""};
    for (const CodeWriter& w : codeWriters(p)) {
        SCOPED_TRACE(w.writer);
        // The names as listed, again before each writer (the rewrites rename entry "00001").
        exec("UPDATE MiseMst SET MiseName = '駅前' WHERE MiseCd = '00001'");
        exec("UPDATE KisyuMst SET KisyuName = '  K 1　' WHERE KisyuCd = '00001'");  // an older file's blanks
        exec("UPDATE AreaMst SET AreaName = '北'");
        exec("UPDATE MakerMst SET MakerName = NULL");  // an older file's entry without a name
        const Master m = refusedMaster(w.refused);
        EXPECT_EQ(w.write("00001", {{m, names[int(m)]}}), 0);
        EXPECT_EQ(w.write("00001", {{m, QStringLiteral("　") + names[int(m)] + QStringLiteral(" ")}}), 0);
        // A master the row names no entry of, and is not the row's own.
        const Master other = m == Master::Area ? Master::Kisyu : m == Master::Maker ? Master::Mise : Master::Maker;
        EXPECT_EQ(w.write("00001", {{other, QStringLiteral("他")}}), 0);
        for (const char* shown : {"他", "駅前店", "K1"}) {
            SCOPED_TRACE(shown);
            if (names[int(m)] == QString::fromUtf8(shown)) continue;
            const auto before = all(w.table);
            EXPECT_EQ(w.write("00001", {{m, QString::fromUtf8(shown)}}), w.refused);
            EXPECT_EQ(all(w.table), before);
        }
    }
}

// The name an input shows: that of a list item ("code name"), or of the entry a bare code
// stood for when the window loaded it from a stored row; none for a code typed alone.
TEST(ShownName, OfAListItemOrOfACodeTheWindowLoaded) {
    const LoadedCode loaded{"00003", QStringLiteral("裏通り店")};
    const struct {
        const char* text;
        std::optional<LoadedCode> loaded;
        std::optional<QString> name;
    } cases[] = {
        {"00003 裏通り店", {}, QStringLiteral("裏通り店")},
        {"00003 裏通り店", loaded, QStringLiteral("裏通り店")},
        {"00003 外れ店", loaded, QStringLiteral("外れ店")},  // the item chosen after the load
        {"00003  港　", {}, QStringLiteral("港")},          // the blanks around the name are none of it
        {"00003", {}, std::nullopt},                      // typed alone
        {"00003", loaded, QStringLiteral("裏通り店")},      // as loaded
        {"00003", LoadedCode{"00003", std::nullopt}, std::nullopt},  // loaded, naming no entry then
        {"00004", loaded, std::nullopt},                  // typed over the loaded code
        {"00003 ", {}, std::nullopt},                     // an item of no name
        {"00003x港", {}, std::nullopt},                   // no blank after the code
        {"0003 港", {}, std::nullopt},                    // no code of five digits
        {"", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShownName(QString::fromUtf8(c.text), c.loaded), c.name);
    }
}

// A master that cannot be read inside the write is no answer that the code names nothing,
// nor one that it names an entry: each writer reports its failure and stores nothing.
TEST_F(EntryCodeTest, AMasterThatCannotBeReadInTheWriteStoresNothing) {
    exec("INSERT INTO MainTbl (KanriNo, MiseCd, KisyuCd) VALUES (1000, '00001', '00001')");
    MainTblRec corrected = play("00001", "00001");
    corrected.KanriNo = 1000;
    const struct {
        const char* writer;
        const char* table;
        const char* master;
        std::function<qint16()> write;
        qint16 failed;
    } writers[] = {
        {"Ins_MainTbl", "MainTbl", "MiseMst", [&] { return Ins_MainTbl(p, play("00001", "00001")); }, 1},
        {"Upd_MainTbl", "MainTbl", "KisyuMst", [&] { return Upd_MainTbl(p, corrected); }, 3},
        {"Ins_MiseMst", "MiseMst", "AreaMst", [&] { return Ins_MiseMst(p, shop({}, "00001")); }, 1},
        {"Upd_MiseMst", "MiseMst", "AreaMst", [&] { return Upd_MiseMst(p, shop("00001", "00001")); }, 4},
        {"Ins_KisyuMst", "KisyuMst", "MakerMst", [&] { return Ins_KisyuMst(p, model({}, "00001")); }, 1},
        {"Upd_KisyuMst", "KisyuMst", "MakerMst", [&] { return Upd_KisyuMst(p, model("00001", "00001")); }, 4},
        {"Save_IbentMst", "IbentMst", "MiseMst", [&] { return saveEvent(p, QString(), "00001"); }, 4},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.writer);
        const auto before = all(w.table);
        execSql(p, QStringLiteral("ALTER TABLE %1 RENAME TO Hidden").arg(QLatin1String(w.master)));
        EXPECT_EQ(w.write(), w.failed);
        execSql(p, QStringLiteral("ALTER TABLE Hidden RENAME TO %1").arg(QLatin1String(w.master)));
        EXPECT_EQ(all(w.table), before);
    }
}

// A new entry is given 1 plus the highest code that its master or any row naming its
// entries holds: the rows an entry deleted before it left behind are not handed to it.
TEST_F(EntryCodeTest, ANewEntryTakesACodeThatNoRowNames) {
    // Codes that rows name but the masters lack: event rules and play records of deleted
    // shops, records of a deleted model, shops of a deleted area, models of a deleted maker.
    exec("INSERT INTO IbentMst (IbentCd, EdaCd, MiseCd, IbentName, Ptn) VALUES ('00001', '00001', '00007', 'E', '5')");
    exec("INSERT INTO MainTbl (KanriNo, MiseCd, KisyuCd) VALUES (1, '00004', '00006'), (2, '00001', '00001')");
    exec("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00002', 'S', '00003')");
    exec("INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES ('00002', 'K', '00008')");
    // Texts that are no code of five digits name no entry a new code could become.
    exec("INSERT INTO MainTbl (KanriNo, MiseCd, KisyuCd) VALUES (3, '9', 'zzzzz'), (4, '0009 ', '9999x')");

    ASSERT_EQ(Ins_MiseMst(p, shop({}, {})), 0);
    ASSERT_EQ(Ins_KisyuMst(p, model({}, {})), 0);
    AreaMstRec area;
    area.AreaName = QStringLiteral("A2");
    area.KousinDate = kSaved;
    ASSERT_EQ(Ins_AreaMst(p, area), 0);
    MakerMstRec maker;
    maker.MakerName = QStringLiteral("M2");
    maker.KousinDate = kSaved;
    ASSERT_EQ(Ins_MakerMst(p, maker), 0);

    EXPECT_EQ(queryColumn(p, "SELECT MiseCd FROM MiseMst ORDER BY 1"), (QVariantList{"00001", "00002", "00008"}));
    EXPECT_EQ(queryColumn(p, "SELECT KisyuCd FROM KisyuMst ORDER BY 1"), (QVariantList{"00001", "00002", "00007"}));
    EXPECT_EQ(queryColumn(p, "SELECT AreaCd FROM AreaMst ORDER BY 1"), (QVariantList{"00001", "00004"}));
    EXPECT_EQ(queryColumn(p, "SELECT MakerCd FROM MakerMst ORDER BY 1"), (QVariantList{"00001", "00009"}));
}

// The case that shows it: the highest shop is deleted (no play record uses it, so its event
// rules stay under its code); the next new shop is not given that code.
TEST_F(EntryCodeTest, ANewShopAfterTheHighestWasDeletedGetsACodeNoEventRuleNames) {
    exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00002', 'S2')");
    ASSERT_EQ(saveEvent(p, QString(), "00002"), 0);
    ASSERT_EQ(Del_MiseMst(p, "00002"), 0);
    ASSERT_EQ(Ins_MiseMst(p, shop({}, {})), 0);
    EXPECT_EQ(queryColumn(p, "SELECT MiseCd FROM MiseMst ORDER BY 1"), (QVariantList{"00001", "00003"}));
    EXPECT_EQ(queryColumn(p, "SELECT COUNT(*) FROM IbentMst WHERE MiseCd = '00003'"), QVariantList{0});
}

// "99999" stays the code swap's: a row naming "99998" leaves no code for a new entry.
TEST_F(EntryCodeTest, NoNewCodeWhenARowNamesTheHighestIssuedCode) {
    exec("INSERT INTO MainTbl (KanriNo, MiseCd, KisyuCd) VALUES (1, '99998', '00001')");
    const auto before = all("MiseMst");
    EXPECT_EQ(Ins_MiseMst(p, shop({}, {})), 3);
    EXPECT_EQ(all("MiseMst"), before);
}

}  // namespace
