#pragma once
// How the dialect reads dates out of texts, in one place for the translation and the
// functions. (How dates are stored is another matter: platform/db/DateText.h.)
//   dateLiteral   the inside of a typed literal #...#: y/m/d or m/d/yyyy (also with "-"),
//                 with an optional clock time, or a clock time alone (on day zero); the
//                 stored text it stands for. A clock time may end in AM or PM ("4:35:17 PM")
//   looseDate     a text that names a date or a clock time the way the functions take
//                 one: the stored form, "2004/1/4", "2004-01-04", either with "h:mm" or
//                 "h:mm:ss" after it (AM or PM may follow), or a clock time alone (on
//                 day zero)
//   readDate      the date a text names as a Japanese system reads dates (DateValue):
//                 besides the above "2004年1月5日", with an era ("平成16年1月5日",
//                 "H16.1.5"), "1/5/2004", "January 5, 2004" or "5 January 2004"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace DateReading {

std::optional<QString> dateLiteral(const QString& inside);
std::optional<QDateTime> looseDate(const QString& text);
std::optional<QDate> readDate(const QString& text);

}  // namespace DateReading
