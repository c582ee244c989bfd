// What the play-record indexes cost the user: the first start of a file that lacks them
// (the program makes them before its main window shows, Ensure_Indexes), the start of a
// file that has them all (nothing to make), and the file's size with and without them.
// Files of 10^4, 10^5 and 10^6 records from the sample generator:
//   older      the records without any index, as a file from before the indexes;
//   previous   the index set of the version before this one (eleven indexes: the three
//              date, shop and model indexes carrying every amount, and one per ranked value);
//   current    the sample as this program makes it.
// Against the first start, the plain SQL of the same step in one run: the drops of the
// previous version's indexes and the three creations in one transaction, on a connection
// whose sorter may use four helper threads. On a machine others use too, run it with
// --benchmark_enable_random_interleaving=true: the two then take turns, under the same load.
// The sizes are printed per size of sample: without indexes (compacted), as made, and the
// older and previous files after their first start (the previous file keeps the pages its
// dropped indexes freed beyond what the new ones took: SQLite gives them back only when
// the file is compacted).
#include "store/Indexes.h"
#include "support/IndexFreeCopy.h"

#include "platform/db/Db.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

enum Kind { Older = 0, Previous = 1, Current = 2 };

const char* const kPreviousIndexes[] = {
    "CREATE INDEX MainTbl_Day ON MainTbl (WorkDate, Syusi, Tousi, Kaisyu, MiseCd, KisyuCd)",
    "CREATE INDEX MainTbl_MiseDay ON MainTbl (MiseCd, WorkDate, Syusi, Tousi, Kaisyu, KisyuCd)",
    "CREATE INDEX MainTbl_KisyuDay ON MainTbl (KisyuCd, WorkDate, Syusi, Tousi, Kaisyu, MiseCd)",
    "CREATE INDEX MainTbl_Kakutoku ON MainTbl (Kakutoku)",
    "CREATE INDEX MainTbl_Syusi ON MainTbl (Syusi)",
    "CREATE INDEX MainTbl_Tousi ON MainTbl (Tousi)",
    "CREATE INDEX MainTbl_Kaisyu ON MainTbl (Kaisyu)",
    "CREATE INDEX MainTbl_BIG ON MainTbl (BIG)",
    "CREATE INDEX MainTbl_AT ON MainTbl (AT)",
    "CREATE INDEX MainTbl_REG ON MainTbl (REG)",
    "CREATE INDEX MainTbl_CT ON MainTbl (CT)",
};

bool makeFile(qint64 records, Kind kind, const QString& path) {
    if (!copySample(records, path, kind == Current)) return false;
    if (kind != Previous) return true;
    Db db(path);
    for (const char* sql : kPreviousIndexes)
        if (!db.exec(QString::fromLatin1(sql))) return false;
    return true;
}

struct Sizes {
    qint64 without = 0, made = 0, olderStarted = 0, previousStarted = 0;
};
std::map<qint64, Sizes>& sizes() {
    static std::map<qint64, Sizes> s;
    return s;
}

// The step as plain SQL: what a SQLite expert would run on the file.
bool plainSql(const QString& path) {
    Db db(path);
    QString sql = QStringLiteral("PRAGMA threads = 4; BEGIN IMMEDIATE;");
    for (const char* name : {"MainTbl_Kakutoku", "MainTbl_Syusi", "MainTbl_Tousi", "MainTbl_Kaisyu", "MainTbl_BIG",
                             "MainTbl_AT", "MainTbl_REG", "MainTbl_CT", "MainTbl_Day", "MainTbl_MiseDay",
                             "MainTbl_KisyuDay"})
        sql += QStringLiteral("DROP INDEX IF EXISTS %1;").arg(QLatin1String(name));
    sql += QStringLiteral("CREATE INDEX MainTbl_Day ON MainTbl (WorkDate, Syusi);"
                          "CREATE INDEX MainTbl_MiseDay ON MainTbl (MiseCd, WorkDate, Syusi);"
                          "CREATE INDEX MainTbl_KisyuDay ON MainTbl (KisyuCd, WorkDate, Syusi);"
                          "COMMIT;");
    return db.exec(sql);
}

template <bool Plain>
void firstStart(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavo.mdb"));
    const qint64 records = state.range(0);
    const Kind kind = Kind(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        if (!makeFile(records, kind, path)) {
            state.SkipWithError("sample not made");
            break;
        }
        Sizes& s = sizes()[records];
        if (!Plain && kind == Older) s.without = fileBytes(path);
        if (!Plain && kind == Current) s.made = fileBytes(path);
        state.ResumeTiming();
        if (!(Plain ? plainSql(path) : Ensure_Indexes(path))) state.SkipWithError("indexes not made");
        state.PauseTiming();
        if (!Plain && kind == Older) s.olderStarted = fileBytes(path);
        if (!Plain && kind == Previous) s.previousStarted = fileBytes(path);
        state.ResumeTiming();
    }
}

void BM_FirstStart(benchmark::State& state) { firstStart<false>(state); }
void BM_PlainSql(benchmark::State& state) { firstStart<true>(state); }

class SizeTable : public benchmark::ConsoleReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%9s %12s %11s %6s %15s %6s %18s %6s\n", "records", "no index MB", "as made MB", "ratio",
                    "older, started", "ratio", "previous, started", "ratio");
        for (const auto& [records, s] : sizes()) {
            if (s.without <= 0) continue;
            const auto ratio = [&](qint64 bytes) { return double(bytes) / double(s.without); };
            std::printf("%9lld %12.1f %11.1f %6.2f %15.1f %6.2f %18.1f %6.2f\n", static_cast<long long>(records),
                        s.without / 1e6, s.made / 1e6, ratio(s.made), s.olderStarted / 1e6, ratio(s.olderStarted),
                        s.previousStarted / 1e6, ratio(s.previousStarted));
        }
    }
};

}  // namespace

BENCHMARK(BM_FirstStart)
    ->ArgsProduct({{10000, 100000, 1000000}, {Older, Previous, Current}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_PlainSql)
    ->ArgsProduct({{10000, 100000, 1000000}, {Older, Previous}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    SizeTable reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
