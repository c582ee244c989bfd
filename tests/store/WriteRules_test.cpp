// Write rules every writer shares (ColumnValues), checked through the writers themselves.

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "store/IbentMst.h"
#include "store/MainTbl.h"
#include "store/MstStore.h"
#include "support/DbRows.h"
#include "support/TempMdb.h"
#include "support/TimeZoneScope.h"

#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every record built below carries this as its KousinDate.
const QDateTime kSaved(QDate(2005, 3, 4), QTime(12, 34, 56));

// Names shop 00001 and model 00001, the two entries that createWithEntries stores.
MainTblRec playRecord() {
    MainTblRec r;
    r.MiseCd = QStringLiteral("00001");
    r.KisyuCd = QStringLiteral("00001");
    r.KousinDate = kSaved;
    return r;
}
KisyuMstRec model() {
    KisyuMstRec r;
    r.KisyuName = QStringLiteral("K");
    r.KousinDate = kSaved;
    return r;
}
IbentMstRec rule() {
    IbentMstRec r;
    r.IbentName = QStringLiteral("E");
    r.Ptn = QStringLiteral("1");
    r.KousinDate = kSaved;
    return r;
}

// A new database holding the shop and the model that playRecord names.
QString createWithEntries(TempMdb& t) {
    const QString p = t.create();
    execSql(p, "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'entry');"
               "INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', 'entry')");
    return p;
}

TEST(WriteRules, TheNotEnteredDateIsNullInEveryWriterWhateverTheZoneItWasMadeIn) {
    // In Tokyo a local midnight on 1900/1/1 lies at a different instant from NotEnteredDate. Every
    // writer must therefore recognise the marker by its wall-clock value, not by its instant.
    TimeZoneScope tokyo("Asia/Tokyo");
    // As a window builds it: 1900/1/1 00:00:00 on the local clock, another instant than
    // the same wall-clock value in UTC.
    const QDateTime marker(QDate(1900, 1, 1), QTime(0, 0), Qt::LocalTime);
    // This check holds the test's premise. If the two instants were equal, the test would prove
    // nothing about the zone.
    ASSERT_NE(marker.toMSecsSinceEpoch(), NotEnteredDate().toMSecsSinceEpoch());
    const QDateTime localDate(QDate(2005, 3, 7), QTime(0, 0), Qt::LocalTime);

    TempMdb t;
    const QString p = createWithEntries(t);
    MainTblRec r = playRecord();
    r.WorkDate = r.WorkTimeSt = r.WorkTimeEd = marker;
    ASSERT_EQ(Ins_MainTbl(p, r), 0);
    r.KanriNo = 1;
    ASSERT_EQ(Ins_MainTbl(p, playRecord()), 0);
    // Row 2 is inserted from a record whose dates were never set. It is then rewritten through
    // Upd_MainTbl with the marker, so the update path is checked as well as the insert path.
    r.KanriNo = 2;
    ASSERT_EQ(Upd_MainTbl(p, r), 0);
    r.WorkDate = localDate;  // any other date keeps its wall-clock value
    ASSERT_EQ(Ins_MainTbl(p, r), 0);
    // The rows come back in KanriNo order. Both marker rows hold null in all three columns. The
    // third row keeps its local midnight as the stored text 2005-03-07 00:00:00, while its times,
    // still the marker, are null.
    EXPECT_EQ(queryRows(p, "SELECT WorkDate, WorkTimeSt, WorkTimeEd FROM MainTbl ORDER BY KanriNo"),
              (QList<QVariantList>{{{}, {}, {}}, {{}, {}, {}}, {"2005-03-07 00:00:00", {}, {}}}));

    KisyuMstRec k = model();
    k.HatubaiDate = marker;
    ASSERT_EQ(Ins_KisyuMst(p, k), 0);
    k.KisyuCd = QStringLiteral("00003");
    // Code 00003 is not in the database, yet the query expects two rows named K. So this update
    // stores a second row, and its HatubaiDate is null too.
    ASSERT_EQ(Upd_KisyuMst(p, k), 0);
    EXPECT_EQ(queryColumn(p, "SELECT HatubaiDate FROM KisyuMst WHERE KisyuName = 'K'"), (QVariantList{{}, {}}));

    Db db(p);
    IbentMstRec e = rule();
    e.DataDate = marker;
    QString code;
    // Ins_IbentMst hands the code it used back in `code`, and Ins_IbentMst_Eda then writes under
    // that code. Together with the update under 00009, three rows are expected, each with a null
    // DataDate.
    ASSERT_EQ(Ins_IbentMst(db, e, code), 0);
    ASSERT_EQ(Ins_IbentMst_Eda(db, e, code), 0);
    e.IbentCd = QStringLiteral("00009");
    ASSERT_EQ(Upd_IbentMst(db, p, e), 0);
    EXPECT_EQ(queryColumn(p, "SELECT DataDate FROM IbentMst"), (QVariantList{{}, {}, {}}));
}

