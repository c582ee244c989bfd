#include "platform/ui/ChartControl.h"

#include "platform/ui/VbColor.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QHash>
#include <QLegend>
#include <QLineSeries>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Colours of series that were given none (red, green, blue, then dark shades).
const long kDefaultColours[] = {255, 0x00C000, 0xFF0000, 0x008080, 0x800080, 0x808000};

// Room around the plot area that the axes take, in pixels (labels of the value axis on the
// left, margins on the right).
constexpr int kAxisRoom = 110;

// Room above and below the plot area that the title, the legend and the category labels
// take, and the height one value label wants, in pixels.
constexpr int kVerticalRoom = 70;
constexpr int kValueLabelPitch = 40;

// The value axis: ticks at whole multiples of a step of 1, 2 or 5 times a power of ten,
// from the last one below the lowest value to the first above the highest.
struct ValueScale {
    long long firstTick = 0;  // the lowest tick is firstTick * step
    int ticks = 0;
    double step = 1;
    int decimals = 0;
};

ValueScale valueScale(double lo, double hi, int intervals) {
    // Values that are all 0 (or none): one unit either side.
    if (!(hi > lo)) {
        lo = -1;
        hi = 1;
    } else {
        // A twentieth of the span above and below, so that the highest and the lowest value
        // stand clear of the border even when they fall on a round number.
        const long double pad = ((long double)hi - lo) / 20;
        lo = double(std::max<long double>(lo - pad, -std::numeric_limits<double>::max()));
        hi = double(std::min<long double>(hi + pad, std::numeric_limits<double>::max()));
    }
    const long double raw = ((long double)hi - lo) / std::max(intervals, 1);
    int exponent = int(std::floor(std::log10(raw)));
    const long double norm = raw / std::pow(10.0L, exponent);
    int mantissa = norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10;
    if (mantissa == 10) {
        mantissa = 1;
        ++exponent;
    }
    ValueScale s;
    const long double step = mantissa * std::pow(10.0L, exponent);
    s.step = double(step);
    s.decimals = std::max(0, -exponent);
    s.firstTick = (long long)std::floor(lo / step);
    const long long lastTick = (long long)std::ceil(hi / step);
    s.ticks = int(std::max(lastTick - s.firstTick, 1LL)) + 1;
    return s;
}

// The work of taking a table in between two questions whether to stop, in the units of
// workDone(): a row counts as 16 characters besides its own, so that a table of short texts
// is asked about every few thousand rows, and a value of millions of characters within
// itself.
constexpr qint64 kWorkPerStopCheck = 1 << 16;
constexpr qint64 kWorkPerRow = 16;

// No label is counted wider than a screen, and none is shown wider than a third of the plot:
// beyond these the characters of a label cost time and show nothing. A character is at
// least a pixel wide (those of no width aside), so no more of a label than a screen's width
// in characters is measured.
constexpr int kWidestCounted = 8192;
constexpr qsizetype kLabelCharsShown = 256;

// A value's text up to this long is read as a number whole; a longer one (a number can
// hardly be one) is read in parts, with the questions whether to stop between them, and
// only as many of its digits as a double can tell apart are converted.
constexpr qsizetype kShortNumber = 1024;
constexpr int kDigitsKept = 800;  // a double needs at most 767 to round right

// Counts the chart's work (see workDone) and asks whether to stop after every
// kWorkPerStopCheck of it.
class Work {
public:
    Work(qint64& total, const std::function<bool()>& stopRequested) : m_total(total), m_stop(stopRequested) {}
    // False when told to stop.
    bool ask() {
        m_sinceAsked = 0;
        return !(m_stop && m_stop());
    }
    bool add(qint64 units) {
        m_total += units;
        m_sinceAsked += units;
        return m_sinceAsked < kWorkPerStopCheck || ask();
    }

private:
    qint64& m_total;
    const std::function<bool()>& m_stop;
    qint64 m_sinceAsked = 0;
};

