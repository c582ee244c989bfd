// Start-up over a heavy file: from making the main window (its load step reads the settings,
// the value lists and the entry lists from the database at the command line) to its first
// paint, over the sample of 10^6 play records, next to a bare Qt window of the same size
// made, shown and painted the same way in the same run. The ratio is printed.
#include "main_window/main.h"
#include "support/RatioReporter.h"
#include "support/SampleCache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr qint64 kRecords = 1000000;

// Notes the first paint of the widget it watches.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(o, e);
    }
};

// Shows `w` and runs the event loop until it has painted; false when it never did.
bool showAndPaint(QWidget& w) {
    PaintWatch watch;
    w.installEventFilter(&watch);
    w.show();
    QElapsedTimer t;
    t.start();
    while (!watch.painted && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    w.removeEventFilter(&watch);
    return watch.painted;
}

void BM_MainWindowStart(benchmark::State& state) {
    const QString path = sampleDbFile(kRecords);
    QTemporaryDir folder;
    if (path.isEmpty() || !folder.isValid()) {
        state.SkipWithError("no sample database");
        return;
    }
    MainEnvironment env;
    env.programFolder = folder.path();
    env.commandLine = path;
    env.now = [] { return QDateTime::currentDateTime(); };
    for (auto _ : state) {
        auto w = std::make_unique<class main>(env);
        if (!showAndPaint(*w)) state.SkipWithError("main window never painted");
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_BareWindowStart(benchmark::State& state) {
    QSize size;
    {
        MainEnvironment env;
        QTemporaryDir folder;
        env.programFolder = folder.path();
        env.now = [] { return QDateTime::currentDateTime(); };
        class main probe(env);
        size = probe.size();
    }
    for (auto _ : state) {
        auto w = std::make_unique<QWidget>();
        w->resize(size);
        if (!showAndPaint(*w)) state.SkipWithError("bare window never painted");
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_MainWindowStart)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_BareWindowStart)->Unit(benchmark::kMillisecond)->MinTime(0.5);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_MainWindowStart", "BM_BareWindowStart");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
