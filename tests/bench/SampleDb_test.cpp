// The sample databases that benchmarks, screenshots and first tries of the program use:
// a small file keeps every rule of the schema and of the entry checks, holds what years
// of use leave in a file, and is the same file for the same seed.
#include "support/SampleDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/DbRows.h"
#include "support/SampleCache.h"
#include "support/TempMdb.h"

namespace {

// Fixture shared by every SampleDbTest: one sample of 500 records is made once for the whole suite
// in a temporary directory, and each test reads it through path() and count() or makes further
// files beside it in the same directory.
class SampleDbTest : public ::testing::Test {
protected:
    // Runs once before the first test; if the sample cannot be made, the assertion fails the
    // set-up and prints the error text makeSampleDb filled in.
    static void SetUpTestSuite() {
        s_dir = new TempMdb;
        SampleSpec spec;
        spec.records = 500;
        QString error;
        ASSERT_TRUE(makeSampleDb(path(), spec, &error)) << error.toStdString();
    }
    // Deletes the directory holder after the last test and sets the pointer back to null, so
    // path() is only valid between set-up and tear-down.
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString path() { return s_dir->file(QStringLiteral("sample.mdb")); }
    // Reads the first value of the query's first column as a 64-bit number; QList::value(0) on an
    // empty result gives an invalid QVariant, which converts to 0.
    static qint64 count(const QString& sql) { return queryColumn(path(), sql).value(0).toLongLong(); }

