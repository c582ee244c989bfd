// The shop, model, area and maker balance lists read every play record at each opening,
// each filter choice and each "再表示"; their detail lists read every record of one entry.
// Each fill is measured next to the plain SQL that computes the same figures, on the
// samples of 10^5 and 10^6 records (support/FillVsSql.h). The detail lists are handed the
// entry with most records, the longest list each can show.
#include "category_reports/BalanceReports.h"
#include "category_reports/DetailLists.h"
#include "support/FillVsSql.h"

#include <QDate>

namespace {

QDate lastMonth() { return QDate(2025, 12, 1); }

const QString kShopFrom = QStringLiteral(
    "FROM (MainTbl AS MA LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd");
const QString kModelFrom = QStringLiteral(
    "FROM (MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
    "LEFT JOIN MakerMst AS M ON K.MakerCd = M.MakerCd");

// A balance list in one statement: per entry and date the day balance, then per entry the
// names, the total and the days above and below 0, ranked as the list ranks them.
std::vector<PlainSql> balanceListSql(const QString& key, const QStringList& names, const QString& from) {
    QStringList inner, outer;
    for (int i = 0; i < names.size(); ++i) {
        inner << QStringLiteral("MAX(%1) AS n%2").arg(names[i]).arg(i);
        outer << QStringLiteral("MAX(n%1)").arg(i);
    }
    return {{QStringLiteral("WITH d AS (SELECT %1 AS k, %2, SUM(MA.Syusi) AS s %3 GROUP BY 1, MA.WorkDate) "
                            "SELECT k, %4, SUM(s), SUM(s > 0), SUM(s < 0) FROM d GROUP BY k ORDER BY SUM(s) DESC, k")
                 .arg(key, inner.join(QStringLiteral(", ")), from, outer.join(QStringLiteral(", ")))}};
}

template <class W>
void addBalanceList(const char* name, const QString& key, const QStringList& names, const QString& from) {
    AddFillVsSql<W>(
        name, [](const QString&) { return std::make_unique<W>(nullptr, lastMonth); },
        [=](const QString&) { return balanceListSql(key, names, from); });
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
    addBalanceList<Syusi_Mise>("Syusi_Mise", QStringLiteral("MA.MiseCd"), {"M.MiseName", "A.AreaName"}, kShopFrom);
    addBalanceList<Syusi_Kisyu>("Syusi_Kisyu", QStringLiteral("MA.KisyuCd"), {"K.KisyuName", "M.MakerName"},
                                kModelFrom);
    addBalanceList<Syusi_Area>("Syusi_Area", QStringLiteral("A.AreaCd"), {"A.AreaName"}, kShopFrom);
    addBalanceList<Syusi_Maker>("Syusi_Maker", QStringLiteral("M.MakerCd"), {"M.MakerName"}, kModelFrom);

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
                                 QStringLiteral("WHERE M.AreaCd = ?"), {mostUsed(path, "M.AreaCd")});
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
                                 QStringLiteral("WHERE K.MakerCd = ?"), {mostUsed(path, "K.MakerCd")});
        });
}

}  // namespace

int main(int argc, char** argv) { return RunFillVsSql(argc, argv, registerAll); }
