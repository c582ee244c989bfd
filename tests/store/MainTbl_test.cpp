/*
 * Checks Ins_MainTbl, Upd_MainTbl and Del_MainTbl against a temporary database and reads the
 * results back with plain SQL. Each insert takes its KanriNo from the single counter row in
 * KanriTbl and moves that counter on, so the tests check both the stored numbers and the counter.
 * Every helper opens the file itself for each query, so it sees what a second reader would see
 * once a call has returned. Failures are checked by status code and by comparing the bytes of the
 * whole file before and after the call.
 */
#include "store/MainTbl.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "support/TempMdb.h"

#include <QFile>
#include <map>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A record with a value in every field.
MainTblRec fullRecord() {
    MainTblRec r;
    r.WorkDate = QDateTime(QDate(2005, 3, 7), QTime(0, 0));
    r.Tousi = Currency::fromYen(10000);
    r.Kaisyu = Currency::fromYen(25000);
    r.Syusi = Currency::fromYen(15000);
    r.Kakutoku = 500;
    r.MiseCd = FixedText(QStringLiteral("00001"), 5);
    r.KisyuCd = FixedText(QStringLiteral("00002"), 5);
    r.SouGame = 3000;
    r.BIG = 7;
    r.REG = 3;
    r.AT = 2;
    r.CT = 1;
    r.WorkTime = 150;
    // WorkTimeSt and WorkTimeEd carry only a time of day on DateText::dayZero();
    // WritesEveryColumnAndMoneyStaysExact shows that this day is stored as 1899-12-30.
    r.WorkTimeSt = QDateTime(DateText::dayZero(), QTime(9, 0));
    r.WorkTimeEd = QDateTime(DateText::dayZero(), QTime(11, 30));
    r.Comment = FixedText(QStringLiteral("good"), 200);
    r.KousinDate = QDateTime(QDate(2005, 3, 7), QTime(23, 59, 58));
    return r;
}

// A new database holding the shop and the model that fullRecord names: the store keeps a
// record only under codes of entries.
QString createWithEntries(TempMdb& t) {
    const QString p = t.create();
    Db db;
    EXPECT_TRUE(db.open(p));
    // Both inserts run in one exec call, and their codes match the MiseCd and KisyuCd of
    // fullRecord.
    EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'S');"
                                       "INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00002', 'K')")));
    return p;
}

QVariant scalar(const QString& path, const QString& sql) {
    Db db;
    EXPECT_TRUE(db.open(path));
    Stmt s(db, sql);
    // A missing row gives the text "<no row>" in place of a value, so a caller that converts it
    // with toLongLong gets 0 and not an error.
    const QVariant v = s.next() ? s.value(0) : QVariant(QStringLiteral("<no row>"));
    EXPECT_FALSE(s.failed()) << s.error().toStdString();
    return v;
}

void exec(const QString& path, const QString& sql) {
    Db db;
    ASSERT_TRUE(db.open(path));
    ASSERT_TRUE(db.exec(sql)) << db.lastError().toStdString();
}

// The stored row as column -> value with its storage type ("NULL", "int 5", "text abc").
using Row = std::map<std::string, std::string>;
// Returns an empty map when no row has that KanriNo; UpdateRewritesOneRecordAndNeverItsNumber
// relies on this to show that an update added nothing.
Row row(const QString& path, qint32 no) {
    Db db;
    EXPECT_TRUE(db.open(path));
    Stmt s(db, QStringLiteral("SELECT * FROM MainTbl WHERE KanriNo = ?"));
    s.bind(1, qint64(no));
    Row m;
    if (s.next())
        for (int c = 0; c < s.columnCount(); ++c) {
            const QVariant v = s.value(c);
            // The prefix comes from the QVariant type: invalid counts as NULL, LongLong as int,
            // Double as real, and anything else as text. So a number stored as text, or money
            // stored as a real, shows up as a mismatch.
            const QString t = !v.isValid()                          ? QStringLiteral("NULL")
                              : v.typeId() == QMetaType::LongLong ? QStringLiteral("int ") + v.toString()
                              : v.typeId() == QMetaType::Double   ? QStringLiteral("real ") + v.toString()
                                                                   : QStringLiteral("text ") + v.toString();
            m[s.columnName(c).toStdString()] = t.toStdString();
        }
    return m;
}

QList<qint64> numbers(const QString& path) {
    Db db;
    EXPECT_TRUE(db.open(path));
    Stmt s(db, QStringLiteral("SELECT KanriNo FROM MainTbl ORDER BY KanriNo"));
    QList<qint64> out;
    while (s.next()) out << s.toInt(0);
    return out;
}

