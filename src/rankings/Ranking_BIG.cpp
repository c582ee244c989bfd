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
    : RankingWindow(parent, "Ranking_BIG", "ＢＩＧ・ＡＴランキング", 12720, 7170) {
    Label1 = addLabel("Label1", "ＢＩＧ回数ランキング", 240, 120);
    MSHFlexGrid_Kensaku = addGrid({BIG, false, kBIG}, false, 240, 360, 5895, 2775);
    Label2 = addLabel("Label2", "ＡＴ回数支ランキング", 240, 3240);
    MSHFlexGrid_Kensaku2 = addGrid({AT, false, kAT}, false, 240, 3480, 5895, 3015);
    Label3 = addLabel("Label3", "ＲＥＧ回数ランキング", 6480, 120);
    MSHFlexGrid_Kensaku3 = addGrid({REG, false, kREG}, false, 6480, 360, 5895, 2775);
    Label4 = addLabel("Label4", "ＣＴ回数ランキング", 6480, 3240);
    MSHFlexGrid_Kensaku4 = addGrid({CT, false, kCT}, false, 6480, 3480, 5895, 3015);
    addCloseButton(11280, 6600);
}
