// The month report reads its months again at every opening and "更新". Over five years of
// the 100,000-record sample (60 rows: balance, running balance, win and loss days, rate) its
// fill is measured next to one plain SQL query that computes the same figures from the same
// file, in the same run.
#include "period_reports/Syusi_Month.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MsgBox.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/RatioReporter.h"
#include "support/SampleCache.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRecords = 100000;

// The five years up to December 2025, the last of the sample: after 2020/12/31, to 2025/12/31.
const QString kFrom = QStringLiteral("2020-12-31 00:00:00");
const QString kTo = QStringLiteral("2025-12-31 00:00:00");

const QString kPlainQuery = QStringLiteral(
    "WITH d AS (SELECT substr(WorkDate, 1, 7) AS ym, SUM(Syusi) AS s FROM MainTbl "
    "WHERE WorkDate > ? AND WorkDate <= ? GROUP BY WorkDate) "
    "SELECT ym, SUM(s), SUM(SUM(s)) OVER (ORDER BY ym), SUM(s > 0), SUM(s < 0) FROM d GROUP BY ym ORDER BY ym DESC");

void BM_MonthReportFill(benchmark::State& state) {
    MdbPath = sampleDbFile(kRecords);
    if (MdbPath.isEmpty()) {
        state.SkipWithError("no sample database");
        return;
    }
    Set_ListData();
    setMsgBoxHook([](const QString&, int, const QString&) { return MsgBoxResult::Ok; });
    auto w = std::make_unique<Syusi_Month>(nullptr, [] { return QDate(2025, 12, 1); });
    w->Form_Load();
    w->Cmb_Kankaku->setText(QStringLiteral("5"));
    for (auto _ : state) {
        w->Cmb_S_Kousin_Click();
        w->MSHFlexGrid_Kensaku->Refresh();
    }
    if (w->MSHFlexGrid_Kensaku->Rows() != 61 || w->MSHFlexGrid_Kensaku->TextMatrix(60, 3).isEmpty())
        state.SkipWithError("wrong rows");
    setMsgBoxHook({});
}

// The same figures from one query, each value turned into a text.
void BM_PlainQuery(benchmark::State& state) {
    const QString path = sampleDbFile(kRecords);
    if (path.isEmpty()) {
        state.SkipWithError("no sample database");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        Db db(path);
        Stmt q(db, kPlainQuery);
        q.bindAll(kFrom, kTo);
        rows = 0;
        while (q.next()) {
            for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c).toString());
            ++rows;
        }
    }
    if (rows != 60) state.SkipWithError("wrong row count");
}

}  // namespace

BENCHMARK(BM_MonthReportFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_MonthReportFill", "BM_PlainQuery");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
