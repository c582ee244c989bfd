// Every list window fills its grid cell by cell, growing it by one row per record; a long
// list (a detail list over all dates, a typed query) may hold 100,000 rows. The fill of
// 100,000 rows x 12 columns through FlexGrid is measured next to the same fill of a
// QTableWidget, in the same run; the texts are made beforehand, so only the grids are timed.
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QTableWidget>
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kCols = 12;

const std::vector<QString>& texts(int rows) {
    static std::vector<QString> t;
    if (int(t.size()) != rows * kCols) {
        t.clear();
        t.reserve(size_t(rows) * kCols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kCols; ++c) t.push_back(QString::number(r * 7 + c) + QStringLiteral("円"));
    }
    return t;
}

void BM_FlexGridFill(benchmark::State& state) {
    const int rows = int(state.range(0));
    const std::vector<QString>& t = texts(rows);
    FlexGrid grid;
    grid.resize(800, 600);
    grid.setCols(kCols);
    for (auto _ : state) {
        grid.Clear();
        grid.setRows(2);
        for (int r = 1; r <= rows; ++r) {
            if (r > 1) grid.setRows(grid.Rows() + 1);
            for (int c = 0; c < kCols; ++c) grid.setTextMatrix(r, c, t[size_t(r - 1) * kCols + size_t(c)]);
            if (r % 10 == 0) grid.setCellForeColor(r, 5, 255);
        }
        grid.Refresh();  // the view is told of the new size as part of the fill
        grid.setRow(1);
    }
    state.counters["rows"] = rows;
}

void BM_QTableWidgetFill(benchmark::State& state) {
    const int rows = int(state.range(0));
    const std::vector<QString>& t = texts(rows);
    QTableWidget grid;
    grid.resize(800, 600);
    grid.setColumnCount(kCols);
    for (auto _ : state) {
        grid.clearContents();
        grid.setRowCount(1);
        for (int r = 0; r < rows; ++r) {
            if (r > 0) grid.setRowCount(grid.rowCount() + 1);
            for (int c = 0; c < kCols; ++c) {
                auto* item = new QTableWidgetItem(t[size_t(r) * kCols + size_t(c)]);
                if (c == 5 && (r + 1) % 10 == 0) item->setForeground(Qt::red);
                grid.setItem(r, c, item);
            }
        }
        grid.selectRow(0);
    }
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(BM_FlexGridFill)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableWidgetFill)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_FlexGridFill", "BM_QTableWidgetFill");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
