/*
 * Tests for the event-rule store. Ins_IbentMst, Ins_IbentMst_Eda and Upd_IbentMst write single
 * rows on an open Db inside a transaction the test holds. Del_IbentMst and Save_IbentMst take a
 * file path and do their own writing. Each test builds a fresh file with TempMdb and seeds it with
 * addRows or kTwoEvents. It then calls a writer and checks the status and the rows, read back
 * through a separate connection by path. The failure tests also compare the file's bytes before
 * and after.
 */
#include "store/IbentMst.h"

#include "platform/db/Db.h"
#include "store/BusyStatus.h"
#include "support/DbRows.h"
#include "support/ShortBusyWait.h"
#include "support/TempMdb.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {

// kSaved is the KousinDate given to every written row, and kSavedText is the form it reads back
// in. Expected rows compare the stored column against that text.
const QDateTime kSaved(QDate(2005, 3, 4), QTime(12, 34, 56));
const QString kSavedText = QStringLiteral("2005-03-04 12:34:56");

// Ins_IbentMst takes this row with status 0 below, even though Save_IbentMst refuses pattern "1"
// with data "5" as unfit. So the single-row writers here do not apply that rule check.
IbentMstRec rule(const QString& name = QStringLiteral("Fifth day")) {
    IbentMstRec r;
    r.MiseCd = QStringLiteral("00003");
    r.IbentName = name;
    r.Ptn = QStringLiteral("1");
    r.Data = QStringLiteral("5");
    r.KousinDate = kSaved;
    return r;
}

// Event code, rule number and name of every row, in key order.
QList<QVariantList> keysAndNames(const QString& path) {
    // queryRows by path opens its own connection, so it sees only committed rows. The transaction
    // test relies on this.
    return queryRows(path, QStringLiteral("SELECT IbentCd, EdaCd, IbentName FROM IbentMst ORDER BY IbentCd, EdaCd"));
}

// Seeded rows carry only their keys and the name 'old', so a writer's rows can be told apart by
// name. The keys are spliced into the SQL text, so they must be test-chosen plain codes.
void addRows(const QString& path, const QList<QPair<QString, QString>>& keys) {
    for (const auto& k : keys)
        execSql(path, QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName) VALUES ('%1', '%2', 'old')")
                          .arg(k.first, k.second));
}

// The database of a test, open with a transaction as the register window holds it.
struct OpenMdb {
    // Members initialise in declaration order: t must exist before path calls t.create(), and path
    // must be set before db opens it.
    TempMdb t;
    QString path = t.create();
    Db db{path};
};

// The new code is the highest IbentCd plus one, whatever rule numbers exist: with 00001 and 00005
// present the new code is 00006. If 99998 or 99999 is present, the call returns 3 and adds
// nothing.
TEST(IbentMst, NewEventTakesTheCodeAfterTheHighestAndStartsAtRuleOne) {
    const struct {
        QList<QPair<QString, QString>> present;
        qint16 status;
        QString newCd;
    } cases[] = {
        {{}, 0, "00001"},
        {{{"00001", "00001"}, {"00005", "00001"}, {"00005", "00002"}}, 0, "00006"},
        {{{"99998", "00001"}}, 3, "unchanged"},  // "99999" is kept free for the code swap
        {{{"99999", "00001"}}, 3, "unchanged"},
    };
    for (const auto& c : cases) {
        OpenMdb m;
        addRows(m.path, c.present);
        // The sentinel shows whether the writer wrote newCd. In the status-3 cases it must still
        // read "unchanged".
        QString newCd = QStringLiteral("unchanged");
        // The writers run inside the caller's transaction, so the test opens one and commits it
        // before another connection can see the result.
        Txn txn(m.db);
        EXPECT_EQ(Ins_IbentMst(m.db, rule(), newCd), c.status);
        ASSERT_TRUE(txn.commit());
        EXPECT_EQ(newCd, c.newCd);
        // Rows not named 'old' are exactly what the writer added.
        const auto added = queryRows(m.path, QStringLiteral("SELECT IbentCd, EdaCd FROM IbentMst WHERE IbentName <> 'old'"));
        if (c.status == 0)
            EXPECT_EQ(added, (QList<QVariantList>{{c.newCd, "00001"}}));
        else
            EXPECT_TRUE(added.isEmpty());
    }
}

