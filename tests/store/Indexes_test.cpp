#include "store/Indexes.h"

#include "platform/app/WholeFile.h"
#include "platform/db/Db.h"
#include "store/Make_Mdb.h"
#include "support/DbRows.h"
#include "support/FileFaults.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const QStringList kIndexNames{"MainTbl_Day", "MainTbl_KisyuDay", "MainTbl_MiseDay"};

QStringList indexNames(const QString& path) {
    QStringList out;
    for (const QVariant& v :
         queryColumn(path, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"))
        out << v.toString();
    return out;
}

// A file as the program made it before it had indexes: the tables, a few records.
QString oldFile(TempMdb& t) {
    const QString path = t.create();
    for (const QString& name : kIndexNames) execSql(path, QStringLiteral("DROP INDEX %1").arg(name));
    PlayRecord("2024-01-02").kanriNo(1).miseCd("00001").syusi(500).storeIn(path);
    PlayRecord("2024-01-01").kanriNo(2).miseCd("00002").syusi(-300).storeIn(path);
    // An hour ago, as the user's last save left it.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    return path;
}

// Makes the file immutable for as long as it lives (even root cannot write it then).
class Immutable {
public:
    explicit Immutable(const QString& path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY)) {
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &m_flags) == 0) {
            int f = m_flags | FS_IMMUTABLE_FL;
            m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &f) == 0;
        }
    }
    ~Immutable() {
        if (m_set) ::ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags);
        if (m_fd >= 0) ::close(m_fd);
    }
    bool set() const { return m_set; }

private:
    int m_fd;
    int m_flags = 0;
    bool m_set = false;
};

TEST(Indexes, ANewDatabaseHasThemAndAnOlderFileGetsThemKeepingItsRowsAndTime) {
    TempMdb made;
    ASSERT_EQ(Make_Mdb(made.path()), 0);
    EXPECT_EQ(indexNames(made.path()), kIndexNames);
    const QByteArray fresh = readFileBytes(made.path());
    EXPECT_TRUE(Ensure_Indexes(made.path()));  // nothing to do: nothing written
    EXPECT_EQ(readFileBytes(made.path()), fresh);

    TempMdb t;
    const QString path = oldFile(t);
    ASSERT_EQ(indexNames(path), QStringList());
    const QDateTime modified = QFileInfo(path).lastModified();
    const auto rows = queryRows(path, "SELECT * FROM MainTbl ORDER BY KanriNo");
    EXPECT_TRUE(Ensure_Indexes(path));
    EXPECT_EQ(indexNames(path), kIndexNames);
    EXPECT_EQ(queryRows(path, "SELECT * FROM MainTbl ORDER BY KanriNo"), rows);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    // Reading by date now goes through the index and still finds every record in order.
    EXPECT_EQ(queryColumn(path, "SELECT KanriNo FROM MainTbl WHERE WorkDate >= '2024-01-01' ORDER BY WorkDate"),
              (QVariantList{2, 1}));
}

