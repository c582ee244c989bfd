/*
 * Builds the balance window: four rankings with user-resizable columns, two over the balance and
 * one each over recovery and investment, the largest first. Each column array leads with the value
 * it is ranked by, so the first data column shows what orders the list.
 */
#include "rankings/Ranking_Syusi.h"

namespace {

using enum RankingField;
// The ranked value first; shop before area; the medals last.
const RankingColumn kBalance[] = {
    {Syusi, 2000}, {WorkDate, 1000}, {MiseName, 2000}, {AreaName, 2000},
    {KisyuName, 2000}, {Tousi, 1200}, {Kaisyu, 1200}, {Kakutoku, 1200},
};
const RankingColumn kRecovery[] = {
    {Kaisyu, 2000}, {WorkDate, 1000}, {MiseName, 2000}, {AreaName, 2000},
    {KisyuName, 2000}, {Syusi, 1200}, {Tousi, 1200}, {Kakutoku, 1200},
};
const RankingColumn kInvestment[] = {
    {Tousi, 2000}, {WorkDate, 1000}, {MiseName, 2000}, {AreaName, 2000},
    {KisyuName, 2000}, {Syusi, 1200}, {Kaisyu, 1200}, {Kakutoku, 1200},
};

}  // namespace

Ranking_Syusi::Ranking_Syusi(QWidget* parent)
    : FourRankingWindow(parent, "Ranking_Syusi", "収支ランキング", 12915, 7185) {
    addRanking("最大プラス収支ランキング", {Syusi, false, kBalance}, true, {240, 120, 360, 6135, 2775});
    // The same columns with lowestFirst set, so the most negative balance comes first.
    addRanking("最大マイナス収支ランキング", {Syusi, true, kBalance}, true, {240, 3360, 3600, 6135, 2775});
    addRanking("最大回収ランキング", {Kaisyu, false, kRecovery}, true, {6600, 120, 360, 6135, 2775});
    addRanking("最大投資ランキング", {Tousi, false, kInvestment}, true, {6600, 3360, 3600, 6135, 2775});
    addCloseButton(11640, 6600);
}
