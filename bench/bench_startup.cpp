// Start-up over a heavy file, as the user meets it: from starting the program to its first
// painted main window, over the sample of 10^6 play records (the load step reads the
// settings, the value lists and the entry lists from the database at the command line, and
// adds the indexes a file lacks), next to a bare Qt window started and painted the same way
// in the same run: a window of the main window's size showing one Japanese label in the
// program's fonts, so the gap left is the program's own work, not Qt's or the fonts' set-up. Each start is a process of its own (this program, started again as the
// child), so both include Qt's start, the fonts and the first paint. The ratio of the
// medians is printed; the start over an empty database shows what part of the start the
// records take.
#include "main_window/main.h"
#include "store/Make_Mdb.h"
#include "support/RatioReporter.h"
#include "support/SampleCache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr qint64 kRecords = 1000000;
const char* const kChildMain = "--start-main";
const char* const kChildBare = "--start-bare";

// Notes the first paint of the widget it watches.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(o, e);
    }
};

// The child: the program's start up to the first paint of `w`, told on its output at once,
// as the user's wait ends there (the parent times up to that word, not the tear-down);
// exit status 0 when painted.
int paintAndExit(QWidget& w) {
    PaintWatch watch;
    w.installEventFilter(&watch);
    w.show();
    QElapsedTimer t;
    t.start();
    while (!watch.painted && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!watch.painted) return 1;
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    return 0;
}

int runChild(int argc, char** argv) {
    QApplication app(argc, argv);
    if (std::strcmp(argv[1], kChildBare) == 0) {
        SetDesktopFonts();
        QWidget w;
        w.resize(547, 328);  // the main window's size
        QLabel label(QStringLiteral("実践日"), &w);
        label.move(10, 10);
        return paintAndExit(w);
    }
    // As the program starts (src/app/main.cpp): the same preparation (fonts, the Enter key's
    // filter, focus frames), its folder (for Tavo.ini) and the file on the command line, the
    // window placed where it is shown.
    PrepareApplication();
    MainEnvironment env = MainEnvironment::fromProcess();
    env.programFolder = QString::fromLocal8Bit(argv[2]);
    env.commandLine = QString::fromLocal8Bit(argv[3]);
    env.prevInstance = [] { return false; };
    class main window(env);
    if (window.Ended()) return 1;
    window.CenterOnScreen();
    return paintAndExit(window);
}

// Starts this program as the child `args` name; the time until it says it has painted, or
// a negative time when it failed. Its tear-down after that is waited for, untimed.
double start(const QStringList& args) {
    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments(args);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start();
    while (!p.canReadLine() && p.waitForReadyRead(30000)) {
    }
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    const bool painted = p.canReadLine() && p.readLine().startsWith("painted");
    const bool ended = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return painted && ended ? seconds : -1;
}

// Each iteration one start, timed up to its first paint.
void timeStarts(benchmark::State& state, const QStringList& args, const char* failure) {
    for (auto _ : state) {
        const double seconds = start(args);
        if (seconds < 0) {
            state.SkipWithError(failure);
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_MainWindowStart(benchmark::State& state) {
    const QString path = sampleDbFile(kRecords);
    QTemporaryDir folder;
    if (path.isEmpty() || !folder.isValid()) {
        state.SkipWithError("no sample database");
        return;
    }
    const QStringList args{QString::fromLatin1(kChildMain), folder.path(), path};
    timeStarts(state, args, "main window not started");
}

// The same start over a new, empty database: what the start costs without the records.
void BM_EmptyFileStart(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tavo.mdb"));
    if (!folder.isValid() || Make_Mdb(path) != 0) {
        state.SkipWithError("no database");
        return;
    }
    const QStringList args{QString::fromLatin1(kChildMain), folder.path(), path};
    timeStarts(state, args, "main window not started");
}

void BM_BareWindowStart(benchmark::State& state) {
    const QStringList args{QString::fromLatin1(kChildBare)};
    timeStarts(state, args, "bare window not started");
}

}  // namespace

// The starts run in child processes, so the time that counts is the real one. Each start
// is measured in repetitions that run interleaved in random order with the others', and
// the medians are compared: a load on the machine that comes and goes then weighs on all
// three alike instead of on whichever ran at the time. Many short repetitions (two or
// three starts each) follow such a load more closely than a few long ones: on a shared
// machine twelve of half a second gave ratios from 1.45 to 1.9 for the same program.
BENCHMARK(BM_MainWindowStart)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.1)->Repetitions(40)->ReportAggregatesOnly();
BENCHMARK(BM_EmptyFileStart)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.1)->Repetitions(40)->ReportAggregatesOnly();
BENCHMARK(BM_BareWindowStart)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.1)->Repetitions(40)->ReportAggregatesOnly();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 2 && (std::strcmp(argv[1], kChildBare) == 0 || (argc >= 4 && std::strcmp(argv[1], kChildMain) == 0)))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    // Interleaved repetitions unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter("BM_MainWindowStart", "BM_BareWindowStart");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
