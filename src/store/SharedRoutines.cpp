/*
 * Locale-independent checks and conversions for dates, decimal numbers and clock texts, plus a few
 * small text and rounding helpers. All number reading goes through one scanner (scanNumber) and
 * one C-locale conversion (parseC), so Chk_Dbl and LeadingNumber accept the same shapes and give
 * the same values. DateOfParts and Chk_Date share digitPart and Get_LastDay. Get_KadouTime
 * converts both clock texts with Get_Minute and formats their distance with Get_HourMin. The only
 * state is the C locale, made on first use.
 */
#include "store/SharedRoutines.h"


#include <QStringList>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

// Chk_Date, Chk_Num and Chk_Dbl each return one of these two values. Chk_Time returns its own
// statuses 0 to 3 instead.
constexpr qint16 True = -1;
constexpr qint16 False = 0;

// Only space and tab count as blanks here, while LeadingNumber also drops line feeds.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
// Only ASCII digits count, so full-width digits fail every check in this file.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Blanks and tabs around a number are allowed (the one-digit month and day list entries
// carry a trailing blank).
QString trimBlanksAndTabs(const QString& s) {
    // Trims from both ends without touching inner blanks: "\t 12 " gives "12", and an all-blank
    // text gives the empty text.
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

// A whole part of digits only, as a number; -1 when it is not one (or absurdly long).
qint32 digitPart(const QString& raw) {
    const QString s = trimBlanksAndTabs(raw);
    if (s.isEmpty()) return -1;
    qint64 v = 0;
    for (QChar c : s) {
        if (!isDigit(c)) return -1;
        v = v * 10 + (c.unicode() - u'0');
        // The cap stops the sum long before qint64 could overflow on a long digit run, and it
        // limits every date part to five digits: "100000" gives -1.
        if (v > 99999) return -1;
    }
    return qint32(v);
}

// Decimal text to double, whatever the process locale says the decimal point is.
double parseC(const QByteArray& ascii) {
    // The C locale is made once and kept for the whole process. With it, strtod_l reads "1.5" as
    // 1.5 even where the process locale uses a comma.
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(ascii.constData(), nullptr, c);
}

// Length of the number (sign, digits with at most one point, exponent) at the start
// of `s`; 0 when there is none.
qsizetype scanNumber(const QString& s) {
    // For "-1.5e3x" the result is 6, covering "-1.5e3". For "1e" it is 1, because an "e" with no
    // digit after it is left out. For "+" or "." it is 0.
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool digits = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    while (i < n && isDigit(s[i])) { ++i; digits = true; }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && isDigit(s[i])) { ++i; digits = true; }
    }
    // A sign or point with no digit anywhere is no number at all, even if an exponent follows.
    if (!digits) return 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
        // When no exponent digit follows, i stays before the "e", so the number ends there.
        if (j < n && isDigit(s[j])) {
            while (j < n && isDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

}  // namespace

QDate DateOfParts(const QString& y, const QString& m, const QString& d) {
    // The three texts are read as one joined text, so a "/" inside a part shifts the
    // parts just as it would in the joined date.
    const QStringList parts = (y + u'/' + m + u'/' + d).split(u'/');
    // A "/" inside any part makes more than three pieces. Such a date is refused rather than
    // guessed.
    if (parts.size() != 3) return QDate();
    qint32 year = digitPart(parts[0]);
    const qint32 month = digitPart(parts[1]);
    const qint32 day = digitPart(parts[2]);
    if (year < 0 || month < 0 || day < 0) return QDate();
    // Years 0-29 become 2000-2029 and 30-99 become 1930-1999. Years of three or more digits stay
    // as written, so "100" is the year 100.
    if (year < 30) year += 2000;
    else if (year < 100) year += 1900;
    if (year > 9999) return QDate();
    // Get_LastDay gives 0 for a month outside 1-12, so such a month fails here too.
    // "2004","2","29" passes, while "2003","2","29" fails.
    if (day < 1 || day > Get_LastDay(year, month)) return QDate();
    return QDate(year, month, day);
}

qint16 Chk_Date(const QString& y, const QString& m, const QString& d) {
    return DateOfParts(y, m, d).isValid() ? False : True;
}

qint16 Chk_Num(QString s) {
    // The original counted positions in 16 bits; longer texts were refused.
    if (s.size() > 32767) return False;
    for (QChar c : s)
        if (!isDigit(c)) return False;
    return True;
}

// The whole trimmed text must be the scanned number. "1.5x" scans 3 of 4 characters and fails. "1
// 2" fails here, although LeadingNumber reads it as 12.
qint16 Chk_Dbl(QString s) {
    const QString t = trimBlanksAndTabs(s);
    const qsizetype len = scanNumber(t);
    if (len == 0 || len != t.size()) return False;
    // toLatin1 loses nothing here, because the scan matched the whole text and it is all ASCII.
    // "1e999" scans fully but reads as infinity, so it fails.
    return std::isfinite(parseC(t.toLatin1())) ? True : False;
}

QString Get_Weekday(const QString& s) {
    static const QString names = QStringLiteral("日月火水木金土");
    if (s.size() != 1 || s[0] < u'1' || s[0] > u'7') return QString();
    // The digit minus "1" indexes the seven names: "1" takes the first and "7" the last.
    return names.mid(s[0].unicode() - u'1', 1);
}

// "1:30" gives 60 + 30 = 90, and "45" alone gives 45. Both parts are read as leading numbers, so
// "1:3x" gives 63. A fraction is rounded half to even: "0:30.5" gives 30.
qint16 Get_Minute(const QString& s, qint32& out) {
    const QStringList parts = s.split(u':');
    QString hours, minutes;
    // Both the empty text and three or more parts ("1:2:3") give 1.
    if (s.isEmpty() || parts.size() > 2) return 1;
    if (parts.size() == 1) {
        hours = QStringLiteral("0");
        minutes = parts[0];
    } else {
        hours = parts[0];
        minutes = parts[1];
    }
    const double v = LeadingNumber(hours) * 60 + LeadingNumber(minutes);
    const double r = std::nearbyint(v);
    // The range is tested on the rounded value before any conversion, so `out` stays untouched on
    // -1. A NaN or an infinity fails both comparisons and also gives -1.
    if (!(r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max()))
        return -1;
    out = qint32(RoundHalfEven(v));
    return 0;
}

qint16 Get_HourMin(qint32 minutes, QString& out) {
    // 1500 minutes gives h = 25 and 1500 - 1500 = 0, so "25:00". 90 gives "1:30", and 45 gives h =
    // 0, so "0:45".
    const qint32 h = minutes / 60;
    const auto twoDigits = [](qint64 v) {
        // The absolute value is padded to two digits, with any sign put in front: 5 gives "05".
        return v < 0 ? QStringLiteral("-%1").arg(-v, 2, 10, QChar(u'0'))
                     : QStringLiteral("%1").arg(v, 2, 10, QChar(u'0'));
    };
    if (h <= 0)
        out = QStringLiteral("0:") + twoDigits(minutes);
    else
        out = QString::number(h) + u':' + twoDigits(qint64(minutes) - qint64(h) * 60);
    return 0;
}

qint16 Get_KadouTime(const QString& start, const QString& end, QString& out) {
    qint32 s = 0, e = 0;
    if (const qint16 st = Get_Minute(start, s)) return st;
    if (const qint16 st = Get_Minute(end, e)) return st;
    // The distance is taken in 64 bits because two 32-bit minutes can differ by more than 32 bits
    // hold. For "23:00" and "1:00", 1380 - 60 = 1320 gives "22:00".
    const qint64 d = e >= s ? qint64(e) - s : qint64(s) - e;
    if (d > std::numeric_limits<qint32>::max()) return -1;
    return Get_HourMin(qint32(d), out);
}

qint16 Chk_Time(const QString& s) {
    const QStringList parts = s.split(u':');
    if (parts.size() != 2) return 1;
    const double h = LeadingNumber(parts[0]);
    // Only the range is tested, so "22.5:00" passes while "24:00" gives 2 and "9:60" gives 3.
    if (h < 0 || h > 23) return 2;
    const double m = LeadingNumber(parts[1]);
    if (m < 0 || m > 59) return 3;
    return 0;
}

qint32 Get_LastDay(qint32 year, qint32 month) {
    switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    // 2000 is a leap year (divisible by 400), while 1900 gets 28 days.
    case 2: return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    default: return 0;
    }
}

