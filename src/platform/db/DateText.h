#pragma once
// The storage form of dates and times: the 19-character text "YYYY-MM-DD HH:MM:SS".
// A date alone stands at 00:00:00; a clock time alone stands on 1899-12-30, the day
// zero of the original file format, so that stored rows compare and sort as before.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace DateText {

inline constexpr char kFormat[] = "yyyy-MM-dd HH:mm:ss";
inline QDate dayZero() { return QDate(1899, 12, 30); }

QString fromDateTime(const QDateTime& dt);
QString fromDate(const QDate& d);
QString fromTime(const QTime& t);
// Parses a stored text; nothing when it is not one.
std::optional<QDateTime> parse(const QString& stored);

}  // namespace DateText
