// What the play-record indexes cost the user: the first start of a file that lacks them
// (the program makes them before its main window shows, Ensure_Indexes), the start of a
// file that has them all (nothing to make), and the file's size with and without them.
// Files of 10^4, 10^5 and 10^6 records from the sample generator:
//   older      the records without any index, as a file from before the indexes;
//   previous   the index set of the version before this one (eleven indexes: the three
//              date, shop and model indexes carrying every amount, and one per ranked value);
//   current    the sample as this program makes it.
// The sizes are printed per size of sample: without indexes (compacted), as made, and the
// older file after its first start.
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
    qint64 without = 0, made = 0, afterFirstStart = 0;
};
std::map<qint64, Sizes>& sizes() {
    static std::map<qint64, Sizes> s;
    return s;
}

void BM_FirstStart(benchmark::State& state) {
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
        if (kind == Older) s.without = fileBytes(path);
        if (kind == Current) s.made = fileBytes(path);
        state.ResumeTiming();
        if (!Ensure_Indexes(path)) state.SkipWithError("indexes not made");
        state.PauseTiming();
        if (kind == Older) s.afterFirstStart = fileBytes(path);
        state.ResumeTiming();
    }
}

class SizeTable : public benchmark::ConsoleReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%9s %14s %14s %7s %18s %7s\n", "records", "no index MB", "as made MB", "ratio", "older, started MB",
                    "ratio");
        for (const auto& [records, s] : sizes()) {
            if (s.without <= 0) continue;
            std::printf("%9lld %14.1f %14.1f %7.2f %18.1f %7.2f\n", static_cast<long long>(records), s.without / 1e6,
                        s.made / 1e6, double(s.made) / double(s.without), s.afterFirstStart / 1e6,
                        double(s.afterFirstStart) / double(s.without));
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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    SizeTable reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
