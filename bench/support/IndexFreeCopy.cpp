/*
 * Copies a cached sample to `path` and, unless indexes are wanted, drops MainTbl's declared
 * indexes and vacuums the file; fileBytes gives a file's size.
 */
#include "IndexFreeCopy.h"

#include "SampleCache.h"
#include "platform/db/Db.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

bool copySample(qint64 records, const QString& path, bool withIndexes) {
    if (!copySampleDb(records, path)) return false;
    if (withIndexes) return true;
    Db db(path);
    if (!db.isOpen()) return false;
    QStringList names;
    {
        // Indexes with NULL sql are the automatic ones behind constraints, which cannot be
        // dropped.
        Stmt q(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'MainTbl' "
                                  "AND sql IS NOT NULL"));
        while (q.next()) names << q.toText(0);
    }
    for (const QString& n : names)
        if (!db.exec(QStringLiteral("DROP INDEX \"%1\"").arg(n))) return false;
    return db.exec(QStringLiteral("VACUUM"));
}

qint64 fileBytes(const QString& path) { return QFileInfo(path).size(); }
