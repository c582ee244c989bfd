#include "store/EntryCode.h"

#include "platform/db/Db.h"
#include "store/BusyStatus.h"
#include "store/CodeText.h"
#include "store/ColumnValues.h"
#include "store/NextCode.h"

#include <QStringList>
#include <cstring>

namespace EntryCodeTesting {
std::function<void(Master, const QString&)> afterWindowCheck;
}

const std::vector<CodeReference>& CodeReferences() {
    static const std::vector<CodeReference> refs = {
        {"MainTbl", "MiseCd", Master::Mise},
        {"MainTbl", "KisyuCd", Master::Kisyu},
        {"IbentMst", "MiseCd", Master::Mise},
        {"MiseMst", "AreaCd", Master::Area},
        {"KisyuMst", "MakerCd", Master::Maker},
    };
    return refs;
}

namespace {

// The rule itself. Only five digits make a code: a shorter text or one with blanks names
// no entry, whatever an older file may hold under it.
std::optional<bool> lookUp(Db& db, Master m, const QString& code) {
    if (!db.isOpen()) return std::nullopt;
    if (!IsFiveDigitCode(code)) return false;
    const MasterTable& t = masterTable(m);
    Stmt q(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(t.table), QLatin1String(t.codeColumn)));
    q.bind(1, code);
    const bool found = q.next();
    if (q.failed()) return std::nullopt;
    return found;
}

}  // namespace

std::optional<bool> NamesEntry(Db& db, Master m, const QString& code) {
    const auto named = lookUp(db, m, code);
    if (EntryCodeTesting::afterWindowCheck) EntryCodeTesting::afterWindowCheck(m, code);
    return named;
}

std::optional<bool> NamesEntry(const QString& dbPath, Master m, const QString& code) {
    Db db;
    db.open(dbPath, Db::Mode::ReadOnly);
    return NamesEntry(db, m, code);
}

QString NoEntryMessage(const QString& inputName) {
    return QStringLiteral("＜%1＞　未登録？").arg(inputName);
}

qint16 NoEntryStatus(Master m) { return qint16(-2 - int(m)); }

std::optional<Master> NoEntryMaster(qint16 status) {
    for (Master m : {Master::Mise, Master::Kisyu, Master::Area, Master::Maker})
        if (status == NoEntryStatus(m)) return m;
    return std::nullopt;
}

qint16 CheckEntryCodes(Db& db, const char* table, const ColumnValues& row, qint16 unreadable) {
    for (const CodeReference& r : CodeReferences()) {
        if (std::strcmp(r.table, table) != 0) continue;
        const QVariant code = row.value(r.column);
        if (code.isNull()) continue;  // no entry given, where the row may name none
        const auto named = lookUp(db, r.master, code.toString());
        if (!named) return BusyOr(db, unreadable);
        if (!*named) return NoEntryStatus(r.master);
    }
    return 0;
}

std::optional<QString> NextEntryCode(Db& db, Master m, qint64 highest) {
    const MasterTable& t = masterTable(m);
    // The master's own highest code as it always was; of the rows that name entries, the
    // codes of five digits (the others name no entry a new code could become), read from
    // the top of the column's index where there is one (the play records'), so a large
    // file is not read through for each new entry.
    QStringList queries{QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(t.codeColumn), QLatin1String(t.table))};
    for (const CodeReference& r : CodeReferences())
        if (r.master == m)
            queries << QStringLiteral("SELECT (SELECT %1 FROM %2 WHERE %1 GLOB '[0-9][0-9][0-9][0-9][0-9]'"
                                      " ORDER BY %1 DESC LIMIT 1)")
                           .arg(QLatin1String(r.column), QLatin1String(r.table));
    return NextCode(db, queries, highest);
}
