// The shop balance list reads every play record at each opening, each filter choice and
// each "再表示". Its display over all data (list query, win and loss days, grid fill) is
// measured next to one plain SQL query that computes the same figures (code, names, total,
// win days, loss days) on the same file, in the same run, over the samples of 10^5 and
// 10^6 records. Run with --benchmark_filter=/100000 or /1000000 to measure one size.
#include "category_reports/BalanceReports.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/SampleCache.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// The same figures in one statement: the totals and names per shop joined to the win and
// loss days per shop, counted from the day balances.
const QString kPlainQuery = QStringLiteral(
    "SELECT t.MiseCd, t.n, t.a, t.s, COALESCE(d.w, 0), COALESCE(d.l, 0) FROM "
    "(SELECT MA.MiseCd, MAX(M.MiseName) AS n, MAX(A.AreaName) AS a, SUM(MA.Syusi) AS s "
    " FROM (MainTbl AS MA LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd "
    " GROUP BY MA.MiseCd) AS t "
    "LEFT JOIN (SELECT MiseCd, SUM(ds > 0) AS w, SUM(ds < 0) AS l FROM "
    " (SELECT MiseCd, SUM(Syusi) AS ds FROM MainTbl GROUP BY MiseCd, WorkDate) GROUP BY MiseCd) AS d "
    "ON d.MiseCd IS t.MiseCd "
    "ORDER BY t.s DESC, t.MiseCd");

QString samplePath(benchmark::State& state) {
    const QString path = sampleDbFile(state.range(0));
    if (path.isEmpty()) state.SkipWithError("no sample database");
    return path;
}

void BM_ShopList(benchmark::State& state) {
    const QString path = samplePath(state);
    if (path.isEmpty()) return;
    MdbPath = path;
    Set_ListData();
    setMsgBoxHook([](const QString&, int, const QString&) { return MsgBoxResult::Ok; });
    auto w = std::make_unique<Syusi_Mise>(nullptr);
    w->Form_Load();
    for (auto _ : state) {
        w->Cmd_ReDisp->click();
        w->MSHFlexGrid_Kensaku->Refresh();
    }
    state.counters["rows"] = w->MSHFlexGrid_Kensaku->Rows() - 1;
    setMsgBoxHook({});
}

void BM_PlainQuery(benchmark::State& state) {
    const QString path = samplePath(state);
    if (path.isEmpty()) return;
    int rows = 0;
    for (auto _ : state) {
        Db db(path);
        Stmt q(db, kPlainQuery);
        rows = 0;
        while (q.next()) {
            for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c).toString());
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(BM_ShopList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQuery)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Prints the ratio of each size: the list against the plain query on the same file.
class SizeRatios : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            const std::string size = name.substr(name.find('/') + 1);
            const double t = r.GetAdjustedRealTime();
            (name.rfind("BM_ShopList", 0) == 0 ? m_list : m_plain)[size] = t;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [size, list] : m_list)
            if (m_plain.count(size))
                std::printf("records %s: shop list / plain query = %.2f\n", size.c_str(), list / m_plain[size]);
    }

private:
    std::map<std::string, double> m_list, m_plain;
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    SizeRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
