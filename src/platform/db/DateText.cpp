#include "platform/db/DateText.h"

namespace DateText {

QString fromDateTime(const QDateTime& dt) {
    return dt.toString(QString::fromLatin1(kFormat));
}

QDateTime wallClock(const QDate& d, const QTime& t) { return QDateTime(d, t, Qt::UTC); }

QString fromDate(const QDate& d) { return fromDateTime(wallClock(d)); }

QString fromTime(const QTime& t) { return fromDateTime(wallClock(dayZero(), t)); }

bool fields(const QString& s, int (&out)[6]) {
    // Fixed positions: faster than QDateTime::fromString and strict about the form.
    if (s.size() != 19 || s[4] != u'-' || s[7] != u'-' || s[10] != u' ' || s[13] != u':' ||
        s[16] != u':')
        return false;
    auto num = [&](int pos, int len, int& v) {
        v = 0;
        for (int i = pos; i < pos + len; ++i) {
            const QChar c = s[i];
            if (c < u'0' || c > u'9') return false;
            v = v * 10 + (c.unicode() - u'0');
        }
        return true;
    };
    return num(0, 4, out[0]) && num(5, 2, out[1]) && num(8, 2, out[2]) && num(11, 2, out[3]) &&
           num(14, 2, out[4]) && num(17, 2, out[5]) && QDate::isValid(out[0], out[1], out[2]) &&
           QTime::isValid(out[3], out[4], out[5]);
}

std::optional<QDateTime> parse(const QString& s) {
    int f[6];
    if (!fields(s, f)) return std::nullopt;
    return wallClock(QDate(f[0], f[1], f[2]), QTime(f[3], f[4], f[5]));
}

}  // namespace DateText