// The start reads its lists on the connection the index step leaves open: open on the file,
// also after the step made the indexes, with the file's time kept; closed where no file is.
TEST(Indexes, TheStepLeavesItsConnectionOpenForTheNextReading) {
    TempMdb t;
    const QString path = oldFile(t);
    const QDateTime modified = QFileInfo(path).lastModified();
    for (const char* round : {"indexes made", "nothing to do"}) {
        SCOPED_TRACE(round);
        Db db;
        EXPECT_TRUE(Ensure_Indexes(path, db));
        ASSERT_TRUE(db.isOpen());
        Stmt q(db, QStringLiteral("SELECT count(*) FROM MainTbl"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
    }
    EXPECT_EQ(indexNames(path), kIndexNames);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);

    Db none;
    EXPECT_FALSE(Ensure_Indexes(t.file("none.mdb"), none));
    EXPECT_FALSE(none.isOpen());
    EXPECT_FALSE(QFileInfo::exists(t.file("none.mdb")));
}

// The records as they were and the indexes as a new database has them.
void expectAsMade(const QString& path, const QList<QVariantList>& rows) {
    EXPECT_EQ(queryRows(path, "SELECT * FROM MainTbl ORDER BY KanriNo"), rows);
    TempMdb made;
    ASSERT_EQ(Make_Mdb(made.path()), 0);
    const char* const sameColumns =
        "SELECT name, group_concat(c, ',') FROM (SELECT m.name, i.name AS c FROM sqlite_master AS m, "
        "pragma_index_info(m.name) AS i WHERE m.type = 'index' AND m.sql IS NOT NULL ORDER BY m.name, i.seqno) "
        "GROUP BY name ORDER BY name";
    EXPECT_EQ(queryRows(path, sameColumns), queryRows(made.path(), sameColumns));
}

// Files indexed by earlier versions of the program: the indexes nothing reads any more are
// dropped, those whose columns changed made again, the rest made; the records, the time of
// the last save and an index of another name stay.
TEST(Indexes, TheIndexesOfEarlierVersionsAreReplaced) {
    const char* const earlier[][12] = {
        {"MainTbl_WorkDate (WorkDate)", "MainTbl_MiseCd (MiseCd, WorkDate)", "MainTbl_KisyuCd (KisyuCd, WorkDate)",
         "MainTbl_Day (WorkDate, Syusi)"},
        {"MainTbl_Day (WorkDate, Syusi, Tousi, Kaisyu, MiseCd, KisyuCd)",
         "MainTbl_MiseDay (MiseCd, WorkDate, Syusi, Tousi, Kaisyu, KisyuCd)",
         "MainTbl_KisyuDay (KisyuCd, WorkDate, Syusi, Tousi, Kaisyu, MiseCd)", "MainTbl_Kakutoku (Kakutoku)",
         "MainTbl_Syusi (Syusi)", "MainTbl_Tousi (Tousi)", "MainTbl_Kaisyu (Kaisyu)", "MainTbl_BIG (BIG)",
         "MainTbl_AT (AT)", "MainTbl_REG (REG)", "MainTbl_CT (CT)"},
    };
    for (const auto& version : earlier) {
        TempMdb t;
        const QString path = oldFile(t);
        for (const char* index : version)
            if (index) execSql(path, QString::fromLatin1(index).replace(" (", " ON MainTbl (").prepend("CREATE INDEX "));
        execSql(path, "CREATE INDEX Mine ON MainTbl (Comment)");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QDateTime modified = QDateTime::currentDateTime().addSecs(-7200);
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
        f.close();
        const auto rows = queryRows(path, "SELECT * FROM MainTbl ORDER BY KanriNo");
        EXPECT_TRUE(Ensure_Indexes(path));
        EXPECT_EQ(indexNames(path), QStringList(kIndexNames) << "Mine");
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        EXPECT_FALSE(QFile::exists(path + "-time"));
        execSql(path, "DROP INDEX Mine");
        expectAsMade(path, rows);
    }
}

// Creating an index writes the file; a file that cannot be written now stays as it is,
// without a wait and without a trace, and gets its indexes at a later opening.
TEST(Indexes, ALockedOrReadOnlyFileIsLeftAsItIs) {
    TempMdb t;
    const QString path = oldFile(t);
    const QByteArray before = readFileBytes(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    {
        Db other;
        ASSERT_TRUE(other.open(path));
        ASSERT_TRUE(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        EXPECT_FALSE(Ensure_Indexes(path));
        ASSERT_TRUE(other.exec(QStringLiteral("ROLLBACK")));
    }
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_FALSE(QFile::exists(path + "-journal"));

    {
        Immutable lock(path);
        if (lock.set()) {
            EXPECT_FALSE(Ensure_Indexes(path));
            EXPECT_EQ(readFileBytes(path), before);
            EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        } else {
            // Without the right to make a file immutable, the file is made read-only; that
            // stops only users other than root.
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
            if (::geteuid() != 0) {
                EXPECT_FALSE(Ensure_Indexes(path));
                EXPECT_EQ(readFileBytes(path), before);
            }
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    EXPECT_FALSE(QFile::exists(path + "-journal"));

    EXPECT_TRUE(Ensure_Indexes(path));
    EXPECT_EQ(indexNames(path), kIndexNames);

    // No file, or no database: nothing made, nothing changed.
    EXPECT_FALSE(Ensure_Indexes(t.file("none.mdb")));
    EXPECT_FALSE(QFile::exists(t.file("none.mdb")));
    QFile junk(t.file("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();
    EXPECT_FALSE(Ensure_Indexes(junk.fileName()));
    EXPECT_EQ(readFileBytes(junk.fileName()), QByteArray("not a database"));
}

}  // namespace

namespace {

// A start killed while it made the indexes leaves the time of the last save noted beside
// the file; the next start puts it back, whether it then has indexes to make or not. Only
// such a note is believed: written for this very file, no later than the file's own time.
// Whatever else lies under the note's name is removed unread, never waited on (a pipe),
// never followed (a link), and the file keeps its own time.
TEST(Indexes, OnlyANoteLeftForThisFileByAKilledStartPutsItsTimeBack) {
    const QDateTime saved = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch()).addDays(-3);
    using Make = std::function<void(TempMdb& t, const QString& path, const QString& note)>;
    const auto noteOf = [](const QString& file, const QDateTime& time) {
        return [=](TempMdb&, const QString& path, const QString& note) {
            writeFileBytes(note, TimeNoteText(file.isEmpty() ? path : file, time));
        };
    };
    struct Case {
        const char* name;
        bool indexed;
        Make make;
        bool putBack;
    } const cases[] = {
        {"the note of a killed start", true, noteOf({}, saved), true},
        {"the same, indexes still to make", false, noteOf({}, saved), true},
        {"garbage", true, [](TempMdb&, const QString&, const QString& n) { writeFileBytes(n, "garbage"); }, false},
        {"a time alone", true,
         [&](TempMdb&, const QString&, const QString& n) { writeFileBytes(n, QByteArray::number(saved.toMSecsSinceEpoch())); },
         false},
        {"the note of another file", true,
         [&](TempMdb& t, const QString&, const QString& n) {
             const QString other = t.file("Other.mdb");
             ASSERT_EQ(Make_Mdb(other), 0);
             writeFileBytes(n, TimeNoteText(other, saved));
         },
         false},
        {"the note of the file this one replaced", true,
         [&](TempMdb& t, const QString& path, const QString& n) {
             writeFileBytes(n, TimeNoteText(path, saved));
             t.create();
         },
         false},
        {"a time later than the file's", true,
         [](TempMdb&, const QString& path, const QString& n) {
             writeFileBytes(n, TimeNoteText(path, QFileInfo(path).lastModified().addSecs(3600)));
         },
         false},
        {"a named pipe", false,
         [](TempMdb&, const QString&, const QString& n) { ASSERT_EQ(::mkfifo(QFile::encodeName(n).constData(), 0600), 0); },
         false},
        {"a link to a note of this file", true,
         [&](TempMdb& t, const QString& path, const QString& n) {
             writeFileBytes(t.file("elsewhere"), TimeNoteText(path, saved));
             ASSERT_TRUE(QFile::link(t.file("elsewhere"), n));
         },
         false},
        {"a large file beginning with the note", true,
         [&](TempMdb&, const QString& path, const QString& n) {
             writeFileBytes(n, TimeNoteText(path, saved) + QByteArray(1 << 20, '\n'));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempMdb t;
        const QString path = c.indexed ? t.create() : oldFile(t);
        const QString note = TimeNotePath(path);
        c.make(t, path, note);
        const QDateTime own = QFileInfo(path).lastModified();
        bool made = false;
        EXPECT_TRUE(ReturnsPromptly([&] { made = Ensure_Indexes(path); }, note));
        EXPECT_TRUE(made);
        EXPECT_EQ(QFileInfo(path).lastModified(), c.putBack ? saved : own);
        EXPECT_FALSE(QFileInfo(note).exists() || QFileInfo(note).isSymLink());
        EXPECT_EQ(indexNames(path), kIndexNames);
        if (QFile::exists(t.file("elsewhere"))) { EXPECT_EQ(readFileBytes(t.file("elsewhere")), TimeNoteText(path, saved)); }
    }
}

// The note of another copy still at work on the file (it holds the note) is left to it:
// the time is not touched and no second step begun. Once that copy is gone (killed: its
// hold ends with it) the next start puts the noted time back.
TEST(Indexes, ANoteStillHeldByAnotherCopyIsLeftToIt) {
    TempMdb t;
    const QString path = oldFile(t);
    const QString note = TimeNotePath(path);
    const QDateTime saved = QFileInfo(path).lastModified();
    int held = -1;
    ASSERT_EQ(WholeFile::Replace(note, TimeNoteText(path, saved), &held), WholeFile::Outcome::Written);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QDateTime meanwhile = saved.addSecs(60);  // the other copy's work moved the time
    ASSERT_TRUE(f.setFileTime(meanwhile, QFileDevice::FileModificationTime));
    f.close();

    EXPECT_FALSE(Ensure_Indexes(path));
    EXPECT_EQ(QFileInfo(path).lastModified(), meanwhile);
    EXPECT_EQ(readFileBytes(note), TimeNoteText(path, saved));
    EXPECT_TRUE(indexNames(path).isEmpty());

    ::close(held);
    EXPECT_TRUE(Ensure_Indexes(path));
    EXPECT_EQ(QFileInfo(path).lastModified(), saved);
    EXPECT_FALSE(QFile::exists(note));
    EXPECT_EQ(indexNames(path), kIndexNames);
}

}  // namespace

namespace {

// The step tunes the connection it is given for the index sort (no wait for a lock, helper
// threads, a cache of the size the sorter's runs are cut to); the caller keeps using the
// connection afterwards with its own settings, whether the step made the indexes or found
// the file held by another program.
TEST(Indexes, TheCallersConnectionKeepsItsSettings) {
    const auto settings = [](Db& db) {
        QVariantList out;
        for (const char* name : {"busy_timeout", "threads", "cache_size"}) {
            Stmt q(db, QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
            out << (q.next() ? q.value(0) : QVariant());
        }
        return out;
    };
    for (const bool held : {true, false}) {
        TempMdb t;
        const QString path = oldFile(t);
        Db db;
        ASSERT_TRUE(db.open(path));
        ASSERT_TRUE(db.exec(QStringLiteral("PRAGMA busy_timeout = 150; PRAGMA threads = 1; PRAGMA cache_size = -7777")));
        Db other;
        ASSERT_TRUE(other.open(path));
        ASSERT_TRUE(!held || other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        const QVariantList before = settings(db);
        ASSERT_EQ(before, (QVariantList{150, 1, -7777}));
        EXPECT_EQ(Ensure_Indexes(db), !held);
        EXPECT_EQ(settings(db), before) << held;
        other.close();
        EXPECT_EQ(indexNames(path), held ? QStringList() : kIndexNames);
    }
}

}  // namespace
