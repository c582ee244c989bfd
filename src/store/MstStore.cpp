#include "store/MstStore.h"

#include "platform/db/Db.h"
#include "store/BusyStatus.h"
#include "store/EntryCode.h"
#include "store/FixedText.h"
#include "store/NextCode.h"

namespace MstStoreTesting {
std::function<void(Master, const QString&)> afterInUseCheck;
}

namespace {

constexpr int kCodeWidth = 5;
constexpr int kNameWidth = 50;
constexpr int kCommentWidth = 200;

// What tells the four master tables apart; the routines below are the same for all.
struct MstTable {
    Master master;
    const char* table;
    const char* codeColumn;
    // A row of this table whose column names the code keeps the code from deletion.
    const char* usedByTable;
    const char* usedByColumn;
    // Whether a code handed over for adding loses its blanks (models) or is written
    // with all its five characters (the others).
    bool trimCodeOnAdd;
};

constexpr MstTable kMise{Master::Mise, "MiseMst", "MiseCd", "MainTbl", "MiseCd", false};
constexpr MstTable kKisyu{Master::Kisyu, "KisyuMst", "KisyuCd", "MainTbl", "KisyuCd", true};
constexpr MstTable kArea{Master::Area, "AreaMst", "AreaCd", "MiseMst", "AreaCd", false};
constexpr MstTable kMaker{Master::Maker, "MakerMst", "MakerCd", "KisyuMst", "MakerCd", false};

// The columns after the code, in the table's order.
ColumnValues columnsOf(const MiseMstRec& r) {
    ColumnValues c;
    c.trimmed("MiseName", r.MiseName, kNameWidth)
        .trimmedOrNull("AreaCd", r.AreaCd, kCodeWidth)
        .numberOrNull("PKankin", r.PKankin)
        .numberOrNull("SKankin", r.SKankin)
        .numberOrNull("Rank", qint64(r.Rank))
        .trimmedOrNull("Address1", r.Address1, 10)
        .trimmedOrNull("Address2", r.Address2, 100)
        .trimmedOrNull("Tel", r.Tel, 20)
        .trimmedOrNull("Fax", r.Fax, 20)
        .numberOrNull("Parking", qint64(r.Parking))
        .numberOrNull("Resting", qint64(r.Resting))
        .trimmedOrNull("Comment", r.Comment, kCommentWidth)
        .date("KousinDate", r.KousinDate);
    return c;
}

ColumnValues columnsOf(const KisyuMstRec& r) {
    ColumnValues c;
    c.trimmed("KisyuName", r.KisyuName, kNameWidth)
        .trimmedOrNull("MakerCd", r.MakerCd, kCodeWidth)
        .dateOrNull("HatubaiDate", r.HatubaiDate)
        .numberOrNull("Rank", qint64(r.Rank))
        .trimmedOrNull("Type", r.Type, 10)
        .trimmedOrNull("Comment", r.Comment, kCommentWidth)
        .date("KousinDate", r.KousinDate);
    return c;
}

// Areas and makers have the same shape.
ColumnValues nameRankComment(const char* nameColumn, const QString& name, qint32 rank, const QString& comment,
                             const QDateTime& kousin) {
    ColumnValues c;
    c.trimmed(nameColumn, name, kNameWidth)
        .numberOrNull("Rank", qint64(rank))
        .trimmedOrNull("Comment", comment, kCommentWidth)
        .date("KousinDate", kousin);
    return c;
}
ColumnValues columnsOf(const AreaMstRec& r) {
    return nameRankComment("AreaName", r.AreaName, r.Rank, r.Comment, r.KousinDate);
}
ColumnValues columnsOf(const MakerMstRec& r) {
    return nameRankComment("MakerName", r.MakerName, r.Rank, r.Comment, r.KousinDate);
}

qint16 insertUnderNextCode(const MstTable& t, const QString& dbPath, const ColumnValues& rest,
                           const ShownNames& shown = {}) {
    Db db;
    if (!db.open(dbPath)) return BusyOr(db, 4);
    // BEGIN IMMEDIATE before the highest code is read: a second program adding at the same
    // time waits, instead of taking the same code and having its row refused.
    Txn txn(db);
    if (!txn.ok()) return BusyOr(db, 2);
    // Above every code a row still names, not only the master's own: a shop deleted with
    // its event rules left behind must not hand them to the next new shop.
    const auto code = NextEntryCode(db, t.master, kHighestIssuedCode);
    if (!code) return BusyOr(db, 3);
    if (!rest.ok()) return 1;
    if (const qint16 s = CheckEntryCodes(db, t.table, rest, 1, shown)) return s;
    ColumnValues row;
    row.text(t.codeColumn, *code).append(rest);
    Stmt ins(db, row.insertSql(t.table));
    if (!ins.ok()) return BusyOr(db, 2);
    row.bindTo(ins);
    return ins.exec() && txn.commit() ? 0 : BusyOr(db, 1);
}

// A code with half of a character pair names no row that can be stored: the database
// would get a "?" in its place, and a lookup or delete with it could hit another code.
bool storableCode(const QString& code) { return code.isValidUtf16(); }

qint16 insertOrUpdate(const MstTable& t, const QString& dbPath, const QString& codeField, const ColumnValues& rest,
                      const ShownNames& shown) {
    Db db;
    if (!db.open(dbPath)) return BusyOr(db, 3);
    const QString code = FixedText(codeField, kCodeWidth);
    // Refused as the inserts refuse such a text: nothing looked up, nothing written.
    if (!storableCode(code)) return 1;
    // The codes this row names are looked up in the transaction that writes it.
    Txn txn(db);
    if (!txn.ok()) return BusyOr(db, 4);
    bool found = false;
    {
        Stmt find(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(t.table), QLatin1String(t.codeColumn)));
        find.bind(1, code);
        found = find.next();
        // A lookup that failed must not be taken for "not there", nor reported as success.
        if (find.failed()) return BusyOr(db, 4);
    }
    if (found) {
        // The entry the window showed under the code, not another that another copy moved
        // onto it: its row would be written over with the shown entry's values.
        if (const qint16 s = CheckShownEntry(db, t.master, code, shown, 4)) return s;
        if (!rest.ok()) return 2;
        if (const qint16 s = CheckEntryCodes(db, t.table, rest, 4, shown)) return s;
        Stmt upd(db, rest.updateSql(t.table, {QLatin1String(t.codeColumn)}));
        rest.bindTo(upd, {code});
        return upd.exec() && txn.commit() ? 0 : BusyOr(db, 2);
    }
    ColumnValues row;
    row.text(t.codeColumn, t.trimCodeOnAdd ? TrimBlanks(code) : code).append(rest);
    if (!row.ok()) return 1;
    if (const qint16 s = CheckEntryCodes(db, t.table, rest, 4, shown)) return s;
    Stmt ins(db, row.insertSql(t.table));
    row.bindTo(ins);
    return ins.exec() && txn.commit() ? 0 : BusyOr(db, 1);
}

