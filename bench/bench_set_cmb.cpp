// Filling the entry lists runs at start and every time the user selects the entry tab, so
// it has to feel instant with a well-used database: 500 shops, 5,000 models, 50 areas and
// 100 makers, in each of the three list orders.
#include "main_window/main.h"
#include "store/Globals.h"
#include "support/SampleDb.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_Set_Cmb(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavo.mdb"));
    if (!makeSampleDb(path, largeMasters())) {
        state.SkipWithError("no sample masters");
        return;
    }
    MainEnvironment env;
    env.prevInstance = [] { return false; };
    env.programFolder = dir.path();
    env.now = [] { return QDateTime(QDate(2005, 1, 3), QTime(10, 0)); };
    env.endProgram = [] {};
    class main window(env);
    const char* orders[] = {"", "Rank", "Name"};
    const QString order = QString::fromLatin1(orders[state.range(0)]);
    MiseOrder = KisyuOrder = AreaOrder = MakerOrder = order;
    for (auto _ : state) window.Set_Cmb();
    state.SetLabel(order.isEmpty() ? "code order" : order.toStdString() + " order");
}
BENCHMARK(BM_Set_Cmb)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
