#pragma once
// The period of the month and year reports: the number of years their list covers, typed
// in the period list. The check runs before the list changes, so a refused period keeps
// the rows shown.

#include <QString>
#include <optional>

// The period of `text` (blanks around it are blanks): a whole number of 1 to `most` years.
// A text that is not digits alone says "数字の整数を入力してください。", a number out of the range
// (an empty text too) says `outOfRange`, each with the warning icon; nothing then.
std::optional<int> ReportPeriod(const QString& text, int most, const QString& outOfRange);
