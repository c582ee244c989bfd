// The ranking windows read the best (and worst) 30 play records of each of their rankings
// at every opening. Each window's fill is measured next to the plain SQL that reads the same
// rows, on the samples of 10^5 and 10^6 records (support/FillVsSql.h).
#include "rankings/Ranking_BIG.h"
#include "rankings/Ranking_Kakutoku.h"
#include "rankings/Ranking_Syusi.h"
#include "support/FillVsSql.h"

namespace {

// One ranking: the 30 records with the highest (lowest) `by`, with the columns it shows.
PlainSql ranking(const char* by, bool lowestFirst) {
    const char* const record =
        "MA.WorkDate, M.MiseName, A.AreaName, K.KisyuName, MA.Syusi, MA.Tousi, MA.Kaisyu, MA.Kakutoku";
    return {QStringLiteral("SELECT %1 FROM ((MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
                           "LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) "
                           "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd "
                           "WHERE %2 IS NOT NULL ORDER BY %2%3 LIMIT 30")
                .arg(QLatin1String(by) + QStringLiteral(", ") + QLatin1String(record), QLatin1String(by), lowestFirst ? QString() : QStringLiteral(" DESC"))};
}

template <class W>
void addRanking(const char* name, std::vector<PlainSql> plain) {
    AddFillVsSql<W>(
        name, [](const QString&) { return std::make_unique<W>(nullptr); },
        [plain](const QString&) { return plain; });
}

void registerAll() {
    addRanking<Ranking_Kakutoku>("Ranking_Kakutoku", {ranking("MA.Kakutoku", false)});
    addRanking<Ranking_Syusi>("Ranking_Syusi", {ranking("MA.Syusi", false), ranking("MA.Syusi", true),
                                                ranking("MA.Kaisyu", false), ranking("MA.Tousi", false)});
    addRanking<Ranking_BIG>("Ranking_BIG", {ranking("MA.BIG", false), ranking("MA.AT", false),
                                            ranking("MA.REG", false), ranking("MA.CT", false)});
}

}  // namespace

int main(int argc, char** argv) { return RunFillVsSql(argc, argv, registerAll); }