    static TempMdb* s_dir;
};
TempMdb* SampleDbTest::s_dir = nullptr;

// integrity_check answers with the single row "ok" when it finds nothing wrong, and with one row
// per problem otherwise, so the whole column is compared with a one-element list.
TEST_F(SampleDbTest, PassesTheIntegrityCheckWithEveryCheckConstraint) {
    // integrity_check also tests every CHECK and NOT NULL constraint of every row.
    EXPECT_EQ(queryColumn(path(), QStringLiteral("PRAGMA integrity_check")), QVariantList{QStringLiteral("ok")});
}

// Each query counts the rows that break one rule; every count must be 0.
struct Rule {
    // Printed beside a failing count, so the broken rule is named.
    const char* what;
    // A query that yields one number, the count of rows breaking the rule.
    const char* violations;
};

// Each GLOB of five [0-9] classes takes exactly five ASCII digits: '00012' matches, '0012' and
// '０００１２' do not. In the play-time rule, strftime('%s') gives seconds, so 10:00 to 11:30 is 5400 /
// 60 = 90 minutes. For pattern 4, date() must hand back the same text it was given, which fails
// for a month and day that is no day of 2000 (a leap year, so "0229" passes). In the last rule, an
// event numbered 00001 and 00003 has max 3 but count 2, so it is counted.
const Rule kRules[] = {
    // Codes: five digits, never the swap's reserved "99999".
    {"play-record codes",
     "SELECT count(*) FROM MainTbl WHERE MiseCd NOT GLOB '[0-9][0-9][0-9][0-9][0-9]'"
     " OR KisyuCd NOT GLOB '[0-9][0-9][0-9][0-9][0-9]' OR MiseCd IS NULL OR KisyuCd IS NULL"
     " OR MiseCd = '99999' OR KisyuCd = '99999'"},
    {"shop codes",
     "SELECT count(*) FROM MiseMst WHERE MiseCd NOT GLOB '[0-9][0-9][0-9][0-9][0-9]'"
     " OR AreaCd NOT GLOB '[0-9][0-9][0-9][0-9][0-9]'"},
    {"model codes",
     "SELECT count(*) FROM KisyuMst WHERE KisyuCd NOT GLOB '[0-9][0-9][0-9][0-9][0-9]'"
     " OR MakerCd NOT GLOB '[0-9][0-9][0-9][0-9][0-9]'"},
    {"area and maker codes",
     "SELECT (SELECT count(*) FROM AreaMst WHERE AreaCd NOT GLOB '[0-9][0-9][0-9][0-9][0-9]')"
     " + (SELECT count(*) FROM MakerMst WHERE MakerCd NOT GLOB '[0-9][0-9][0-9][0-9][0-9]')"},
    {"event codes",
     "SELECT count(*) FROM IbentMst WHERE IbentCd NOT GLOB '[0-9][0-9][0-9][0-9][0-9]'"
     " OR EdaCd NOT GLOB '[0-9][0-9][0-9][0-9][0-9]' OR MiseCd NOT GLOB '[0-9][0-9][0-9][0-9][0-9]'"
     " OR MiseCd IS NULL OR '99999' IN (IbentCd, EdaCd)"},
    {"balance = recovery - investment", "SELECT count(*) FROM MainTbl WHERE Syusi IS NULL OR Syusi != Kaisyu - Tousi"},
    {"play time = end - start",
     "SELECT count(*) FROM MainTbl WHERE WorkTime != (strftime('%s', WorkTimeEd) - strftime('%s', WorkTimeSt)) / 60"
     " OR WorkTimeEd <= WorkTimeSt"},
    {"money and counts are whole numbers, never the not-entered marker",
     "SELECT count(*) FROM MainTbl WHERE"
     " typeof(Tousi) NOT IN ('integer', 'null') OR typeof(Kaisyu) NOT IN ('integer', 'null')"
     " OR typeof(Syusi) != 'integer' OR typeof(Kakutoku) NOT IN ('integer', 'null')"
     " OR typeof(SouGame) NOT IN ('integer', 'null') OR typeof(BIG) NOT IN ('integer', 'null')"
     " OR typeof(REG) NOT IN ('integer', 'null') OR typeof(AT) NOT IN ('integer', 'null')"
     " OR typeof(CT) NOT IN ('integer', 'null') OR typeof(WorkTime) NOT IN ('integer', 'null')"
     " OR 99999 IN (Tousi, Kaisyu, Syusi, Kakutoku, SouGame, BIG, REG, AT, CT, WorkTime)"
     " OR Tousi < 0 OR Kaisyu < 0 OR Kakutoku < 0 OR SouGame < 0 OR BIG < 0 OR REG < 0 OR AT < 0 OR CT < 0"
     " OR WorkTime < 0"},
    {"dates of play within the 25 years, clock times on the day zero",
     "SELECT count(*) FROM MainTbl WHERE WorkDate IS NULL OR WorkDate NOT GLOB '20[0-2][0-9]-[01][0-9]-[0-3][0-9] "
     "00:00:00'"
     " OR date(WorkDate) IS NULL OR WorkDate < '2001-01-01' OR WorkDate >= '2026-01-01'"
     " OR substr(WorkTimeSt, 1, 11) != '1899-12-30 ' OR substr(WorkTimeEd, 1, 11) != '1899-12-30 '"
     " OR KousinDate IS NULL OR datetime(KousinDate) != KousinDate"},
    {"every master row has its name and save time",
     "SELECT (SELECT count(*) FROM MiseMst WHERE MiseName IS NULL OR KousinDate IS NULL)"
     " + (SELECT count(*) FROM KisyuMst WHERE KisyuName IS NULL OR KousinDate IS NULL"
     "    OR substr(HatubaiDate, 9) != '01 00:00:00')"
     " + (SELECT count(*) FROM AreaMst WHERE AreaName IS NULL OR KousinDate IS NULL)"
     " + (SELECT count(*) FROM MakerMst WHERE MakerName IS NULL OR KousinDate IS NULL)"},
    {"the counter lies above every management number",
     "SELECT count(*) FROM KanriTbl WHERE KanriNo <= (SELECT max(KanriNo) FROM MainTbl)"
     " OR (SELECT count(*) FROM KanriTbl) != 1"},
    // Event rules as the event windows store and match them.
    {"rule data of each pattern",
     "SELECT count(*) FROM IbentMst WHERE NOT ("
     " (Ptn = '1' AND Data GLOB '[0-3][0-9]' AND CAST(Data AS INTEGER) BETWEEN 1 AND 31 AND DataDate IS NULL)"
     " OR (Ptn = '2' AND Data GLOB '[1-7]' AND DataDate IS NULL)"
     " OR (Ptn = '3' AND Data GLOB '[1-4][1-7]' AND DataDate IS NULL)"
     " OR (Ptn = '4' AND Data GLOB '[01][0-9][0-3][0-9]'"
     "     AND date('2000-' || substr(Data, 1, 2) || '-' || substr(Data, 3, 2)) ="
     "         '2000-' || substr(Data, 1, 2) || '-' || substr(Data, 3, 2) AND DataDate IS NULL)"
     " OR (Ptn = '5' AND Data IS NULL AND DataDate IS NULL)"
     " OR (Ptn = '6' AND Data IS NULL AND DataDate GLOB '[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] 00:00:00'))"},
    {"rows of one event share name, shop, rank, comment and save time",
     "SELECT count(*) FROM (SELECT IbentCd FROM IbentMst GROUP BY IbentCd HAVING"
     " count(DISTINCT IbentName) != 1 OR count(DISTINCT MiseCd) != 1 OR count(DISTINCT KousinDate) != 1"
     " OR count(DISTINCT coalesce(Rank, -1)) != 1 OR count(DISTINCT coalesce(Comment, '')) != 1)"},
    {"rule numbers run 00001, 00002, ... within an event",
     "SELECT count(*) FROM (SELECT IbentCd FROM IbentMst GROUP BY IbentCd"
     " HAVING min(EdaCd) != '00001' OR CAST(max(EdaCd) AS INTEGER) != count(*))"},
};

// EXPECT rather than ASSERT, so every rule is checked even after one fails, and each failure
// carries its rule's name.
TEST_F(SampleDbTest, KeepsEveryRuleOfTheSchemaAndTheEntryChecks) {
    for (const Rule& r : kRules) EXPECT_EQ(count(QString::fromUtf8(r.violations)), 0) << r.what;
}

// The record count is the 500 given in the fixture's spec; the master and event counts are the
// sizes this test expects for that spec.
TEST_F(SampleDbTest, HoldsWhatYearsOfUseLeaveInAFile) {
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM MainTbl")), 500);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM MiseMst")), 200);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AreaMst")), 20);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM KisyuMst")), 2000);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM MakerMst")), 40);
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT IbentCd) FROM IbentMst")), 120);
    EXPECT_EQ(queryColumn(path(), QStringLiteral("SELECT DISTINCT Ptn FROM IbentMst ORDER BY Ptn")),
              (QVariantList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(
        queryColumn(path(), QStringLiteral("SELECT min(substr(WorkDate, 1, 4)) || '-' || max(substr(WorkDate, 1, 4))"
                                           " FROM MainTbl")),
        QVariantList{"2001-2025"});
    // Codes and numbers with the gaps of deletions, and records naming what is gone.
    EXPECT_GT(count(QStringLiteral("SELECT max(KanriNo) - count(*) FROM MainTbl")), 0);
    // With each model code used once, the highest code as a number exceeding the row count means
    // some lower number is missing: a highest code of 02005 over 2000 rows leaves 5 unused.
    EXPECT_GT(count(QStringLiteral("SELECT CAST(max(KisyuCd) AS INTEGER) - count(*) FROM KisyuMst")), 0);
    // Records whose shop code has no row in the shop master, as a deleted shop leaves them.
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM MainTbl WHERE MiseCd NOT IN (SELECT MiseCd FROM MiseMst)")),
              0);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM MainTbl WHERE KisyuCd NOT IN (SELECT KisyuCd FROM KisyuMst)")),
              0);
    // Fields left empty as a user leaves them, and filled as often.
    for (const char* column : {"Tousi", "Kaisyu", "Kakutoku", "SouGame", "BIG", "AT", "CT", "WorkTime", "WorkTimeSt",
                               "WorkTimeEd", "Comment"}) {
        // Counts the rows where this column was left empty.
        const qint64 empty = count(QStringLiteral("SELECT count(*) FROM MainTbl WHERE %1 IS NULL").arg(column));
        // At least one empty row.
        EXPECT_GT(empty, 0) << column;
        // And fewer than all 500, so the column is also filled somewhere.
        EXPECT_LT(empty, 500) << column;
    }
    // Japanese names.
    for (const char* sql :
         {"SELECT MiseName FROM MiseMst", "SELECT KisyuName FROM KisyuMst", "SELECT AreaName FROM AreaMst",
          "SELECT MakerName FROM MakerMst", "SELECT IbentName FROM IbentMst"}) {
        // Takes the first row the query returns; an empty table gives an empty string, which the
        // size check below rejects.
        const QString name =
            queryColumn(path(), QString::fromLatin1(sql) + QStringLiteral(" LIMIT 1")).value(0).toString();
        // U+3000 is where the CJK symbols block starts; kana and kanji lie above it, so a name
        // starting with a Latin letter or digit fails.
        EXPECT_TRUE(name.size() > 0 && name.at(0).unicode() >= 0x3000) << sql << ": " << name.toStdString();
    }
}

