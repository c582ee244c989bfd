// The day list reads its date again at every opening, update, delete and correction. A date
// holding 1,000 records (far more than any real day) must still list at once: its fill
// ("更新": query, 19 cells a row, colours, totals) is measured next to the plain query that
// reads the same rows and columns, in the same run, in a database of 100,000 records.
#include "period_reports/Syusi_Day.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MsgBox.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/SampleDb.h"

#include <QApplication>
#include <QTemporaryDir>
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRecords = 100000;
constexpr int kOnTheDay = 1000;

// 100,000 records over 99 days of 2004 and 1,000 on 2005/03/07.
class Sample {
public:
    Sample() {
        path = dir.filePath(QStringLiteral("Tavo.mdb"));
        if (!makeSampleDb(path, largeMasters())) return;
        Db db(path);
        Txn t(db);
        Stmt ins(db, QStringLiteral("INSERT INTO MainTbl VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "'1899-12-30 10:00:00', '1899-12-30 12:30:00', ?, '2005-03-07 22:01:02')"));
        for (int i = 1; i <= kRecords; ++i) {
            const bool onTheDay = i % (kRecords / kOnTheDay) == 0;
            const QString day = onTheDay ? QStringLiteral("2005-03-07 00:00:00")
                                         : QDate(2004, 1, 1).addDays(i % 99).toString("yyyy-MM-dd 00:00:00");
            const qint64 tousi = 1000 * (i % 30), kaisyu = 1000 * (i % 37);
            ins.reset();
            ins.bindAll(qint64(i), day, tousi, kaisyu, kaisyu - tousi, qint64(i % 3000),
                        QStringLiteral("%1").arg(i % 500 + 1, 5, 10, QChar('0')),
                        QStringLiteral("%1").arg(i % 5000 + 1, 5, 10, QChar('0')), qint64(i % 4000),
                        qint64(i % 11), qint64(i % 7), qint64(i % 5), qint64(i % 3), qint64(150),
                        QStringLiteral("コメント%1").arg(i));
            if (!ins.exec()) return;
        }
        ok = t.commit();
    }
    QTemporaryDir dir;
    QString path;
    bool ok = false;
};

Sample& sample() {
    static Sample s;
    return s;
}

const QString kPlainQuery = QStringLiteral(
    "SELECT MA.*, M.MiseName, K.KisyuName, A.AreaName FROM ((MainTbl AS MA "
    "LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) "
    "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd WHERE MA.WorkDate = ? ORDER BY MA.KanriNo");

void BM_DayListFill(benchmark::State& state) {
    if (!sample().ok) {
        state.SkipWithError("no sample database");
        return;
    }
    MdbPath = sample().path;
    Set_ListData();
    setMsgBoxHook([](const QString&, int, const QString&) { return MsgBoxResult::Ok; });
    auto w = std::make_unique<Syusi_Day>(nullptr);
    w->TodayFlg = 1;
    w->DayKensakuYear = "2005";
    w->DayKensakuMonth = "3";
    w->DayKensakuDay = "7";
    w->Form_Load();
    for (auto _ : state) {
        w->Cmb_S_Kousin_Click();
        w->MSHFlexGrid_Kensaku->Refresh();
    }
    if (w->MSHFlexGrid_Kensaku->Rows() != kOnTheDay + 1) state.SkipWithError("wrong row count");
    setMsgBoxHook({});
}

// The same rows and columns read by the plain query, each value turned into a text.
void BM_PlainQuery(benchmark::State& state) {
    if (!sample().ok) {
        state.SkipWithError("no sample database");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        Db db(sample().path);
        Stmt q(db, kPlainQuery);
        q.bind(1, QStringLiteral("2005-03-07 00:00:00"));
        rows = 0;
        while (q.next()) {
            for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c).toString());
            ++rows;
        }
    }
    if (rows != kOnTheDay) state.SkipWithError("wrong row count");
}


}  // namespace

BENCHMARK(BM_DayListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_DayListFill", "BM_PlainQuery");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
