#include "store/Ibento.h"

#include "platform/db/Db.h"
#include "support/DbRows.h"
#include "support/TempMdb.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

TEST(IbentDateKeys, DayWeekdayOccurrenceAndLastDay) {
    const struct {
        QDate date;
        const char* year;
        const char* month;
        const char* day;
        int n, w;
        bool last;
    } cases[] = {
        {d(2026, 3, 1), "2026", "03", "01", 1, 1, false},  // a Sunday
        {d(2026, 3, 7), "2026", "03", "07", 1, 7, false},  // a Saturday
        {d(2026, 3, 8), "2026", "03", "08", 2, 1, false},
        {d(2026, 3, 13), "2026", "03", "13", 2, 6, false},  // Friday the 13th
        {d(2026, 3, 14), "2026", "03", "14", 2, 7, false},
        {d(2026, 3, 21), "2026", "03", "21", 3, 7, false},
        {d(2026, 3, 28), "2026", "03", "28", 4, 7, false},
        {d(2026, 3, 29), "2026", "03", "29", 5, 1, false},
        {d(2026, 3, 31), "2026", "03", "31", 5, 3, true},
        {d(2026, 1, 31), "2026", "01", "31", 5, 7, true},
        {d(2026, 4, 30), "2026", "04", "30", 5, 5, true},
        {d(2026, 2, 28), "2026", "02", "28", 4, 7, true},  // no leap year
        {d(2028, 2, 28), "2028", "02", "28", 4, 2, false},
        {d(2028, 2, 29), "2028", "02", "29", 5, 3, true},
        {d(2000, 2, 28), "2000", "02", "28", 4, 2, false},  // divisible by 400: a leap year
        {d(2000, 2, 29), "2000", "02", "29", 5, 3, true},
        {d(2100, 2, 28), "2100", "02", "28", 4, 1, true},  // divisible by 100 only: none
        {d(2026, 12, 31), "2026", "12", "31", 5, 5, true},
    };
    for (const auto& c : cases) {
        const IbentDateKeys k = Ibent_DateKeys(c.date);
        const std::string at = c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(k.year, QString::fromLatin1(c.year)) << at;
        EXPECT_EQ(k.month, QString::fromLatin1(c.month)) << at;
        EXPECT_EQ(k.day, QString::fromLatin1(c.day)) << at;
        EXPECT_EQ(k.n, c.n) << at;
        EXPECT_EQ(k.w, c.w) << at;
        EXPECT_EQ(k.lastDay, c.last) << at;
    }
}

TEST(ChkDay, DayOfARuleLiesBetweenOneAndThirtyOne) {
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

TEST(ChkMonthDay, DaysOfALeapYearPass) {
    const struct {
        const char* data;
        qint16 result;
    } cases[] = {
        {"0229", 0}, {"1231", 0}, {"0101", 0}, {"0315", 0},
        {"0230", 1}, {"0431", 1}, {"1332", 1}, {"0000", 1}, {"0100", 1}, {"ab12", 1}, {"", 1},
    };
    for (const auto& c : cases) {
        IbentMstRec r;
        r.Data = QString::fromLatin1(c.data);
        EXPECT_EQ(Chk_MonthDay(r), c.result) << c.data;
    }
}

TEST(ScheduleText, EachPatternAsTheListsShowIt) {
    const QVariant null;
    const struct {
        QVariant ptn, data, dataDate;
        const char* text;
    } cases[] = {
        {"1", "05", null, "毎月 ５日"},
        {"1", "31", null, "毎月 ３１日"},
        {"2", "6", null, "毎週 金曜日"},
        {"2", "1", null, "毎週 日曜日"},
        {"2", "9", null, "毎週 曜日"},  // no weekday: no name
        {"3", "26", null, "毎月 第２ 金曜日"},
        {"3", "28", null, "毎月 第２ 曜日"},
        {"4", "0315", null, "毎年 ３月１５日"},
        {"4", "1201", null, "毎年 １２月１日"},
        {"5", null, null, "毎月 最終日"},
        {"6", null, "2024-03-05 00:00:00", "２０２４／０３／０５"},
        {"6", null, "2024-03-05 10:00:00", "２０２４／０３／０５"},
        {"6", null, null, ""},
        {"7", "05", null, ""},
        {null, null, null, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScheduleText(c.ptn, c.data, c.dataDate), QString::fromUtf8(c.text)) << c.text;
}

// A database with one rule of each kind, each its own event, plus an event with two rules
// (the 13th and every Friday) and a one-time rule at 10:00 that never falls on a day.
class SetIbentTmpTblTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = mdb.create();
        rule("00001", "00001", "1", "13");
        rule("00002", "00001", "2", "6");
        rule("00003", "00001", "3", "26");
        rule("00004", "00001", "4", "0313");
        rule("00005", "00001", "5");
        rule("00006", "00001", "6", QString(), "2026-03-13 00:00:00");
        rule("00007", "00001", "1", "13");
        rule("00007", "00002", "2", "6");
        rule("00008", "00001", "6", QString(), "2026-03-13 10:00:00");
        rule("00009", "00001", "2", "9");  // a weekday no day has
        rule("00010", "00001", "4", "0229");
    }
    void rule(const char* cd, const char* eda, const char* ptn, const QString& data = QString(),
              const QString& dataDate = QString()) {
        Db db(path);
        Stmt s(db, QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Ptn, Data, DataDate) "
                                  "VALUES (?, ?, 'e', '00001', ?, ?, ?)"));
        s.bindAll(QString::fromLatin1(cd), QString::fromLatin1(eda), QString::fromLatin1(ptn),
                  data.isEmpty() ? QVariant() : QVariant(data), dataDate.isEmpty() ? QVariant() : QVariant(dataDate));
        ASSERT_TRUE(s.exec()) << s.error().toStdString();
    }
    // TmpTbl as "event/rule" texts, sorted.
    QStringList tmpTbl() {
        QStringList out;
        for (const auto& r : queryRows(path, QStringLiteral("SELECT MainCd, EdaCd FROM TmpTbl")))
            out << r[0].toString() + u'/' + r[1].toString();
        out.sort();
        return out;
    }
    TempMdb mdb;
    QString path;
};

