/*
 * Runs each window's fill and its plain-SQL baseline as a pair of benchmarks on the same sample
 * file, then prints a table of the two and their ratio. registerPair makes "<window>/fill" and
 * "<window>/sql" for every size from SampleSizes. Both sides get their file from samplePath, and
 * the SQL side replays the statements from `plain` through RunPlainSql in each iteration.
 * RatioTable collects each run's real time in milliseconds, keyed by window and record count, and
 * pairs fill with SQL in Finalize.
 */
#include "FillVsSql.h"

#include "SampleCache.h"
#include "platform/ui/MsgBox.h"
#include "store/ValueLists.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

// The count covers the rows of all statements together. A failure in preparing, binding or
// stepping any one of them returns -1 and drops the count; values are read as QVariant, with no
// conversion to text.
qint64 RunPlainSql(const QString& path, const std::vector<PlainSql>& statements) {
    Db db(path);
    if (!db.isOpen()) return -1;
    qint64 rows = 0;
    for (const PlainSql& s : statements) {
        Stmt q(db, s.sql);
        q.bindAll(s.params);
        if (!q.ok()) return -1;
        while (q.next()) {
            for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
        if (q.failed()) return -1;
    }
    return rows;
}

// The key joins the path, the SQL and each parameter's text with newlines, so the same question on
// another size's file is asked again. A null answer is kept too, so a query with no row is not run
// twice.
QVariant SampleValue(const QString& path, const QString& sql, const QVariantList& params) {
    // Asked again at every iteration's set-up: read the file once.
    static QHash<QString, QVariant> known;
    QString key = path + u'\n' + sql;
    for (const QVariant& p : params) key += u'\n' + p.toString();
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    Db db(path);
    Stmt q(db, sql);
    q.bindAll(params);
    const QVariant v = q.ok() && q.next() ? q.value(0) : QVariant();
    known.insert(key, v);
    return v;
}

// %1 takes `names`, %2 `from` and %3 `where`. Summing from the current row to the end, in the
// order of the output, gives each row its own balance plus those of all older rows: Syusi 5, -2, 3
// newest first give 6, 1, 3. The totals statement reads MainTbl alone, with `where` only.
std::vector<PlainSql> DetailListSql(const QString& from, const QString& names, const QString& where,
                                    const QVariantList& params) {
    return {
        {QStringLiteral("SELECT MA.WorkDate, %1MA.Syusi, SUM(MA.Syusi) OVER (ORDER BY MA.WorkDate DESC, MA.KanriNo "
                        "ROWS BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING), MA.Tousi, MA.Kaisyu "
                        "%2 %3 ORDER BY MA.WorkDate DESC, MA.KanriNo")
             .arg(names, from, where),
         params},
        {QStringLiteral("SELECT COUNT(DISTINCT MA.WorkDate), SUM(MA.Tousi), SUM(MA.Kaisyu) FROM MainTbl AS MA %1").arg(where),
         params},
    };
}

// Entries that are not positive numbers are dropped: "0,abc,5000" gives {5000}. When no entry is
// left, or the variable is empty, kSampleSizes is used.
std::vector<qint64> SampleSizes() {
    const QString listed = qEnvironmentVariable("TAVO_BENCH_SIZES");
    if (listed.isEmpty()) return kSampleSizes;
    std::vector<qint64> sizes;
    for (const QString& n : listed.split(u',', Qt::SkipEmptyParts))
        if (const qint64 v = n.trimmed().toLongLong(); v > 0) sizes.push_back(v);
    return sizes.empty() ? kSampleSizes : sizes;
}

namespace fillvssql {

QString samplePath(benchmark::State& state, bool writes) {
    const qint64 records = state.range(0);
    QString path;
    if (!writes) {
        path = sampleDbFile(records);
    } else {
        // A single temporary directory serves the whole process. Each size is copied into it once,
        // on first use, and later benchmarks reuse that copy, including what earlier runs wrote to
        // it.
        static QTemporaryDir copies;
        path = copies.filePath(QStringLiteral("sample-%1.mdb").arg(records));
        // If the directory could not be made or the copy failed, the path is cleared so that the
        // run is skipped below.
        if (!QFile::exists(path) && (!copies.isValid() || !copySampleDb(records, path))) path.clear();
    }
    if (path.isEmpty()) state.SkipWithError("no sample database");
    return path;
}

void registerPair(const std::string& window, std::function<void(benchmark::State&, const QString&)> fill,
                  std::function<std::vector<PlainSql>(const QString& path)> plain, bool writes) {
    auto* f = benchmark::RegisterBenchmark((window + "/fill").c_str(), [fill, writes](benchmark::State& state) {
        const QString path = samplePath(state, writes);
        if (path.isEmpty()) return;
        // The window opens MdbPath, so it must point to this file before `fill` builds the window.
        MdbPath = path;
        fill(state, path);
    });
    auto* p = benchmark::RegisterBenchmark((window + "/sql").c_str(), [plain, writes](benchmark::State& state) {
        const QString path = samplePath(state, writes);
        if (path.isEmpty()) return;
        // The statements are built once, outside the timed loop, so any lookups `plain` makes are
        // not timed.
        const std::vector<PlainSql> statements = plain(path);
        qint64 rows = 0;
        // Only the last iteration's count is kept, so a failure in an earlier iteration is not
        // reported.
        for (auto _ : state) rows = RunPlainSql(path, statements);
        if (rows < 0) state.SkipWithError("plain SQL failed");
        state.counters["rows"] = double(rows);
    });
    for (auto* b : {f, p}) {
        for (qint64 n : SampleSizes()) b->Arg(n);
        b->Unit(benchmark::kMillisecond)->MinTime(0.2);
    }
}

// The usual table, then one line per window and size: fill, SQL and their ratio.
class RatioTable : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // A failed run is left out, so its window and size then have no line in the table.
            if (r.error_occurred) continue;
            // With repetitions the median stands for the window (it is reported after the
            // single runs, so it replaces them); the other aggregates are no times.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            // "<window>/fill" or "<window>/sql", the argument the number of records.
            const std::string& name = r.run_name.function_name;
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            const std::string window = name.substr(0, slash), kind = name.substr(slash + 1);
            // args holds the record count as text, for example "100000".
            const long long records = std::atoll(r.run_name.args.c_str());
            // The adjusted time is in the run's unit: 12 in kMillisecond, divided by the
            // multiplier 1e3, gives 0.012 s, which times 1e3 is 12 ms.
            const double ms = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
            // The first-seen index leads the key, so the table lists windows in the order they ran
            // rather than by name.
            if (!m_order.count(window)) m_order[window] = int(m_order.size());
            (kind == "fill" ? m_fill : m_sql)[{m_order[window], window, records}] = ms;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %9s %10s %10s %7s\n", "window", "records", "fill ms", "sql ms", "ratio");
        for (const auto& [key, fill] : m_fill) {
            const auto sql = m_sql.find(key);
            // A missing or zero SQL time is skipped so that the ratio never divides by zero.
            if (sql == m_sql.end() || sql->second <= 0) continue;
            const auto& [order, window, records] = key;
            const double ratio = fill / sql->second;
            // Where the best query takes under 5 ms a ratio measures only the fixed cost of
            // making a window: such a window is held to 10 ms whole. Any other is held to 1.5
            // times its query, and at 10^5 records and below to 100 ms where the query itself
            // takes less than 60 ms.
            const bool slow = sql->second < 5 ? fill >= 10
                                              : ratio > 1.5 || (records <= 100000 && sql->second < 60 && fill >= 100);
            // For example, SQL 40 ms and fill 55 ms at 100000 records give a ratio of 1.38, with
            // the fill under 100 ms, so the line is not flagged; a fill of 120 ms would give 3.00
            // and be flagged.
            std::printf("%-22s %9lld %10.2f %10.2f %7.2f%s\n", window.c_str(), records, fill, sql->second, ratio,
                        slow ? "  over target" : "");
        }
    }

private:
    using Key = std::tuple<int, std::string, long long>;
    std::map<std::string, int> m_order;
    std::map<Key, double> m_fill, m_sql;
};

}  // namespace fillvssql

int RunFillVsSql(int argc, char** argv, const std::function<void()>& registerAll) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Every message box is answered Ok at once, so no window waits for input during a run.
    setMsgBoxHook([](const QString&, int, const QString&) { return MsgBoxResult::Ok; });
    Set_ListData();
    registerAll();
    benchmark::Initialize(&argc, argv);
    fillvssql::RatioTable reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
