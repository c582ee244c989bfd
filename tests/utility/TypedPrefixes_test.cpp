// Statements as they stand while the user is still typing them: every statement of the
// dialect's example tables cut after each word (and after each "(" and ",", where a call,
// a subquery or a list is still open). Each unfinished text is either translated and run,
// or refused with the reason; none may end the program. The translation is tried with the
// wildcards of both connections and its SQL prepared and run against a small book, as the
// boxes run it; a sample of the texts goes through the three boxes themselves.

#include "utility/TypedStatements.h"
#include "utility/Utility_Chart.h"
#include "utility/Utility_Sql.h"

#include "platform/db/Db.h"
#include "platform/db/StatementGuard.h"
#include "platform/dialect/DialectFunctions.h"
#include "platform/dialect/JetSql.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Forms the example tables do not hold: what the lower box runs (changes, definitions),
// the clauses of TOP with ties, WITH and UNION, and a few forms whose unfinished texts
// once ended the program.
const char* const kMoreForms[] = {
    "SELECT TOP 1 1 FROM KanriTbl ORDER BY KanriNo",
    "SELECT TOP 2 KanriNo FROM MainTbl ORDER BY KanriNo, Syusi DESC",
    "SELECT TOP 50 PERCENT KanriNo FROM MainTbl GROUP BY KanriNo ORDER BY KanriNo",
    "SELECT DISTINCT TOP 50 PERCENT Syusi FROM MainTbl ORDER BY Syusi DESC",
    "SELECT KanriNo FROM MainTbl WHERE Syusi > ANY (SELECT TOP 1 Syusi FROM MainTbl ORDER BY Syusi DESC)",
    "SELECT KanriNo FROM MainTbl WHERE Syusi <= ALL (SELECT Syusi FROM MainTbl WHERE KanriNo In (1, 2))",
    "WITH T AS (SELECT KanriNo FROM MainTbl) SELECT * FROM T UNION ALL SELECT TOP 1 KanriNo FROM MainTbl ORDER BY 1",
    "SELECT KanriNo FROM MainTbl WHERE Syusi Not Between -1000 And 1000 AND Comment Is Not Null",
    "SELECT CASE WHEN Syusi > 0 THEN 'W' WHEN Syusi < 0 THEN 'L' ELSE 'D' END AS R FROM MainTbl",
    "SELECT DISTINCTROW M.MiseName FROM MiseMst AS M INNER JOIN MainTbl AS T ON M.MiseCd = T.MiseCd",
    "SELECT KanriNo FROM MainTbl WHERE Exists (SELECT * FROM MiseMst WHERE MiseMst.MiseCd = MainTbl.MiseCd)",
    "UPDATE MainTbl SET Comment = 'x', Syusi = Syusi + 1 WHERE KanriNo = 1",
    "INSERT INTO TmpTbl (MainCd, EdaCd) SELECT MiseCd, '00001' FROM MiseMst",
    "INSERT INTO TmpTbl VALUES ('00007', '00001');",
    "DELETE MainTbl.* FROM MainTbl WHERE KanriNo = 3",
    "CREATE TABLE T (A INTEGER NOT NULL, B TEXT(10) DEFAULT 'x' NOT NULL CHECK (B <> 'y'))",
    "CREATE TEMP TABLE T2 AS SELECT * FROM MainTbl",
    "ALTER TABLE MiseMst ADD COLUMN D INTEGER DEFAULT 1 NOT NULL",
    "DROP TABLE TmpTbl",
};

QStringList allStatements() {
    QStringList out = DialectExampleStatements() + TypedQueryStatements() + ProgramQueryStatements();
    for (const char* s : kMoreForms) out << QString::fromUtf8(s);
    return out;
}

// The texts a user has typed on the way to `statement`: up to the end of each word, and
// up to each "(" and ",", the whole statement last.
QStringList prefixesOf(const QString& statement) {
    const QString s = statement.trimmed();
    QStringList out;
    for (int i = 0; i < s.size(); ++i) {
        const bool wordEnd = !s[i].isSpace() && (i + 1 == s.size() || s[i + 1].isSpace());
        if (wordEnd || s[i] == u'(' || s[i] == u',') out << s.left(i + 1);
    }
    out.removeDuplicates();
    return out;
}

QStringList allPrefixes() {
    QStringList out;
    for (const QString& s : allStatements()) out += prefixesOf(s);
    out.removeDuplicates();
    return out;
}

class TypedPrefixesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        execSql(MdbPath,
                "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'Abc駅前'), ('00002', '本町');"
                "INSERT INTO MainTbl (KanriNo, WorkDate, Tousi, Kaisyu, Syusi, MiseCd, Comment) VALUES"
                " (1, '2003-12-31 00:00:00', 1000, 3000, 2000, '00001', 'Good'),"
                " (2, '2004-01-04 00:00:00', 800, 1300, 500, '00002', NULL),"
                " (3, '2005-03-15 00:00:00', 3000, 1000, -2000, '00001', NULL)");
    }
    TempMdb mdb;
};

