#include "store/IbentMst.h"

#include "platform/db/Db.h"
#include "support/DbRows.h"
#include "support/TempMdb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QDateTime kSaved(QDate(2005, 3, 4), QTime(12, 34, 56));
const QString kSavedText = QStringLiteral("2005-03-04 12:34:56");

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
    return queryRows(path, QStringLiteral("SELECT IbentCd, EdaCd, IbentName FROM IbentMst ORDER BY IbentCd, EdaCd"));
}

void addRows(const QString& path, const QList<QPair<QString, QString>>& keys) {
    for (const auto& k : keys)
        execSql(path, QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName) VALUES ('%1', '%2', 'old')")
                          .arg(k.first, k.second));
}

// The database of a test, open with a transaction as the register window holds it.
struct OpenMdb {
    TempMdb t;
    QString path = t.create();
    Db db{path};
};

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
        QString newCd = QStringLiteral("unchanged");
        Txn txn(m.db);
        EXPECT_EQ(Ins_IbentMst(m.db, rule(), newCd), c.status);
        ASSERT_TRUE(txn.commit());
        EXPECT_EQ(newCd, c.newCd);
        const auto added = queryRows(m.path, QStringLiteral("SELECT IbentCd, EdaCd FROM IbentMst WHERE IbentName <> 'old'"));
        if (c.status == 0)
            EXPECT_EQ(added, (QList<QVariantList>{{c.newCd, "00001"}}));
        else
            EXPECT_TRUE(added.isEmpty());
    }
}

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
        EXPECT_EQ(keysAndNames(m.path).size(), 1);  // another connection sees none of it yet
        txn.rollback();
    }
    EXPECT_EQ(keysAndNames(m.path), (QList<QVariantList>{{"00001", "00001", "old"}}));
}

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

TEST(IbentMst, DayOfARuleLiesBetweenOneAndThirtyOne) {
    const struct {
        const char* data;
        qint16 result;
    } cases[] = {
        {"7", 0},     {"31", 0},  {"1", 0},     {" 7", 0},  {"30.5", 0},  // a half goes to the even 30
        {"0", 1},     {"32", 1},  {"31.5", 1},  {"0.5", 1}, {"     ", 1}, {"", 1},
        {"abc", 1},   {"-3", 1},  {"1e300", 1}, {"-1e30", 1},
    };
    for (const auto& c : cases) {
        IbentMstRec r;
        r.Data = QString::fromLatin1(c.data);
        EXPECT_EQ(Chk_Day(r), c.result) << c.data;
    }
}

}  // namespace
