// The value axis of a chart: labels that tell the ticks apart, and room above and below the
// values, whatever their size.

#include "platform/ui/ChartControl.h"

#include <QApplication>
#include <QChart>
#include <QDate>
#include <QGraphicsScene>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>

// Readable failure output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Case {
    const char* what;
    QList<QStringList> table;
    QStringList labels;  // expected, bottom up (empty: only the general rules are checked)
};

const Case kCases[] = {
    {"no point at all", {}, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
    {"one empty row", {{"", "0", "0"}}, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
    {"fractions of a query", {{"a", "0.12"}, {"b", "0.35"}, {"c", "0.2"}}, {"-0.1", "0.0", "0.1", "0.2", "0.3", "0.4"}},
    {"small fractions", {{"a", "0.001"}, {"b", "0.004"}}, {}},
    // A year chart whose newest year is 0 and every earlier one a loss.
    {"losses ending at 0", {{"2003年", "-50000"}, {"2004年", "-120000"}, {"2005年", "0"}},
     {"-150000", "-100000", "-50000", "0", "50000"}},
    {"gains on a round number", {{"a", "100000"}, {"b", "200000"}}, {}},
    {"gains and losses", {{"a", "-2500", "1500"}, {"b", "7000", "8500"}}, {}},
    {"one value far from 0", {{"a", "123456789"}}, {}},
};

TEST(ChartValueAxis, LabelsEveryTickApartAndKeepsRoomAboveAndBelowTheValues) {
    for (const Case& c : kCases) {
        ChartControl chart;
        chart.resize(600, 300);
        chart.setChartData(c.table);
        const QStringList labels = chart.valueLabels();
        if (!c.labels.isEmpty()) { EXPECT_EQ(labels, c.labels) << c.what; }

        ASSERT_GE(labels.size(), 3) << c.what;
        EXPECT_EQ(QStringList(labels).removeDuplicates(), 0) << c.what << ": " << labels.join(' ').toStdString();
        // Labels read back as the ticks: evenly spaced from the bottom of the axis to its top.
        const double step = (chart.valueAxisMax() - chart.valueAxisMin()) / (labels.size() - 1);
        for (int i = 0; i < labels.size(); ++i) {
            bool ok = false;
            const double v = labels[i].toDouble(&ok);
            ASSERT_TRUE(ok) << c.what << ": " << labels[i].toStdString();
            EXPECT_NEAR(v, chart.valueAxisMin() + i * step, step * 1e-6) << c.what;
            EXPECT_FALSE(labels[i].startsWith(QLatin1String("-0")) && v == 0) << c.what;
        }
        // Every value, and 0, stands clear of the plot's top and bottom border.
        double lo = 0, hi = 0;
        for (int s = 0; s < chart.seriesCount(); ++s)
            for (int p = 0; p < chart.pointCount(); ++p) {
                lo = std::min(lo, chart.value(s, p));
                hi = std::max(hi, chart.value(s, p));
            }
        EXPECT_LT(chart.valueAxisMin(), lo) << c.what;
        EXPECT_GT(chart.valueAxisMax(), hi) << c.what;
        EXPECT_GE(lo - chart.valueAxisMin(), (hi - lo) / 40) << c.what;
        EXPECT_GE(chart.valueAxisMax() - hi, (hi - lo) / 40) << c.what;
    }
}

// A taller chart has room for more labels; the labels follow its size.
TEST(ChartValueAxis, TakesMoreTicksWhenTheChartGrowsTaller) {
    ChartControl chart;
    chart.resize(600, 200);
    chart.show();
    chart.setChartData({{"a", "0"}, {"b", "1000"}});
    const qsizetype few = chart.valueLabels().size();
    chart.resize(600, 600);
    EXPECT_GT(chart.valueLabels().size(), few);
}

}  // namespace

namespace {

// The texts the chart draws at present.
QStringList drawnTexts(ChartControl& chart) {
    QStringList texts;
    for (QGraphicsItem* item : chart.chart()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) texts << text->toPlainText();
    return texts;
}

// The first point's label stands under the plot's left edge, half of it left of the plot:
// narrow value labels (fractions) still leave it room.
TEST(ChartValueAxis, LeavesRoomForTheFirstPointsLabel) {
    // Fractions of one decimal ("0.1") and sums of six digits, over a few sizes.
    for (const double scale : {1.0 / 20, 50000.0})
        for (const int points : {30, 40, 62, 400})
            for (const int width : {540, 800}) {
                ChartControl chart;
                chart.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
                chart.resize(width, 240);
                chart.show();
                QList<QStringList> table;
                for (int d = 0; d < points; ++d)
                    table << QStringList{QDate(2026, 11, 1).addDays(d).toString(QStringLiteral("yyyy/MM/dd")),
                                         QString::number(d % 7 * scale)};
                chart.setChartData(table);
                QApplication::processEvents();
                EXPECT_TRUE(drawnTexts(chart).contains(QStringLiteral("2026/11/01")))
                    << points << " points, " << width << " px: " << chart.valueLabels().join(' ').toStdString();
            }
}

}  // namespace

namespace {

// The top value label, centred on the plot's top edge, stands wholly on the chart's white
// ground, below its top edge (the chart's layout keeps a border around the ground), with and
// without a legend above the plot, and before anything is drawn.
TEST(ChartValueAxis, KeepsTheTopLabelOnTheChartsGround) {
    const QList<QStringList> sums{{"2026/11/01", "-250000"}, {"2026/11/02", "1000000"}};
    for (const bool legend : {false, true})
        for (const QList<QStringList>& table : {sums, QList<QStringList>{}})
            for (const int height : {240, 600}) {
                ChartControl chart;
                chart.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
                chart.setShowLegend(legend);
                chart.setSeriesNames({QStringLiteral("SUM(Syusi)")});
                chart.resize(600, height);
                chart.show();
                chart.setChartData(table);
                QApplication::processEvents();
                qreal left = 0, groundTop = 0, right = 0, bottom = 0;
                chart.chart()->layout()->getContentsMargins(&left, &groundTop, &right, &bottom);
                const QString top = chart.valueLabels().last();
                int found = 0;
                for (QGraphicsItem* item : chart.chart()->scene()->items()) {
                    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                    if (!text || !text->isVisible() || text->toPlainText().trimmed() != top) continue;
                    ++found;
                    EXPECT_GE(text->sceneBoundingRect().top(), groundTop + 2)
                        << "legend " << legend << ", " << table.size() << " rows, " << height << " px";
                }
                EXPECT_EQ(found, 1) << top.toStdString();
            }
}

}  // namespace
