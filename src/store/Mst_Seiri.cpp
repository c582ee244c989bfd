#include "store/Mst_Seiri.h"

#include "platform/db/Db.h"
#include "store/CodeText.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr qint16 kOpenFailed = 18;
constexpr qint16 kQueryFailed = 20;
constexpr qint16 kCommitFailed = 21;
constexpr qint16 kOutsideSeries = 22;

// A column that names codes of the series and is renumbered before the series itself.
struct Referring {
    const char* table;
    const char* column;
    qint16 status;
    // Whether a code here may name an entry that is gone. Event rules keep the code of a
    // deleted shop; moved by the gaps below it, such a code would land on another shop (or
    // below the first one, failing every run), so it becomes "00000", which no entry has.
    // Play records, shops and models never name a missing entry: their deletes refuse.
    bool missingNamesNone = false;
};

// One series: its table and column, the columns that refer to it and its statuses.
struct Pass {
    const char* table;
    const char* column;
    bool managementNumber;  // whole numbers 1, 2, ... rather than five-digit codes
    std::vector<Referring> referring;
    qint16 shiftStatus;
    qint16 stepStatus;
};

const std::vector<Pass>& passes() {
    static const std::vector<Pass> p = {
        {"MainTbl", "KanriNo", true, {}, 1, 2},
        {"AreaMst", "AreaCd", false, {{"MiseMst", "AreaCd", 4}}, 5, 6},
        // Event rules name their shop too; without them a renumbered shop would leave its
        // events pointing at another shop.
        {"MiseMst", "MiseCd", false, {{"MainTbl", "MiseCd", 7}, {"IbentMst", "MiseCd", 19, true}}, 8, 9},
        {"MakerMst", "MakerCd", false, {{"KisyuMst", "MakerCd", 10}}, 11, 12},
        {"KisyuMst", "KisyuCd", false, {{"MainTbl", "KisyuCd", 13}}, 14, 15},
        // Every rule row of an event moves with its code; the rule numbers stay.
        {"IbentMst", "IbentCd", false, {}, 16, 17},
    };
    return p;
}

constexpr qint64 kNotInSeries = -1;

// The number a stored value stands for: a management number must be a whole number, a code
// five digits. Anything else is kNotInSeries.
qint64 numberOf(const QVariant& v, bool managementNumber) {
    if (managementNumber) return v.typeId() == QMetaType::LongLong ? v.toLongLong() : kNotInSeries;
    if (v.typeId() != QMetaType::QString || !IsFiveDigitCode(v.toString())) return kNotInSeries;
    return v.toString().toLongLong();
}

QVariant storedForm(qint64 n, bool managementNumber) {
    if (managementNumber) return QVariant(n);
    return QVariant(CodeText(n));
}

// A gap as the walk through the series meets it: every number above `counter` moves down
// by `gap`. The gaps are closed in the order found, so a number that lies in no series
// (a referring row whose master row is gone) moves exactly as the statement-per-gap
// method has always moved it.
struct Gap {
    qint64 counter;
    qint64 gap;
};

qint64 renumbered(qint64 n, const std::vector<Gap>& gaps) {
    for (const Gap& g : gaps) {
        if (n <= g.counter) break;  // later gaps lie above every number this one reaches
        n -= g.gap;
    }
    return n;
}

class Renumbering {
public:
    explicit Renumbering(Db& db) : m_db(db) {}

