// The day list and the period reports with their detail lists read the play records at
// every opening and every "更新"/"再表示". Each opening (or "更新") is measured next to the
// best plain SQL of the same figures, on the samples of 10^4, 10^5 and 10^6 records
// (support/FillVsSql.h).
// Run with --benchmark_filter=/100000 or /1000000 to measure one size, or with a window's
// name to measure one window.
#include "period_reports/Syusi_Day.h"
#include "period_reports/Syusi_Month.h"
#include "period_reports/Syusi_MonthDetail.h"
#include "period_reports/Syusi_Week.h"
#include "period_reports/Syusi_WeekDetail.h"
#include "period_reports/Syusi_Year.h"
#include "platform/ui/EditCombo.h"
#include "support/FillVsSql.h"

#include <QDate>

namespace {

// The last month of every sample: the reports open on it as on a day of December 2025.
QDate lastMonth() { return QDate(2025, 12, 1); }

// The date with most records: the longest list a day can have.
QString busiestDay(const QString& path) {
    return SampleValue(path, QStringLiteral("SELECT WorkDate FROM MainTbl GROUP BY WorkDate "
                                            "ORDER BY COUNT(*) DESC, WorkDate LIMIT 1"))
        .toString();
}

// The months after `after` up to December 2025: per month the balance, the running
// balance, the win and the loss days, from the day sums the date index gives in order.
std::vector<PlainSql> monthSql(const QString& after) {
    return {{QStringLiteral("WITH d AS (SELECT substr(WorkDate, 1, 7) AS ym, SUM(Syusi) AS s FROM MainTbl "
                            "WHERE WorkDate > ? AND WorkDate <= ? GROUP BY WorkDate) "
                            "SELECT ym, SUM(s), SUM(SUM(s)) OVER (ORDER BY ym), SUM(s > 0), SUM(s < 0) "
                            "FROM d GROUP BY ym ORDER BY ym DESC"),
             {after, QStringLiteral("2025-12-31 00:00:00")}}};
}

void registerAll() {
    AddFillVsSql<Syusi_Day>(
        "Syusi_Day",
        [](const QString& path) {
            auto w = std::make_unique<Syusi_Day>(nullptr);
            const QDate d = QDate::fromString(busiestDay(path).left(10), QStringLiteral("yyyy-MM-dd"));
            w->TodayFlg = 1;
            w->DayKensakuYear = QString::number(d.year());
            w->DayKensakuMonth = QString::number(d.month());
            w->DayKensakuDay = QString::number(d.day());
            return w;
        },
        [](const QString& path) {
            return std::vector<PlainSql>{
                {QStringLiteral("SELECT MA.KanriNo, MA.WorkDate, A.AreaName, M.MiseName, K.KisyuName, MA.Syusi, "
                                "MA.Tousi, MA.Kaisyu, MA.Kakutoku, MA.Comment, MA.SouGame, MA.BIG, MA.REG, MA.AT, "
                                "MA.CT, MA.WorkTime, MA.WorkTimeSt, MA.WorkTimeEd, MA.KousinDate "
                                "FROM ((MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
                                "LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) "
                                "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd "
                                "WHERE MA.WorkDate = ? ORDER BY MA.KanriNo"),
                 {busiestDay(path)}}};
        });

    // The month report as it opens: the twelve months up to the current one.
    AddFillVsSql<Syusi_Month>(
        "Syusi_Month", [](const QString&) { return std::make_unique<Syusi_Month>(nullptr, lastMonth); },
        [](const QString&) { return monthSql(QStringLiteral("2024-12-31 00:00:00")); });

    // Five years of months, the longest list the month report shows: its "更新" on the
    // window already open.
    AddFillVsSql<Syusi_Month>(
        "Syusi_Month5y",
        [](const QString&) {
            auto w = std::make_unique<Syusi_Month>(nullptr, lastMonth);
            w->Form_Load();
            w->Cmb_Kankaku->setText(QStringLiteral("5"));
            return w;
        },
        [](const QString&) { return monthSql(QStringLiteral("2020-12-31 00:00:00")); },
        [](Syusi_Month& w) { w.Cmb_S_Kousin_Click(); }, false, Timed::Action);

    AddFillVsSql<Syusi_MonthDetail>(
        "Syusi_MonthDetail",
        [](const QString&) {
            auto w = std::make_unique<Syusi_MonthDetail>(nullptr);
            w->MonthDetailYear = QStringLiteral("2025");
            w->MonthDetailMonth = QStringLiteral("12");
            return w;
        },
        [](const QString&) {
            return std::vector<PlainSql>{
                {QStringLiteral("SELECT WorkDate, SUM(Syusi), SUM(SUM(Syusi)) OVER (ORDER BY WorkDate) "
                                "FROM MainTbl WHERE WorkDate >= ? AND WorkDate <= ? GROUP BY WorkDate"),
                 {QStringLiteral("2025-12-01 00:00:00"), QStringLiteral("2025-12-31 00:00:00")}}};
        });

    // Ten years up to 2025 (the period it opens with), the running balance from 2015 on.
    AddFillVsSql<Syusi_Year>(
        "Syusi_Year", [](const QString&) { return std::make_unique<Syusi_Year>(nullptr, lastMonth); },
        [](const QString&) {
            return std::vector<PlainSql>{
                {QStringLiteral("WITH d AS (SELECT substr(WorkDate, 1, 4) AS y, SUM(Syusi) AS s FROM MainTbl "
                                "WHERE WorkDate BETWEEN ? AND ? GROUP BY WorkDate) "
                                "SELECT y, SUM(s), SUM(SUM(s)) OVER (ORDER BY y), SUM(s > 0), SUM(s < 0) "
                                "FROM d GROUP BY y ORDER BY y DESC"),
                 {QStringLiteral("2015-01-01 00:00:00"), QStringLiteral("2025-12-31 00:00:00")}}};
        });

    // All data, as it opens. The weekday of each date is taken once, as the day sums are
    // made (a number from the day count: strftime's text takes a fifth longer in all).
    AddFillVsSql<Syusi_Week>(
        "Syusi_Week", [](const QString&) { return std::make_unique<Syusi_Week>(nullptr, lastMonth); },
        [](const QString&) {
            return std::vector<PlainSql>{
                {QStringLiteral("WITH d AS (SELECT CAST(julianday(WorkDate) + 1.5 AS INTEGER) % 7 AS w, SUM(Syusi) AS s "
                                "FROM MainTbl GROUP BY WorkDate) "
                                "SELECT w, SUM(s), SUM(s > 0), SUM(s < 0) FROM d GROUP BY w")}};
        });

    // Sundays, over all data: the longest of the detail lists (a seventh of every record).
    AddFillVsSql<Syusi_WeekDetail>(
        "Syusi_WeekDetail",
        [](const QString&) {
            auto w = std::make_unique<Syusi_WeekDetail>(nullptr);
            w->WeekDetailWeekNum = QStringLiteral("1");
            return w;
        },
        [](const QString&) {
            return DetailListSql(QStringLiteral("FROM MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd"),
                                 QStringLiteral("K.KisyuName, "),
                                 QStringLiteral("WHERE MA.WorkDate IN (SELECT DISTINCT WorkDate FROM MainTbl "
                                                "WHERE strftime('%w', WorkDate) = '0')"),
                                 {});
        });
}

}  // namespace

int main(int argc, char** argv) { return RunFillVsSql(argc, argv, registerAll); }
