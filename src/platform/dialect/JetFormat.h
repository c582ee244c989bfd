#pragma once
// The dialect's Format(value, pattern[, firstday[, firstweek]]), as a Japanese system shows
// values (the first day of the week and the first week of the year count "w" and "ww",
// Weeks.h):
//   named formats   General Number, Currency ("¥1,235"), Fixed, Standard, Percent, Scientific,
//                   Yes/No, True/False, On/Off; General Date, Long Date ("2016年3月14日"),
//                   Medium Date ("16-03-14"), Short Date ("2016/03/14"), Long Time
//                   ("13:05:09"), Medium Time ("01:05 午後"), Short Time ("13:05")
//   numbers         0 # . , % E+ E- e+ e-, up to four sections "positive;negative;zero;null"
//                   (a negative section shows no minus of its own: "#,##0;▲#,##0")
//   dates           d dd ddd dddd ddddd dddddd aaa aaaa w ww m mm mmm mmmm q y yy yyyy
//                   h hh n nn s ss ttttt c, AM/PM am/pm A/P a/p, AMPM (午前/午後), and the
//                   eras: g gg ggg ("H", "平", "平成") e ee (the year of the era), so that
//                   "ggge" of 2016/3/14 is "平成28"
//   texts           @ & < > !, with a second section for an empty value
// Literals stand in double quotes or after "\"; other signs and characters beyond ASCII
// ("円", "/", ":", "-") stand as they are, and so do letters in a number pattern ("Nil" in
// "#,##0.00;;;Nil"). A date or text pattern with a letter that is none of its tokens (a
// misspelt named format, "Perce") is unreadable, and that is an error, never a guess. Halves round away from zero on the
// value's fifteen significant digits, as the dialect's Format does.

#include "platform/dialect/SqlValues.h"
#include "platform/dialect/Weeks.h"

#include <QDate>
#include <QString>

namespace JetFormat {

struct Result {
    enum Kind { Text, Null, Error } kind = Null;
    QString text;
};

// Format(v, pattern); an empty pattern is Format(v) alone.
Result format(const SqlValues::Value& v, const QString& pattern, const Weeks::Rule& weeks = {});

// The same with the pattern read once, for a statement that formats every record alike:
// newPattern reads it (never null), deletePattern lets it go.
struct Pattern;
Pattern* newPattern(const QString& pattern);
void deletePattern(void* pattern);
Result format(const SqlValues::Value& v, const Pattern& pattern, const Weeks::Rule& weeks = {});

// The Japanese name of a weekday, Sunday 0 .. Saturday 6: "日" or "日曜日".
QString weekdayName(int sunday0, bool full);

// The first day of the era named by its name ("平成"), its first character ("平") or its
// letter ("H"); invalid for none.
QDate eraStart(const QString& name);

}  // namespace JetFormat