    qint16 run(const Pass& p) {
        std::vector<qint64> series;
        if (const qint16 s = readSeries(p, series)) return s;
        if (series.empty()) return 0;  // the counter keeps its value too

        // Walk once, as if each gap had been closed before the walk went on: the k-th
        // number of the series becomes k.
        std::vector<Gap> gaps;
        qint64 shifted = 0;
        for (qint64 k = 1; k <= qint64(series.size()); ++k) {
            const qint64 current = series[k - 1] - shifted;
            if (current != k) {
                gaps.push_back({k, current - k});
                shifted += current - k;
            }
        }

        if (!gaps.empty()) {
            std::vector<std::pair<qint64, qint64>> moves;
            for (qint64 k = 1; k <= qint64(series.size()); ++k)
                if (series[k - 1] != k) moves.emplace_back(series[k - 1], k);
            if (!createMoves(p) || !addMoves(p, moves)) return firstStatus(p);
            for (const Referring& r : p.referring)
                if (const qint16 s = moveReferring(p, r, series, gaps)) return s;
            if (!moveSeries(p)) return p.shiftStatus;
        }

        if (p.managementNumber) {
            Stmt next(m_db, QStringLiteral("UPDATE KanriTbl SET KanriNo = ?"));
            if (!next.bind(1, qint64(series.size()) + 1).exec()) return 3;
        }
        return 0;
    }

private:
    qint16 readSeries(const Pass& p, std::vector<qint64>& series) {
        Stmt q(m_db, QStringLiteral("SELECT DISTINCT %2 FROM main.%1 ORDER BY %2")
                         .arg(QLatin1String(p.table), QLatin1String(p.column)));
        if (q.failed()) return kQueryFailed;
        while (q.next()) {
            const qint64 n = numberOf(q.value(0), p.managementNumber);
            // Below 1, or not above the one before: no place in 1, 2, 3, ... fits it.
            if (n < 1 || (!series.empty() && n <= series.back())) return kOutsideSeries;
            series.push_back(n);
        }
        return q.failed() ? p.stepStatus : 0;
    }

    static qint16 firstStatus(const Pass& p) {
        return p.referring.empty() ? p.shiftStatus : p.referring.front().status;
    }

    // The moves of one pass, old number to new. The columns take the series' type so that
    // lookups compare like with like and use the key.
    bool createMoves(const Pass& p) {
        return m_db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.seiri_moves;"
                                        "CREATE TEMP TABLE seiri_moves (old %1 PRIMARY KEY, new %1);")
                             .arg(p.managementNumber ? QStringLiteral("INTEGER") : QStringLiteral("TEXT")));
    }

    bool addMoves(const Pass& p, const std::vector<std::pair<qint64, qint64>>& moves) {
        Stmt ins(m_db, QStringLiteral("INSERT OR IGNORE INTO temp.seiri_moves (old, new) VALUES (?, ?)"));
        for (const auto& [from, to] : moves) {
            ins.reset();
            if (!ins.bindAll(storedForm(from, p.managementNumber), storedForm(to, p.managementNumber)).exec())
                return false;
        }
        return !ins.failed();
    }

    qint16 moveReferring(const Pass& p, const Referring& r, const std::vector<qint64>& series,
                         const std::vector<Gap>& gaps) {
        // Codes named here but missing from the series still move as far as the gaps below
        // them say (or to "00000", see Referring); they join the moves of the series.
        std::vector<std::pair<qint64, qint64>> moves;
        {
            Stmt q(m_db, QStringLiteral("SELECT DISTINCT %2 FROM main.%1 WHERE %2 IS NOT NULL")
                             .arg(QLatin1String(r.table), QLatin1String(r.column)));
            while (q.next()) {
                const QVariant v = q.value(0);
                const qint64 n = numberOf(v, p.managementNumber);
                if (n < 0) return kOutsideSeries;
                const bool missing = !std::binary_search(series.begin(), series.end(), n);
                const qint64 to = missing && r.missingNamesNone ? 0 : renumbered(n, gaps);
                // Below "00000" no five-digit code is left to take.
                if (to < 0) return r.status;
                if (to != n) moves.emplace_back(n, to);
            }
            if (q.failed()) return r.status;
        }
        if (!addMoves(p, moves)) return r.status;
        const bool ok = m_db.exec(
            QStringLiteral("UPDATE main.%1 SET %2 = (SELECT new FROM temp.seiri_moves WHERE old = main.%1.%2)"
                           " WHERE %2 IN (SELECT old FROM temp.seiri_moves)")
                .arg(QLatin1String(r.table), QLatin1String(r.column)));
        return ok ? 0 : r.status;
    }

    // The series column is the table's key (or part of it). Updating it in place could
    // meet a number that has not moved yet, so the moving rows are taken out, renumbered
    // aside and put back.
    bool moveSeries(const Pass& p) {
        const QString t = QLatin1String(p.table);
        const QString c = QLatin1String(p.column);
        return m_db.exec(
            QStringLiteral("DROP TABLE IF EXISTS temp.seiri_rows;"
                           "CREATE TEMP TABLE seiri_rows AS SELECT * FROM main.%1"
                           " WHERE %2 IN (SELECT old FROM temp.seiri_moves);"
                           "DELETE FROM main.%1 WHERE %2 IN (SELECT old FROM temp.seiri_moves);"
                           "UPDATE temp.seiri_rows SET %2 = (SELECT new FROM temp.seiri_moves"
                           " WHERE old = temp.seiri_rows.%2);"
                           "INSERT INTO main.%1 SELECT * FROM temp.seiri_rows;"
                           "DROP TABLE temp.seiri_rows;")
                .arg(t, c));
    }

    Db& m_db;
};

}  // namespace