// A number written with more characters than any double needs: its sign, its significant
// digits (as many as kDigitsKept, and a last 1 for any further ones that are not 0, so that
// it rounds as the whole text would) and its exponent, read in parts of kWorkPerStopCheck
// characters. The form the short texts are read in: blanks around it, a sign, digits with a
// point, an exponent. 0 when the text is no number, or one beyond a double; nothing when
// told to stop.
std::optional<double> longNumber(QStringView t, Work& work) {
    enum { Lead, Sign, Mantissa, Fraction, ExponentStart, ExponentSign, Exponent, Trail } state = Lead;
    bool negative = false, negativeExponent = false, digits = false, dropped = false;
    QString kept;
    qint64 scale = 0;     // the value is kept * 10^(scale + exponent)
    qint64 exponent = 0;  // as written, held to a size that is beyond any double either way
    constexpr qint64 kBeyond = 100000;
    const auto mantissaDigit = [&](QChar d, bool fraction) {
        digits = true;
        if (kept.isEmpty() && d == u'0') {
            if (fraction) --scale;
        } else if (kept.size() < kDigitsKept) {
            kept += d;
            if (fraction) --scale;
        } else {
            dropped = dropped || d != u'0';
            if (!fraction) ++scale;
        }
    };
    for (qsizetype from = 0; from < t.size(); from += kWorkPerStopCheck) {
        const qsizetype to = std::min(t.size(), from + kWorkPerStopCheck);
        if (!work.add(to - from)) return std::nullopt;
        for (qsizetype i = from; i < to; ++i) {
            const QChar c = t[i];
            const bool digit = c >= u'0' && c <= u'9', sign = c == u'+' || c == u'-', e = c == u'e' || c == u'E';
            switch (state) {
            case Lead:
                if (c.isSpace()) break;
                if (sign) {
                    negative = c == u'-';
                    state = Sign;
                    break;
                }
                [[fallthrough]];
            case Sign:
            case Mantissa:
                if (digit) {
                    mantissaDigit(c, false);
                    state = Mantissa;
                } else if (c == u'.') {
                    state = Fraction;
                } else if (state == Mantissa && e) {
                    state = ExponentStart;
                } else if (state == Mantissa && c.isSpace()) {
                    state = Trail;
                } else {
                    return 0.0;
                }
                break;
            case Fraction:
                if (digit) mantissaDigit(c, true);
                else if (e && digits) state = ExponentStart;
                else if (c.isSpace() && digits) state = Trail;
                else return 0.0;
                break;
            case ExponentStart:
                if (sign) {
                    negativeExponent = c == u'-';
                    state = ExponentSign;
                    break;
                }
                [[fallthrough]];
            case ExponentSign:
            case Exponent:
                if (digit) {
                    exponent = std::min(exponent * 10 + (c.unicode() - u'0'), kBeyond);
                    state = Exponent;
                } else if (state == Exponent && c.isSpace()) {
                    state = Trail;
                } else {
                    return 0.0;
                }
                break;
            case Trail:
                if (!c.isSpace()) return 0.0;
                break;
            }
        }
    }
    if (!digits || state == Lead || state == Sign || state == ExponentStart || state == ExponentSign) return 0.0;
    if (kept.isEmpty()) return 0.0;
    if (dropped) {
        kept += u'1';
        --scale;
    }
    const qint64 power = std::clamp(scale + (negativeExponent ? -exponent : exponent), -kBeyond, kBeyond);
    bool ok = false;
    const double v = QString(QLatin1String(negative ? "-" : "") + kept + u'e' + QString::number(power)).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// The number a value's text holds, as a chart reads it: 0 for a text that is none, or one
// beyond a double; nothing when told to stop.
std::optional<double> chartNumber(const QString& text, Work& work) {
    if (text.size() > kShortNumber) return longNumber(text, work);
    if (!work.add(1 + text.size())) return std::nullopt;
    bool ok = false;
    const double v = QStringView(text).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Runs of neighbouring points that a line is drawn through (first, lowest, highest, last of
// each run) once a series has more than four points a run: more runs than any screen has
// pixels across, so the line looks the same, and its drawing costs the same however many
// rows the table has.
constexpr qsizetype kPointRuns = 4096;

// The points of a series the line goes through, by index.
QList<qsizetype> pointsDrawn(const QList<double>& v) {
    const qsizetype n = v.size();
    QList<qsizetype> out;
    if (n <= 4 * kPointRuns) {
        out.reserve(n);
        for (qsizetype i = 0; i < n; ++i) out << i;
        return out;
    }
    out.reserve(4 * kPointRuns);
    for (qsizetype r = 0; r < kPointRuns; ++r) {
        const qsizetype from = n * r / kPointRuns, to = n * (r + 1) / kPointRuns;
        qsizetype lo = from, hi = from;
        for (qsizetype i = from; i < to; ++i) {
            if (v[i] < v[lo]) lo = i;
            if (v[i] > v[hi]) hi = i;
        }
        for (const qsizetype i : {from, std::min(lo, hi), std::max(lo, hi), to - 1})
            if (out.isEmpty() || out.back() != i) out << i;
    }
    return out;
}

// The width of a text as the sum of its characters' widths, each measured once, counted no
// further than `enough`: the widest of a million labels is found in step with their
// characters (measuring each whole text costs a text layout), and a label of 60,000
// characters costs no more than its first few hundred.
class CharWidths {
public:
    explicit CharWidths(const QFont& font) : m_fm(font) {}
    // Adds the characters looked at to `looked`.
    int width(const QString& text, int enough, qint64& looked) {
        int w = 0;
        qsizetype i = 0;
        for (; i < text.size() && i < enough && w <= enough; ++i) {
            char32_t c = text[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            auto it = m_widths.constFind(c);
            if (it == m_widths.cend()) it = m_widths.insert(c, m_fm.horizontalAdvance(QString::fromUcs4(&c, 1)));
            w += *it;
        }
        looked += i;
        return std::min(w, enough);
    }

private:
    QFontMetrics m_fm;
    QHash<char32_t, int> m_widths;
};

// The font metrics the drawing measures its texts with, counting every character handed to
// them into the chart's work: a text is laid out whole to be measured (tens of bytes a
// character), so the count shows what measuring costs, and that a label of millions of
// characters reaches them by its first few hundred only.
class CountedMetrics {
public:
    CountedMetrics(const QFont& font, qint64& work) : m_fm(font), m_work(work) {}
    int width(const QString& text) {
        m_work += text.size();
        return m_fm.horizontalAdvance(text);
    }
    QString elided(const QString& text, int maxWidth) {
        m_work += text.size();
        return m_fm.elidedText(text, Qt::ElideRight, maxWidth);
    }

private:
    QFontMetrics m_fm;
    qint64& m_work;
};

// A text as a label `maxWidth` pixels wide shows it: whole when it fits, else cut and ending
// in "…". Only its first characters are laid out: a text of 60,000 characters would take a
// layout of each of its shortened forms. A head cut from a longer text carries its "…" into
// the fitting, so that a head that just fits is cut further rather than overrun the width.
QString shortened(const QString& text, CountedMetrics& fm, int maxWidth) {
    QString head = text.left(kLabelCharsShown);
    if (head.size() < text.size()) {
        if (head.back().isHighSurrogate()) head.chop(1);
        head += QChar(0x2026);
    }
    return fm.elided(head, maxWidth);
}

}  // namespace

ChartControl::ChartControl(QWidget* parent) : QWidget(parent), m_view(new QChartView(new QChart(), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setRenderHint(QPainter::Antialiasing);
    // A chart has nothing to do with keys: it takes no focus, so a window's keyboard
    // order runs over its buttons and boxes only.
    m_view->setFocusPolicy(Qt::NoFocus);
    chart()->setBackgroundRoundness(0);
    redraw();
}

ChartControl::~ChartControl() = default;

QChart* ChartControl::chart() const { return m_view->chart(); }

void ChartControl::setChartType(int type) {
    m_type = type == Step2D ? Step2D : Line2D;
    redraw();
}

bool ChartControl::setChartData(const QList<QStringList>& table, const std::function<bool()>& stopRequested) {
    if (!takeTable(table, stopRequested)) return false;
    redraw();
    return true;
}

bool ChartControl::setChartData(const QList<QStringList>& table, const QStringList& seriesNames, bool showLegend,
                                const std::function<bool()>& stopRequested) {
    if (!takeTable(table, stopRequested)) return false;
    m_names = seriesNames;
    m_legend = showLegend;
    redraw();
    return true;
}

// Takes the table in without drawing it; false, with the chart's data as it was, on a stop.
bool ChartControl::takeTable(const QList<QStringList>& table, const std::function<bool()>& stopRequested) {
    // Taken in aside, so that a stop leaves the chart as it was.
    Work work(m_work, stopRequested);
    if (!work.ask()) return false;
    QStringList labels;
    QList<QList<double>> values;
    int widest = 0;
    double lowest = 0, highest = 0;
    CharWidths widths(font());
    int series = 0;
    for (const QStringList& row : table) series = std::max(series, int(row.size()) - 1);
    values.resize(series);
    labels.reserve(table.size());
    for (QList<double>& s : values) s.reserve(table.size());
    for (const QStringList& row : table) {
        labels << row.value(0);
        qint64 looked = kWorkPerRow;
        widest = std::max(widest, widths.width(labels.back(), kWidestCounted, looked));
        if (!work.add(looked)) return false;
        for (int s = 0; s < series; ++s) {
            const std::optional<double> v = chartNumber(row.value(s + 1), work);
            if (!v) return false;
            values[s] << *v;
            lowest = std::min(lowest, *v);
            highest = std::max(highest, *v);
        }
    }
    QList<QList<qsizetype>> drawn;
    for (const QList<double>& s : values) {
        if (!work.add(s.size())) return false;
        drawn << pointsDrawn(s);
    }
    m_labels = std::move(labels);
    m_values = std::move(values);
    m_widestLabel = widest;
    m_lowest = lowest;
    m_highest = highest;
    m_drawnPoints = std::move(drawn);
    return true;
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

// The widest a label is shown: a third of the plot area, or the width of a date with its
// weekday on a narrow chart.
int ChartControl::labelRoom() const { return std::max(std::max(width() - kAxisRoom, 50) / 3, 120); }

// Every label when they fit side by side in the plot area, else every k-th one.
int ChartControl::labelStep() const {
    if (m_labels.isEmpty()) return 1;
    const int widest = std::min(m_widestLabel, labelRoom());
    const int room = std::max(width() - kAxisRoom, 50);
    const int fit = std::max(room / (widest + 12), 1);
    return std::max(1, int(std::ceil(double(m_labels.size()) / fit)));
}

// As many steps of the value axis as its labels have room for, one per 40 pixels.
int ChartControl::valueIntervals() const { return std::clamp((height() - kVerticalRoom) / kValueLabelPitch, 2, 10); }

void ChartControl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (labelStep() != m_drawnStep || valueIntervals() != m_drawnIntervals || labelRoom() != m_drawnLabelRoom) redraw();
}

void ChartControl::redraw() {
    QChart* c = chart();
    c->removeAllSeries();
    if (!m_xAxis) {
        m_xAxis = new QCategoryAxis();
        m_yAxis = new QCategoryAxis();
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
    m_drawnLabelRoom = labelRoom();
    CountedMetrics fm(font(), m_work);
    m_shownLabels.clear();
    for (int i = 0; i < n; i += m_drawnStep) {
        m_shownLabels << shortened(m_labels[i], fm, m_drawnLabelRoom);
        // The axis keeps one label per text: equal texts (two records of one date) are told
        // apart by invisible marks.
        QString text = m_shownLabels.back();
        while (x->categoriesLabels().contains(text)) text += QChar(0x200B);
        x->append(text, i);
    }
    // The value axis is labelled at its ticks with texts of its own making: a number
    // format of the axis would print every tick of a fraction chart alike, and a tick
    // computed as a sum of steps can read "-0.0".
    QCategoryAxis* y = m_yAxis;
    for (const QString& label : y->categoriesLabels()) y->remove(label);
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setLabelsFont(font());
    m_drawnIntervals = valueIntervals();
    const ValueScale scale = valueScale(m_lowest, m_highest, m_drawnIntervals);
    m_valueLabels.clear();
    for (int i = 0; i < scale.ticks; ++i) {
        const long long k = scale.firstTick + i;
        m_valueLabels << QString::number(double(k) * scale.step, 'f', scale.decimals);
    }
    m_valueMin = double(scale.firstTick) * scale.step;
    m_valueMax = double(scale.firstTick + scale.ticks - 1) * scale.step;
    y->setStartValue(m_valueMin);
    y->setRange(m_valueMin, m_valueMax);
    // The first point's label is centred under the plot's left edge and is left out when
    // its left half finds no room below the value labels: narrow value labels ("0.5") are
    // widened with fixed blanks to make that room.
    const int room = m_shownLabels.isEmpty() ? 0 : (fm.width(m_shownLabels[0]) + 1) / 2;
    const int blank = std::max(fm.width(QString(QChar(0x00A0))), 1);
    for (int i = 0; i < scale.ticks; ++i) {
        QString text = m_valueLabels[i];
        const int short_ = room - fm.width(text);
        if (short_ > 0) text.prepend(QString((short_ + blank - 1) / blank, QChar(0x00A0)));
        y->append(text, double(scale.firstTick + i) * scale.step);
    }

    for (int s = 0; s < m_values.size(); ++s) {
        auto* line = new QLineSeries();
        line->setName(shortened(m_names.value(s), fm, m_drawnLabelRoom));
        QPen pen(VbColor(seriesColor(s)));
        pen.setWidth(2);
        line->setPen(pen);
        line->setColor(VbColor(seriesColor(s)));
        QList<QPointF> points;
        points.reserve(m_drawnPoints[s].size() * (m_type == Step2D ? 2 : 1));
        for (const qsizetype i : m_drawnPoints[s]) {
            const double v = m_values[s][i];
            if (m_type == Step2D) {
                // A level from half a step before the point to half a step after it.
                points << QPointF(i - 0.5, v) << QPointF(i + 0.5, v);
            } else {
                points << QPointF(i, v);
            }
        }
        m_work += points.size();
        line->replace(points);
        line->setPointsVisible(m_type == Line2D && n <= 62);
        c->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    c->legend()->setVisible(m_legend);
    // The top value label is centred on the plot's top edge, so half of it stands above the
    // plot: without a legend there, the top margin gives that half room on the chart's white
    // ground.
    c->setMargins(QMargins(4, m_legend ? 4 : 12, 8, 4));
    c->legend()->setFont(font());
}
