#include "store/Indexes.h"

#include "platform/db/Db.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

struct IndexDef {
    const char* name;
    const char* columns;
};

// The date for the day list and every period; the shop and the model with the date for
// their lists and detail lists; each ranked value for its ranking (the best 30 records are
// then read straight from the index's end). The date, shop and model indexes carry the
// balance as well: the reports sum it per day (per shop, per model and day) straight from
// the index in its order, without reading the records or sorting them.
constexpr IndexDef kIndexes[] = {
    {"MainTbl_Day", "WorkDate, Syusi"},  {"MainTbl_MiseDay", "MiseCd, WorkDate, Syusi"},
    {"MainTbl_KisyuDay", "KisyuCd, WorkDate, Syusi"}, {"MainTbl_Kakutoku", "Kakutoku"},
    {"MainTbl_Syusi", "Syusi"},        {"MainTbl_Tousi", "Tousi"},
    {"MainTbl_Kaisyu", "Kaisyu"},      {"MainTbl_BIG", "BIG"},
    {"MainTbl_AT", "AT"},              {"MainTbl_REG", "REG"},
    {"MainTbl_CT", "CT"},
};

// Indexes an earlier version made, which the ones above replace: dropped where found, so
// that a file does not carry two indexes of the same order.
constexpr const char* kReplaced[] = {"MainTbl_WorkDate", "MainTbl_MiseCd", "MainTbl_KisyuCd"};

bool hasIndex(Db& db, const char* name) {
    Stmt q(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
    q.bind(1, name);
    return q.next();
}

// Every index is there and none it replaces: the common case, answered without writing.
bool complete(Db& db) {
    for (const IndexDef& i : kIndexes)
        if (!hasIndex(db, i.name)) return false;
    for (const char* name : kReplaced)
        if (hasIndex(db, name)) return false;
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
        for (const char* name : kReplaced)
            ok = ok && db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(name)));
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