// Reads the single value in KanriTbl, which is the number the next insert takes (4 after the
// inserts 1, 2 and 3 below). A missing row or a NULL reads as 0.
qint64 counter(const QString& path) { return scalar(path, QStringLiteral("SELECT KanriNo FROM KanriTbl")).toLongLong(); }

TEST(MainTbl, NumbersOnlyGrowAndTheRecordsNumberIsIgnored) {
    TempMdb t;
    const QString p = createWithEntries(t);
    MainTblRec r = fullRecord();
    // KanriNo is set only to show that inserts ignore it: the three inserts store 1, 2 and 3,
    // never 77.
    r.KanriNo = 77;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Ins_MainTbl(p, r), 0);
    EXPECT_EQ(numbers(p), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(counter(p), 4);
    // After record 3 is deleted the counter stays at 4, so the next insert takes 4 and the gap at
    // 3 remains: numbers are never reused.
    EXPECT_EQ(Del_MainTbl(p, 3), 0);
    EXPECT_EQ(Del_MainTbl(p, 3), 0);  // no such record: done all the same
    ASSERT_EQ(Ins_MainTbl(p, r), 0);
    EXPECT_EQ(numbers(p), (QList<qint64>{1, 2, 4}));
    EXPECT_EQ(counter(p), 5);

    // The number 99999 is a number like any other, not the marker of a missing value.
    exec(p, QStringLiteral("UPDATE KanriTbl SET KanriNo = 99999"));
    // The counter value 99999 is stored as KanriNo as it is, although in the other numeric columns
    // that value is written as NULL.
    ASSERT_EQ(Ins_MainTbl(p, r), 0);
    EXPECT_EQ(numbers(p), (QList<qint64>{1, 2, 4, 99999}));
}

TEST(MainTbl, WritesEveryColumnAndMoneyStaysExact) {
    TempMdb t;
    const QString p = createWithEntries(t);
    MainTblRec r = fullRecord();
    // 123456789012345 is beyond 32 bits. The expected "int 123456789012345" shows that the amount
    // is stored as an exact integer and not as a real, and the negative Syusi shows that the sign
    // survives.
    r.Kaisyu = Currency::fromYen(123456789012345);
    r.Syusi = Currency::fromYen(-3000);
    ASSERT_EQ(Ins_MainTbl(p, r), 0);
    // KanriNo 1 is the first number in a fresh database; dates read back as text in the form
    // yyyy-MM-dd HH:mm:ss.
    const Row expected{
        {"KanriNo", "int 1"},
        {"WorkDate", "text 2005-03-07 00:00:00"},
        {"Tousi", "int 10000"},
        {"Kaisyu", "int 123456789012345"},
        {"Syusi", "int -3000"},
        {"Kakutoku", "int 500"},
        {"MiseCd", "text 00001"},
        {"KisyuCd", "text 00002"},
        {"SouGame", "int 3000"},
        {"BIG", "int 7"},
        {"REG", "int 3"},
        {"AT", "int 2"},
        {"CT", "int 1"},
        {"WorkTime", "int 150"},
        {"WorkTimeSt", "text 1899-12-30 09:00:00"},
        {"WorkTimeEd", "text 1899-12-30 11:30:00"},
        {"Comment", "text good"},
        {"KousinDate", "text 2005-03-07 23:59:58"},
    };
    EXPECT_EQ(row(p, 1), expected);
}

