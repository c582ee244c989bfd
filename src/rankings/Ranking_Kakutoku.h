#pragma once
// "獲得枚数ランキング": the 30 play records with the most medals won, the most first, each
// with its date, area, shop, model, balance, investment and recovery.

#include "rankings/RankingFill.h"

class Ranking_Kakutoku : public RankingWindow {
    Q_OBJECT
public:
    explicit Ranking_Kakutoku(QWidget* parent = activeWindowOfApp());

    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
};
