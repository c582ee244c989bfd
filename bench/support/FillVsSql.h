#pragma once
// The one pattern of every window benchmark: a window's fill over a sample database,
// measured next to the plain SQL that computes the same figures on the same file, in the
// same run, and the ratio of the two printed for every window and size.
//
// For each window and each sample size N two benchmarks are registered:
//   "<window>/fill/N"  what the user waits for: the window made as its opener makes it,
//                      then its load step or the action under test (query, cells, colours,
//                      titles), both timed; an action on a window already open (a "更新")
//                      times the action alone;
//   "<window>/sql/N"   a connection opened on the same file, the best plain statements of
//                      the same rows and figures run and every value read in its stored
//                      type, as the window hands values to its grid.
// At the end a table lists fill, SQL and fill / SQL per window and size, flagging a fill of
// 10 ms or more where the SQL is under 5 ms, and elsewhere a fill above 1.5 times its SQL or
// above 100 ms at 10^5 records where the SQL is under 60 ms.
//
// A program registers its windows in a function and hands it to RunFillVsSql from main.

#include "platform/db/Db.h"
#include "store/Globals.h"

#include <QCoreApplication>
#include <QString>
#include <QVariantList>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The sample sizes every window is measured on, unless TAVO_BENCH_SIZES lists others
// ("1,10000": a one-record file shows what a window costs whatever its records).
inline const std::vector<qint64> kSampleSizes{10000, 100000, 1000000};
std::vector<qint64> SampleSizes();

// One plain statement with its parameters.
struct PlainSql {
    QString sql;
    QVariantList params = {};
};

// Runs the statements on a new connection to `path`, each value read; the number
// of rows read, or -1 when a statement failed.
qint64 RunPlainSql(const QString& path, const std::vector<PlainSql>& statements);

// The first value of the first row of `sql` on `path` (null when there is none): for
// choosing what a window is handed (the busiest day, the shop with most records).
QVariant SampleValue(const QString& path, const QString& sql, const QVariantList& params = {});

// The plain statements of a detail list of play records (weekday, shop, model, area,
// maker), in their fastest form: its rows newest first with the running balance from the
// oldest record up (a sum over the rows from each one to the last, which needs no second
// sort), then the play days and the two totals. `from` and `where` as the window builds
// them; `names` the name columns ("K.KisyuName, ").
std::vector<PlainSql> DetailListSql(const QString& from, const QString& names, const QString& where,
                                    const QVariantList& params);

namespace fillvssql {
// The sample of `records` (for a window that writes, a copy of it made once in this run),
// or "" after marking the run skipped.
QString samplePath(benchmark::State& state, bool writes);
void registerPair(const std::string& window, std::function<void(benchmark::State&, const QString&)> fill,
                  std::function<std::vector<PlainSql>(const QString& path)> plain, bool writes);
}  // namespace fillvssql

// How much of the opening a fill times.
enum class Timed {
    Opening,  // the window's making and the action: opening a window
    Action,   // the action alone, on a window made (and loaded) untimed: a "更新" or "再表示"
};

// Registers the window `W` by `name`. `make` builds the window for a sample file as its
// opener does (public variables set; MdbPath is already the file); `fill` is the action,
// by default the load step; `plain` gives the statements of the baseline. A window that
// `writes` to the file gets a copy of the sample, the baseline the same copy.
template <class W>
void AddFillVsSql(const std::string& name, std::function<std::unique_ptr<W>(const QString& path)> make,
                  std::function<std::vector<PlainSql>(const QString& path)> plain,
                  std::function<void(W&)> fill = [](W& w) { w.Form_Load(); }, bool writes = false,
                  Timed timed = Timed::Opening) {
    fillvssql::registerPair(
        name,
        [make, fill, timed](benchmark::State& state, const QString& path) {
            // Once untimed first, so that what a maker looks up in the sample once per run
            // (the busiest shop, ...) is known before the timing starts.
            make(path).reset();
            for (auto _ : state) {
                if (timed == Timed::Action) state.PauseTiming();
                std::unique_ptr<W> w = make(path);
                if (timed == Timed::Action) state.ResumeTiming();
                fill(*w);
                // The grid tells its view of the new rows once the fill returns: part of it.
                QCoreApplication::sendPostedEvents();
                state.PauseTiming();
                w.reset();
                state.ResumeTiming();
            }
        },
        std::move(plain), writes);
}

// main() of a window benchmark program: the offscreen QApplication, message boxes answered
// at once, the shared lists, `registerAll`, the runs and the ratio table.
int RunFillVsSql(int argc, char** argv, const std::function<void()>& registerAll);
