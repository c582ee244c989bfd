#include "store/IbentMst.h"

#include "platform/db/Db.h"
#include "store/BusyStatus.h"
#include "store/FixedText.h"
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

}  // namespace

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

qint16 Del_IbentMst(const QString& dbPath, const QString& code) {
    Db db;
    if (!db.open(dbPath)) return BusyOr(db, 2);
    // A code with half of a character pair would delete the rows of the code with a "?".
    if (!code.isValidUtf16()) return 1;
    Stmt del(db, QStringLiteral("DELETE FROM IbentMst WHERE IbentCd = ?"));
    del.bind(1, code);
    return del.exec() ? 0 : BusyOr(db, 1);
}

qint16 Chk_Day(const IbentMstRec& rec) {
    const double v = LeadingNumber(FixedText(rec.Data, 5));
    // Far-off values (and infinities) are no day; rounding them is not needed to say so.
    if (!(v > -1.0 && v < 64.0)) return 1;
    const qint64 day = RoundHalfEven(v);
    return day < 1 || day > 31 ? 1 : 0;
}
