#pragma once
// The chart of a window: a table of points drawn as one line per series. Each row of the
// table is one point; its first text labels the point along the category axis, each further
// text is the point's value in one series (read as a number; a text that is none, or a
// number beyond a double, counts as 0; a text of millions of characters costs a reading of
// its characters, not a conversion of them all). Lines are drawn straight from point to point or as steps, each series in its own
// colour (classic colour numbers, 255 red); a legend of the series names can be shown.
//
// The value axis runs from a round number below the lowest value (and 0) to one above the
// highest, a step beyond each, so no line runs along the plot's border; its labels carry as
// many decimals as the step needs, so no two read alike.
//
// A label too wide for the chart (a text of thousands of characters) is shown shortened with
// "…", and a series of more points than the chart has pixels across is drawn through the
// lowest and highest of each run of neighbours: what the chart draws stays within what it
// can show, however long the table or its texts, so drawing takes no longer for a table of
// millions of rows or a label of 60,000 characters than taking the table in.
//
// Windows hand it whole tables and read back what it holds (labels, values, colours), so
// what a chart shows can be checked without looking at pixels. Knows nothing of the
// program's windows or the database.

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class QCategoryAxis;
class QChart;
class QChartView;

class ChartControl : public QWidget {
    Q_OBJECT
public:
    // Chart types by the classic numbers: 3 two-dimensional line, 7 two-dimensional step.
    enum ChartType : int { Line2D = 3, Step2D = 7 };

    explicit ChartControl(QWidget* parent = nullptr);
    ~ChartControl() override;

    int chartType() const { return m_type; }
    void setChartType(int type);

    // The chart data: row i is point i; column 0 its label, columns 1.. the series.
    // `stopRequested` is asked now and then while a long table is taken in, by the work
    // done (workDone): every few thousand rows, and within a value of millions of
    // characters as it is read; when it says to stop, the chart stays as it was and the
    // call returns false.
    bool setChartData(const QList<QStringList>& table, const std::function<bool()>& stopRequested = {});
    // The same with the series' names and whether the legend shows them, drawn once with
    // the table; a stop leaves them as they were too.
    bool setChartData(const QList<QStringList>& table, const QStringList& seriesNames, bool showLegend,
                      const std::function<bool()>& stopRequested = {});
    // The work the chart has done since it was made, counted rather than timed, so that what
    // a table and its drawing cost can be told apart from the speed of the machine: the
    // characters of labels, names and values looked at, those handed to the font metrics to
    // be measured, the values taken in and the points drawn.
    qint64 workDone() const { return m_work; }
    int pointCount() const { return int(m_labels.size()); }
    int seriesCount() const { return int(m_values.size()); }
    QString pointLabel(int point) const { return m_labels.value(point); }
    double value(int series, int point) const;

    // Colour of series s (from 0); series without a colour of their own take the chart's.
    void setSeriesColor(int series, long bgr);
    long seriesColor(int series) const;
    // Names of the series, shown by the legend.
    void setSeriesNames(const QStringList& names);
    void setShowLegend(bool on);
    bool showLegend() const { return m_legend; }

    // The drawn chart (for a look in a screenshot, or a print).
    QChart* chart() const;
    // The category-axis labels drawn at present: every point's label when they fit, else
    // every k-th one so that none overlaps; a label wider than a third of the plot (at least
    // 120 pixels) is shortened to that width, ending in "…".
    QStringList shownLabels() const { return m_shownLabels; }
    // The value axis: its range and its labels from the bottom up, one per tick.
    double valueAxisMin() const { return m_valueMin; }
    double valueAxisMax() const { return m_valueMax; }
    QStringList valueLabels() const { return m_valueLabels; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    bool takeTable(const QList<QStringList>& table, const std::function<bool()>& stopRequested);
    void redraw();
    int labelStep() const;
    int labelRoom() const;
    int valueIntervals() const;

    QChartView* m_view;
    // Made once and set anew at every drawing: axes taken out of a shown chart leave their
    // labels behind on the screen.
    QCategoryAxis* m_xAxis = nullptr;
    QCategoryAxis* m_yAxis = nullptr;
    int m_type = Line2D;
    QStringList m_labels;
    QList<QList<double>> m_values;  // [series][point]
    int m_widestLabel = 0;          // in pixels, counted up to a screen's width
    // The lowest and the highest value of all series, and 0: found once as the table is
    // taken in, so a drawing costs the points drawn, not the rows held.
    double m_lowest = 0, m_highest = 0;
    QList<QList<qsizetype>> m_drawnPoints;  // [series]: the points a line is drawn through
    QList<long> m_colours;
    QStringList m_names;
    bool m_legend = false;
    QStringList m_shownLabels;
    int m_drawnStep = 0;
    int m_drawnIntervals = 0;
    int m_drawnLabelRoom = 0;
    double m_valueMin = 0, m_valueMax = 0;
    QStringList m_valueLabels;
    qint64 m_work = 0;
};
