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
    : RankingWindow(parent, "Ranking_Syusi", "収支ランキング", 12915, 7185) {
    Label1 = addLabel("Label1", "最大プラス収支ランキング", 240, 120);
    MSHFlexGrid_Kensaku = addGrid({Syusi, false, kBalance}, true, 240, 360, 6135, 2775);
    Label2 = addLabel("Label2", "最大マイナス収支ランキング", 240, 3360);
    MSHFlexGrid_Kensaku2 = addGrid({Syusi, true, kBalance}, true, 240, 3600, 6135, 2775);
    Label3 = addLabel("Label3", "最大回収ランキング", 6600, 120);
    MSHFlexGrid_Kensaku3 = addGrid({Kaisyu, false, kRecovery}, true, 6600, 360, 6135, 2775);
    Label4 = addLabel("Label4", "最大投資ランキング", 6600, 3360);
    MSHFlexGrid_Kensaku4 = addGrid({Tousi, false, kInvestment}, true, 6600, 3600, 6135, 2775);
    addCloseButton(11640, 6600);
}
