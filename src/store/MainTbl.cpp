#include "store/MainTbl.h"

#include "platform/db/Db.h"
#include "store/BusyStatus.h"
#include "store/EntryCode.h"

#include <limits>

namespace {

// The seventeen columns the record writes, in the record's order (KanriNo apart).
ColumnValues columnValues(const MainTblRec& r) {
    ColumnValues v;
    auto money = [&](const char* column, Currency c) {
        // Whole yen (all the entry windows produce) are written as exact integers.
        if (c.isWholeYen())
            v.numberOrNull(column, c.wholeYen());
        else
            v.numberOrNull(column, c.toDouble());
    };
    v.dateOrNull("WorkDate", r.WorkDate);
    money("Tousi", r.Tousi);
    money("Kaisyu", r.Kaisyu);
    money("Syusi", r.Syusi);
    v.numberOrNull("Kakutoku", qint64(r.Kakutoku));
    v.trimmed("MiseCd", r.MiseCd, MainTblRec::CodeWidth);
    v.trimmed("KisyuCd", r.KisyuCd, MainTblRec::CodeWidth);
    v.numberOrNull("SouGame", qint64(r.SouGame));
    v.numberOrNull("BIG", qint64(r.BIG));
    v.numberOrNull("REG", qint64(r.REG));
    v.numberOrNull("AT", qint64(r.AT));
    v.numberOrNull("CT", qint64(r.CT));
    v.numberOrNull("WorkTime", qint64(r.WorkTime));
    v.dateOrNull("WorkTimeSt", r.WorkTimeSt);
    v.dateOrNull("WorkTimeEd", r.WorkTimeEd);
    v.trimmedOrNull("Comment", r.Comment, MainTblRec::CommentWidth);
    v.date("KousinDate", r.KousinDate);
    return v;
}

}  // namespace

qint16 Ins_MainTbl(const QString& DbPath, const MainTblRec& Rec, const ShownNames& shown) {
    Db db;
    if (!db.open(DbPath)) return BusyOr(db, 4);
    // The row and the counter change together or not at all; BEGIN IMMEDIATE also
    // keeps a second program from reading the same counter before this one advances it.
    Txn txn(db);
    if (!txn.ok()) return BusyOr(db, 2);

    qint64 counterRow = 0;
    qint32 newNo = 0;
    {
        Stmt q(db, QStringLiteral("SELECT rowid, KanriNo FROM KanriTbl ORDER BY rowid LIMIT 1"));
        if (!q.next()) return BusyOr(db, 2);
        const QVariant v = q.value(1);
        if (v.typeId() != QMetaType::LongLong) return 2;
        const qint64 n = v.toLongLong();
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) return 2;
        counterRow = q.toInt(0);
        newNo = qint32(n);
    }

    {
        // The number is bound apart: 99999 is a real management number, not a marker.
        ColumnValues row;
        row.text("KanriNo", QString()).append(columnValues(Rec));
        Stmt ins(db, row.insertSql("MainTbl"));
        // A play-record table that cannot be written at all is not a row that failed.
        if (!ins.ok()) return BusyOr(db, 2);
        if (!row.ok()) return 1;
        // The shop and the model are looked up in the transaction that stores the record.
        if (const qint16 s = CheckEntryCodes(db, "MainTbl", row, 1, shown)) return s;
        row.bindTo(ins);
        ins.bind(1, qint64(newNo));
        if (!ins.exec()) return BusyOr(db, 1);
    }

    if (newNo == std::numeric_limits<qint32>::max()) return 3;  // the next number would not fit
    Stmt upd(db, QStringLiteral("UPDATE KanriTbl SET KanriNo = ? WHERE rowid = ?"));
    upd.bindAll(qint64(newNo) + 1, counterRow);
    if (!upd.exec() || db.changes() != 1) return BusyOr(db, 3);
    if (!txn.commit()) return BusyOr(db, 3);
    return 0;
}

QVariantList MainTblIdentityOf(const Stmt& row) {
    static const char* const kColumns[] = {"WorkDate", "Tousi",    "Kaisyu",   "Syusi",      "Kakutoku",
                                           "SouGame",  "BIG",      "REG",      "AT",         "CT",
                                           "WorkTime", "WorkTimeSt", "WorkTimeEd", "Comment", "KousinDate"};
    QVariantList out;
    for (const char* name : kColumns)
        for (int c = 0; c < row.columnCount(); ++c)
            if (row.columnName(c).compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                out << row.value(c);
                break;
            }
    return out;
}

QVariantList MainTblIdentity(Db& db, qint32 kanriNo) {
    Stmt q(db, QStringLiteral("SELECT * FROM MainTbl WHERE KanriNo = ?"));
    q.bind(1, qint64(kanriNo));
    QVariantList row;
    if (q.next()) row = MainTblIdentityOf(q);
    if (q.failed()) row.clear();
    return row;
}

qint16 Upd_MainTbl(const QString& DbPath, const MainTblRec& Rec, const ShownNames& shown, const QVariantList& read) {
    Db db;
    if (!db.open(DbPath)) return BusyOr(db, 4);
    Txn txn(db);
    if (!txn.ok()) return BusyOr(db, 3);
    {
        Stmt q(db, QStringLiteral("SELECT 1 FROM MainTbl WHERE KanriNo = ?"));
        q.bind(1, qint64(Rec.KanriNo));
        if (!q.next()) return q.failed() ? BusyOr(db, 3) : 1;
    }
    // The record the window read, not another that renumbering moved onto its number: that
    // one would be written over with the values of the one read.
    if (!read.isEmpty() && MainTblIdentity(db, Rec.KanriNo) != read) return 1;
    const ColumnValues row = columnValues(Rec);
    if (!row.ok()) return 2;
    if (const qint16 s = CheckEntryCodes(db, "MainTbl", row, 3, shown)) return s;
    Stmt upd(db, row.updateSql("MainTbl", {QStringLiteral("KanriNo")}));
    row.bindTo(upd, {qint64(Rec.KanriNo)});
    if (!upd.exec() || !txn.commit()) return BusyOr(db, 2);
    return 0;
}

qint16 Ins_MainTbl(const QString& DbPath, const MainTblRec& Rec) { return Ins_MainTbl(DbPath, Rec, {}); }
qint16 Upd_MainTbl(const QString& DbPath, const MainTblRec& Rec) { return Upd_MainTbl(DbPath, Rec, {}, {}); }

qint16 Del_MainTbl(const QString& DbPath, qint32 KanriNo) { return Del_MainTbl(DbPath, KanriNo, {}); }

qint16 Del_MainTbl(const QString& DbPath, qint32 KanriNo, const QVariantList& listed) {
    Db db;
    if (!db.open(DbPath)) return BusyOr(db, 2);
    Txn txn(db);
    if (!txn.ok()) return BusyOr(db, 1);
    // The record the window listed, not another that renumbering moved onto its number since
    // (a record gone since has nothing to compare and nothing to delete).
    if (!listed.isEmpty()) {
        const QVariantList stored = MainTblIdentity(db, KanriNo);
        if (!stored.isEmpty() && stored != listed) return 3;
    }
    Stmt del(db, QStringLiteral("DELETE FROM MainTbl WHERE KanriNo = ?"));
    del.bind(1, qint64(KanriNo));
    if (!del.exec() || !txn.commit()) return BusyOr(db, 1);
    return 0;
}
