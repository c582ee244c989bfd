#include "platform/ui/ChartControl.h"

#include "support/StatementMeters.h"

#include <QChart>
#include <QFontMetrics>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPixmap>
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

// Labels of tens of thousands of characters are drawn shortened, ending in "…", as is a
// series name of that length in the legend; the chart still holds them whole. Drawing
// them costs no more than drawing short ones: the chart looks at a few hundred characters
// of each, counted by its work.
TEST(ChartControlTest, DrawsVeryLongLabelsShortened) {
    const QString huge(60000, u'あ');
    QList<QStringList> five;
    for (int i = 0; i < 5; ++i) five << QStringList{QString(20000, QChar(u'a' + i)), QString::number(i)};
    for (const QList<QStringList>& table : {QList<QStringList>{{huge, "5"}}, five}) {
        SCOPED_TRACE(table.size());
        ChartControl c;
        c.resize(545, 265);
        c.show();
        const qint64 before = c.workDone();
        c.setShowLegend(true);
        c.setSeriesNames({QString(30000, u'名')});
        c.setChartData(table);
        const QImage drawn = c.grab().toImage();
        // The texts hold 90,000 and 130,000 characters.
        EXPECT_LT(c.workDone() - before, 15000);
        EXPECT_EQ(c.pointLabel(0), table[0][0]);
        ASSERT_FALSE(c.shownLabels().isEmpty());
        for (const QString& shown : c.shownLabels()) {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.left(40).toStdString();
            EXPECT_LT(shown.size(), 60);
        }
        EXPECT_TRUE(c.shownLabels()[0].startsWith(table[0][0].left(3)));
        const QString legend = c.chart()->legend()->markers().value(0)->label();
        EXPECT_TRUE(legend.endsWith(QChar(0x2026)));
        EXPECT_LT(legend.size(), 60);
        // Something besides the white ground was drawn: the line and the axes.
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) inked += drawn.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_GT(inked, 500);
    }
}

// A label of millions of characters (a long value the first column of a typed query gives)
// is measured by its first characters only, as is a series name of that length: measured
// whole, the text would be laid out whole, tens of bytes a character, for a label that shows
// a few dozen of them. Counted as the characters the chart hands to its font metrics, and
// as the memory the drawing takes.
TEST(ChartControlTest, AHugeLabelIsMeasuredByItsFirstCharactersOnly) {
    const QString label(3000000, u'8'), name(3000000, u'n');
    ChartControl c;
    c.resize(545, 265);
    c.show();
    const qint64 work = c.workDone(), before = ProcessMemory::resident();
    const bool peakCounted = ProcessMemory::resetPeak();
    c.setShowLegend(true);
    c.setSeriesNames({name});
    c.setChartData({{label, "1"}, {"b", "2"}});
    c.grab();
    EXPECT_LT(c.workDone() - work, 40000);
    if (peakCounted) {
        EXPECT_LT(ProcessMemory::peak() - before, 32 << 20);
    }
    EXPECT_EQ(c.pointLabel(0), label);
    ASSERT_EQ(c.shownLabels().size(), 2);
    EXPECT_TRUE(c.shownLabels()[0].endsWith(QChar(0x2026)));
    EXPECT_TRUE(c.chart()->legend()->markers().value(0)->label().endsWith(QChar(0x2026)));
}

// A series of more points than the chart has pixels across is drawn through the first, the
// lowest, the highest and the last point of each run of neighbours: a line that looks the
// same, at a bounded cost. The chart keeps every value.
TEST(ChartControlTest, DrawsALongSeriesThroughItsExtremes) {
    ChartControl c;
    c.resize(545, 265);
    QList<QStringList> table;
    const int n = 1000000;
    for (int i = 0; i < n; ++i) table << QStringList{QString::number(i), QString::number(i == 123457 ? -9 : i == 654321 ? 2e6 : i % 10)};
    EXPECT_TRUE(c.setChartData(table));
    EXPECT_EQ(c.pointCount(), n);
    EXPECT_EQ(c.value(0, 999999), 9);
    const QList<QPointF> drawn = qobject_cast<QLineSeries*>(c.chart()->series().value(0))->points();
    EXPECT_LE(drawn.size(), 4 * 4096);
    EXPECT_EQ(drawn.first(), QPointF(0, 0));
    EXPECT_EQ(drawn.last(), QPointF(n - 1, 9));
    EXPECT_TRUE(drawn.contains(QPointF(123457, -9)));
    EXPECT_TRUE(drawn.contains(QPointF(654321, 2e6)));
    for (int i = 1; i < drawn.size(); ++i) ASSERT_LT(drawn[i - 1].x(), drawn[i].x());
    EXPECT_EQ(c.valueAxisMin() <= -9 && c.valueAxisMax() >= 2e6, true);
    EXPECT_LT(c.shownLabels().size(), 40);
}

