/*
 * Builds the medals-won window: one ranking ordered by medals, most first, with user-resizable
 * columns, its grid kept in MSHFlexGrid_Kensaku.
 */
#include "rankings/Ranking_Kakutoku.h"

namespace {

using enum RankingField;
const RankingColumn kColumns[] = {
    {Kakutoku, 2000}, {WorkDate, 1000}, {AreaName, 1200}, {MiseName, 1200},
    {KisyuName, 1200}, {Syusi, 1200}, {Tousi, 1200}, {Kaisyu, 1200},
};

}  // namespace

Ranking_Kakutoku::Ranking_Kakutoku(QWidget* parent)
    : RankingWindow(parent, "Ranking_Kakutoku", "獲得枚数ランキング", 9225, 4920) {
    MSHFlexGrid_Kensaku = addGrid({Kakutoku, false, kColumns}, true, 120, 240, 8895, 3855);
    addCloseButton(7920, 4320);
}