TEST(WriteRules, AnUnpairedSurrogateIsRefusedWithTheWritersFailureStatus) {
    // A high surrogate followed by an ordinary letter, and a low surrogate placed before a high
    // one. Neither forms a pair.
    const QString lone = QStringLiteral("ab") + QChar(0xD800) + QStringLiteral("c");
    const QString reversed = QString(QChar(0xDC00)) + QChar(0xD800);
    TempMdb t;
    const QString p = createWithEntries(t);
    ASSERT_EQ(Ins_MainTbl(p, playRecord()), 0);
    MiseMstRec shop;
    shop.MiseName = QStringLiteral("S");
    shop.KousinDate = kSaved;
    ASSERT_EQ(Ins_MiseMst(p, shop), 0);
    Db db(p);
    QString code;
    ASSERT_EQ(Ins_IbentMst(db, rule(), code), 0);
    // These bytes are taken once every fixture row is in. Each refused write must leave the file
    // byte for byte as it was, so the refusal has to come before anything reaches the file.
    const QByteArray before = readFileBytes(p);

    const struct {
        const char* writer;
        std::function<qint16(const QString& text)> write;
        // Each writer's failure status: inserts give 1, updates give 2 and Upd_IbentMst gives 3.
        // Upd_MiseMst under the unknown code 00007 adds a row, so it fails with the insert status
        // 1.
        qint16 status;
    } cases[] = {
        {"Ins_MainTbl", [&](const QString& s) { MainTblRec r = playRecord(); r.Comment = s; return Ins_MainTbl(p, r); }, 1},
        {"Upd_MainTbl", [&](const QString& s) { MainTblRec r = playRecord(); r.KanriNo = 1; r.Comment = s; return Upd_MainTbl(p, r); }, 2},
        {"Ins_MiseMst", [&](const QString& s) { MiseMstRec r = shop; r.MiseName = s; return Ins_MiseMst(p, r); }, 1},
        {"Upd_MiseMst rewrite", [&](const QString& s) { MiseMstRec r = shop; r.MiseCd = "00001"; r.Address2 = s; return Upd_MiseMst(p, r); }, 2},
        {"Upd_MiseMst add", [&](const QString& s) { MiseMstRec r = shop; r.MiseCd = "00007"; r.Tel = s; return Upd_MiseMst(p, r); }, 1},
        {"Ins_IbentMst", [&](const QString& s) { IbentMstRec r = rule(); r.Comment = s; QString c; return Ins_IbentMst(db, r, c); }, 1},
        {"Upd_IbentMst", [&](const QString& s) { IbentMstRec r = rule(); r.IbentCd = code; r.IbentName = s; return Upd_IbentMst(db, p, r); }, 3},
    };
    for (const auto& c : cases)
        for (const QString& text : {lone, reversed}) {
            SCOPED_TRACE(c.writer);
            EXPECT_EQ(c.write(text), c.status);
            EXPECT_EQ(readFileBytes(p), before);
        }
    // A pair that belongs together is a character like any other.
    EXPECT_EQ(cases[0].write(QString::fromUtf8("𠮷野家")), 0);
    EXPECT_EQ(queryColumn(p, "SELECT Comment FROM MainTbl WHERE KanriNo = 2"), QVariantList{QString::fromUtf8("𠮷野家")});
}

}  // namespace
