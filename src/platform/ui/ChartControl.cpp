#include "platform/ui/ChartControl.h"

#include "platform/ui/VbColor.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QLegend>
#include <QLineSeries>
#include <QResizeEvent>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Colours of series that were given none (red, green, blue, then dark shades).
const long kDefaultColours[] = {255, 0x00C000, 0xFF0000, 0x008080, 0x800080, 0x808000};

// Room around the plot area that the axes take, in pixels (labels of the value axis on the
// left, margins on the right).
constexpr int kAxisRoom = 110;

}  // namespace

ChartControl::ChartControl(QWidget* parent) : QWidget(parent), m_view(new QChartView(new QChart(), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setRenderHint(QPainter::Antialiasing);
    chart()->setBackgroundRoundness(0);
    chart()->setMargins(QMargins(4, 4, 8, 4));
    redraw();
}

ChartControl::~ChartControl() = default;

QChart* ChartControl::chart() const { return m_view->chart(); }

void ChartControl::setChartType(int type) {
    m_type = type == Step2D ? Step2D : Line2D;
    redraw();
}

void ChartControl::setChartData(const QList<QStringList>& table) {
    m_labels.clear();
    m_values.clear();
    int series = 0;
    for (const QStringList& row : table) series = std::max(series, int(row.size()) - 1);
    m_values.resize(series);
    for (const QStringList& row : table) {
        m_labels << row.value(0);
        for (int s = 0; s < series; ++s) {
            bool ok = false;
            const double v = row.value(s + 1).trimmed().toDouble(&ok);
            m_values[s] << (ok && std::isfinite(v) ? v : 0.0);
        }
    }
    redraw();
}

double ChartControl::value(int series, int point) const {
    if (series < 0 || series >= m_values.size()) return 0;
    return m_values[series].value(point);
}

void ChartControl::setSeriesColor(int series, long bgr) {
    if (series < 0) return;
    while (m_colours.size() <= series) m_colours << -1;
    m_colours[series] = bgr;
    redraw();
}

long ChartControl::seriesColor(int series) const {
    const long own = series >= 0 && series < m_colours.size() ? m_colours[series] : -1;
    if (own >= 0) return own;
    return kDefaultColours[size_t(std::max(series, 0)) % std::size(kDefaultColours)];
}

void ChartControl::setSeriesNames(const QStringList& names) {
    m_names = names;
    redraw();
}

void ChartControl::setShowLegend(bool on) {
    m_legend = on;
    redraw();
}

// Every label when they fit side by side in the plot area, else every k-th one.
int ChartControl::labelStep() const {
    if (m_labels.isEmpty()) return 1;
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString& l : m_labels) widest = std::max(widest, fm.horizontalAdvance(l));
    const int room = std::max(width() - kAxisRoom, 50);
    const int fit = std::max(room / (widest + 12), 1);
    return std::max(1, int(std::ceil(double(m_labels.size()) / fit)));
}

void ChartControl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (labelStep() != m_drawnStep) redraw();
}

void ChartControl::redraw() {
    QChart* c = chart();
    c->removeAllSeries();
    if (!m_xAxis) {
        m_xAxis = new QCategoryAxis();
        m_yAxis = new QValueAxis();
        c->addAxis(m_xAxis, Qt::AlignBottom);
        c->addAxis(m_yAxis, Qt::AlignLeft);
    }

    const int n = int(m_labels.size());
    QCategoryAxis* x = m_xAxis;
    for (const QString& label : x->categoriesLabels()) x->remove(label);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setLabelsFont(font());
    x->setGridLineVisible(false);
    // Points stand at 0 .. n-1; half a step of room on either side, where the steps of a
    // step chart begin and end.
    x->setRange(-0.5, std::max(n, 1) - 0.5);
    m_drawnStep = labelStep();
    m_shownLabels.clear();
    for (int i = 0; i < n; i += m_drawnStep) {
        // The axis keeps one label per text: equal texts (two records of one date) are told
        // apart by invisible marks.
        QString text = m_labels[i];
        while (x->categoriesLabels().contains(text)) text += QChar(0x200B);
        x->append(text, i);
        m_shownLabels << m_labels[i];
    }
    QValueAxis* y = m_yAxis;
    y->setLabelsFont(font());
    y->setLabelFormat(QStringLiteral("%.0f"));
    double lo = 0, hi = 0;
    for (const QList<double>& s : m_values)
        for (double v : s) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (lo == hi) hi = lo + 1;
    y->setRange(lo, hi);
    y->applyNiceNumbers();

    for (int s = 0; s < m_values.size(); ++s) {
        auto* line = new QLineSeries();
        line->setName(m_names.value(s));
        QPen pen(VbColor(seriesColor(s)));
        pen.setWidth(2);
        line->setPen(pen);
        line->setColor(VbColor(seriesColor(s)));
        for (int i = 0; i < n; ++i) {
            const double v = m_values[s][i];
            if (m_type == Step2D) {
                // A level from half a step before the point to half a step after it.
                line->append(i - 0.5, v);
                line->append(i + 0.5, v);
            } else {
                line->append(i, v);
            }
        }
        line->setPointsVisible(m_type == Line2D && n <= 62);
        c->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    c->legend()->setVisible(m_legend);
    c->legend()->setFont(font());
}
