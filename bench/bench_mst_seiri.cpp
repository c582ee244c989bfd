// Renumbering of a well-used file: 10^5 play records and masters with one number in a
// hundred deleted. The user waits for it under the hourglass.
#include "store/Mst_Seiri.h"
#include "support/GappedSample.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_Mst_Seiri(benchmark::State& state) {
    QTemporaryDir dir;
    const QString sample = dir.filePath(QStringLiteral("sample.mdb"));
    const QString path = dir.filePath(QStringLiteral("Tavo.mdb"));
    if (!makeGappedSample(sample, int(state.range(0)), 100)) {
        state.SkipWithError("sample not made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        QFile::copy(sample, path);
        state.ResumeTiming();
        if (Mst_Seiri(path) != 0) state.SkipWithError("renumbering failed");
    }
}
BENCHMARK(BM_Mst_Seiri)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