namespace {

// The statements that make the play records' indexes, as the file has them.
QStringList playRecordIndexes(Db& db) {
    QStringList out;
    Stmt q(db, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'index' AND tbl_name = 'MainTbl' "
                              "AND sql IS NOT NULL ORDER BY name"));
    while (q.next()) out << q.toText(0);
    return out;
}

// Every changed number or code would rewrite its entry in each index of the play records,
// several times as the rows are moved aside and back: the indexes are dropped for the
// passes and made again, from the final rows in one sorted sweep each, before the commit,
// all inside the one transaction.
class IndexesSetAside {
public:
    explicit IndexesSetAside(Db& db) : m_db(db), m_schemas(playRecordIndexes(db)) {}

    bool drop() {
        QStringList names;
        {
            Stmt q(m_db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'index' "
                                        "AND tbl_name = 'MainTbl' AND sql IS NOT NULL"));
            while (q.next()) names << q.toText(0);
            if (q.failed()) return false;
        }
        for (const QString& n : names)
            if (!m_db.exec(QStringLiteral("DROP INDEX main.\"%1\"").arg(n))) return false;
        return true;
    }

    bool makeAgain() {
        // The sort of each index may use several threads, but it cuts its sorted runs at the
        // size of the page cache: with the large cache of the passes an index would be one
        // run sorted by one thread. The pages the passes changed are written out first.
        m_db.exec(QStringLiteral("PRAGMA cache_size = -2000"));
        m_db.exec(QStringLiteral("PRAGMA threads = 4"));
        bool ok = true;
        for (const QString& sql : m_schemas) ok = ok && m_db.exec(sql);
        return ok;
    }

private:
    Db& m_db;
    QStringList m_schemas;
};

}  // namespace

qint16 Mst_Seiri(const QString& DbPath) {
    Db db;
    if (!db.open(DbPath)) return kOpenFailed;
    // The passes move most rows of a well-used file aside and back: a cache that holds
    // them spares reading and writing the same pages over and over.
    db.exec(QStringLiteral("PRAGMA cache_size = -131072"));
    Txn txn(db);
    if (!txn.ok()) return kOpenFailed;
    IndexesSetAside indexes(db);
    if (!indexes.drop()) return kQueryFailed;
    Renumbering renumbering(db);
    for (const Pass& p : passes())
        if (const qint16 status = renumbering.run(p)) return status;  // the transaction rolls back
    if (!indexes.makeAgain()) return kCommitFailed;
    return txn.commit() ? 0 : kCommitFailed;
}
