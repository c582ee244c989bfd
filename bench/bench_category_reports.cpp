// The shop, model, area and maker balance lists read every play record at each opening,
// each filter choice and each "再表示"; their detail lists read every record of one entry.
// Each opening is measured next to the best plain SQL of the same figures, on the samples
// of 10^4, 10^5 and 10^6 records (support/FillVsSql.h). The detail lists are handed the
// entry with most records, the longest list each can show.
#include "category_reports/BalanceReports.h"
#include "category_reports/DetailLists.h"
#include "support/FillVsSql.h"

#include <QDate>

namespace {

QDate lastMonth() { return QDate(2025, 12, 1); }

// A balance list in one statement, in its fastest plain form (timed against the others in
// the sqlite3 shell): per entry and date the day balance (for an area or a maker, a shop's
// or model's records summed per day straight from its index before they meet the masters),
// then per entry the total and the days above and below 0, then the names of the entries,
// ranked as the list ranks them.
std::vector<PlainSql> balanceListSql(const QString& key, const QString& days, const QString& names,
                                     const QString& nameJoins) {
    return {{QStringLiteral("WITH d AS (SELECT %1 AS c, SUM(MA.Syusi) AS s %2 GROUP BY 1, MA.WorkDate), "
                            "r AS (SELECT c, SUM(s) AS t, SUM(s > 0) AS w, SUM(s < 0) AS l FROM d GROUP BY c) "
                            "SELECT r.c, %3, r.t, r.w, r.l FROM r %4 ORDER BY r.t DESC, r.c")
                 .arg(key, days, names, nameJoins)}};
}

template <class W>
void addBalanceList(const char* name, const char* key, const char* days, const char* names, const char* nameJoins) {
    AddFillVsSql<W>(
        name, [](const QString&) { return std::make_unique<W>(nullptr, lastMonth); },
        [=](const QString&) {
            return balanceListSql(QLatin1String(key), QLatin1String(days), QLatin1String(names), QLatin1String(nameJoins));
        });
}

// The code with most records in `sql` (a query of codes grouped and counted).
QString mostUsed(const QString& path, const char* codeOf) {
    return SampleValue(path, QStringLiteral("SELECT %1 AS c %2 WHERE c IS NOT NULL GROUP BY c ORDER BY COUNT(*) DESC, c LIMIT 1")
                                 .arg(QLatin1String(codeOf),
                                      QStringLiteral("FROM ((MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
                                                     "LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd)")))
        .toString();
}

const QString kDetailFrom = QStringLiteral(
    "FROM ((MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
    "LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd)");

void registerAll() {
    addBalanceList<Syusi_Mise>("Syusi_Mise", "MA.MiseCd", "FROM MainTbl AS MA", "M.MiseName, A.AreaName",
                               "LEFT JOIN MiseMst AS M ON r.c = M.MiseCd LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd");
    addBalanceList<Syusi_Kisyu>("Syusi_Kisyu", "MA.KisyuCd", "FROM MainTbl AS MA", "K.KisyuName, M.MakerName",
                                "LEFT JOIN KisyuMst AS K ON r.c = K.KisyuCd LEFT JOIN MakerMst AS M ON K.MakerCd = M.MakerCd");
    addBalanceList<Syusi_Area>("Syusi_Area", "A.AreaCd",
                               "FROM ((SELECT MiseCd, WorkDate, SUM(Syusi) AS Syusi FROM MainTbl GROUP BY MiseCd, WorkDate) "
                               "AS MA LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) "
                               "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd",
                               "A.AreaName", "LEFT JOIN AreaMst AS A ON r.c = A.AreaCd");
    addBalanceList<Syusi_Maker>("Syusi_Maker", "M.MakerCd",
                                "FROM ((SELECT KisyuCd, WorkDate, SUM(Syusi) AS Syusi FROM MainTbl GROUP BY KisyuCd, WorkDate) "
                                "AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
                                "LEFT JOIN MakerMst AS M ON K.MakerCd = M.MakerCd",
                                "M.MakerName", "LEFT JOIN MakerMst AS M ON r.c = M.MakerCd");

    AddFillVsSql<Syusi_MiseDetail>(
        "Syusi_MiseDetail",
        [](const QString& path) {
            auto w = std::make_unique<Syusi_MiseDetail>(nullptr);
            w->MiseDetailMiseCd = mostUsed(path, "MA.MiseCd");
            return w;
        },
        [](const QString& path) {
            return DetailListSql(QStringLiteral("FROM MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd"),
                                 QStringLiteral("K.KisyuName, "), QStringLiteral("WHERE MA.MiseCd = ?"),
                                 {mostUsed(path, "MA.MiseCd")});
        });
    AddFillVsSql<Syusi_KisyuDetail>(
        "Syusi_KisyuDetail",
        [](const QString& path) {
            auto w = std::make_unique<Syusi_KisyuDetail>(nullptr);
            w->KisyuDetailKisyuCd = mostUsed(path, "MA.KisyuCd");
            return w;
        },
        [](const QString& path) {
            return DetailListSql(QStringLiteral("FROM MainTbl AS MA LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd"),
                                 QStringLiteral("M.MiseName, "), QStringLiteral("WHERE MA.KisyuCd = ?"),
                                 {mostUsed(path, "MA.KisyuCd")});
        });
    AddFillVsSql<Syusi_AreaDetail>(
        "Syusi_AreaDetail",
        [](const QString& path) {
            auto w = std::make_unique<Syusi_AreaDetail>(nullptr);
            w->AreaDetailAreaCd = mostUsed(path, "M.AreaCd");
            return w;
        },
        [](const QString& path) {
            return DetailListSql(kDetailFrom, QStringLiteral("M.MiseName, K.KisyuName, "),
                                 QStringLiteral("WHERE MA.MiseCd IN (SELECT MiseCd FROM MiseMst WHERE AreaCd = ?)"),
                                 {mostUsed(path, "M.AreaCd")});
        });
    AddFillVsSql<Syusi_MakerDetail>(
        "Syusi_MakerDetail",
        [](const QString& path) {
            auto w = std::make_unique<Syusi_MakerDetail>(nullptr);
            w->MakerDetailMakerCd = mostUsed(path, "K.MakerCd");
            return w;
        },
        [](const QString& path) {
            return DetailListSql(kDetailFrom, QStringLiteral("M.MiseName, K.KisyuName, "),
                                 QStringLiteral("WHERE MA.KisyuCd IN (SELECT KisyuCd FROM KisyuMst WHERE MakerCd = ?)"),
                                 {mostUsed(path, "K.MakerCd")});
        });
}

}  // namespace

int main(int argc, char** argv) { return RunFillVsSql(argc, argv, registerAll); }