TEST(MainTbl, MarkersBecomeNullAndNeighboursAreKept) {
    using Set = void (*)(MainTblRec&, qint32);
    // Each entry pairs a column with a setter, so one loop drives every numeric field of
    // MainTblRec through the same three values.
    const struct {
        const char* column;
        Set set;
    } fields[] = {
        {"Tousi", [](MainTblRec& r, qint32 v) { r.Tousi = Currency::fromYen(v); }},
        {"Kaisyu", [](MainTblRec& r, qint32 v) { r.Kaisyu = Currency::fromYen(v); }},
        {"Syusi", [](MainTblRec& r, qint32 v) { r.Syusi = Currency::fromYen(v); }},
        {"Kakutoku", [](MainTblRec& r, qint32 v) { r.Kakutoku = v; }},
        {"SouGame", [](MainTblRec& r, qint32 v) { r.SouGame = v; }},
        {"BIG", [](MainTblRec& r, qint32 v) { r.BIG = v; }},
        {"REG", [](MainTblRec& r, qint32 v) { r.REG = v; }},
        {"AT", [](MainTblRec& r, qint32 v) { r.AT = v; }},
        {"CT", [](MainTblRec& r, qint32 v) { r.CT = v; }},
        {"WorkTime", [](MainTblRec& r, qint32 v) { r.WorkTime = v; }},
    };
    TempMdb t;
    const QString p = createWithEntries(t);
    qint32 no = 0;
    for (const auto& f : fields) {
        // Only the exact value 99999 is written as NULL; its neighbours 99998 and 100000 are
        // stored as themselves.
        for (qint32 v : {99999, 99998, 100000}) {
            MainTblRec r = fullRecord();
            f.set(r, v);
            ASSERT_EQ(Ins_MainTbl(p, r), 0);
            const std::string want = v == 99999 ? "NULL" : "int " + std::to_string(v);
            // no follows the numbers the inserts take. Each value adds two records, the marked one
            // and a plain one for the update, so the ten fields use the numbers 1 to 60.
            EXPECT_EQ(row(p, ++no)[f.column], want) << "insert";
            // The update writes by the same rules.
            ASSERT_EQ(Ins_MainTbl(p, fullRecord()), 0);
            r.KanriNo = ++no;
            ASSERT_EQ(Upd_MainTbl(p, r), 0);
            EXPECT_EQ(row(p, no)[f.column], want) << "update";
        }
    }

    // Dates at 1900/1/1 and texts of blanks: NULL; the comment trimmed. (Codes are five
    // digits of an entry, with nothing to trim.)
    const QDateTime marker = MainTblRec::NoDate();
    MainTblRec r = fullRecord();
    r.WorkDate = marker;
    r.WorkTimeSt = marker;
    r.WorkTimeEd = marker;
    // An empty Comment is stored as NULL, the same as the marker dates.
    r.Comment = FixedText(QString(), 200);
    ASSERT_EQ(Ins_MainTbl(p, r), 0);
    Row m = row(p, ++no);
    for (const char* c : {"WorkDate", "WorkTimeSt", "WorkTimeEd", "Comment"}) EXPECT_EQ(m[c], "NULL") << c;
    EXPECT_EQ(m["MiseCd"], "text 00001");
    EXPECT_EQ(m["KisyuCd"], "text 00002");

    r.KanriNo = no;
    // The ideographic space U+3000 and ASCII blanks are trimmed at both ends, while the double
    // space inside the text stays.
    r.Comment = FixedText(QStringLiteral("\u3000 nice  day "), 200);
    r.WorkDate = marker.addSecs(1);  // one second beside the marker is a date
    ASSERT_EQ(Upd_MainTbl(p, r), 0);
    m = row(p, no);
    EXPECT_EQ(m["Comment"], "text nice  day");
    EXPECT_EQ(m["WorkDate"], "text 1900-01-01 00:00:01");
    // WorkTimeSt still holds the marker, so the update writes it as NULL again.
    EXPECT_EQ(m["WorkTimeSt"], "NULL");
}

