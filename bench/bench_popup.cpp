// Opening the shop and model lists of the entry page. A heavy user's lists hold 5,000
// entries each; the pop-up grows to its widest item, which must not cost a measurement of
// every item at every opening. Each list is opened next to a plain QComboBox holding the
// same items, in the same run: the repeated opening (the lists as filled), and the first
// opening after the list was filled again (as after every visit of the entry tab).
#include "main_window/main.h"
#include "platform/ui/EditCombo.h"
#include "store/Globals.h"
#include "support/SampleDb.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The entry page's lists, filled from a sample with 5,000 shops and 5,000 models.
struct Lists {
    QTemporaryDir dir;
    std::unique_ptr<class main> window;
    QStringList shops, models;
    bool ok = false;
    Lists() {
        const QString path = dir.filePath(QStringLiteral("Tavo.mdb"));
        SampleSpec spec = largeMasters();
        spec.shops = 5000;
        spec.models = 5000;
        if (!makeSampleDb(path, spec)) return;
        MainEnvironment env;
        env.prevInstance = [] { return false; };
        env.programFolder = dir.path();
        env.now = [] { return QDateTime(QDate(2005, 1, 3), QTime(10, 0)); };
        env.endProgram = [] {};
        window = std::make_unique<class main>(env);
        window->show();
        shops = combo("Cmb_Mise")->Items();
        models = combo("Cmb_Kisyu")->Items();
        ok = shops.size() >= 5000 && models.size() >= 5000;
    }
    EditCombo* combo(const char* name) { return window->findChild<EditCombo*>(QLatin1String(name)); }
};
Lists& lists() {
    static Lists l;
    return l;
}
const char* listName(int which) { return which == 0 ? "Cmb_Mise" : "Cmb_Kisyu"; }

void open(QComboBox* c) {
    c->showPopup();
    c->hidePopup();
}

void BM_EditComboOpen(benchmark::State& state) {
    if (!lists().ok) return state.SkipWithError("no sample");
    EditCombo* c = lists().combo(listName(int(state.range(0))));
    for (auto _ : state) open(c);
    state.SetLabel(listName(int(state.range(0))));
}

void BM_QComboBoxOpen(benchmark::State& state) {
    if (!lists().ok) return state.SkipWithError("no sample");
    EditCombo* shown = lists().combo(listName(int(state.range(0))));
    QComboBox plain(shown->parentWidget());
    plain.setEditable(true);  // editable as the entry lists are
    plain.setGeometry(shown->geometry());
    plain.addItems(state.range(0) == 0 ? lists().shops : lists().models);
    plain.show();
    for (auto _ : state) open(&plain);
    state.SetLabel(listName(int(state.range(0))));
}

// The first opening after the items were put in again (the filling itself is not timed).
void BM_EditComboOpenAfterFill(benchmark::State& state) {
    if (!lists().ok) return state.SkipWithError("no sample");
    EditCombo* c = lists().combo(listName(int(state.range(0))));
    const QStringList& items = state.range(0) == 0 ? lists().shops : lists().models;
    for (auto _ : state) {
        state.PauseTiming();
        c->Clear();
        c->AddItems(items);
        state.ResumeTiming();
        open(c);
    }
    state.SetLabel(listName(int(state.range(0))));
}

void BM_QComboBoxOpenAfterFill(benchmark::State& state) {
    if (!lists().ok) return state.SkipWithError("no sample");
    EditCombo* shown = lists().combo(listName(int(state.range(0))));
    QComboBox plain(shown->parentWidget());
    plain.setEditable(true);  // editable as the entry lists are
    plain.setGeometry(shown->geometry());
    plain.show();
    const QStringList& items = state.range(0) == 0 ? lists().shops : lists().models;
    for (auto _ : state) {
        state.PauseTiming();
        plain.clear();
        plain.addItems(items);
        state.ResumeTiming();
        open(&plain);
    }
    state.SetLabel(listName(int(state.range(0))));
}

}  // namespace

BENCHMARK(BM_EditComboOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QComboBoxOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditComboOpenAfterFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QComboBoxOpenAfterFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Prints, after the table, each list's time against the plain QComboBox's: by wall-clock
// time and by processor time (the steadier figure on a busy machine).
class PopupRatios : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) m_times[r.benchmark_name()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* kind : {"Open", "OpenAfterFill"})
            for (const char* arg : {"/0", "/1"}) {
                const std::string ours = std::string("BM_EditCombo") + kind + arg;
                const std::string plain = std::string("BM_QComboBox") + kind + arg;
                if (!m_times.count(ours) || !m_times.count(plain)) continue;
                const auto [ourReal, ourCpu] = m_times[ours];
                const auto [plainReal, plainCpu] = m_times[plain];
                std::printf("%-28s %s: %s / %s = %.2f (processor time %.2f)\n", ours.c_str(),
                            arg[1] == '0' ? "shops " : "models", ours.c_str(), plain.c_str(), ourReal / plainReal,
                            ourCpu / plainCpu);
            }
    }

private:
    std::map<std::string, std::pair<double, double>> m_times;
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PopupRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