// A stop asked for while a table is taken in leaves the chart as it was, the series' names
// and the legend that came with the table included.
TEST(ChartControlTest, AStoppedTableLeavesTheChartAsItWas) {
    ChartControl c;
    c.setChartData({{"a", "1"}, {"b", "2"}}, {"old"}, false);
    QList<QStringList> table;
    for (int i = 0; i < 20000; ++i) table << QStringList{QString::number(i), "7"};
    auto name = [&c] { return c.chart()->series().value(0) ? c.chart()->series()[0]->name() : QString(); };
    EXPECT_EQ(name(), "old");
    int asked = 0;
    EXPECT_FALSE(c.setChartData(table, {"new"}, true, [&asked] { return ++asked == 3; }));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(c.pointCount(), 2);
    EXPECT_EQ(c.shownLabels(), (QStringList{"a", "b"}));
    EXPECT_EQ(c.value(0, 1), 2);
    EXPECT_EQ(name(), "old");
    EXPECT_FALSE(c.showLegend());
    EXPECT_TRUE(c.setChartData(table, {"new"}, true, [] { return false; }));
    EXPECT_EQ(c.pointCount(), 20000);
    EXPECT_EQ(c.valueAxisMax() >= 7 && c.valueAxisMin() <= 0, true);
    EXPECT_EQ(name(), "new");
    EXPECT_TRUE(c.showLegend());
    // Data alone keeps the names and the legend.
    EXPECT_TRUE(c.setChartData({{"a", "-3"}}));
    EXPECT_EQ(name(), "new");
    EXPECT_TRUE(c.showLegend());
    EXPECT_EQ(c.valueAxisMin() <= -3 && c.valueAxisMax() < 7, true);
}

// A value of more characters than a number needs is read as the number it writes, blanks,
// leading zeros, digits beyond a double's and all, as the short text of that number is.
TEST(ChartControlTest, ReadsALongValueAsTheNumberItWrites) {
    const QString blanks(2000, u' '), zeros(2000, u'0');
    const struct {
        QString text;
        double value;
    } cases[] = {
        {blanks + "12.5" + blanks, 12.5},
        {zeros + "1.5", 1.5},
        {"-0." + zeros + "25e2003", -250},
        {"1" + zeros + "e-1998", 100},
        {"3." + QString(1500, u'3'), QString("3." + QString(30, u'3')).toDouble()},
        {"+0." + QString(1100, u'9'), 1},
        {"1." + QString(1100, u'0') + "1", 1},  // a digit beyond the kept ones rounds as it would
        {"0." + zeros, 0},
        {"1" + zeros, 0},           // beyond a double: no number the chart can draw
        {"1" + zeros + "x", 0},     // no number
        {"1" + zeros + "e", 0},
        {"." + blanks, 0},
        {blanks + "-" + blanks + "1", 0},
        {"1e" + zeros + "5", 1e5},
        {"1e-" + zeros + "5", 1e-5},
        {"1e" + zeros + "9999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        ASSERT_GT(c.text.size(), 1024);
        ChartControl chart;
        ASSERT_TRUE(chart.setChartData({{"a", c.text}}));
        EXPECT_EQ(chart.value(0, 0), c.value);
    }
}

// A value of millions of characters is read in parts, with the question whether to stop
// between them: a stop asked for within it leaves the chart as it was, long before the value
// is read to its end.
TEST(ChartControlTest, AStopIsHeardWithinALongValue) {
    ChartControl c;
    c.setChartData({{"a", "1"}});
    const QString value(4000000, u'1');
    int asked = 0;
    qint64 workAtStop = 0;
    const qint64 before = c.workDone();
    EXPECT_FALSE(c.setChartData({{"b", value}}, [&] {
        workAtStop = c.workDone() - before;
        return ++asked == 3;
    }));
    EXPECT_EQ(asked, 3);
    EXPECT_LT(workAtStop, value.size() / 10);
    EXPECT_EQ(c.pointLabel(0), "a");
    EXPECT_EQ(c.value(0, 0), 1);
    // Read to its end, the value is asked about all along.
    asked = 0;
    EXPECT_TRUE(c.setChartData({{"b", value}}, [&] { return ++asked < 0; }));
    EXPECT_GT(asked, value.size() / (1 << 16));
    EXPECT_EQ(c.value(0, 0), 0);  // 1.1e3999999: beyond a double
}

// A label cut from a long text stays within the room of a label, also where the cut's first
// part just fits and the "…" would stand past it. The room is read off a second label, of
// wider characters, that is shortened as far as the room allows (so the room is less than
// its width and one character more), at every width of the chart around that first part's.
TEST(ChartControlTest, AShortenedLabelEndsWithinItsRoom) {
    ChartControl c;
    c.show();
    const QFontMetrics fm = c.fontMetrics();
    const QString text(300, u'.');
    const QString probe(60000, u'r');
    // The probe's characters are wider than the text's (at the widths tried, its first 256
    // never fit) and narrower than "…" (a "…" past the room shows against the probe).
    ASSERT_LT(fm.horizontalAdvance(text[0]), fm.horizontalAdvance(probe[0]));
    ASSERT_LT(fm.horizontalAdvance(probe[0]), fm.horizontalAdvance(QChar(0x2026)));
    const int head = fm.horizontalAdvance(text.left(256));
    bool headFitted = false;
    for (int width = 3 * head; width < 3 * head + 400; ++width) {
        c.resize(width, 300);
        c.setChartData({{text, "1"}, {probe, "2"}});
        const QStringList shown = c.shownLabels();
        ASSERT_EQ(shown.size(), 2);
        ASSERT_TRUE(shown[0].endsWith(QChar(0x2026))) << width;
        headFitted = headFitted || fm.horizontalAdvance(shown[1]) >= head;
        ASSERT_LE(fm.horizontalAdvance(shown[0]), fm.horizontalAdvance(shown[1]) + fm.horizontalAdvance(probe[0])) << width;
    }
    EXPECT_TRUE(headFitted);
}

}  // namespace