// The next rule number is the named event's highest EdaCd plus one. Event 00001 has 00001 and
// 00002, so the new rule gets 00003. Event 00004 has no rows, so it starts at 00001.
TEST(IbentMst, FurtherRuleTakesTheNextRuleNumberOfTheEventNamed) {
    OpenMdb m;
    addRows(m.path, {{"00001", "00001"}, {"00001", "00002"}, {"00002", "00007"}});
    Txn txn(m.db);
    IbentMstRec r = rule(QStringLiteral("new"));
    r.IbentCd = QStringLiteral("00002");  // not read: the argument names the event
    EXPECT_EQ(Ins_IbentMst_Eda(m.db, r, QStringLiteral("00001")), 0);
    EXPECT_EQ(Ins_IbentMst_Eda(m.db, r, QStringLiteral("00004")), 0);
    ASSERT_TRUE(txn.commit());
    EXPECT_EQ(keysAndNames(m.path), (QList<QVariantList>{{"00001", "00001", "old"},
                                                         {"00001", "00002", "old"},
                                                         {"00001", "00003", "new"},
                                                         {"00002", "00007", "old"},
                                                         {"00004", "00001", "new"}}));
}

// Write rules shown by the expected rows: the name is trimmed of blanks, including the ideographic
// space. MiseCd "12" is padded to five characters. All-blank Data or Comment, a 1900-01-01 date
// and rank 99999 are stored as NULL. Otherwise Data and Comment are trimmed, and the date is
// stored as "yyyy-MM-dd HH:mm:ss" text.
TEST(IbentMst, ColumnsFollowTheWriteRules) {
    OpenMdb m;
    Txn txn(m.db);
    IbentMstRec r;
    r.MiseCd = QStringLiteral("12");  // kept with its blanks
    r.IbentName = QStringLiteral("\u3000 Big day ");
    r.Ptn = QStringLiteral("2");
    r.Data = QStringLiteral("     ");
    r.DataDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    r.Rank = 99999;
    r.Comment = QStringLiteral("   ");
    r.KousinDate = kSaved;
    QString newCd;
    ASSERT_EQ(Ins_IbentMst(m.db, r, newCd), 0);
    r.Data = QStringLiteral(" 7 ");
    r.DataDate = QDateTime(QDate(2005, 6, 7), QTime(0, 0));
    r.Rank = 2;
    r.Comment = QStringLiteral(" note ");
    ASSERT_EQ(Ins_IbentMst_Eda(m.db, r, newCd), 0);
    ASSERT_TRUE(txn.commit());
    EXPECT_EQ(queryRows(m.path, QStringLiteral("SELECT * FROM IbentMst ORDER BY EdaCd")),
              (QList<QVariantList>{
                  {"00001", "00001", "Big day", "12   ", "2", QVariant(), QVariant(), QVariant(), QVariant(), kSavedText},
                  {"00001", "00002", "Big day", "12   ", "2", "7", "2005-06-07 00:00:00", 2, "note", kSavedText},
              }));
}

// Upd_IbentMst rewrites the event's lowest rule row and leaves the others alone. For 00004 that is
// rule 00003, while 00005 keeps 'old'. For an event with no rows it adds rule 00001.
TEST(IbentMst, FirstRuleIsAddedOrRewrittenKeepingItsRuleNumber) {
    OpenMdb m;
    addRows(m.path, {{"00004", "00003"}, {"00004", "00005"}});
    Txn txn(m.db);
    IbentMstRec r = rule(QStringLiteral("new"));
    r.IbentCd = QStringLiteral("00004");
    EXPECT_EQ(Upd_IbentMst(m.db, m.path, r), 0);
    r.IbentCd = QStringLiteral("00009");
    EXPECT_EQ(Upd_IbentMst(m.db, m.path, r), 0);
    r.IbentCd = QStringLiteral("12");  // a short code is written without its padding
    EXPECT_EQ(Upd_IbentMst(m.db, m.path, r), 0);
    ASSERT_TRUE(txn.commit());
    EXPECT_EQ(keysAndNames(m.path), (QList<QVariantList>{{"00004", "00003", "new"},
                                                         {"00004", "00005", "old"},
                                                         {"00009", "00001", "new"},
                                                         {"12", "00001", "new"}}));
}

