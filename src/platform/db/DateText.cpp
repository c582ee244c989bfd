#include "platform/db/DateText.h"

#include <cstring>

namespace DateText {

QString fromDateTime(const QDateTime& dt) {
    // The usual years written digit by digit: QDateTime::toString reads its format through
    // the locale at every call, which costs more than the query a date is bound to (a month
    // report binds one per day). Other years (and an invalid value) take that way.
    const QDate d = dt.date();
    const int year = d.year();
    if (!dt.isValid() || year < 1000 || year > 9999) return dt.toString(QString::fromLatin1(kFormat));
    const QTime t = dt.time();
    char16_t out[19];
    const auto put = [&out](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10) out[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    out[4] = u'-';
    put(5, d.month(), 2);
    out[7] = u'-';
    put(8, d.day(), 2);
    out[10] = u' ';
    put(11, t.hour(), 2);
    out[13] = u':';
    put(14, t.minute(), 2);
    out[16] = u':';
    put(17, t.second(), 2);
    return QString(reinterpret_cast<const QChar*>(out), 19);
}

QDateTime wallClock(const QDate& d, const QTime& t) { return QDateTime(d, t, Qt::UTC); }

QString fromDate(const QDate& d) { return fromDateTime(wallClock(d)); }

QString fromTime(const QTime& t) { return fromDateTime(wallClock(dayZero(), t)); }

namespace {

// Fixed positions: faster than QDateTime::fromString and strict about the form. `at(i)`
// gives the i-th character's code.
template <class At>
bool fieldsAt(qsizetype size, At at, int (&out)[6]) {
    if (size != 19 || at(4) != '-' || at(7) != '-' || at(10) != ' ' || at(13) != ':' || at(16) != ':')
        return false;
    auto num = [&](int pos, int len, int& v) {
        v = 0;
        for (int i = pos; i < pos + len; ++i) {
            const auto c = at(i);
            if (c < '0' || c > '9') return false;
            v = v * 10 + int(c - '0');
        }
        return true;
    };
    return num(0, 4, out[0]) && num(5, 2, out[1]) && num(8, 2, out[2]) && num(11, 2, out[3]) &&
           num(14, 2, out[4]) && num(17, 2, out[5]) && QDate::isValid(out[0], out[1], out[2]) &&
           QTime::isValid(out[3], out[4], out[5]);
}

}  // namespace

bool fields(const QString& s, int (&out)[6]) {
    return fieldsAt(s.size(), [&](int i) { return s[i].unicode(); }, out);
}

bool fields(QByteArrayView utf8, int (&out)[6]) {
    // Every character of the form is ASCII, so a byte that is not fails the check as its
    // character would.
    return fieldsAt(utf8.size(), [&](int i) { return static_cast<unsigned char>(utf8[i]); }, out);
}

int shown(QByteArrayView utf8, char (&out)[19]) {
    int f[6];
    if (!fields(utf8, f)) return -1;
    const QDate day = dayZero();
    if (f[0] == day.year() && f[1] == day.month() && f[2] == day.day()) {
        std::memcpy(out, utf8.data() + 11, 8);
        return 8;
    }
    std::memcpy(out, utf8.data(), 19);
    out[4] = out[7] = '/';
    return f[3] == 0 && f[4] == 0 && f[5] == 0 ? 10 : 19;
}

QString shown(QByteArrayView utf8) {
    char text[19];
    const int n = shown(utf8, text);
    return n < 0 ? QString() : QString::fromLatin1(text, n);
}

std::optional<QDateTime> parse(const QString& s) {
    int f[6];
    if (!fields(s, f)) return std::nullopt;
    return wallClock(QDate(f[0], f[1], f[2]), QTime(f[3], f[4], f[5]));
}

}  // namespace DateText
