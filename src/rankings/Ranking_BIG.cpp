/*
 * Builds the BIG/AT window: four rankings with one shared column layout, each ordered by its own
 * count, most first, with fixed widths, placed two by two. Each Ranking's span points into these
 * namespace-scope arrays, so they outlive the window.
 */
#include "rankings/Ranking_BIG.h"

#include <array>

namespace {

using enum RankingField;
// The count first; shop before area; investment, recovery and balance; the medals last.
constexpr std::array<RankingColumn, 9> countColumns(RankingField count) {
    return {{{count, 2000}, {WorkDate, 1000}, {MiseName, 2000}, {AreaName, 2000}, {KisyuName, 2000},
             {Tousi, 1200}, {Kaisyu, 1200}, {Syusi, 1200}, {Kakutoku, 1200}}};
}
constexpr auto kBIG = countColumns(BIG);
constexpr auto kAT = countColumns(AT);
constexpr auto kREG = countColumns(REG);
constexpr auto kCT = countColumns(CT);

}  // namespace

Ranking_BIG::Ranking_BIG(QWidget* parent)
    : FourRankingWindow(parent, "Ranking_BIG", "ＢＩＧ・ＡＴランキング", 12720, 7170) {
    // The column widths are fixed.
    addRanking("ＢＩＧ回数ランキング", {BIG, false, kBIG}, false, {240, 120, 360, 5895, 2775});
    addRanking("ＡＴ回数支ランキング", {AT, false, kAT}, false, {240, 3240, 3480, 5895, 3015});
    // The right-hand grids start at 6480 twips, past the left ones' 240 + 5895 = 6135; the lower
    // grids start at 3480, below the upper ones' 360 + 2775 = 3135.
    addRanking("ＲＥＧ回数ランキング", {REG, false, kREG}, false, {6480, 120, 360, 5895, 2775});
    addRanking("ＣＴ回数ランキング", {CT, false, kCT}, false, {6480, 3240, 3480, 5895, 3015});
    addCloseButton(11280, 6600);
}