// A name or pattern that is only blanks makes each writer fail with its own status. Ins_IbentMst
// and Ins_IbentMst_Eda return 1, Upd_IbentMst returns 2 for an absent event and 3 for an existing
// one. The table keeps only its seeded row.
TEST(IbentMst, BlankNameOrPatternStoresNothing) {
    OpenMdb m;
    addRows(m.path, {{"00001", "00001"}});
    Txn txn(m.db);
    IbentMstRec noName = rule(QStringLiteral("    "));
    IbentMstRec noPattern = rule();
    noPattern.Ptn = QStringLiteral(" ");
    for (IbentMstRec r : {noName, noPattern}) {
        QString newCd;
        EXPECT_EQ(Ins_IbentMst(m.db, r, newCd), 1);
        // The code is chosen before the row is refused, so status 1 still comes with newCd set to
        // 00002.
        EXPECT_EQ(newCd, QStringLiteral("00002"));  // the caller learns the code it did not get
        EXPECT_EQ(Ins_IbentMst_Eda(m.db, r, QStringLiteral("00001")), 1);
        r.IbentCd = QStringLiteral("00005");
        EXPECT_EQ(Upd_IbentMst(m.db, m.path, r), 2);
        r.IbentCd = QStringLiteral("00001");
        EXPECT_EQ(Upd_IbentMst(m.db, m.path, r), 3);
    }
    ASSERT_TRUE(txn.commit());
    EXPECT_EQ(keysAndNames(m.path), (QList<QVariantList>{{"00001", "00001", "old"}}));
}

// Once all three writers have run, the connection is still inside a transaction (autocommit off).
// Rolling back leaves only the seeded row.
TEST(IbentMst, WritersStayInsideTheCallersTransaction) {
    OpenMdb m;
    addRows(m.path, {{"00001", "00001"}});
    {
        Txn txn(m.db);
        QString newCd;
        ASSERT_EQ(Ins_IbentMst(m.db, rule(), newCd), 0);
        ASSERT_EQ(Ins_IbentMst_Eda(m.db, rule(), newCd), 0);
        IbentMstRec r = rule(QStringLiteral("rewritten"));
        r.IbentCd = QStringLiteral("00001");
        ASSERT_EQ(Upd_IbentMst(m.db, m.path, r), 0);
        // Nothing was committed behind the caller's back.
        EXPECT_EQ(sqlite3_get_autocommit(m.db.handle()), 0);
        // This counts through a separate connection, so it sees only the seeded row until the
        // transaction commits.
        EXPECT_EQ(keysAndNames(m.path).size(), 1);  // another connection sees none of it yet
        txn.rollback();
    }
    EXPECT_EQ(keysAndNames(m.path), (QList<QVariantList>{{"00001", "00001", "old"}}));
}

