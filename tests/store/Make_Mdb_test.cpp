#include "store/Make_Mdb.h"

#include "platform/db/Db.h"
#include "support/TempMdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Collects column 0 of every row as text and reports a statement failure as a test failure, so an
// empty list from a bad query cannot pass as "no rows".
QStringList columnTexts(Db& db, const QString& sql) {
    QStringList out;
    Stmt s(db, sql);
    while (s.next()) out << s.toText(0);
    EXPECT_FALSE(s.failed()) << s.error().toStdString();
    return out;
}

// Sets the stage at which Make_Mdb must fail for as long as the object lives, and resets it to 0
// when destroyed. This way an assertion that fails early cannot leave the next call failing too.
struct FailStage {
    explicit FailStage(int s) { MakeMdbTesting::failStage = s; }
    ~FailStage() { MakeMdbTesting::failStage = 0; }
};

TEST(Make_Mdb, CreatesTheEightTablesWithTheirKeysAndTheFirstNumber) {
    TempMdb t;
    ASSERT_EQ(Make_Mdb(t.path()), 0);
    Db db;
    ASSERT_TRUE(db.open(t.path()));
    // ORDER BY rowid lists the tables in the order they were created.
    EXPECT_EQ(columnTexts(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")),
              (QStringList{"MainTbl", "MiseMst", "KisyuMst", "IbentMst", "AreaMst", "MakerMst", "KanriTbl", "TmpTbl"}));
    // KanriTbl starts with the single number 1, which is the first KanriNo an insert takes.
    EXPECT_EQ(columnTexts(db, QStringLiteral("SELECT KanriNo FROM KanriTbl")), (QStringList{"1"}));
    for (const char* tbl : {"MainTbl", "MiseMst", "KisyuMst", "IbentMst", "AreaMst", "MakerMst", "TmpTbl"})
        EXPECT_EQ(columnTexts(db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tbl))),
                  (QStringList{"0"}))
            << tbl;

    // Field order (SELECT * relies on it) and the primary key fields in key order.
    EXPECT_EQ(columnTexts(db, QStringLiteral("SELECT name FROM pragma_table_info('MainTbl') ORDER BY cid")),
              (QStringList{"KanriNo", "WorkDate", "Tousi", "Kaisyu", "Syusi", "Kakutoku", "MiseCd", "KisyuCd",
                           "SouGame", "BIG", "REG", "AT", "CT", "WorkTime", "WorkTimeSt", "WorkTimeEd", "Comment",
                           "KousinDate"}));
    // The primary key columns in key order. The key of IbentMst is the pair IbentCd and EdaCd,
    // while KanriTbl and TmpTbl have no key.
    const struct {
        const char* table;
        QStringList key;
    } keys[] = {{"MainTbl", {"KanriNo"}}, {"MiseMst", {"MiseCd"}},   {"KisyuMst", {"KisyuCd"}},
                {"IbentMst", {"IbentCd", "EdaCd"}}, {"AreaMst", {"AreaCd"}}, {"MakerMst", {"MakerCd"}},
                {"KanriTbl", {}}, {"TmpTbl", {}}};
    for (const auto& k : keys)
        EXPECT_EQ(columnTexts(db, QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk > 0 ORDER BY pk")
                                      .arg(QLatin1String(k.table))),
                  k.key)
            << k.table;
}

TEST(Make_Mdb, SchemaRefusesWhatTheOriginalFieldsRefused) {
    TempMdb t;
    Db db;
    // t.create() gives a database that already has the schema, so these statements test what the
    // schema itself refuses.
    ASSERT_TRUE(db.open(t.create()));
    auto accepts = [&](const QString& sql) { return db.exec(sql); };
    EXPECT_TRUE(accepts(QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd) VALUES ('00001', '00001')")));
    EXPECT_TRUE(accepts(QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd) VALUES ('00001', '00002')")));
    // The pair 00001/00002 repeated is refused as a duplicate key, and a NULL EdaCd is refused
    // even though that IbentCd is new.
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd) VALUES ('00001', '00002')")));
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd) VALUES ('00002', NULL)")));
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO MainTbl (KanriNo) VALUES (NULL)")));
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO MiseMst (MiseCd) VALUES (NULL)")));
    // A code must be non-empty and at most five characters. An empty name, an empty Comment and a
    // date not in the yyyy-MM-dd form are refused as well.
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO MiseMst (MiseCd) VALUES ('')")));
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO MiseMst (MiseCd) VALUES ('123456')")));
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', '')")));
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO MainTbl (KanriNo, Comment) VALUES (1, '')")));
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO MainTbl (KanriNo, WorkDate) VALUES (1, '2005/1/1')")));
    // Fifty characters of a name fit, whatever their script; fifty-one do not.
    EXPECT_TRUE(accepts(QStringLiteral("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', '%1')")
                            .arg(QString(50, QChar(0x3042)))));
    // U+3042 takes three bytes in UTF-8, so the limit of fifty counts characters, not bytes.
    EXPECT_FALSE(accepts(QStringLiteral("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00002', '%1')")
                             .arg(QString(51, QChar(0x3042)))));
    EXPECT_TRUE(accepts(QStringLiteral(
        "INSERT INTO MainTbl (KanriNo, WorkDate, Tousi, Comment) VALUES (1, '2005-01-01 00:00:00', 1000, 'x')")));
    // Whole yen stay exact integers.
    EXPECT_EQ(columnTexts(db, QStringLiteral("SELECT typeof(Tousi) FROM MainTbl")), (QStringList{"integer"}));
}

