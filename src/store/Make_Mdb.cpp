#include "store/Make_Mdb.h"

#include "platform/db/Db.h"
#include "store/Indexes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>

namespace MakeMdbTesting {
int failStage = 0;
}

namespace {

// Column helpers that mirror the original field types (see DESIGN: Storage):
// texts refuse the empty text and anything longer than the field, dates are
// 19-character texts, names and free texts sort in Japanese order.
QString text(const char* name, int size, bool japanese = false) {
    return QStringLiteral("%1 VARCHAR(%2)%3 CHECK (%1 IS NULL OR (typeof(%1) = 'text' AND length(%1) BETWEEN 1 AND %2))")
        .arg(QLatin1String(name)).arg(size).arg(japanese ? QStringLiteral(" COLLATE JAPANESE") : QString());
}
QString memo(const char* name) {
    return QStringLiteral("%1 TEXT COLLATE JAPANESE CHECK (%1 IS NULL OR length(%1) > 0)").arg(QLatin1String(name));
}
QString date(const char* name) {
    return QStringLiteral("%1 DATETIME CHECK (%1 IS NULL OR (typeof(%1) = 'text' AND length(%1) = 19))")
        .arg(QLatin1String(name));
}
QString lng(const char* name) { return QStringLiteral("%1 INTEGER").arg(QLatin1String(name)); }
QString cur(const char* name) { return QStringLiteral("%1 CURRENCY").arg(QLatin1String(name)); }
QString dbl(const char* name) { return QStringLiteral("%1 DOUBLE").arg(QLatin1String(name)); }
QString notNull(QString col) {
    // Key fields: NOT NULL goes right after the declared type.
    const int sp = col.indexOf(u' ', col.indexOf(u' ') + 1);
    return sp < 0 ? col + QStringLiteral(" NOT NULL") : col.insert(sp, QStringLiteral(" NOT NULL"));
}

QString table(const char* name, const QStringList& cols, const char* key = nullptr) {
    QString sql = QStringLiteral("CREATE TABLE %1 (\n  %2").arg(QLatin1String(name), cols.join(QStringLiteral(",\n  ")));
    if (key) sql += QStringLiteral(",\n  CONSTRAINT NewIndex PRIMARY KEY (%1)").arg(QLatin1String(key));
    sql += QStringLiteral("\n)");
    // Keyed tables have no hidden row id: the key is the row's identity, and an
    // INTEGER key would otherwise silently number a NULL instead of refusing it.
    if (key) sql += QStringLiteral(" WITHOUT ROWID");
    return sql;
}

QStringList buildSchemas() {
    return {
        table("MainTbl",
              {notNull(lng("KanriNo")), date("WorkDate"), cur("Tousi"), cur("Kaisyu"), cur("Syusi"), lng("Kakutoku"),
               text("MiseCd", 5), text("KisyuCd", 5), lng("SouGame"), lng("BIG"), lng("REG"), lng("AT"), lng("CT"),
               lng("WorkTime"), date("WorkTimeSt"), date("WorkTimeEd"), memo("Comment"), date("KousinDate")},
              "KanriNo"),
        table("MiseMst",
              {notNull(text("MiseCd", 5)), text("MiseName", 50, true), text("AreaCd", 5), dbl("PKankin"),
               dbl("SKankin"), lng("Rank"), text("Address1", 10, true), text("Address2", 100, true), text("Tel", 20),
               text("Fax", 20), lng("Parking"), lng("Resting"), memo("Comment"), date("KousinDate")},
              "MiseCd"),
        table("KisyuMst",
              {notNull(text("KisyuCd", 5)), text("KisyuName", 50, true), text("MakerCd", 5), date("HatubaiDate"),
               lng("Rank"), text("Type", 10, true), memo("Comment"), date("KousinDate")},
              "KisyuCd"),
        table("IbentMst",
              {notNull(text("IbentCd", 5)), notNull(text("EdaCd", 5)), text("IbentName", 50, true), text("MiseCd", 5),
               text("Ptn", 1), text("Data", 14), date("DataDate"), lng("Rank"), memo("Comment"), date("KousinDate")},
              "IbentCd, EdaCd"),
        table("AreaMst",
              {notNull(text("AreaCd", 5)), text("AreaName", 50, true), lng("Rank"), memo("Comment"), date("KousinDate")},
              "AreaCd"),
        table("MakerMst",
              {notNull(text("MakerCd", 5)), text("MakerName", 50, true), lng("Rank"), memo("Comment"),
               date("KousinDate")},
              "MakerCd"),
        table("KanriTbl", {lng("KanriNo")}),
        table("TmpTbl", {text("MainCd", 10), text("EdaCd", 5)}),
    };
}

void removeWithJournals(const QString& path) {
    QFile::remove(path);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
}

// A creation that was killed part way leaves its unfinished file (and its journal) beside
// the target; the next creation clears them, so they do not pile up in the program folder.
void removeUnfinishedFiles(const QFileInfo& target) {
    const QDir dir(target.absolutePath());
    const QString prefix = QStringLiteral(".%1.new-").arg(target.fileName());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.startsWith(prefix)) QFile::remove(dir.filePath(name));
}

qint16 build(const QString& tmp) {
    Db db;
    if (!db.open(tmp, Db::Mode::CreateNew)) return 1;
    const QStringList& schemas = MdbTableSchemas();
    for (int i = 0; i < schemas.size(); ++i) {
        const int stage = i + 1;
        if (MakeMdbTesting::failStage == stage || !db.exec(schemas[i])) return qint16(stage);
    }
    // The play records' indexes belong to their table's stage.
    if (!Ensure_Indexes(db)) return 1;
    if (MakeMdbTesting::failStage == 9) return 9;
    if (!db.exec(QStringLiteral("INSERT INTO KanriTbl (KanriNo) VALUES (1)"))) return 8;
    return 0;
}

}  // namespace

const QStringList& MdbTableSchemas() {
    static const QStringList schemas = buildSchemas();
    return schemas;
}

qint16 Make_Mdb(const QString& path) {
    const QFileInfo target(path);
    if (target.isDir()) return 1;
    removeUnfinishedFiles(target);
    const QString tmp = QStringLiteral("%1/.%2.new-%3")
                            .arg(target.absolutePath(), target.fileName())
                            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const qint16 status = build(tmp);
    if (status != 0) {
        removeWithJournals(tmp);
        return status;
    }
    // A journal left by a crash beside the old file would be replayed into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        removeWithJournals(tmp);
        return 1;
    }
    return 0;
}
