#include "store/Mst_Seiri.h"

#include "platform/db/Db.h"
#include "store/CodeText.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace {

constexpr qint16 kOpenFailed = 18;
constexpr qint16 kQueryFailed = 20;
constexpr qint16 kCommitFailed = 21;
constexpr qint16 kOutsideSeries = 22;

// A column that names codes of the series and is renumbered with it.
struct Referring {
    const char* table;
    const char* column;
    qint16 status;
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
        {"MiseMst", "MiseCd", false, {{"MainTbl", "MiseCd", 7}, {"IbentMst", "MiseCd", 19}}, 8, 9},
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

// The series is numbered as one with the codes the referring rows name but the master
// lacks (rows of a deleted entry, or codes that came in through typed statements or older
// files). Numbered by the master's codes alone, such a code would move by the gaps below
// it and could land on a code of the master: its rows would then belong to an entry they
// never named, and two such codes could become one. Numbered along, every code keeps its
// place in the order and a new number of its own, and a code that named no entry still
// names none. "00000", which no entry ever has, marks a row that names nothing and stays.
class Renumbering {
public:
    explicit Renumbering(Db& db) : m_db(db) {}

    qint16 run(const Pass& p) {
        std::vector<qint64> series;
        if (const qint16 s = readSeries(p, series)) return s;
        std::vector<qint64> numbered = series;
        for (const Referring& r : p.referring)
            if (const qint16 s = readNamed(p, r, numbered)) return s;
        std::sort(numbered.begin(), numbered.end());
        numbered.erase(std::unique(numbered.begin(), numbered.end()), numbered.end());
        if (numbered.empty()) return 0;  // the counter keeps its value too

        // The k-th number becomes k, up to the master's highest. Codes above it (named by
        // rows alone) move down as far as that highest code does, keeping their distance
        // from it and their place above every entry's code (a new entry is given a code
        // above them, NextEntryCode).
        const qint64 highest = series.empty() ? 0 : series.back();
        const qint64 highestBecomes =
            series.empty() ? 0 : std::lower_bound(numbered.begin(), numbered.end(), highest) - numbered.begin() + 1;
        const qint64 lowered = highest - highestBecomes;
        std::vector<std::pair<qint64, qint64>> moves;
        for (qint64 k = 1; k <= qint64(numbered.size()); ++k) {
            const qint64 n = numbered[k - 1];
            const qint64 to = n <= highest ? k : n - lowered;
            if (n != to) moves.emplace_back(n, to);
        }

        if (!moves.empty()) {
            if (!createMoves(p) || !addMoves(p, moves)) return firstStatus(p);
            for (const Referring& r : p.referring)
                if (!moveReferring(r)) return r.status;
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

    // Adds to `numbered` the codes the referring column names (without "00000").
    qint16 readNamed(const Pass& p, const Referring& r, std::vector<qint64>& numbered) {
        Stmt q(m_db, QStringLiteral("SELECT DISTINCT %2 FROM main.%1 WHERE %2 IS NOT NULL")
                         .arg(QLatin1String(r.table), QLatin1String(r.column)));
        while (q.next()) {
            const qint64 n = numberOf(q.value(0), p.managementNumber);
            if (n < 0) return kOutsideSeries;
            if (n > 0) numbered.push_back(n);
        }
        return q.failed() ? r.status : 0;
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
        Stmt ins(m_db, QStringLiteral("INSERT INTO temp.seiri_moves (old, new) VALUES (?, ?)"));
        for (const auto& [from, to] : moves) {
            ins.reset();
            if (!ins.bindAll(storedForm(from, p.managementNumber), storedForm(to, p.managementNumber)).exec())
                return false;
        }
        return !ins.failed();
    }

    // A referring column is no key: each row takes its new code in one statement.
    bool moveReferring(const Referring& r) {
        return m_db.exec(
            QStringLiteral("UPDATE main.%1 SET %2 = (SELECT new FROM temp.seiri_moves WHERE old = main.%1.%2)"
                           " WHERE %2 IN (SELECT old FROM temp.seiri_moves)")
                .arg(QLatin1String(r.table), QLatin1String(r.column)));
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