QString Del_Tani(const QString& s) {
    if (s.isEmpty() || s == QLatin1String("-----")) return QStringLiteral("0");
    // Exactly the last character is dropped: a text of n characters keeps its first n - 1.
    return s.left(s.size() - 1);
}

QString Cut_Null(QString s) {
    const qsizetype i = s.indexOf(QChar(u'\0'));
    if (i >= 0) s.truncate(i);
    return s;
}

// For 1.234 and digits 2: b = 1000 and c = (1234 + 5) / 10 = 123.9, which floors to 123, and 123 /
// 100 gives 1.23. A value of 1.235 gives 1240 / 10 = 124, so 1.24, as far as the double holds the
// value exactly.
double Round_Num(double value, qint32 digits) {
    const double b = std::pow(10.0, double(digits) + 1);
    const double c = (value * b + 5) / 10;
    return std::floor(c) / (b / 10);
}

double LeadingNumber(const QString& s) {
    QString t;
    t.reserve(s.size());
    for (QChar c : s)
        if (c != u' ' && c != u'\t' && c != u'\n') t += c;
    const qsizetype len = scanNumber(t);
    if (len == 0) return 0;
    // Only the scanned prefix is converted, so trailing characters never reach strtod_l.
    return parseC(t.left(len).toLatin1());
}

qint64 RoundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    // nearbyint follows the default rounding mode, which rounds halves to even.
    const double r = std::nearbyint(v);
    // The double 2^63 and anything above it is clamped, since converting a double outside the
    // qint64 range is undefined.
    if (r >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
    if (r <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return qint64(r);
}
