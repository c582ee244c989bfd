// The start gives a file made before the program had its indexes the indexes its lists and
// reports read by; the file shows the same records and the same time of the last save.
#include "MainWindowFixture.h"

#include "support/DbRows.h"
#include "support/PlayRecord.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

QVariantList indexNames(const QString& path) {
    return queryColumn(path, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name");
}

TEST_F(MainWindowTest, StartAddsTheIndexesAnOlderFileLacksAndShowsItsTimeAsBefore) {
    createDatabase();
    const QVariantList made = indexNames(mdb.path());
    ASSERT_FALSE(made.isEmpty());
    for (const QVariant& name : made) exec("DROP INDEX " + name.toString());
    exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'ShopA')");
    PlayRecord("2004-05-06").kanriNo(1).miseCd("00001").storeIn(mdb.path());
    {
        QFile f(mdb.path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2004, 5, 6), QTime(21, 0, 0)), QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(indexNames(mdb.path()), QVariantList());
    start();
    EXPECT_EQ(indexNames(mdb.path()), made);
    EXPECT_EQ(text("Lbl_Final"), "2004/05/06 21:00:00");
    EXPECT_EQ(QFileInfo(mdb.path()).lastModified(), QDateTime(QDate(2004, 5, 6), QTime(21, 0, 0)));
    EXPECT_EQ(combo("Cmb_Mise")->count(), 1);

    // A later start finds them and writes nothing.
    const QByteArray indexed = readFileBytes(mdb.path());
    start();
    EXPECT_EQ(readFileBytes(mdb.path()), indexed);
}

}  // namespace
