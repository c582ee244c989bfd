/*
 * Turns stored values into the texts and colours that the grids show. Amount texts all go through
 * Yen(Currency) and the currency's plain text, with the investment and recovery forms adding a
 * sign in front of a positive amount. Numbers read without a column type pass through AmountOf
 * first. Stored date texts are split into six numbers by storedFields. Those numbers are then
 * written digit by digit through Digits, so no format string is parsed per row.
 */
#include "list_kit/ReportFormat.h"

#include "platform/db/DateText.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/VbColor.h"
#include "store/SharedRoutines.h"

#include <array>
#include <cmath>
#include <limits>

namespace ReportFormat {

QString PlainNumber(const QVariant& v) {
    if (v.typeId() == QMetaType::LongLong) return QString::number(v.toLongLong());
    if (v.typeId() != QMetaType::Double) return QString();
    const double d = v.toDouble();
    if (!std::isfinite(d)) return QString();
    // A whole double prints as an integer, so 500.0 gives "500". The bound of 1e15 keeps the cast
    // to qint64 within range; larger or fractional values take the fixed form below.
    if (d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    // Money keeps four decimal places; show no more and no trailing zeros.
    QString t = QString::number(d, 'f', 4);
    while (t.endsWith(u'0')) t.chop(1);
    // A value that rounds to whole at four places, such as 3.00001, becomes "3.0000", then "3.",
    // then "3".
    if (t.endsWith(u'.')) t.chop(1);
    return t;
}

QString WithUnit(const QVariant& v, const QString& unit) {
    const QString n = PlainNumber(v);
    return n.isEmpty() ? QString() : n + unit;
}

QString Yen(Currency amount) { return amount.plainText() + QStringLiteral("円"); }

QString Yen(const std::optional<Currency>& amount) { return amount ? Yen(*amount) : QString(); }

QString InvestmentYen(const std::optional<Currency>& amount) {
    const QString t = Yen(amount);
    // No amount gives "" with no sign, because Yen of none is "" and the prefix needs a value.
    return amount && amount->sign() > 0 ? QStringLiteral("-") + t : t;
}

QString RecoveryYen(const std::optional<Currency>& amount) {
    const QString t = Yen(amount);
    return amount && amount->sign() > 0 ? QStringLiteral("+") + t : t;
}

std::optional<Currency> AmountOf(const QVariant& v) {
    // A 64-bit integer is taken as whole yen and a double goes through the currency's own
    // conversion. Texts, nulls and any other type give none.
    if (v.typeId() == QMetaType::LongLong) return Currency::fromYen(v.toLongLong());
    if (v.typeId() == QMetaType::Double) return Currency::fromDouble(v.toDouble());
    return std::nullopt;
}

void WriteYen(FlexGrid& grid, int row, int col, const std::optional<Currency>& amount) {
    // Only red is ever written, so a cell for a zero, positive or missing amount keeps the fore
    // colour it already had.
    if (const long colour = BalanceColor(amount); colour != VbColors::Black) grid.setCellForeColor(row, col, colour);
    grid.setTextMatrix(row, col, Yen(amount));
}

QString Yen(qint64 yen) { return QString::number(yen) + QStringLiteral("円"); }

QString SignedYen(qint64 yen) { return (yen > 0 ? QStringLiteral("+") : QString()) + Yen(yen); }

long BalanceColor(const std::optional<Currency>& amount) {
    return amount && amount->sign() < 0 ? VbColors::Red : VbColors::Black;
}

// Qt counts Monday as 1 through Sunday as 7. The modulo makes Sunday 0, and the +1 shifts the
// range: Sunday 7 becomes 1, Monday 1 becomes 2, Saturday 6 becomes 7.
int WeekdayNumber(const QDate& d) { return d.dayOfWeek() % 7 + 1; }

long WeekdayColor(int weekdayNumber) {
    return weekdayNumber == 1 ? VbColors::Red : weekdayNumber == 7 ? VbColors::Blue : VbColors::Black;
}

namespace {

// Digits written one by one into a short text: lists write dates and times for every row,
// and QDate::toString and QDateTime::toString parse their format each time.
class Digits {
public:
    // The digits are gathered lowest first, padded with zeros up to `width`, then copied out in
    // reverse. So num(5, 2) writes "05", and num(2004, 4) writes "2004"; a wider value keeps all
    // its digits.
    Digits& num(int v, int width) {
        char16_t digits[10];
        int k = 0;
        do {
            digits[k++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (k < width) digits[k++] = u'0';
        while (k > 0) m_out[m_n++] = digits[--k];
        return *this;
    }
    Digits& ch(char16_t c) {
        m_out[m_n++] = c;
        return *this;
    }
    QString text() const { return QString(reinterpret_cast<const QChar*>(m_out), m_n); }

private:
    char16_t m_out[32];
    int m_n = 0;
};

// The six numbers of a stored date and time text; false for anything else.
bool storedFields(const QVariant& v, int (&f)[6]) {
    // Only a text value is parsed. DateText::fields fills f with year, month, day, hour, minute
    // and second.
    return v.typeId() == QMetaType::QString && DateText::fields(v.toString(), f);
}

}  // namespace

QString Ymd(const QDate& d) {
    if (!d.isValid()) return QString();
    // Years before 1 keep Qt's own form.
    if (d.year() < 1) return d.toString(QStringLiteral("yyyy/MM/dd"));
    return Digits().num(d.year(), 4).ch(u'/').num(d.month(), 2).ch(u'/').num(d.day(), 2).text();
}

QString YmdWeekday(const QDate& d) {
    if (!d.isValid()) return QString();
    // "（日）" … "（土）", made once: every row of a detail list writes one.
    static const std::array<QString, 7> suffixes = [] {
        std::array<QString, 7> out;
        for (int n = 1; n <= 7; ++n) out[size_t(n - 1)] = QStringLiteral("（") + Get_Weekday(QString::number(n)) + QStringLiteral("）");
        return out;
    }();
    QString out = Ymd(d);
    // The table index is the weekday number less one, so entry 0 holds Sunday's suffix, made from
    // Get_Weekday("1").
    out += suffixes[size_t(WeekdayNumber(d) - 1)];
    return out;
}

QDate DateOf(const QVariant& stored) {
    int f[6];
    // A QDate built from out-of-range fields is invalid, and Ymd and YmdWeekday then give "".
    return storedFields(stored, f) ? QDate(f[0], f[1], f[2]) : QDate();
}

QString YmdOf(const QVariant& stored) { return Ymd(DateOf(stored)); }
QString YmdWeekdayOf(const QVariant& stored) { return YmdWeekday(DateOf(stored)); }

QString ClockOf(const QVariant& stored) {
    int f[6];
    // Only the hour and minute are written; the seconds in f[5] are dropped.
    return storedFields(stored, f) ? Digits().num(f[3], 2).ch(u':').num(f[4], 2).text() : QString();
}

QString DateTimeOf(const QVariant& stored) {
    int f[6];
    if (!storedFields(stored, f)) return QString();
    return Digits()
        .num(f[0], 4).ch(u'/').num(f[1], 2).ch(u'/').num(f[2], 2).ch(u' ')
        .num(f[3], 2).ch(u':').num(f[4], 2).ch(u':').num(f[5], 2)
        .text();
}

QString PlayTimeOf(const QVariant& minutes) {
    if (minutes.typeId() != QMetaType::LongLong) return QString();
    const qint64 m = minutes.toLongLong();
    // Get_HourMin takes a 32-bit count, so a value outside that range gives "" instead of being
    // cut short.
    if (m < std::numeric_limits<qint32>::min() || m > std::numeric_limits<qint32>::max()) return QString();
    QString out;
    Get_HourMin(qint32(m), out);
    return out;
}

// Rounds to three places, so 2/3 gives "0.667".
QString RateText(double rate) { return QString::number(rate, 'f', 3); }

QString DaysText(qint32 days) { return QString::number(days) + QStringLiteral("日"); }

void WriteDays(FlexGrid& grid, int row, int winCol, const Figures::Days& d) {
    grid.setTextMatrix(row, winCol, DaysText(d.win));
    grid.setTextMatrix(row, winCol + 1, DaysText(d.loss));
    grid.setTextMatrix(row, winCol + 2, RateText(d));
}

}  // namespace ReportFormat
