// Renumbering of a well-used file: the sample databases of 10^4 and 10^5 play records,
// whose numbers and codes have the gaps of years of deletions (about one in a hundred).
// The user waits for it under the hourglass.
#include "store/Mst_Seiri.h"
#include "support/SampleCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_Mst_Seiri(benchmark::State& state) {
    QTemporaryDir dir;
    const QString sample = sampleDbFile(state.range(0));
    const QString path = dir.filePath(QStringLiteral("Tavo.mdb"));
    if (sample.isEmpty()) {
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