TEST_F(SetIbentTmpTblTest, EachRuleFallsOnItsDays) {
    const struct {
        QDate date;
        QStringList rows;
    } cases[] = {
        // Friday 13 March 2026: the 13th, Fridays, second Fridays, 13 March, the one date;
        // the event with two rules is listed once for each.
        {d(2026, 3, 13), {"00001/00001", "00002/00001", "00003/00001", "00004/00001", "00006/00001", "00007/00001",
                          "00007/00002"}},
        {d(2026, 3, 6), {"00002/00001", "00007/00002"}},  // a first Friday
        {d(2026, 2, 13), {"00001/00001", "00002/00001", "00003/00001", "00007/00001", "00007/00002"}},
        {d(2026, 3, 31), {"00005/00001"}},  // Tuesday the 31st: the last day
        {d(2026, 2, 28), {"00005/00001"}},  // no leap year
        {d(2028, 2, 28), {}},
        {d(2028, 2, 29), {"00005/00001", "00010/00001"}},
        {d(2027, 3, 13), {"00001/00001", "00004/00001", "00007/00001"}},  // a Saturday
        {d(2026, 3, 12), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Set_Ibent_TmpTbl(path, c.date), 0);
        EXPECT_EQ(tmpTbl(), c.rows) << c.date.toString(Qt::ISODate).toStdString();
    }
    // The same day again gives the same rows: the table is emptied first.
    ASSERT_EQ(Set_Ibent_TmpTbl(path, d(2026, 3, 13)), 0);
    const QStringList once = tmpTbl();
    ASSERT_EQ(Set_Ibent_TmpTbl(path, d(2026, 3, 13)), 0);
    EXPECT_EQ(tmpTbl(), once);
}

TEST_F(SetIbentTmpTblTest, NoRulesGiveAnEmptyTable) {
    execSql(path, QStringLiteral("DELETE FROM IbentMst; INSERT INTO TmpTbl VALUES ('00099', '00001')"));
    EXPECT_EQ(Set_Ibent_TmpTbl(path, d(2026, 3, 13)), 0);
    EXPECT_EQ(tmpTbl(), QStringList());
}

// Every failure keeps the rows of the last good matching.
TEST_F(SetIbentTmpTblTest, AFailureKeepsThePreviousRows) {
    const auto raise = [](const char* when) {
        return QStringLiteral("CREATE TRIGGER forced %1 BEGIN SELECT RAISE(ABORT, 'forced'); END")
            .arg(QLatin1String(when));
    };
    const struct {
        QString sql;  // breaks the database
        qint16 status;
    } cases[] = {
        // Copying the rows of a pattern fails: its number, and no later pattern runs.
        {raise("BEFORE INSERT ON TmpTbl WHEN NEW.MainCd = '00001'"), 1},
        {raise("BEFORE INSERT ON TmpTbl WHEN NEW.MainCd = '00002'"), 2},
        {raise("BEFORE INSERT ON TmpTbl WHEN NEW.MainCd = '00003'"), 3},
        {raise("BEFORE INSERT ON TmpTbl WHEN NEW.MainCd = '00004'"), 4},
        {raise("BEFORE INSERT ON TmpTbl WHEN NEW.MainCd = '00005'"), 5},
        {raise("BEFORE INSERT ON TmpTbl WHEN NEW.MainCd = '00006'"), 6},
        // A pattern whose rules cannot be read at all is that pattern's failure.
        {QStringLiteral("ALTER TABLE IbentMst RENAME TO Gone"), 1},
        {raise("BEFORE DELETE ON TmpTbl"), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        SetUp();  // a fresh file
        ASSERT_EQ(Set_Ibent_TmpTbl(path, d(2026, 3, 13)), 0);
        const QStringList before = tmpTbl();
        execSql(path, c.sql);
        // The 31st falls on every pattern but 5 and 6 of the fixture; the 13th reaches 6.
        const QDate day = c.status == 5 ? d(2026, 3, 31) : d(2026, 3, 13);
        EXPECT_EQ(Set_Ibent_TmpTbl(path, day), c.status);
        EXPECT_EQ(tmpTbl(), before);
    }
}

TEST_F(SetIbentTmpTblTest, AMissingFileOrALockedOneIsReported) {
    EXPECT_EQ(Set_Ibent_TmpTbl(mdb.file(QStringLiteral("none.mdb")), d(2026, 3, 13)), 8);
    EXPECT_FALSE(QFile::exists(mdb.file(QStringLiteral("none.mdb"))));

    ASSERT_EQ(Set_Ibent_TmpTbl(path, d(2026, 3, 6)), 0);
    const QStringList before = tmpTbl();
    {
        // Another program writes the file: no transaction can begin.
        Db other(path);
        Txn writing(other);
        ASSERT_TRUE(writing.ok());
        EXPECT_EQ(Set_Ibent_TmpTbl(path, d(2026, 3, 13)), 9);
    }
    {
        // Another program reads the file and keeps reading: the commit cannot finish.
        Db other(path);
        Stmt reading(other, QStringLiteral("SELECT * FROM IbentMst"));
        ASSERT_TRUE(reading.next());
        EXPECT_EQ(Set_Ibent_TmpTbl(path, d(2026, 3, 13)), 10);
    }
    EXPECT_EQ(tmpTbl(), before);
}

}  // namespace