TEST(MainTbl, UpdateRewritesOneRecordAndNeverItsNumber) {
    TempMdb t;
    const QString p = createWithEntries(t);
    ASSERT_EQ(Ins_MainTbl(p, fullRecord()), 0);
    ASSERT_EQ(Ins_MainTbl(p, fullRecord()), 0);
    const Row before1 = row(p, 1), before2 = row(p, 2);

    MainTblRec r = fullRecord();
    // There is no record 9. Upd_MainTbl returns 1, rewrites no other row and adds nothing.
    r.KanriNo = 9;
    r.Comment = QStringLiteral("changed");
    EXPECT_EQ(Upd_MainTbl(p, r), 1);
    EXPECT_EQ(row(p, 1), before1);
    EXPECT_EQ(row(p, 2), before2);
    EXPECT_TRUE(row(p, 9).empty());

    // Only Comment and KousinDate differ from the stored record, so the expected row keeps every
    // other column and KanriNo 2 itself.
    r.KanriNo = 2;
    r.KousinDate = QDateTime(QDate(2006, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(Upd_MainTbl(p, r), 0);
    EXPECT_EQ(row(p, 1), before1);
    Row expected2 = before2;
    expected2["Comment"] = "text changed";
    expected2["KousinDate"] = "text 2006-01-02 03:04:05";
    EXPECT_EQ(row(p, 2), expected2);
    // Updates leave the counter alone: it stays at 3 after the two inserts.
    EXPECT_EQ(counter(p), 3);
}

// Each case breaks the database in one way and names the status and what must be left.
TEST(MainTbl, FailuresLeaveTheDatabaseAsItWas) {
    // ins, upd and del are the expected statuses of the three calls, in that order. A missing or
    // NULL counter gives 2 on insert, a counter that names a stored KanriNo gives 1, and a counter
    // that cannot advance or is already at 2147483647 gives 3. A missing MainTbl gives 2, 3 and 1.
    const struct {
        const char* name;
        const char* breakSql;
        qint16 ins, upd, del;
        qint64 counterAfter;  // -1: not checked (no readable counter)
    } cases[] = {
        {"no counter row", "DELETE FROM KanriTbl", 2, 0, 0, -1},
        {"counter NULL", "UPDATE KanriTbl SET KanriNo = NULL", 2, 0, 0, -1},
        {"counter names a stored record", "UPDATE KanriTbl SET KanriNo = 1", 1, 0, 0, 1},
        {"counter cannot advance",
         "CREATE TRIGGER no_advance BEFORE UPDATE ON KanriTbl BEGIN SELECT RAISE(ABORT, 'refused'); END", 3, 0, 0,
         2},
        {"counter at the last number", "UPDATE KanriTbl SET KanriNo = 2147483647", 3, 0, 0, 2147483647},
        {"rows refuse change",
         "CREATE TRIGGER no_upd BEFORE UPDATE ON MainTbl BEGIN SELECT RAISE(ABORT, 'refused'); END;"
         "CREATE TRIGGER no_del BEFORE DELETE ON MainTbl BEGIN SELECT RAISE(ABORT, 'refused'); END;",
         0, 2, 1, 3},
        {"no MainTbl", "DROP TABLE MainTbl", 2, 3, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempMdb t;
        const QString p = createWithEntries(t);
        // One record is stored before the database is broken, so the counter is 2 and record 1 is
        // there for the update and the delete.
        ASSERT_EQ(Ins_MainTbl(p, fullRecord()), 0);
        exec(p, QLatin1String(c.breakSql));
        // The whole file is compared, so a failed call must roll back every step, including any
        // step that moved the counter on.
        const QByteArray before = readFileBytes(p);

        // The byte check runs only when the insert fails. The insert succeeds only in "rows refuse
        // change", and there the counter then reads 3.
        EXPECT_EQ(Ins_MainTbl(p, fullRecord()), c.ins);
        if (c.ins != 0) { EXPECT_EQ(readFileBytes(p), before); }
        if (c.counterAfter >= 0) { EXPECT_EQ(counter(p), c.counterAfter); }

        MainTblRec r = fullRecord();
        r.KanriNo = 1;
        r.Comment = QStringLiteral("changed");
        // Each call is compared with a new snapshot, because an earlier call that succeeded may
        // have changed the file.
        const QByteArray beforeUpd = readFileBytes(p);
        EXPECT_EQ(Upd_MainTbl(p, r), c.upd);
        if (c.upd != 0) { EXPECT_EQ(readFileBytes(p), beforeUpd); }

        const QByteArray beforeDel = readFileBytes(p);
        EXPECT_EQ(Del_MainTbl(p, 1), c.del);
        if (c.del != 0) { EXPECT_EQ(readFileBytes(p), beforeDel); }
    }
}

TEST(MainTbl, MissingFileIsAnOpenFailureAndStaysMissing) {
    TempMdb t;
    const QString p = t.path();
    MainTblRec r = fullRecord();
    r.KanriNo = 1;
    // An open failure gives status 4 for insert and update but 2 for delete, and none of the calls
    // creates the file.
    EXPECT_EQ(Ins_MainTbl(p, r), 4);
    EXPECT_EQ(Upd_MainTbl(p, r), 4);
    EXPECT_EQ(Del_MainTbl(p, 1), 2);
    EXPECT_FALSE(QFile::exists(p));
}

TEST(MainTbl, TwoProgramsSavingAtOnceNeverShareANumber) {
    TempMdb t;
    const QString p = createWithEntries(t);
    constexpr int perWriter = 40;
    // Two threads insert at the same time, each with its own comment. Every call must return 0,
    // and the 80 numbers must be exactly 1 to 80, with no duplicate and no gap.
    std::vector<qint16> statuses[2];
    auto writer = [&](int w) {
        MainTblRec r = fullRecord();
        r.Comment = QStringLiteral("writer %1").arg(w);
        for (int i = 0; i < perWriter; ++i) statuses[w].push_back(Ins_MainTbl(p, r));
    };
    std::thread a(writer, 0), b(writer, 1);
    a.join();
    b.join();
    for (const auto& s : statuses) EXPECT_EQ(std::count(s.begin(), s.end(), qint16(0)), perWriter);
    QList<qint64> expected;
    for (int i = 1; i <= 2 * perWriter; ++i) expected << i;
    EXPECT_EQ(numbers(p), expected);
    // The counter ends at 81, one past the last number, so no increment was lost between the two
    // writers.
    EXPECT_EQ(counter(p), 2 * perWriter + 1);
    // Two distinct comments show that records from both writers were stored.
    EXPECT_EQ(scalar(p, QStringLiteral("SELECT count(DISTINCT Comment) FROM MainTbl")).toLongLong(), 2);
}

}  // namespace
