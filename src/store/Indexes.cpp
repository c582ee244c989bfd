#include "store/Indexes.h"

#include "platform/db/Db.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

namespace {

struct IndexDef {
    const char* name;
    const char* columns;
};

// The date for the day list and every period; the shop and the model with the date for
// their lists and detail lists; each ranked value for its ranking (the best 30 records are
// then read straight from the index's end). The date, shop and model indexes carry the
// amounts and the other code as well: the reports sum the balance per day (per shop, per
// model and day) and the detail lists read their records straight from the index, in its
// order, without looking each record up.
constexpr IndexDef kIndexes[] = {
    {"MainTbl_Day", "WorkDate, Syusi, Tousi, Kaisyu, MiseCd, KisyuCd"},
    {"MainTbl_MiseDay", "MiseCd, WorkDate, Syusi, Tousi, Kaisyu, KisyuCd"},
    {"MainTbl_KisyuDay", "KisyuCd, WorkDate, Syusi, Tousi, Kaisyu, MiseCd"},
    {"MainTbl_Kakutoku", "Kakutoku"},
    {"MainTbl_Syusi", "Syusi"},
    {"MainTbl_Tousi", "Tousi"},
    {"MainTbl_Kaisyu", "Kaisyu"},
    {"MainTbl_BIG", "BIG"},
    {"MainTbl_AT", "AT"},
    {"MainTbl_REG", "REG"},
    {"MainTbl_CT", "CT"},
};

// Indexes an earlier version made, which the ones above replace: dropped where found, so
// that a file does not carry two indexes of the same order.
constexpr const char* kReplaced[] = {"MainTbl_WorkDate", "MainTbl_MiseCd", "MainTbl_KisyuCd"};

// The play records' indexes in the file, each with its columns as its definition lists them,
// in one reading.
QHash<QString, QString> indexColumns(Db& db) {
    Stmt q(db, QStringLiteral("SELECT n, group_concat(c, ', ') FROM (SELECT m.name AS n, i.name AS c "
                              "FROM sqlite_master AS m, pragma_index_info(m.name) AS i "
                              "WHERE m.type = 'index' AND m.tbl_name = 'MainTbl' ORDER BY m.name, i.seqno) GROUP BY n"));
    QHash<QString, QString> out;
    while (q.next()) out.insert(q.toText(0), q.toText(1));
    return out;
}

// Every index is there as defined above, and none it replaces: the common case, answered
// without writing.
bool complete(Db& db) {
    const QHash<QString, QString> found = indexColumns(db);
    for (const IndexDef& i : kIndexes)
        if (found.value(QLatin1String(i.name)) != QLatin1String(i.columns)) return false;
    for (const char* name : kReplaced)
        if (found.contains(QLatin1String(name))) return false;
    return true;
}

}  // namespace

const QStringList& MdbIndexSchemas() {
    static const QStringList schemas = [] {
        QStringList out;
        for (const IndexDef& i : kIndexes)
            out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON MainTbl (%2)")
                       .arg(QLatin1String(i.name), QLatin1String(i.columns));
        return out;
    }();
    return schemas;
}

bool Ensure_Indexes(Db& db) {
    if (!db.isOpen()) return false;
    if (complete(db)) return true;

    // Another program holding the file must not hold up the caller: fail at once and
    // try again at the next opening.
    sqlite3_busy_timeout(db.handle(), 0);
    bool ok = false;
    {
        Txn t(db);
        ok = t.ok();
        // Replaced indexes go, and so does one of our names whose columns differ (made by an
        // earlier version), to be made again as it is defined now.
        for (const char* name : kReplaced)
            ok = ok && db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(name)));
        const QHash<QString, QString> found = indexColumns(db);
        for (const IndexDef& i : kIndexes) {
            const auto it = found.constFind(QLatin1String(i.name));
            if (ok && it != found.constEnd() && *it != QLatin1String(i.columns))
                ok = db.exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(i.name)));
        }
        for (const QString& sql : MdbIndexSchemas()) ok = ok && db.exec(sql);
        ok = ok && t.commit();
    }
    sqlite3_busy_timeout(db.handle(), 3000);
    return ok;
}

bool Ensure_Indexes(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    const QDateTime modified = info.lastModified();
    Db db;
    if (!db.open(path)) return false;
    if (complete(db)) return true;
    const bool ok = Ensure_Indexes(db);
    db.close();
    if (ok) {
        QFile f(path);
        if (f.open(QIODevice::ReadWrite)) f.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    return ok;
}
