// The ranking windows read the best (and worst) 30 play records of each of their rankings
// at every opening. Each window's opening (made, set up and filled, as the user waits for
// it) is measured next to the plain SQL that reads the same rows, on the samples of 10^4,
// 10^5 and 10^6 records (support/FillVsSql.h); TAVO_BENCH_SIZES=1 shows the fixed cost of
// an opening over a one-record file.
#include "rankings/Ranking_BIG.h"
#include "rankings/Ranking_Kakutoku.h"
#include "rankings/Ranking_Syusi.h"
#include "support/FillVsSql.h"

namespace {

// One ranking: the 30 records with the highest (lowest) `by`, equal values by management
// number as the window lists them, with the columns it shows. The best 30 are picked from
// the records alone and only they meet the masters.
PlainSql ranking(const char* by, bool lowestFirst) {
    const QString order = QLatin1String(by) + (lowestFirst ? QString() : QStringLiteral(" DESC"));
    return {QStringLiteral("SELECT MA.%1, MA.WorkDate, M.MiseName, A.AreaName, K.KisyuName, MA.Syusi, MA.Tousi, "
                           "MA.Kaisyu, MA.Kakutoku FROM (SELECT KanriNo, %1, WorkDate, MiseCd, KisyuCd, Syusi, Tousi, "
                           "Kaisyu, Kakutoku FROM MainTbl WHERE %1 IS NOT NULL ORDER BY %2, KanriNo LIMIT 30) AS MA "
                           "LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd "
                           "LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd "
                           "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd ORDER BY MA.%2, MA.KanriNo")
                .arg(QLatin1String(by), order)};
}

// The window made and loaded in the timed step: its construction is part of the wait.
template <class W>
struct Opening {
    std::unique_ptr<W> window;
    void Form_Load() {
        window = std::make_unique<W>(nullptr);
        window->Form_Load();
    }
};

// The first window of a run loads the fonts and their fallbacks, which the main window has
// done long before any ranking opens: one opening of each window, untimed, before its runs.
template <class W>
void openedOnce() {
    static const bool opened = [] {
        Opening<W>().Form_Load();
        return true;
    }();
    (void)opened;
}

template <class W>
void addRanking(const char* name, std::vector<PlainSql> plain) {
    AddFillVsSql<Opening<W>>(
        name,
        [](const QString&) {
            openedOnce<W>();
            return std::make_unique<Opening<W>>();
        },
        [plain](const QString&) { return plain; });
}

void registerAll() {
    addRanking<Ranking_Kakutoku>("Ranking_Kakutoku", {ranking("Kakutoku", false)});
    addRanking<Ranking_Syusi>("Ranking_Syusi", {ranking("Syusi", false), ranking("Syusi", true),
                                                ranking("Kaisyu", false), ranking("Tousi", false)});
    addRanking<Ranking_BIG>("Ranking_BIG", {ranking("BIG", false), ranking("AT", false),
                                            ranking("REG", false), ranking("CT", false)});
}

}  // namespace

int main(int argc, char** argv) { return RunFillVsSql(argc, argv, registerAll); }