qint16 deleteUnlessUsed(const MstTable& t, const QString& dbPath, const QString& code,
                        const std::optional<QString>& shownName) {
    Db db;
    if (!db.open(dbPath)) return BusyOr(db, 2);
    if (!storableCode(code)) return 1;
    // The question and the delete in one write: a row that another copy saves naming the
    // entry is either seen by the question, or its save waits and then finds the entry
    // gone, as its own check in its write refuses it. Asked outside the write, the answer
    // could be out of date by the time the delete runs.
    Txn txn(db);
    if (!txn.ok()) return BusyOr(db, 1);
    // Only the entry the window showed under the code: another that another copy moved
    // onto it stays.
    if (const qint16 s = CheckShownEntry(db, t.master, code, ShownNameOf(t.master, shownName), 1)) return s;
    {
        Stmt used(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(QLatin1String(t.usedByTable), QLatin1String(t.usedByColumn)));
        used.bind(1, code);
        if (used.next()) return -1;
        // A question that could not be answered is no "not in use".
        if (used.failed()) return BusyOr(db, 1);
    }
    if (MstStoreTesting::afterInUseCheck) MstStoreTesting::afterInUseCheck(t.master, code);
    Stmt del(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.table), QLatin1String(t.codeColumn)));
    del.bind(1, code);
    return del.exec() && txn.commit() ? 0 : BusyOr(db, 1);
}

}  // namespace