TEST_F(TypedPrefixesTest, EveryUnfinishedStatementIsTranslatedOrRefused) {
    Db db;
    ASSERT_TRUE(db.open(MdbPath));
    ASSERT_TRUE(registerDialectFunctions(db));
    const JetSql::Schema schema = JetSql::readSchema(db);
    const QStringList prefixes = allPrefixes();
    int translated = 0, refused = 0, ran = 0;
    for (const QString& typed : prefixes) {
        for (const JetSql::Wildcards w : {JetSql::Wildcards::Ado, JetSql::Wildcards::Dao}) {
            QString error;
            const auto sql = JetSql::translate(typed, {w, &schema}, &error);
            if (!sql) {
                ++refused;
                EXPECT_FALSE(error.isEmpty()) << "refused without a reason: " << typed.toStdString();
                continue;
            }
            ++translated;
            // As the boxes run it: the upper box only reads, the lower one may change what
            // the transaction then undoes.
            Txn txn(db);
            ASSERT_TRUE(txn.ok());
            const auto access = w == JetSql::Wildcards::Ado ? StatementGuard::Access::Read : StatementGuard::Access::Actions;
            StatementGuard guard(db, access, typedStatementLimits());
            Stmt s(db, *sql);
            if (!s.ok()) continue;
            for (int rows = 0; s.next() && rows < 100; ++rows) {
            }
            if (!s.failed()) ++ran;
        }
    }
    std::printf("%lld texts: %d translations, %d refusals, %d ran to their end\n", qint64(prefixes.size()), translated,
                refused, ran);
    // The whole statements are among them, and most of them run.
    EXPECT_GT(ran, prefixes.size() / 4);
}

// A sample of the same texts typed into the query window's two boxes and the chart window:
// each ends in an answer or in the box's error message.
TEST_F(TypedPrefixesTest, TheBoxesAnswerOrRefuseEachUnfinishedStatement) {
    const QStringList prefixes = allPrefixes();
    const QString error = QString::fromUtf8("エラー");
    Utility_Sql sql{nullptr};
    sql.Form_Load();
    Utility_Chart chart{nullptr};
    chart.Form_Load();
    // Every seventh text, so that each statement is cut at several places.
    for (qsizetype i = 0; i < prefixes.size(); i += 7) {
        const QString& typed = prefixes[i];
        SCOPED_TRACE(typed.toStdString());
        {
            MsgBoxRecorder boxes;
            sql.Txt_Sql->setText(typed);
            sql.Cmd_Try->click();
            const QStringList shown = boxes.prompts();
            EXPECT_TRUE(shown.isEmpty() || shown == QStringList{error} ||
                        shown == QStringList{QString::fromUtf8("レコード　なし")})
                << shown.join(u'|').toStdString();
        }
        {
            MsgBoxRecorder boxes;
            chart.Txt_Sql->setText(typed);
            chart.Cmd_Try->click();
            const QStringList shown = boxes.prompts();
            EXPECT_TRUE(shown.isEmpty() || shown == QStringList{error}) << shown.join(u'|').toStdString();
        }
        {
            MsgBoxRecorder boxes;
            sql.Txt_Sql2->setText(typed);
            sql.Cmd_Try2->click();
            const QStringList shown = boxes.prompts();
            EXPECT_TRUE(shown == QStringList{QString::fromUtf8("成功！")} ||
                        shown == (QStringList{error, QString::fromUtf8("失敗・・・")}))
                << shown.join(u'|').toStdString();
        }
    }
}

// Statements typed before their sort key, after a comma, before BY: each box refuses them
// with its error message, and the program goes on.
TEST_F(TypedPrefixesTest, AnOrderWithoutItsKeysIsAnError) {
    const char* const unfinished[] = {
        "SELECT TOP 1 1 FROM KanriTbl ORDER BY",
        "SELECT TOP 2 KanriNo FROM MainTbl ORDER BY KanriNo,",
        "SELECT TOP 50 PERCENT KanriNo FROM MainTbl ORDER BY",
        "SELECT TOP 50 PERCENT KanriNo FROM MainTbl GROUP BY KanriNo ORDER BY",
        "SELECT TOP 2 KanriNo FROM MainTbl ORDER",
        "SELECT KanriNo FROM MainTbl WHERE Syusi > ANY (SELECT TOP 1 Syusi FROM MainTbl ORDER BY",
        "SELECT KanriNo FROM MainTbl WHERE Syusi > ANY (SELECT TOP 1 Syusi FROM MainTbl ORDER BY)",
        "INSERT INTO TmpTbl SELECT TOP 1 MiseCd, MiseCd FROM MiseMst ORDER BY",
    };
    const QString error = QString::fromUtf8("エラー");
    Utility_Sql sql{nullptr};
    sql.Form_Load();
    Utility_Chart chart{nullptr};
    chart.Form_Load();
    for (const char* typed : unfinished) {
        SCOPED_TRACE(typed);
        MsgBoxRecorder boxes;
        sql.Txt_Sql->setText(QString::fromUtf8(typed));
        sql.Cmd_Try->click();
        chart.Txt_Sql->setText(QString::fromUtf8(typed));
        chart.Cmd_Try->click();
        sql.Txt_Sql2->setText(QString::fromUtf8(typed));
        sql.Cmd_Try2->click();
        EXPECT_EQ(boxes.prompts(), (QStringList{error, error, error, QString::fromUtf8("失敗・・・")}));
    }
    EXPECT_EQ(queryRows(MdbPath, QStringLiteral("SELECT count(*) FROM TmpTbl")), (QList<QVariantList>{{0}}));
}

}  // namespace
