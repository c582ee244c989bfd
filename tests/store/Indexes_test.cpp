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

const QStringList kIndexNames{"MainTbl_AT",       "MainTbl_BIG",     "MainTbl_CT",    "MainTbl_Day",
                              "MainTbl_Kaisyu",   "MainTbl_Kakutoku", "MainTbl_KisyuDay", "MainTbl_MiseDay",
                              "MainTbl_REG",      "MainTbl_Syusi",   "MainTbl_Tousi"};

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

// A file indexed by an earlier version of the program: the indexes the new ones replace
// are dropped, the rest made, the records kept.
TEST(Indexes, TheIndexesOfAnEarlierVersionAreReplaced) {
    TempMdb t;
    const QString path = oldFile(t);
    execSql(path, "CREATE INDEX MainTbl_WorkDate ON MainTbl (WorkDate)");
    execSql(path, "CREATE INDEX MainTbl_MiseCd ON MainTbl (MiseCd, WorkDate)");
    execSql(path, "CREATE INDEX MainTbl_KisyuCd ON MainTbl (KisyuCd, WorkDate)");
    execSql(path, "CREATE INDEX MainTbl_Day ON MainTbl (WorkDate, Syusi)");  // a name kept, its columns not
    const auto rows = queryRows(path, "SELECT * FROM MainTbl ORDER BY KanriNo");
    EXPECT_TRUE(Ensure_Indexes(path));
    EXPECT_EQ(indexNames(path), kIndexNames);
    EXPECT_EQ(queryRows(path, "SELECT * FROM MainTbl ORDER BY KanriNo"), rows);
    TempMdb made;
    ASSERT_EQ(Make_Mdb(made.path()), 0);
    const char* const sameColumns =
        "SELECT name, group_concat(c, ',') FROM (SELECT m.name, i.name AS c FROM sqlite_master AS m, "
        "pragma_index_info(m.name) AS i WHERE m.type = 'index' AND m.sql IS NOT NULL ORDER BY m.name, i.seqno) "
        "GROUP BY name ORDER BY name";
    EXPECT_EQ(queryRows(path, sameColumns), queryRows(made.path(), sameColumns));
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