TEST(Make_Mdb, ReplacesAnExistingFileAndStartsNumberingAgain) {
    TempMdb t;
    {
        Db db;
        ASSERT_TRUE(db.open(t.create()));
        // The old file holds a record and a counter of 2, so a count of 0 and a counter of 1
        // afterwards show that the file was replaced and not kept.
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO MainTbl (KanriNo) VALUES (1); UPDATE KanriTbl SET KanriNo = 2")));
    }
    QFile stale(t.path() + QStringLiteral("-journal"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale journal");
    stale.close();

    ASSERT_EQ(Make_Mdb(t.path()), 0);
    // The stale journal beside the target must not outlive the replacement.
    EXPECT_FALSE(QFile::exists(t.path() + QStringLiteral("-journal")));
    Db db;
    ASSERT_TRUE(db.open(t.path()));
    EXPECT_EQ(columnTexts(db, QStringLiteral("SELECT count(*) FROM MainTbl")), (QStringList{"0"}));
    EXPECT_EQ(columnTexts(db, QStringLiteral("SELECT KanriNo FROM KanriTbl")), (QStringList{"1"}));
    // Only Tavo.mdb remains, with no temporary file or journal left in the folder.
    EXPECT_EQ(QDir(t.dir()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Tavo.mdb"}));
}

TEST(Make_Mdb, AFolderThatDoesNotExistGivesOneAndLeavesNothing) {
    TempMdb t;
    // Status 1 and an empty folder: nothing is created along the way, not even the missing
    // subfolders.
    EXPECT_EQ(Make_Mdb(t.file(QStringLiteral("no/such/Tavo.mdb"))), 1);
    EXPECT_TRUE(QDir(t.dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST(Make_Mdb, AFailureKeepsTheOldFileByteForByte) {
    TempMdb t;
    {
        Db db;
        ASSERT_TRUE(db.open(t.create()));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO MainTbl (KanriNo) VALUES (1)")));
    }
    const QByteArray before = readFileBytes(t.path());
    // Each stage from 1 to 9 fails with its own number as the status. After each one the old file
    // is unchanged and still alone in the folder.
    for (int stage = 1; stage <= 9; ++stage) {
        FailStage fail(stage);
        EXPECT_EQ(Make_Mdb(t.path()), stage);
        EXPECT_EQ(readFileBytes(t.path()), before) << "stage " << stage;
        EXPECT_EQ(QDir(t.dir()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Tavo.mdb"})) << stage;
    }
}

QStringList filesIn(const QString& dir) {
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

TEST(Make_Mdb, StaleTemporariesOfTheTargetAreSweptButNotAnotherCopysCreation) {
    TempMdb t;
    // What an interrupted creation leaves: the new file and its journal, or a journal alone.
    writeFileBytes(t.file(".Tavo.mdb.new-0badf00d"), "half a database");
    writeFileBytes(t.file(".Tavo.mdb.new-0badf00d-journal"), "its journal");
    writeFileBytes(t.file(".Tavo.mdb.new-1234abcd-journal"), "a journal alone");
    // Another target's temporary is not ours to sweep.
    writeFileBytes(t.file(".Other.mdb.new-11111111"), "other");
    // A creation going on in another copy holds its new file locked.
    const QString live = t.file(".Tavo.mdb.new-22222222");
    // This connection creates a temporary and holds it in an exclusive transaction, as a creation
    // that is still running would. Make_Mdb must leave that file and its journal alone.
    Db building(live, Db::Mode::CreateNew);
    ASSERT_TRUE(building.exec("BEGIN EXCLUSIVE; CREATE TABLE x (a)"));

    ASSERT_EQ(Make_Mdb(t.path()), 0);
    EXPECT_EQ(filesIn(t.dir()), (QStringList{".Other.mdb.new-11111111", ".Tavo.mdb.new-22222222",
                                             ".Tavo.mdb.new-22222222-journal", "Tavo.mdb"}));
    // The commit succeeds, which shows that the running creation was not disturbed.
    EXPECT_TRUE(building.exec("COMMIT"));
}

TEST(Make_Mdb, AnOldFileThatIsLockedOrReadOnlyStaysAsItWasAndGivesOne) {
    TempMdb t;
    const QString p = t.create();
    // Another running copy is in the middle of a save.
    Db other(p);
    // The open transaction with an inserted row leaves a non-empty journal beside the file.
    Txn txn(other);
    ASSERT_TRUE(txn.ok());
    ASSERT_TRUE(other.exec("INSERT INTO MainTbl (KanriNo) VALUES (1)"));
    const QByteArray file = readFileBytes(p), journal = readFileBytes(p + "-journal");
    ASSERT_FALSE(journal.isEmpty());

    // Make_Mdb returns 1 and changes neither the file nor the journal, so the other connection's
    // commit still stores its row.
    EXPECT_EQ(Make_Mdb(p), 1);
    EXPECT_EQ(readFileBytes(p), file);
    EXPECT_EQ(readFileBytes(p + "-journal"), journal);
    EXPECT_EQ(filesIn(t.dir()), (QStringList{"Tavo.mdb", "Tavo.mdb-journal"}));
    EXPECT_TRUE(txn.commit());  // the other copy's save goes through
    other.close();
    Db db(p);
    EXPECT_EQ(columnTexts(db, "SELECT KanriNo FROM MainTbl"), QStringList{"1"});
    db.close();

    // A read-only file (even for a user whom permissions do not stop).
    const QByteArray stored = readFileBytes(p);
    QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // A read-only file also gives 1, stays unchanged, and nothing else is left in the folder.
    EXPECT_EQ(Make_Mdb(p), 1);
    EXPECT_EQ(readFileBytes(p), stored);
    EXPECT_EQ(filesIn(t.dir()), QStringList{"Tavo.mdb"});
}

TEST(Make_Mdb, TheNewFileKeepsThePermissionsOfTheFileItReplaces) {
    TempMdb t;
    const QString p = t.create();
    // Two sets of permissions, owner-only and one that adds group write and other read, must each
    // carry over to the new file.
    for (const auto perms : {QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                 QFileDevice::WriteGroup | QFileDevice::ReadOther}) {
        ASSERT_TRUE(QFile(p).setPermissions(perms));
        ASSERT_EQ(Make_Mdb(p), 0);
        // (Qt adds the user bits that equal the owner's when the user owns the file.)
        EXPECT_EQ(QFile(p).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                  perms);
    }
}

// Makes a folder unwritable for the test's lifetime. Permission bits do not stop
// root, so the immutable attribute is used as well where the file system has it.
struct ReadOnlyFolder {
    QString dir;
    // The permissions from before the change, which the destructor puts back.
    QFileDevice::Permissions perms;
    // True only when chattr +i succeeded, so the destructor removes the attribute only in that
    // case.
    bool immutable = false;
    explicit ReadOnlyFolder(const QString& d) : dir(d), perms(QFile(d).permissions()) {
        QFile(dir).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The probe decides. If the folder is still writable after the permission change, as it is
        // for root, chattr +i is tried and an exit status of 0 counts as success.
        if (writable()) immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir}) == 0;
    }
    ~ReadOnlyFolder() {
        // The immutable attribute is removed first, because while it is set it blocks the change
        // of permissions that follows.
        if (immutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir});
        QFile(dir).setPermissions(perms);
    }
    bool writable() const {
        // Creating and then removing a probe file tests write access directly, whatever the
        // permission bits say.
        QFile probe(dir + QStringLiteral("/probe"));
        const bool ok = probe.open(QIODevice::WriteOnly);
        if (ok) probe.remove();
        return ok;
    }
};

TEST(Make_Mdb, AReadOnlyFolderKeepsTheOldFile) {
    TempMdb t;
    t.create();
    const QByteArray before = readFileBytes(t.path());
    ReadOnlyFolder ro(t.dir());
    // If neither the bits nor chattr made the folder read-only, the test is skipped rather than
    // passing without testing anything.
    if (ro.writable()) GTEST_SKIP() << "cannot make a folder read-only here";
    EXPECT_EQ(Make_Mdb(t.path()), 1);
    EXPECT_EQ(readFileBytes(t.path()), before);
}

}  // namespace