// The triggers abort every insert, update and delete on IbentMst. Each writer must report that
// abort as its own nonzero status rather than as success.
TEST(IbentMst, FailedStatementsGiveTheirStatus) {
    OpenMdb m;
    addRows(m.path, {{"00001", "00001"}});
    execSql(m.path, QStringLiteral(
                        "CREATE TRIGGER no_add BEFORE INSERT ON IbentMst BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                        "CREATE TRIGGER no_change BEFORE UPDATE ON IbentMst BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                        "CREATE TRIGGER no_delete BEFORE DELETE ON IbentMst BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    {
        Txn txn(m.db);
        QString newCd;
        EXPECT_EQ(Ins_IbentMst(m.db, rule(), newCd), 1);
        EXPECT_EQ(Ins_IbentMst_Eda(m.db, rule(), QStringLiteral("00001")), 1);
        IbentMstRec r = rule();
        r.IbentCd = QStringLiteral("00002");
        EXPECT_EQ(Upd_IbentMst(m.db, m.path, r), 2);
        r.IbentCd = QStringLiteral("00001");
        EXPECT_EQ(Upd_IbentMst(m.db, m.path, r), 3);
        // Every write inside failed, yet the commit still succeeds and leaves the seeded row as it
        // was.
        ASSERT_TRUE(txn.commit());
    }
    EXPECT_EQ(Del_IbentMst(m.path, QStringLiteral("00001")), 1);
    EXPECT_EQ(keysAndNames(m.path), (QList<QVariantList>{{"00001", "00001", "old"}}));

    // Without the table the lookup fails; that must not pass for success.
    execSql(m.path, QStringLiteral("DROP TABLE IbentMst"));
    Db db(m.path);
    IbentMstRec r = rule();
    r.IbentCd = QStringLiteral("00001");
    EXPECT_EQ(Upd_IbentMst(db, m.path, r), 1);
    QString newCd = QStringLiteral("unchanged");
    EXPECT_EQ(Ins_IbentMst(db, rule(), newCd), 3);
    EXPECT_EQ(newCd, QStringLiteral("unchanged"));
    EXPECT_EQ(Ins_IbentMst_Eda(db, rule(), QStringLiteral("00001")), 3);
}

// Deleting removes every rule of the event named and no other. A code with no rows still returns
// 0, and so does a code containing quotes, which matches nothing. A file that is not there returns
// 2.
TEST(IbentMst, DeleteRemovesEveryRowOfTheEventOnly) {
    TempMdb t;
    const QString path = t.create();
    addRows(path, {{"00001", "00001"}, {"00001", "00002"}, {"00002", "00001"}});
    EXPECT_EQ(Del_IbentMst(path, QStringLiteral("00001")), 0);
    EXPECT_EQ(Del_IbentMst(path, QStringLiteral("00008")), 0);
    EXPECT_EQ(Del_IbentMst(path, QStringLiteral("'or'1")), 0);
    EXPECT_EQ(keysAndNames(path), (QList<QVariantList>{{"00002", "00001", "old"}}));
    EXPECT_EQ(Del_IbentMst(t.file(QStringLiteral("missing.mdb")), QStringLiteral("00002")), 2);
}

// The save of the register window: the rows of one event, all written or none.

// Two events as a file holds them: 00002 with three rules and a one-time rule among them
// (rule numbers with a gap, as after a delete by hand), 00003 with one rule.
const char kTwoEvents[] =
    "INSERT INTO IbentMst VALUES "
    "('00002', '00001', 'old', '00001', '1', '05', NULL, 5, 'c', '2020-01-01 00:00:00'),"
    "('00002', '00002', 'old', '00001', '2', '3', NULL, 5, 'c', '2020-01-01 00:00:00'),"
    "('00002', '00004', 'old', '00001', '6', NULL, '2026-03-13 10:00:00', 5, 'c', '2020-01-01 00:00:00'),"
    "('00002', '00005', 'old', '00001', '5', NULL, NULL, 5, 'c', '2020-01-01 00:00:00'),"
    "('00003', '00001', 'other', '00002', '4', '0101', NULL, NULL, NULL, '2020-01-01 00:00:00');"
    // The shop the saved rows name.
    "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00003', 'shop')";

using Rules = std::vector<std::pair<const char*, const char*>>;

// The rows as the window builds them: every row a copy of the first with its own rule.
std::vector<IbentMstRec> eventRows(const Rules& rules) {
    // Every row holds "xxxxx" for both keys, so the expected rows show that the save takes its
    // codes from the argument and its own numbering.
    IbentMstRec common;
    common.IbentCd = QStringLiteral("xxxxx");  // not read
    common.EdaCd = QStringLiteral("xxxxx");
    common.MiseCd = QStringLiteral("00003");
    common.IbentName = QStringLiteral("new");
    common.Rank = 7;
    common.Comment = QStringLiteral("note");
    common.KousinDate = kSaved;
    std::vector<IbentMstRec> rows;
    for (const auto& [ptn, data] : rules) {
        IbentMstRec r = common;
        r.Ptn = QLatin1String(ptn);
        r.Data = QLatin1String(data);
        rows.push_back(r);
    }
    return rows;
}

// Every column of the rows of one event, or of all the others.
QList<QVariantList> eventRowsIn(const QString& path, const QString& code) {
    // The code is passed as a bound value, so any code text can be queried.
    return queryRows(path, QStringLiteral("SELECT * FROM IbentMst WHERE IbentCd = ? ORDER BY EdaCd"), {code});
}
QList<QVariantList> otherRowsIn(const QString& path, const QString& code) {
    return queryRows(path, QStringLiteral("SELECT * FROM IbentMst WHERE IbentCd <> ? ORDER BY IbentCd, EdaCd"), {code});
}

// Each case saves the given rules under the given code, or under a new one when the code is empty.
// It then checks the code handed back, the event's rows and that every other event's rows are
// unchanged.
TEST(Save_IbentMst, AddsANewEventOrReplacesAnEventsRules) {
    const QVariant null;
    // The expected row of a saved rule: the given key, the new common fields, and the rule's
    // pattern, data and date.
    const auto saved = [&](const char* code, const char* eda, const char* ptn, const QVariant& data,
                           const QVariant& date = QVariant()) {
        return QVariantList{code, eda, "new", "00003", ptn, data, date, 7, "note", kSavedText};
    };
    const struct {
        const char* what;
        const char* code;  // "" for a new event
        Rules rules;
        const char* savedAs;
        QList<QVariantList> rows;
    } cases[] = {
        {"a new event with several rules", "", {{"1", "05"}, {"2", "6"}, {"5", ""}}, "00004",
         {saved("00004", "00001", "1", "05"), saved("00004", "00002", "2", "6"), saved("00004", "00003", "5", null)}},
        // Numbered afresh, the one-time rule after the given rows with the new common fields.
        {"fewer rules", "00002", {{"4", "0315"}}, "00002",
         {saved("00002", "00001", "4", "0315"), saved("00002", "00002", "6", null, "2026-03-13 10:00:00")}},
        {"more rules", "00003", {{"1", "10"}, {"1", "20"}, {"3", "26"}, {"5", ""}}, "00003",
         {saved("00003", "00001", "1", "10"), saved("00003", "00002", "1", "20"), saved("00003", "00003", "3", "26"),
          saved("00003", "00004", "5", null)}},
        {"a code no event has", "00009", {{"5", ""}}, "00009", {saved("00009", "00001", "5", null)}},
    };
    // The rows of other events are captured before the save so that any side effect on them shows
    // up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempMdb t;
        const QString path = t.create();
        execSql(path, QLatin1String(kTwoEvents));
        const QList<QVariantList> others = otherRowsIn(path, QLatin1String(c.savedAs));
        QString code = QLatin1String(c.code);
        EXPECT_EQ(Save_IbentMst(path, code, eventRows(c.rules)), 0);
        EXPECT_EQ(code, QLatin1String(c.savedAs));
        EXPECT_EQ(eventRowsIn(path, code), c.rows);
        EXPECT_EQ(otherRowsIn(path, code), others);
    }
}

