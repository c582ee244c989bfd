#include "store/Indexes.h"

#include "platform/db/Db.h"
#include "store/Make_Mdb.h"
#include "support/DbRows.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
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
// the file; the next start puts it back, whether it then has indexes to make or not. A
// note that cannot be read is dropped and the file keeps its own time.
TEST(Indexes, ATimeLeftNotedByAKilledStartIsPutBack) {
    const QDateTime saved = QDateTime::currentDateTime().addDays(-3);
    struct Case {
        bool indexed;
        QByteArray note;
        bool putBack;
    } const cases[] = {
        {true, QByteArray::number(saved.toMSecsSinceEpoch()), true},
        {false, QByteArray::number(saved.toMSecsSinceEpoch()), true},
        {true, "garbage", false},
    };
    for (const Case& c : cases) {
        TempMdb t;
        const QString path = c.indexed ? t.create() : oldFile(t);
        QFile note(path + "-time");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(c.note);
        note.close();
        const QDateTime own = QFileInfo(path).lastModified();
        EXPECT_TRUE(Ensure_Indexes(path));
        EXPECT_EQ(QFileInfo(path).lastModified(), c.putBack ? saved : own) << c.note.constData();
        EXPECT_FALSE(QFile::exists(path + "-time"));
        EXPECT_EQ(indexNames(path), kIndexNames);
    }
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