// Two files made from the same spec must match byte for byte.
TEST_F(SampleDbTest, TheSameSeedMakesTheSameFile) {
    SampleSpec spec;
    spec.records = 500;
    const QString again = s_dir->file(QStringLiteral("again.mdb"));
    ASSERT_TRUE(makeSampleDb(again, spec));
    EXPECT_TRUE(readFileBytes(again) == readFileBytes(path()));

    // Only the seed changes, so any difference in bytes comes from it.
    spec.seed = 2;
    const QString other = s_dir->file(QStringLiteral("other.mdb"));
    ASSERT_TRUE(makeSampleDb(other, spec));
    EXPECT_FALSE(readFileBytes(other) == readFileBytes(path()));
    // Only the data differ: the other seed keeps the rules too.
    EXPECT_EQ(queryColumn(other, QStringLiteral("PRAGMA integrity_check")), QVariantList{QStringLiteral("ok")});
}

// make_sample ends its file on the day it runs: the dates follow the last day given, over
// the same span of years, and the day is part of what makes the file the same again.
TEST_F(SampleDbTest, EndsItsYearsOfPlayOnTheLastDayGiven) {
    // The last day sets where the years of play end.
    SampleSpec spec;
    spec.records = 500;
    // Twenty-five years back from 2031-02-28 is 2006-02-28, so the earliest play date must lie
    // after it.
    spec.lastDay = QDate(2031, 2, 28);
    const QString later = s_dir->file(QStringLiteral("later.mdb"));
    ASSERT_TRUE(makeSampleDb(later, spec));
    // SQLite gives comparisons as 1 or 0, so the single row holds three truth values and the
    // record count.
    const QVariantList span =
        queryRows(later, QStringLiteral("SELECT min(WorkDate) > '2006-02-28', max(WorkDate) <= '2031-02-28 00:00:00',"
                                       " max(WorkDate) >= '2030-01-01', count(*) FROM MainTbl")).value(0);
    // All three bounds hold, and the count stays 500.
    EXPECT_EQ(span, (QVariantList{1, 1, 1, 500}));
    EXPECT_EQ(queryColumn(later, QStringLiteral("PRAGMA integrity_check")), QVariantList{QStringLiteral("ok")});

    // Same spec with the same last day must give the same bytes again.
    const QString again = s_dir->file(QStringLiteral("later-again.mdb"));
    ASSERT_TRUE(makeSampleDb(again, spec));
    EXPECT_TRUE(readFileBytes(again) == readFileBytes(later));
    // And differ from the fixture's file, whose last day differs, so the day is part of what fixes
    // the file.
    EXPECT_FALSE(readFileBytes(again) == readFileBytes(path()));
}

