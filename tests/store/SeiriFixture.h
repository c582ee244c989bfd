/*
 * Reads a test database into lists of strings and fills it with gapped fixture data, so that tests
 * can compare whole tables or reference chains with one equality check. rows reads through
 * queryRows, and everything and meaning are built on rows. fillWithGaps writes the masters with
 * execSql and the play records with PlayRecord. Snapshots taken before and after a run are only
 * equal if their row order is fixed: everything sorts each table itself, and meaning depends on
 * its ORDER BY clauses.
 */
#pragma once
// Fixture rows and readers shared by the renumbering and code swap tests.

#include "support/DbRows.h"
#include "support/PlayRecord.h"

#include <QStringList>

namespace seiri_test {

// Each row's columns joined by "|", NULL shown as "-".
inline QStringList rows(const QString& path, const QString& sql) {
    QStringList out;
    for (const QVariantList& row : queryRows(path, sql)) {
        QStringList cols;
        // toString turns a number into text, so an integer 3 and the text '3' give the same cell,
        // while isNull keeps NULL apart from empty text.
        for (const QVariant& v : row) cols << (v.isNull() ? QStringLiteral("-") : v.toString());
        out << cols.join(u'|');
    }
    return out;
}

// Every row of every table, in a fixed order.
inline QStringList everything(const QString& db) {
    QStringList out;
    // Each table's name comes just before its rows, so a test can find a table's first row at
    // indexOf(name) + 1, as the KanriTbl counter check does.
    for (const QString& t : rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        QStringList r = rows(db, QStringLiteral("SELECT * FROM %1").arg(t));
        // SELECT * without ORDER BY has no fixed order, so the rows are sorted; the sort compares
        // text, which puts "10|…" before "2|…".
        r.sort();
        out << t << r;
    }
    return out;
}

// What every reference points at, by name: a swap or a renumbering may change codes but
// never this.
inline QStringList meaning(const QString& db) {
    // LEFT JOIN keeps a reference to a code with no master entry, showing its name as "-", so a
    // reference that moves onto an entry or off one changes the result.
    return rows(db, QStringLiteral(
                        "SELECT m.Comment, s.MiseName, k.KisyuName FROM MainTbl m"
                        " LEFT JOIN MiseMst s ON s.MiseCd = m.MiseCd LEFT JOIN KisyuMst k ON k.KisyuCd = m.KisyuCd"
                        " ORDER BY m.Comment")) +
           rows(db, QStringLiteral("SELECT s.MiseName, a.AreaName FROM MiseMst s"
                                   " LEFT JOIN AreaMst a ON a.AreaCd = s.AreaCd ORDER BY s.MiseName")) +
           rows(db, QStringLiteral("SELECT k.KisyuName, mk.MakerName FROM KisyuMst k"
                                   " LEFT JOIN MakerMst mk ON mk.MakerCd = k.MakerCd ORDER BY k.KisyuName")) +
           rows(db, QStringLiteral("SELECT i.IbentName, i.EdaCd, i.Data, s.MiseName FROM IbentMst i"
                                   " LEFT JOIN MiseMst s ON s.MiseCd = i.MiseCd ORDER BY i.IbentName, i.EdaCd"));
}

// Masters and play records with gaps in every series. Names tell the entries apart.
inline void fillWithGaps(const QString& db) {
    // Gaps: areas 1,3,4; shops 2,5,6; makers 1,2,4; models 3,4,8; events 1,4. ShopC and ModelZ
    // have NULL parents, and the counter is 10.
    execSql(db, QStringLiteral(
                "INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', 'Area1'), ('00003', 'Area3'), ('00004', 'Area4');"
                "INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES"
                "  ('00002', 'ShopA', '00003'), ('00005', 'ShopB', '00004'), ('00006', 'ShopC', NULL);"
                "INSERT INTO MakerMst (MakerCd, MakerName) VALUES"
                "  ('00001', 'MakerA'), ('00002', 'MakerB'), ('00004', 'MakerD');"
                "INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES"
                "  ('00003', 'ModelX', '00004'), ('00004', 'ModelY', '00001'), ('00008', 'ModelZ', NULL);"
                "INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Data) VALUES"
                "  ('00001', '00001', 'EventP', '00005', 'p1'),"
                "  ('00004', '00001', 'EventQ', '00002', 'q1'), ('00004', '00002', 'EventQ', '00002', 'q2'),"
                "  ('00004', '00003', 'EventQ', '00006', 'q3');"
                "UPDATE KanriTbl SET KanriNo = 10;"));
    // Records are numbered 1, 2, 5, 6 and 9. r5 has no shop and r6 has no model, so NULL
    // references are covered too.
    PlayRecord().kanriNo(1).miseCd("00002").kisyuCd("00003").comment("r1").storeIn(db);
    PlayRecord().kanriNo(2).miseCd("00005").kisyuCd("00004").comment("r2").storeIn(db);
    PlayRecord().kanriNo(5).kisyuCd("00008").comment("r5").storeIn(db);
    PlayRecord().kanriNo(6).miseCd("00006").comment("r6").storeIn(db);
    PlayRecord().kanriNo(9).miseCd("00005").kisyuCd("00003").comment("r9").storeIn(db);
}

}  // namespace seiri_test
