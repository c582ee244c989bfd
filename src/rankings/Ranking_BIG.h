#pragma once
// "ＢＩＧ・ＡＴランキング": four rankings side by side, 30 records each at most: the most
// BIG, AT, REG and CT runs. A count of 0 ranks after every larger count; a record without
// a count is left out of that ranking only. The column widths are fixed.

#include "rankings/RankingFill.h"

class Ranking_BIG : public FourRankingWindow {
    Q_OBJECT
public:
    explicit Ranking_BIG(QWidget* parent = activeWindowOfApp());
};
