#pragma once
// The storage form of dates and times: the 19-character text "YYYY-MM-DD HH:MM:SS".
// A date alone stands at 00:00:00; a clock time alone stands on 1899-12-30, the day
// zero of the original file format, so that stored rows compare and sort as before.
// These are calendar values, not instants: they are held in QDateTimes without a time
// zone (UTC), so that no clock change of the machine's zone (a midnight that never
// happened) can shift or invalidate them.

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace DateText {

inline constexpr char kFormat[] = "yyyy-MM-dd HH:mm:ss";
inline QDate dayZero() { return QDate(1899, 12, 30); }

// The calendar value of a date and a clock time.
QDateTime wallClock(const QDate& d, const QTime& t = QTime(0, 0));

QString fromDateTime(const QDateTime& dt);
QString fromDate(const QDate& d);
QString fromTime(const QTime& t);
// Parses a stored text; nothing when it is not one.
std::optional<QDateTime> parse(const QString& stored);
// The six numbers of a stored text (year, month, day, hour, minute, second), checked as
// a calendar date and a clock time, without building a QDateTime; false when the text
// is not one. For code that reads many values and only needs to know they are sound.
bool fields(const QString& stored, int (&out)[6]);
// The same on the UTF-8 bytes of a stored text, as the database hands them over.
bool fields(QByteArrayView stored, int (&out)[6]);

// The text a stored date shows as, cut from the stored UTF-8 bytes themselves: "YYYY/MM/DD"
// at midnight, the clock time "hh:mm:ss" alone on day zero, else "YYYY/MM/DD hh:mm:ss". A
// null QString when the bytes are not a stored date. For lists and conversions that meet
// a date in every record.
QString shown(QByteArrayView stored);
// The same written into `out`: its length, or -1 when the bytes are not a stored date.
int shown(QByteArrayView stored, char (&out)[19]);

}  // namespace DateText
