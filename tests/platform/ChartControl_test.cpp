#include "platform/ui/ChartControl.h"

#include <QChart>
#include <QLineSeries>
#include <gtest/gtest.h>

namespace {

// The table's texts become labels and numbers; a text that is no number is 0; each series
// is drawn in its colour, straight from point to point or as levels.
TEST(ChartControlTest, DrawsEachSeriesOfTheTableInItsColourAsLinesOrSteps) {
    ChartControl c;
    c.resize(600, 300);
    c.setSeriesColor(0, 255);
    c.setSeriesColor(1, 0x00C000);
    c.setChartData({{"a", "100", "-5"}, {"b", "-250.5", ""}, {"", "x", "7"}});
    EXPECT_EQ(c.pointCount(), 3);
    EXPECT_EQ(c.seriesCount(), 2);
    EXPECT_EQ(c.pointLabel(0), "a");
    EXPECT_EQ(c.pointLabel(2), "");
    EXPECT_EQ(c.value(0, 1), -250.5);
    EXPECT_EQ(c.value(0, 2), 0);
    EXPECT_EQ(c.value(1, 1), 0);
    EXPECT_EQ(c.value(1, 2), 7);
    EXPECT_EQ(c.seriesColor(0), 255);
    EXPECT_EQ(c.seriesColor(1), 0x00C000);

    auto drawn = [&c](int s) {
        auto* line = qobject_cast<QLineSeries*>(c.chart()->series().value(s));
        return line ? line->points() : QList<QPointF>{};
    };
    ASSERT_EQ(c.chart()->series().size(), 2);
    EXPECT_EQ(drawn(0), (QList<QPointF>{{0, 100}, {1, -250.5}, {2, 0}}));
    EXPECT_EQ(qobject_cast<QLineSeries*>(c.chart()->series()[0])->color(), QColor(255, 0, 0));
    EXPECT_EQ(qobject_cast<QLineSeries*>(c.chart()->series()[1])->color(), QColor(0, 192, 0));

    c.setChartType(ChartControl::Step2D);
    EXPECT_EQ(c.chartType(), 7);
    EXPECT_EQ(drawn(1), (QList<QPointF>{{-0.5, -5}, {0.5, -5}, {0.5, 0}, {1.5, 0}, {1.5, 7}, {2.5, 7}}));
    EXPECT_FALSE(c.showLegend());
}

// Labels that do not fit side by side are thinned to every k-th one, the first always shown.
TEST(ChartControlTest, ThinsTheLabelsThatDoNotFit) {
    ChartControl c;
    c.resize(600, 300);
    c.show();
    QList<QStringList> table;
    for (int d = 1; d <= 31; ++d) table << QStringList{QStringLiteral("2004/01/%1（木）").arg(d, 2, 10, QChar('0')), "1"};
    c.setChartData(table);
    const QStringList few = c.shownLabels();
    EXPECT_GT(few.size(), 1);
    EXPECT_LT(few.size(), 31);
    EXPECT_EQ(few.first(), table[0][0]);
    c.resize(6000, 300);
    EXPECT_EQ(c.shownLabels().size(), 31);
    c.setChartData({{"", "0", "0"}});
    EXPECT_EQ(c.shownLabels(), QStringList{""});
}

}  // namespace