// Points the sample cache at a fresh temporary directory through the environment variable, so the
// test starts from a known directory.
TEST(SampleCacheTest, MakesEachSampleOnceAndReusesIt) {
    QTemporaryDir dir;
    qputenv("TAVO_SAMPLE_DIR", dir.path().toLocal8Bit());
    // A sample of an earlier generator under the same size and seed.
    const QString stale = QDir(dir.path()).filePath(QStringLiteral("sample-50-seed1-000000000000.mdb"));
    // A file already in the directory under the cache's naming pattern for 50 records.
    SampleSpec spec;
    spec.records = 50;
    ASSERT_TRUE(makeSampleDb(stale, spec));

    // The cache makes a sample of 50 records and returns its path; an empty path would mean it
    // failed.
    const QString first = sampleDbFile(50);
    ASSERT_FALSE(first.isEmpty());
    // The stale file is neither returned nor left behind.
    EXPECT_NE(first, stale);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_EQ(queryColumn(first, QStringLiteral("SELECT count(*) FROM MainTbl")), QVariantList{50});
    // Made again, the file would have a new modification time.
    const QDateTime longAgo(QDate(2020, 1, 1), QTime(0, 0));
    {
        // Backdates the returned file, so a file made anew would show a later modification time.
        QFile f(first);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    // Asked again, the cache returns the same path without touching the file: its modification
    // time is still the backdated one.
    EXPECT_EQ(sampleDbFile(50), first);
    EXPECT_EQ(QFileInfo(first).lastModified(), longAgo);

    const QString copy = QDir(dir.path()).filePath(QStringLiteral("Tavo.mdb"));
    // Copying a cached sample to another name gives the same bytes.
    ASSERT_TRUE(copySampleDb(50, copy));
    EXPECT_TRUE(readFileBytes(copy) == readFileBytes(first));
    // Clears the variable so later tests use the cache's usual directory.
    qunsetenv("TAVO_SAMPLE_DIR");
}

}  // namespace
