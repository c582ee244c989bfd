// Opening a connection happens at nearly every action (each routine opens and closes
// the database), so its cost, function registration included, matters.
#include "platform/db/Db.h"
#include "store/Make_Mdb.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_OpenDatabase(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavo.mdb"));
    Make_Mdb(path);
    for (auto _ : state) {
        Db db(path);
        benchmark::DoNotOptimize(db.isOpen());
    }
}
BENCHMARK(BM_OpenDatabase);

BENCHMARK_MAIN();
