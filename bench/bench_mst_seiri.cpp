// Renumbering of a well-used file: the sample databases of 10^4, 10^5 and 10^6 play
// records, whose numbers and codes have the gaps of years of deletions (about one in a
// hundred). The user waits for it under the hourglass. Each size is measured on the file
// as the program keeps it (with the play records' indexes) and on the same records without
// any index, in the same run; the ratio of the two is printed per size.
#include "store/Mst_Seiri.h"
#include "support/IndexFreeCopy.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

void BM_Mst_Seiri(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavo.mdb"));
    const bool withIndexes = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        if (!copySample(state.range(0), path, withIndexes)) {
            state.SkipWithError("sample not made");
            break;
        }
        state.ResumeTiming();
        if (Mst_Seiri(path) != 0) state.SkipWithError("renumbering failed");
    }
}

// Per size: the time with the indexes over the time without them.
class Ratios : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const std::string& args = r.run_name.args;  // "<records>/<with>"
            const size_t slash = args.find('/');
            if (slash == std::string::npos) continue;
            const long long records = std::atoll(args.c_str());
            const double ms = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
            m_ms[records][args.substr(slash + 1) == "1"] = ms;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%9s %14s %14s %7s\n", "records", "indexed ms", "no index ms", "ratio");
        for (const auto& [records, t] : m_ms)
            if (t.count(true) && t.count(false))
                std::printf("%9lld %14.1f %14.1f %7.2f%s\n", records, t.at(true), t.at(false), t.at(true) / t.at(false),
                            t.at(true) / t.at(false) > 1.3 ? "  over target" : "");
    }

private:
    std::map<long long, std::map<bool, double>> m_ms;
};

}  // namespace

BENCHMARK(BM_Mst_Seiri)
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Ratios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
