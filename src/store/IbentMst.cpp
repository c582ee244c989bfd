#include "store/IbentMst.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "store/BusyStatus.h"
#include "store/EntryCode.h"
#include "store/FixedText.h"
#include "store/Ibento.h"
#include "store/NextCode.h"
#include "store/SharedRoutines.h"

#include <optional>
#include <sqlite3.h>

namespace {

const char kTable[] = "IbentMst";

// Every column but the event code and the rule number.
ColumnValues ruleColumns(const IbentMstRec& r) {
    ColumnValues c;
    c.trimmed("IbentName", r.IbentName, 50)
        .fixed("MiseCd", r.MiseCd, 5)
        .trimmed("Ptn", r.Ptn, 1)
        .trimmedOrNull("Data", r.Data, 5)
        .dateOrNull("DataDate", r.DataDate)
        .numberOrNull("Rank", qint64(r.Rank))
        .trimmedOrNull("Comment", r.Comment, 200)
        .date("KousinDate", r.KousinDate);
    return c;
}

qint16 addRow(Db& db, const QString& ibentCd, const QString& edaCd, const ColumnValues& rest, qint16 notStored,
              qint16 notWritable) {
    ColumnValues row;
    row.text("IbentCd", ibentCd).text("EdaCd", edaCd).append(rest);
    // The event code is checked with the values: half of a character pair in it would
    // reach the file as "?".
    if (!row.ok()) return notStored;
    Stmt ins(db, row.insertSql(kTable));
    if (!ins.ok()) return BusyOr(db, notWritable);
    row.bindTo(ins);
    return ins.exec() ? 0 : BusyOr(db, notStored);
}

// The next code and the row that takes it belong in one write transaction, so that a
// second copy adding at the same moment waits and then reads the code after this one.
// The register window runs its save in such a transaction (Txn begins IMMEDIATE); a
// caller without one gets one here, committed when the row is added.
class WriteTxnUnlessCallers {
public:
    explicit WriteTxnUnlessCallers(Db& db) : m_db(db) {
        if (sqlite3_get_autocommit(db.handle())) m_own.emplace(db);
    }
    bool ok() const { return !m_own || m_own->ok(); }
    // Commits an own transaction when `status` is 0; a failed commit is `failed`.
    qint16 finish(qint16 status, qint16 failed) {
        if (m_own && status == 0 && !m_own->commit()) return BusyOr(m_db, failed);
        return status;
    }

private:
    Db& m_db;
    std::optional<Txn> m_own;
};

// The one-time rules of an event as stored, to be written again after the rows of a save.
// Nothing when they could not be read, or when a date is stored in a form that could not
// be written back as it is (the save then stops rather than change the rule).
std::optional<std::vector<IbentMstRec>> oneTimeRules(Db& db, const QString& code) {
    Stmt q(db, QStringLiteral("SELECT Data, DataDate FROM IbentMst WHERE IbentCd = ? AND Ptn = '6' ORDER BY EdaCd"));
    q.bind(1, code);
    std::vector<IbentMstRec> rules;
    while (q.next()) {
        IbentMstRec r;
        r.Ptn = QStringLiteral("6");
        r.Data = q.isNull(0) ? QString() : q.toText(0);
        if (!q.isNull(1)) {
            const auto when = DateText::parse(q.toText(1));
            if (!when || DateText::fromDateTime(*when) != q.toText(1)) return std::nullopt;
            r.DataDate = *when;
        }
        rules.push_back(r);
    }
    if (q.failed()) return std::nullopt;
    return rules;
}

// The rows of an event once its old rows are gone: the given rows with the event's code
// on the first, then its one-time rules with the common fields of the first row.
qint16 writeReplacingRows(Db& db, const QString& code, std::vector<IbentMstRec>& rows,
                          const std::vector<IbentMstRec>& kept) {
    rows[0].IbentCd = code;
    for (const IbentMstRec& k : kept) {
        IbentMstRec r = rows[0];
        r.Ptn = k.Ptn;
        r.Data = k.Data;
        r.DataDate = k.DataDate;
        rows.push_back(r);
    }
    qint16 status = Upd_IbentMst(db, db.path(), rows[0]);
    for (size_t i = 1; i < rows.size() && status == 0; ++i) status = Ins_IbentMst_Eda(db, rows[i], code);
    return status;
}

// The event's listed name as stored: nothing inside when no row has the code; the outer
// nothing when the rows could not be read.
std::optional<std::optional<QString>> eventName(Db& db, const QString& code) {
    Stmt q(db, QStringLiteral("SELECT MAX(IbentName) FROM IbentMst WHERE IbentCd = ?"));
    q.bind(1, code);
    const bool read = q.next();
    if (!read || q.failed()) return std::nullopt;
    if (q.isNull(0)) return std::optional<QString>();
    return std::optional<QString>(TrimBlanks(StoredText(q.value(0))));
}

// Inside a write: 0 when no name was shown, when no rows have the code, or when the event
// of the code bears the name shown; `notShown` when another does; `unreadable` when the
// rows could not be read.
qint16 checkShownEvent(Db& db, const QString& code, const std::optional<QString>& shownName, qint16 notShown,
                       qint16 unreadable) {
    if (!shownName) return 0;
    const auto name = eventName(db, code);
    if (!name) return BusyOr(db, unreadable);
    return !name->has_value() || **name == TrimBlanks(*shownName) ? 0 : notShown;
}

}  // namespace

std::optional<QString> IbentNameOf(Db& db, const QString& code) {
    const auto name = eventName(db, code);
    return name ? *name : std::nullopt;
}

