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

// A stored name as the lists show it and the windows hand it back: without the blanks
// around it, "" for none.
QString listedName(const QVariant& stored) { return TrimBlanks(StoredText(stored)); }

// The entry of `code`: nothing when there is none, its listed name when there is; the
// outer nothing when the master could not be read. Only five digits make a code: a shorter
// text or one with blanks names no entry, whatever an older file may hold under it.
std::optional<std::optional<QString>> entryOf(Db& db, Master m, const QString& code) {
    if (!db.isOpen()) return std::nullopt;
    if (!IsFiveDigitCode(code)) return std::optional<QString>();
    const MasterTable& t = masterTable(m);
    Stmt q(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                   .arg(QLatin1String(t.nameColumn), QLatin1String(t.table), QLatin1String(t.codeColumn)));
    q.bind(1, code);
    std::optional<QString> entry;
    if (q.next()) entry = listedName(q.value(0));
    if (q.failed()) return std::nullopt;
    return entry;
}

// The rule itself: the code names an entry, and the entry of the name shown when one was.
std::optional<bool> lookUp(Db& db, Master m, const QString& code, const std::optional<QString>& shownName) {
    const auto entry = entryOf(db, m, code);
    if (!entry) return std::nullopt;
    return entry->has_value() && (!shownName || **entry == TrimBlanks(*shownName));
}

}  // namespace

std::optional<QString> ShownName(const QString& text, const std::optional<LoadedCode>& loaded) {
    if (text.size() > 6 && text[5] == u' ' && IsFiveDigitCode(CodeOfItem(text))) {
        const QString name = TrimBlanks(text.mid(6));
        if (!name.isEmpty()) return name;
    }
    return ChosenName(text, loaded);
}

std::optional<QString> ChosenName(const QString& text, const std::optional<LoadedCode>& chosen) {
    if (!chosen || text != chosen->code) return std::nullopt;
    return chosen->name;
}

std::optional<QString> EntryNameOf(Db& db, Master m, const QString& code) {
    const auto entry = entryOf(db, m, code);
    return entry ? *entry : std::nullopt;
}

LoadedCode LoadCode(Db& db, Master m, const QString& code) { return {code, EntryNameOf(db, m, code)}; }

std::optional<bool> NamesEntry(Db& db, Master m, const QString& code, const std::optional<QString>& shownName) {
    const auto named = lookUp(db, m, code, shownName);
    if (EntryCodeTesting::afterWindowCheck) EntryCodeTesting::afterWindowCheck(m, code);
    return named;
}

std::optional<bool> NamesEntry(const QString& dbPath, Master m, const QString& code,
                               const std::optional<QString>& shownName) {
    Db db;
    db.open(dbPath, Db::Mode::ReadOnly);
    return NamesEntry(db, m, code, shownName);
}

ShownNames ShownNameOf(Master m, const std::optional<QString>& name) {
    ShownNames names;
    if (name) names.emplace(m, *name);
    return names;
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

qint16 CheckEntryCodes(Db& db, const char* table, const ColumnValues& row, qint16 unreadable,
                       const ShownNames& shown) {
    for (const CodeReference& r : CodeReferences()) {
        if (std::strcmp(r.table, table) != 0) continue;
        const QVariant code = row.value(r.column);
        if (code.isNull()) continue;  // no entry given, where the row may name none
        const auto name = shown.find(r.master);
        const auto named = lookUp(db, r.master, code.toString(),
                                  name == shown.end() ? std::nullopt : std::optional<QString>(name->second));
        if (!named) return BusyOr(db, unreadable);
        if (!*named) return NoEntryStatus(r.master);
    }
    return 0;
}

qint16 CheckShownEntry(Db& db, Master m, const QString& code, const ShownNames& shown, qint16 unreadable) {
    const auto name = shown.find(m);
    if (name == shown.end()) return 0;
    const auto entry = entryOf(db, m, code);
    if (!entry) return BusyOr(db, unreadable);
    return !entry->has_value() || **entry == TrimBlanks(name->second) ? 0 : NoEntryStatus(m);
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
