#pragma once
// "収支ランキング": four rankings side by side, 30 records each at most: the highest
// balances, the lowest balances (whatever their sign), the largest recoveries and the
// largest investments.

#include "rankings/RankingFill.h"

class Ranking_Syusi : public FourRankingWindow {
    Q_OBJECT
public:
    explicit Ranking_Syusi(QWidget* parent = activeWindowOfApp());
};
