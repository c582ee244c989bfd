/*
 * Reads dates and clock times out of typed texts in three ways: dateLiteral for the inside of a
 * #...# literal, looseDate for the forms the functions take, and readDate for what DateValue
 * reads. All three share one clock pattern whose four captures (hour, minute, optional second,
 * optional AM/PM) clockOf turns into a QTime, midnight when no time is given. readDate tries
 * looseDate first, then m/d/yyyy, then Japanese dates with or without an era, then English month
 * names. The first form that matches decides: if its date is invalid, readDate gives no result
 * instead of trying the next form.
 */
#include "platform/dialect/DateReading.h"

#include "platform/db/DateText.h"
#include "platform/dialect/JetFormat.h"

#include <QLocale>
#include <QRegularExpression>

namespace DateReading {

namespace {

// A clock time: hours, minutes and seconds, then AM or PM in either case for a time of the
// twelve-hour clock (hours 1 to 12: 12 AM is midnight, 12 PM noon).
QString clockPattern() {
    return QStringLiteral(R"((\d{1,2})\s*:\s*(\d{1,2})(?:\s*:\s*(\d{1,2}))?(?:\s*([AaPp][Mm]))?)");
}

// The time of the four captures from `first` on; midnight when there is none, invalid
// when they name no time.
QTime clockOf(const QRegularExpressionMatch& m, int first) {
    if (m.captured(first).isEmpty()) return QTime(0, 0);
    int hour = m.captured(first).toInt();
    const QString half = m.captured(first + 3).toUpper();
    if (!half.isEmpty()) {
        // A twelve-hour time needs hours 1 to 12. The hour 12 wraps to 0 before PM adds 12, so 12
        // AM is 0:00, 12 PM is 12:00 and 4 PM is 16:00.
        if (hour < 1 || hour > 12) return {};
        hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    // Without AM or PM, an hour of 24 or more, or minutes or seconds past 59, make the QTime
    // invalid, and every caller turns that into no result.
    return QTime(hour, m.captured(first + 1).toInt(), m.captured(first + 2).isEmpty() ? 0 : m.captured(first + 2).toInt());
}

}  // namespace

std::optional<QString> dateLiteral(const QString& inside) {
    static const QRegularExpression dateRe(
        QStringLiteral(R"(^\s*(\d{1,4})\s*[/-]\s*(\d{1,2})\s*[/-]\s*(\d{1,4})(?:\s+)") + clockPattern() +
        QStringLiteral(R"()?\s*$)"));
    static const QRegularExpression timeRe(QStringLiteral(R"(^\s*)") + clockPattern() + QStringLiteral(R"(\s*$)"));
    // A clock time alone is tried first, so "4:35" is read as a time on day zero and not as a
    // failed date.
    if (const auto t = timeRe.match(inside); t.hasMatch()) {
        const QTime time = clockOf(t, 1);
        if (!time.isValid()) return std::nullopt;
        return DateText::fromTime(time);
    }
    const auto m = dateRe.match(inside);
    if (!m.hasMatch()) return std::nullopt;
    QDate date;
    // The four-digit part decides the order: 2004/1/5 is y/m/d and 1/5/2004 is m/d/y. When neither
    // end or both ends have four digits, the date stays null and invalid, so the literal is
    // refused.
    if (m.captured(1).size() == 4 && m.captured(3).size() <= 2)
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    else if (m.captured(3).size() == 4 && m.captured(1).size() <= 2)
        date = QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    // The clock captures follow the three date captures, hence 4. When no time is given, the
    // result is midnight.
    const QTime time = clockOf(m, 4);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return DateText::fromDateTime(DateText::wallClock(date, time));
}

std::optional<QDateTime> looseDate(const QString& text) {
    // The stored form is taken as is, before any of the typed forms.
    if (const auto stored = DateText::parse(text)) return stored;
    static const QRegularExpression re(QStringLiteral(R"(^\s*(?:(\d{4})[/-](\d{1,2})[/-](\d{1,2}))?\s*(?:)") +
                                       clockPattern() + QStringLiteral(R"()?\s*$)"));
    const auto m = re.match(text);
    // The date and the clock are both optional in the pattern, so a blank text would match. At
    // least a year or an hour is required.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(4).isEmpty())) return std::nullopt;
    const QDate date = m.captured(1).isEmpty()
                           ? DateText::dayZero()
                           : QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time = clockOf(m, 4);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return DateText::wallClock(date, time);
}

namespace {

// The month an English name or its beginning of three letters or more names ("Feb",
// "february"), by the names Format's "mmmm" writes; 0 for none.
int monthOfName(const QString& name) {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString n = name.toLower();
    // Fewer than three letters name no month. Otherwise the first month in calendar order whose
    // name begins with the text wins, so "mar" is March and "ju" is nothing.
    if (n.size() < 3) return 0;
    for (int m = 1; m <= 12; ++m)
        if (english.monthName(m, QLocale::LongFormat).toLower().startsWith(n)) return m;
    return 0;
}

}  // namespace

std::optional<QDate> readDate(const QString& typed) {
    const QString text = typed.trimmed();
    if (const auto d = looseDate(text)) return d->date();
    static const QRegularExpression mdy(QStringLiteral(R"(^(\d{1,2})\s*[/-]\s*(\d{1,2})\s*[/-]\s*(\d{4})$)"));
    if (const auto m = mdy.match(text); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    static const QRegularExpression japanese(QStringLiteral(
        R"(^(\p{Han}{1,2}|[A-Za-z])?\s*(\d{1,4}|元)\s*[年./-]\s*(\d{1,2})\s*[月./-]\s*(\d{1,2})\s*日?$)"));
    if (const auto m = japanese.match(text); m.hasMatch()) {
        // "元" stands for year 1 of an era and is read only together with an era.
        int year = m.captured(2) == QStringLiteral("元") ? 1 : m.captured(2).toInt();
        if (!m.captured(1).isEmpty()) {
            const QDate start = JetFormat::eraStart(m.captured(1));
            if (!start.isValid()) return std::nullopt;
            // Era years count from 1: with an era starting in 1989, year 16 becomes 1989 + 16 - 1
            // = 2004.
            year += start.year() - 1;
        } else if (m.captured(2) == QStringLiteral("元")) {
            return std::nullopt;
        }
        const QDate d(year, m.captured(3).toInt(), m.captured(4).toInt());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    static const QRegularExpression english1(QStringLiteral(R"(^([A-Za-z]+)\.?\s+(\d{1,2}),?\s+(\d{4})$)"));
    static const QRegularExpression english2(QStringLiteral(R"(^(\d{1,2})\s+([A-Za-z]+)\.?,?\s+(\d{4})$)"));
    const auto e1 = english1.match(text), e2 = english2.match(text);
    if (e1.hasMatch() || e2.hasMatch()) {
        // The two English forms exclude each other, since one begins with letters and the other
        // with digits. The capture indexes are therefore picked by whichever one matched.
        const auto& m = e1.hasMatch() ? e1 : e2;
        const int month = monthOfName(m.captured(e1.hasMatch() ? 1 : 2));
        const QDate d(m.captured(3).toInt(), month, m.captured(e1.hasMatch() ? 2 : 1).toInt());
        // An unknown month name gives month 0, which is refused here.
        return month > 0 && d.isValid() ? std::optional(d) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace DateReading
