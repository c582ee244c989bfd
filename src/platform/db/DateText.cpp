#include "platform/db/DateText.h"

namespace DateText {

QString fromDateTime(const QDateTime& dt) {
    return dt.toString(QString::fromLatin1(kFormat));
}

QDateTime wallClock(const QDate& d, const QTime& t) { return QDateTime(d, t, Qt::UTC); }

QString fromDate(const QDate& d) { return fromDateTime(wallClock(d)); }

QString fromTime(const QTime& t) { return fromDateTime(wallClock(dayZero(), t)); }

std::optional<QDateTime> parse(const QString& s) {
    // Fixed positions: faster than QDateTime::fromString and strict about the form.
    if (s.size() != 19 || s[4] != u'-' || s[7] != u'-' || s[10] != u' ' || s[13] != u':' ||
        s[16] != u':')
        return std::nullopt;
    auto num = [&](int pos, int len, int& out) {
        int v = 0;
        for (int i = pos; i < pos + len; ++i) {
            const QChar c = s[i];
            if (c < u'0' || c > u'9') return false;
            v = v * 10 + (c.unicode() - u'0');
        }
        out = v;
        return true;
    };
    int y, mo, d, h, mi, se;
    if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) ||
        !num(17, 2, se))
        return std::nullopt;
    const QDate date(y, mo, d);
    const QTime time(h, mi, se);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return wallClock(date, time);
}

}  // namespace DateText