qint16 Ins_MiseMst(const QString& dbPath, const MiseMstRec& rec, const ShownNames& shown) {
    return insertUnderNextCode(kMise, dbPath, columnsOf(rec), shown);
}
qint16 Upd_MiseMst(const QString& dbPath, const MiseMstRec& rec, const ShownNames& shown) {
    return insertOrUpdate(kMise, dbPath, rec.MiseCd, columnsOf(rec), shown);
}
qint16 Ins_KisyuMst(const QString& dbPath, const KisyuMstRec& rec, const ShownNames& shown) {
    return insertUnderNextCode(kKisyu, dbPath, columnsOf(rec), shown);
}
qint16 Upd_KisyuMst(const QString& dbPath, const KisyuMstRec& rec, const ShownNames& shown) {
    return insertOrUpdate(kKisyu, dbPath, rec.KisyuCd, columnsOf(rec), shown);
}
qint16 Upd_AreaMst(const QString& dbPath, const AreaMstRec& rec, const ShownNames& shown) {
    return insertOrUpdate(kArea, dbPath, rec.AreaCd, columnsOf(rec), shown);
}
qint16 Upd_MakerMst(const QString& dbPath, const MakerMstRec& rec, const ShownNames& shown) {
    return insertOrUpdate(kMaker, dbPath, rec.MakerCd, columnsOf(rec), shown);
}
qint16 Del_Mst(Master m, const QString& dbPath, const QString& code, const std::optional<QString>& shownName) {
    const MstTable* tables[] = {&kMise, &kKisyu, &kArea, &kMaker};
    return deleteUnlessUsed(*tables[int(m)], dbPath, code, shownName);
}

qint16 Ins_MiseMst(const QString& dbPath, const MiseMstRec& rec) { return Ins_MiseMst(dbPath, rec, {}); }
qint16 Upd_MiseMst(const QString& dbPath, const MiseMstRec& rec) { return Upd_MiseMst(dbPath, rec, {}); }
qint16 Del_MiseMst(const QString& dbPath, const QString& code) { return Del_Mst(Master::Mise, dbPath, code, {}); }

qint16 Ins_KisyuMst(const QString& dbPath, const KisyuMstRec& rec) { return Ins_KisyuMst(dbPath, rec, {}); }
qint16 Upd_KisyuMst(const QString& dbPath, const KisyuMstRec& rec) { return Upd_KisyuMst(dbPath, rec, {}); }
qint16 Del_KisyuMst(const QString& dbPath, const QString& code) { return Del_Mst(Master::Kisyu, dbPath, code, {}); }

qint16 Ins_AreaMst(const QString& dbPath, const AreaMstRec& rec) {
    return insertUnderNextCode(kArea, dbPath, columnsOf(rec));
}
qint16 Upd_AreaMst(const QString& dbPath, const AreaMstRec& rec) { return Upd_AreaMst(dbPath, rec, {}); }
qint16 Del_AreaMst(const QString& dbPath, const QString& code) { return Del_Mst(Master::Area, dbPath, code, {}); }

qint16 Ins_MakerMst(const QString& dbPath, const MakerMstRec& rec) {
    return insertUnderNextCode(kMaker, dbPath, columnsOf(rec));
}
qint16 Upd_MakerMst(const QString& dbPath, const MakerMstRec& rec) { return Upd_MakerMst(dbPath, rec, {}); }
qint16 Del_MakerMst(const QString& dbPath, const QString& code) { return Del_Mst(Master::Maker, dbPath, code, {}); }
