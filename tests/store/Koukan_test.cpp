/*
 * These tests cover the Koukan_* functions, which exchange two codes of a master table in the
 * database at a path and return a qint16 status, where 0 means success. Each test builds a new
 * database through TempMdb and fills it with fillWithGaps. The tests then compare snapshots taken
 * before and after: the codes listed by name, the meaning of the references, and everything in the
 * database. kMasters lets the same checks run on each master, each with its own query and status
 * codes.
 */
#include "store/Koukan.h"

#include "SeiriFixture.h"
#include "support/TempMdb.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace seiri_test;

namespace {

using SwapFn = qint16 (*)(const QString&, const QString&, const QString&);

struct Master {
    const char* name;
    SwapFn swap;
    // Each row comes back as name|code, and the code is the part after the first '|'.
    const char* codesByName;  // code of each entry, ordered by name
    // Status when the database file is absent. Status when a code is refused. Events use 4 and 5,
    // and the other masters use 7 and 11.
    qint16 notOpened;
    qint16 refused;
};

// DISTINCT merges repeated name/code rows, because IbentMst rows also carry an EdaCd.
const Master kMasters[] = {
    {"shops", Koukan_MiseCd, "SELECT MiseName, MiseCd FROM MiseMst ORDER BY 1", 7, 11},
    {"models", Koukan_KisyuCd, "SELECT KisyuName, KisyuCd FROM KisyuMst ORDER BY 1", 7, 11},
    {"areas", Koukan_AreaCd, "SELECT AreaName, AreaCd FROM AreaMst ORDER BY 1", 7, 11},
    {"makers", Koukan_MakerCd, "SELECT MakerName, MakerCd FROM MakerMst ORDER BY 1", 7, 11},
    {"events", Koukan_IbentCd, "SELECT DISTINCT IbentName, IbentCd FROM IbentMst ORDER BY 1", 4, 5},
};

// The codes of the fixture's first two entries of a master, by name.
struct Pair {
    QString a, b;
};
Pair firstTwo(const QString& db, const Master& m) {
    const QStringList codes = rows(db, QLatin1String(m.codesByName));
    // If the master has fewer than two rows, value() gives an empty code.
    return {codes.value(0).section(u'|', 1), codes.value(1).section(u'|', 1)};
}

// Builds the expected listing after a swap. For a=00001 and b=00002, "X|00001" becomes "X|00002"
// and the reverse. When a equals b, the first branch puts back the same code, so nothing changes.
QStringList swapped(QStringList codes, const QString& a, const QString& b) {
    for (QString& row : codes) {
        const QString code = row.section(u'|', 1);
        if (code == a) row = row.section(u'|', 0, 0) + u'|' + b;
        else if (code == b) row = row.section(u'|', 0, 0) + u'|' + a;
    }
    return codes;
}

// Two entries exchange codes; the same code twice changes nothing; a code that no row
// carries takes the other one's rows. Through all of it every reference keeps its entry.
TEST(Koukan, EverySwapKeepsEveryReferencePointingAtTheSameEntry) {
    for (const Master& m : kMasters) {
        TempMdb t;
        const QString db = t.create();
        fillWithGaps(db);
        const QStringList meaningBefore = meaning(db);
        const auto [a, b] = firstTwo(db, m);
        // The three swaps run in order on one database. The last uses 00077, which no row carries,
        // so b's rows move to 00077.
        const QString swaps[][2] = {{a, b}, {b, b}, {QStringLiteral("00077"), b}};
        for (const auto& [x, y] : swaps) {
            const QStringList codesBefore = rows(db, QLatin1String(m.codesByName));
            ASSERT_EQ(m.swap(t.path(), x, y), 0) << m.name;
            EXPECT_EQ(rows(db, QLatin1String(m.codesByName)), swapped(codesBefore, x, y))
                << m.name << " " << x.toStdString() << " " << y.toStdString();
            // However the codes move, each reference must still resolve to the entry it named
            // before.
            EXPECT_EQ(meaning(db), meaningBefore) << m.name;
        }
    }
}

TEST(Koukan, RefusalsAndFailuresChangeNothing) {
    for (const Master& m : kMasters) {
        {
            TempMdb t;
            // create() is never called, so the path names no file. The swap must report notOpened
            // and must not create the file.
            EXPECT_EQ(m.swap(t.path(), "00001", "00002"), m.notOpened) << m.name;
            EXPECT_FALSE(QFile::exists(t.path()));
        }
        TempMdb t;
        const QString db = t.create();
        fillWithGaps(db);
        const auto [a, b] = firstTwo(db, m);
        const QStringList before = everything(db);
        // Refused inputs are an empty code, four digits, a non-digit, the temporary code 99999,
        // and a quoted SQL fragment.
        for (const QString& bad : {QString(), QStringLiteral("0001"), QStringLiteral("0000a"), QStringLiteral("99999"),
                                   QStringLiteral("1' OR '1'='1")}) {
            EXPECT_EQ(m.swap(t.path(), bad, b), m.refused) << m.name << " " << bad.toStdString();
            EXPECT_EQ(m.swap(t.path(), a, bad), m.refused) << m.name << " " << bad.toStdString();
        }
        EXPECT_EQ(everything(db), before) << m.name;
    }
}

// "99999" already taken anywhere the swap would move rows through it: the rows that
// carried it would end up under B.
TEST(Koukan, RefusesWhenTheTemporaryCodeIsTaken) {
    const struct {
        SwapFn swap;
        const char* taking;
        qint16 refused;
    } cases[] = {
        {Koukan_MiseCd, "UPDATE MainTbl SET MiseCd = '99999' WHERE KanriNo = 5", 11},
        {Koukan_MiseCd, "UPDATE IbentMst SET MiseCd = '99999' WHERE Data = 'q3'", 11},
        {Koukan_MiseCd, "INSERT INTO MiseMst (MiseCd) VALUES ('99999')", 11},
        {Koukan_KisyuCd, "UPDATE MainTbl SET KisyuCd = '99999' WHERE KanriNo = 6", 11},
        {Koukan_AreaCd, "INSERT INTO AreaMst (AreaCd) VALUES ('99999')", 11},
        {Koukan_MakerCd, "UPDATE KisyuMst SET MakerCd = '99999' WHERE KisyuCd = '00008'", 11},
        {Koukan_IbentCd, "INSERT INTO IbentMst (IbentCd, EdaCd) VALUES ('99999', '00001')", 5},
    };
    for (const auto& c : cases) {
        TempMdb t;
        const QString db = t.create();
        fillWithGaps(db);
        // Each statement makes 99999 present in a table that the swap moves rows through, and the
        // swap of 00001 and 00004 must then be refused.
        execSql(db, QLatin1String(c.taking));
        const QStringList before = everything(db);
        EXPECT_EQ(c.swap(t.path(), "00001", "00004"), c.refused) << c.taking;
        EXPECT_EQ(everything(db), before) << c.taking;
    }
}

TEST(Koukan, AFailedMoveNamesItsStatementAndRollsBack) {
    const struct {
        SwapFn swap;
        const char* a;
        const char* b;
        const char* trigger;  // fires on the update that moves rows to the given code
        qint16 status;
    } cases[] = {
        {Koukan_MiseCd, "00002", "00005", "BEFORE UPDATE ON MainTbl WHEN NEW.MiseCd = '99999'", 1},
        {Koukan_MiseCd, "00002", "00005", "BEFORE UPDATE ON MainTbl WHEN NEW.MiseCd = '00005'", 3},
        {Koukan_MiseCd, "00002", "00005", "BEFORE UPDATE ON MiseMst WHEN NEW.MiseCd = '00002'", 5},
        {Koukan_MiseCd, "00002", "00005", "BEFORE UPDATE ON IbentMst WHEN NEW.MiseCd = '99999'", 8},
        {Koukan_MiseCd, "00002", "00005", "BEFORE UPDATE ON IbentMst WHEN NEW.MiseCd = '00005'", 10},
        {Koukan_KisyuCd, "00003", "00008", "BEFORE UPDATE ON KisyuMst WHEN NEW.KisyuCd = '00008'", 6},
        {Koukan_IbentCd, "00004", "00001", "BEFORE UPDATE ON IbentMst WHEN NEW.IbentCd = '00004'", 2},
    };
    for (const auto& c : cases) {
        TempMdb t;
        const QString db = t.create();
        fillWithGaps(db);
        // The trigger aborts exactly one of the swap's updates. The status then shows which step
        // failed, for example 1 when MainTbl rows move to 99999 and 3 when they move on to 00005.
        execSql(db, QStringLiteral("CREATE TRIGGER forced %1 BEGIN SELECT RAISE(ABORT, 'forced'); END")
                    .arg(QLatin1String(c.trigger)));
        const QStringList before = everything(db);
        // The raw file bytes are compared as well, so the rollback must leave the file identical
        // and not just equal in content.
        const QByteArray bytes = readFileBytes(t.path());
        EXPECT_EQ(c.swap(t.path(), c.a, c.b), c.status) << c.trigger;
        EXPECT_EQ(everything(db), before) << c.trigger;
        EXPECT_EQ(readFileBytes(t.path()), bytes) << c.trigger;
    }
}

}  // namespace
