#pragma once
// "収支ランキング": four rankings side by side, 30 records each at most: the highest
// balances, the lowest balances (whatever their sign), the largest recoveries and the
// largest investments.

#include "rankings/RankingFill.h"

class Ranking_Syusi : public RankingWindow {
    Q_OBJECT
public:
    explicit Ranking_Syusi(QWidget* parent = activeWindowOfApp());

    QLabel* Label1 = nullptr;
    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    QLabel* Label2 = nullptr;
    FlexGrid* MSHFlexGrid_Kensaku2 = nullptr;
    QLabel* Label3 = nullptr;
    FlexGrid* MSHFlexGrid_Kensaku3 = nullptr;
    QLabel* Label4 = nullptr;
    FlexGrid* MSHFlexGrid_Kensaku4 = nullptr;
};