// Whatever stops a save, the file stays byte for byte as it was, the old rules of a
// replaced event included, and a new event's code is not handed back.
TEST(Save_IbentMst, AFailureLeavesTheFileAsItWas) {
    const Rules two = {{"1", "07"}, {"1", "08"}};
    // Copies the two-rule rows and blanks one string field of one row, chosen by a pointer to
    // member.
    const auto blankAt = [&](size_t row, QString IbentMstRec::*field) {
        auto rows = eventRows(two);
        rows[row].*field = QStringLiteral("  ");
        return rows;
    };
    const struct {
        const char* what;
        const char* breakage;  // SQL run on the file first
        QString code;
        std::vector<IbentMstRec> rows;
        qint16 status;
    } cases[] = {
        {"the second row refused, replacing",
         "CREATE TRIGGER t BEFORE INSERT ON IbentMst WHEN NEW.EdaCd = '00002' BEGIN SELECT RAISE(ABORT, 'x'); END",
         "00002", eventRows(two), 1},
        {"the second row refused, adding",
         "CREATE TRIGGER t BEFORE INSERT ON IbentMst WHEN NEW.EdaCd = '00002' BEGIN SELECT RAISE(ABORT, 'x'); END", "",
         eventRows(two), 1},
        {"the one-time rule refused when written again",
         "CREATE TRIGGER t BEFORE INSERT ON IbentMst WHEN NEW.Ptn = '6' BEGIN SELECT RAISE(ABORT, 'x'); END", "00002",
         eventRows(two), 1},
        {"the first row refused, replacing",
         "CREATE TRIGGER t BEFORE INSERT ON IbentMst BEGIN SELECT RAISE(ABORT, 'x'); END", "00002", eventRows(two), 2},
        {"a blank name on a further row", "", "00002", blankAt(1, &IbentMstRec::IbentName), 1},
        {"a blank pattern on the first row, replacing", "", "00003", blankAt(0, &IbentMstRec::Ptn), kIbentRuleUnfit},
        {"a blank name on the first row, adding", "", "", blankAt(0, &IbentMstRec::IbentName), 1},
        {"no rows", "", "00002", {}, 1},
        {"half of a character pair in the code", "", QStringLiteral("0000") + QChar(0xD800), eventRows(two), 1},
        {"no next event code", "INSERT INTO IbentMst (IbentCd, EdaCd, IbentName) VALUES ('99998', '00001', 'x')", "",
         eventRows(two), 3},
        {"a one-time rule whose date cannot be written back as stored",
         "UPDATE IbentMst SET DataDate = '2026/03/13 10:00:00' WHERE Ptn = '6'", "00002", eventRows(two), 6},
        {"the old rows cannot be deleted",
         "CREATE TRIGGER t BEFORE DELETE ON IbentMst BEGIN SELECT RAISE(ABORT, 'x'); END", "00002", eventRows(two), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempMdb t;
        const QString path = t.create();
        execSql(path, QLatin1String(kTwoEvents));
        // The breakage is applied before the snapshot, so only the save's own effect is compared.
        if (*c.breakage) execSql(path, QLatin1String(c.breakage));
        const QByteArray before = readFileBytes(path);
        QString code = c.code;
        EXPECT_EQ(Save_IbentMst(path, code, c.rows), c.status);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(readFileBytes(path), before);
    }

    // A file that is not there is not made.
    TempMdb t;
    QString code;
    // A path to a file that is not there gives status 4, and the file is not created.
    EXPECT_EQ(Save_IbentMst(t.path(), code, eventRows(two)), 4);
    EXPECT_FALSE(QFile::exists(t.path()));
}

// The store keeps only rules the matching can read: a row that is no rule, handed to the
// save directly, is refused before the file is opened, as the register window refuses it
// ("＜データ＞　不整合？", a yearly rule "＜データ＞　異常？"), and the rule's neighbours go
// with it. The rules it allows are stored as given.
TEST(Save_IbentMst, StoresOnlyTheRulesTheRulesAllow) {
    const QDateTime midnight(QDate(2026, 3, 13), QTime(0, 0));
    const QDateTime tenOClock(QDate(2026, 3, 13), QTime(10, 0));
    const struct {
        const char* ptn;
        const char* data;
        QDateTime dataDate;
        qint16 status;
    } cases[] = {
        {"1", "01", {}, 0},
        {"1", "31", {}, 0},
        {"1", "00", {}, kIbentRuleUnfit},
        {"1", "32", {}, kIbentRuleUnfit},
        {"1", "5", {}, kIbentRuleUnfit},   // the matching compares "05"
        {"1", "5a", {}, kIbentRuleUnfit},  // leads with a day, but is none
        {"1", "", {}, kIbentRuleUnfit},
        {"2", "1", {}, 0},
        {"2", "7", {}, 0},
        {"2", "0", {}, kIbentRuleUnfit},
        {"2", "8", {}, kIbentRuleUnfit},
        {"2", "06", {}, kIbentRuleUnfit},
        {"2", "", {}, kIbentRuleUnfit},
        {"3", "17", {}, 0},
        {"3", "47", {}, 0},
        {"3", "56", {}, kIbentRuleUnfit},
        {"3", "08", {}, kIbentRuleUnfit},
        {"3", "18", {}, kIbentRuleUnfit},
        {"3", "2", {}, kIbentRuleUnfit},
        {"4", "0229", {}, 0},
        {"4", "1231", {}, 0},
        {"4", "0230", {}, kIbentRuleNoDayOfYear},
        {"4", "1332", {}, kIbentRuleNoDayOfYear},
        {"4", "315", {}, kIbentRuleNoDayOfYear},
        {"4", "03155", {}, kIbentRuleNoDayOfYear},
        {"4", "1\t05", {}, kIbentRuleNoDayOfYear},
        {"5", "", {}, 0},
        {"5", "05", {}, kIbentRuleUnfit},
        {"6", "", midnight, 0},
        {"6", "", {}, kIbentRuleUnfit},  // no date
        {"6", "", tenOClock, kIbentRuleUnfit},
        {"7", "05", {}, kIbentRuleUnfit},
        {"0", "05", {}, kIbentRuleUnfit},
    };
    for (const auto& c : cases) {
        // Every rule is tried both when adding a new event and when replacing event 00002, since
        // the two paths write differently.
        for (const char* given : {"", "00002"}) {
            SCOPED_TRACE(testing::Message() << c.ptn << " / " << c.data << (*given ? " replacing" : " adding"));
            TempMdb t;
            const QString path = t.create();
            execSql(path, QLatin1String(kTwoEvents));
            const QByteArray before = readFileBytes(path);
            // The rule under test after one the rules allow.
            std::vector<IbentMstRec> rows = eventRows({{"1", "05"}, {c.ptn, c.data}});
            // Only pattern 6 cases set a DataDate, and the date is set on the rule under test
            // alone.
            if (c.dataDate.isValid()) rows[1].DataDate = c.dataDate;
            QString code = QLatin1String(given);
            EXPECT_EQ(Save_IbentMst(path, code, rows), c.status);
            if (c.status != 0) {
                EXPECT_EQ(code, QLatin1String(given));
                EXPECT_EQ(readFileBytes(path), before);
            } else {
                const QList<QVariantList> stored = queryRows(
                    path, QStringLiteral("SELECT Ptn, Data FROM IbentMst WHERE IbentCd = ? AND EdaCd = '00002'"), {code});
                // An empty data text is expected back as NULL, following the write rules above.
                const QVariant data = *c.data ? QVariant(QLatin1String(c.data)) : QVariant();
                EXPECT_EQ(stored, (QList<QVariantList>{{QLatin1String(c.ptn), data}}));
            }
        }
    }
}

// Another program's hold on the file stops the save before a row is written, or at its
// commit; the same save goes through once the other program lets go.
class Save_IbentMst_HeldFile : public ::testing::Test {
protected:
    // The fixture member lives for the whole test, so every save below runs with it in place.
    ShortBusyWait shortWait;
};

TEST_F(Save_IbentMst_HeldFile, StopsTheSaveAndLeavesTheFileAsItWas) {
    TempMdb t;
    const QString path = t.create();
    execSql(path, QLatin1String(kTwoEvents));
    const QByteArray before = readFileBytes(path);
    const struct {
        const char* hold;
        // Who holds the file decides the status. Another writer's BEGIN IMMEDIATE gives 5, an
        // exclusive lock gives 4, and a reader paused mid-query blocks only the commit and gives
        // 8.
        qint16 status;
    } cases[] = {
        {"BEGIN IMMEDIATE", 5},  // another writer: this save cannot begin its own
        {"BEGIN EXCLUSIVE", 4},  // everyone kept out: the file cannot even be read
        {"", 8},                 // a reader in the middle of a list: the save cannot commit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hold);
        for (const char* code : {"", "00002"}) {
            Db other(path);
            // A statement stepped once and not finished keeps a read open on the file for as long
            // as it lives.
            std::optional<Stmt> reading;
            if (*c.hold) {
                ASSERT_TRUE(other.exec(QLatin1String(c.hold)));
            } else {
                reading.emplace(other, QStringLiteral("SELECT * FROM IbentMst"));
                ASSERT_TRUE(reading->next());
            }
            QString saved = QLatin1String(code);
            EXPECT_EQ(Save_IbentMst(path, saved, eventRows({{"5", ""}})), c.status) << code;
            EXPECT_EQ(saved, QLatin1String(code));
            // The paused statement is finished before the rollback so that the next pass starts
            // with the file free. The rollback's result is not checked, because in the reader case
            // no transaction is open.
            reading.reset();
            other.exec(QStringLiteral("ROLLBACK"));
            EXPECT_EQ(readFileBytes(path), before);
        }
    }
    // With every hold released, the same save succeeds: event 00002 gets the pattern 5 rule,
    // followed by the one-time rule 6 it already had.
    QString code = QStringLiteral("00002");
    EXPECT_EQ(Save_IbentMst(path, code, eventRows({{"5", ""}})), 0);
    EXPECT_EQ(queryColumn(path, "SELECT Ptn FROM IbentMst WHERE IbentCd = '00002' ORDER BY EdaCd"),
              (QVariantList{"5", "6"}));
}

}  // namespace