qint16 Ins_IbentMst(Db& db, const IbentMstRec& rec, QString& newCd) {
    WriteTxnUnlessCallers txn(db);
    if (!txn.ok()) return BusyOr(db, 3);
    const auto code =
        NextCode(db, QStringLiteral("SELECT MAX(IbentCd) FROM IbentMst"), {}, kHighestIssuedCode);
    if (!code) return BusyOr(db, 3);
    newCd = *code;
    return txn.finish(addRow(db, *code, QStringLiteral("00001"), ruleColumns(rec), 1, 2), 1);
}

qint16 Ins_IbentMst_Eda(Db& db, const IbentMstRec& rec, const QString& ibentCd) {
    // Not looked up with half of a character pair: it would match the code with a "?".
    if (!ibentCd.isValidUtf16()) return 1;
    WriteTxnUnlessCallers txn(db);
    if (!txn.ok()) return BusyOr(db, 3);
    // Rule numbers are not swapped, so the whole five-digit series is theirs.
    const auto eda = NextCode(db, QStringLiteral("SELECT MAX(EdaCd) FROM IbentMst WHERE IbentCd = ?"),
                              {ibentCd}, kHighestCode);
    if (!eda) return BusyOr(db, 3);
    return txn.finish(addRow(db, ibentCd, *eda, ruleColumns(rec), 1, 2), 1);
}

qint16 Upd_IbentMst(Db& db, const QString& /*dbPath*/, const IbentMstRec& rec) {
    const QString code = FixedText(rec.IbentCd, 5);
    // Refused as a value with half of a character pair is, before it is looked up.
    if (!code.isValidUtf16()) return 2;
    std::optional<QString> firstEda;
    {
        Stmt find(db, QStringLiteral("SELECT EdaCd FROM IbentMst WHERE IbentCd = ? ORDER BY EdaCd LIMIT 1"));
        find.bind(1, code);
        if (find.next()) firstEda = find.toText(0);
        // The caller commits on 0: a failed lookup must not pass for an empty event.
        if (find.failed()) return BusyOr(db, 1);
    }
    const ColumnValues rest = ruleColumns(rec);
    if (!firstEda) return addRow(db, TrimBlanks(code), QStringLiteral("00001"), rest, 2, 2);
    if (!rest.ok()) return 3;
    ColumnValues row;
    row.text("IbentCd", TrimBlanks(code)).append(rest);
    Stmt upd(db, row.updateSql(kTable, {QStringLiteral("IbentCd"), QStringLiteral("EdaCd")}));
    row.bindTo(upd, {code, *firstEda});
    return upd.exec() ? 0 : BusyOr(db, 3);
}

qint16 Del_IbentMst(const QString& dbPath, const QString& code) { return Del_IbentMst(dbPath, code, std::nullopt); }

qint16 Del_IbentMst(const QString& dbPath, const QString& code, const std::optional<QString>& shownName) {
    Db db;
    if (!db.open(dbPath)) return BusyOr(db, 2);
    // A code with half of a character pair would delete the rows of the code with a "?".
    if (!code.isValidUtf16()) return 1;
    // The question and the delete in one write, so that no other copy moves the codes
    // between them.
    Txn txn(db);
    if (!txn.ok()) return BusyOr(db, 1);
    if (const qint16 s = checkShownEvent(db, code, shownName, 3, 1)) return s;
    Stmt del(db, QStringLiteral("DELETE FROM IbentMst WHERE IbentCd = ?"));
    del.bind(1, code);
    return del.exec() && txn.commit() ? 0 : BusyOr(db, 1);
}

qint16 Save_IbentMst(const QString& dbPath, QString& code, std::vector<IbentMstRec> rows, const ShownNames& shown,
                     const std::optional<QString>& shownName) {
    // A code with half of a character pair would reach the file as the code with a "?".
    if (rows.empty() || !code.isValidUtf16()) return 1;
    // Only rules that the matching can read are stored: a row no window would build is
    // refused here as the register window refuses it, before anything is written.
    for (const IbentMstRec& r : rows)
        if (const qint16 rule = Ibent_RuleStatus(r)) return rule;
    Db db;
    if (!db.open(dbPath)) return 4;
    // Begun before anything is read, so the next event code and the old rows are those
    // that this save replaces, with no other copy writing in between.
    Txn txn(db);
    if (!txn.ok()) return 5;
    for (const IbentMstRec& r : rows)
        if (const qint16 s = CheckEntryCodes(db, kTable, ruleColumns(r), 4, shown)) return s;
    // The event the window showed under the code, not another that another copy moved onto
    // it: its rules would be replaced by the shown event's.
    if (!code.isEmpty())
        if (const qint16 s = checkShownEvent(db, code, shownName, kIbentNotShown, 4)) return s;
    qint16 status = 0;
    QString newCd;
    if (code.isEmpty()) {
        status = Ins_IbentMst(db, rows[0], newCd);
        for (size_t i = 1; i < rows.size() && status == 0; ++i) status = Ins_IbentMst_Eda(db, rows[i], newCd);
    } else {
        // The one-time rules are read before the old rows go, to be written again after
        // the given ones.
        const auto kept = oneTimeRules(db, code);
        if (!kept) return 6;
        Stmt del(db, QStringLiteral("DELETE FROM IbentMst WHERE IbentCd = ?"));
        del.bind(1, code);
        if (!del.exec()) return 7;
        status = writeReplacingRows(db, code, rows, *kept);
    }
    if (status != 0) return status;
    if (!txn.commit()) return 8;
    if (code.isEmpty()) code = newCd;
    return 0;
}
