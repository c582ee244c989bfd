#pragma once
// Small checks and conversions used by windows of every part of the program.
// None of them keeps state, touches the database, shows a message or changes the
// screen (the mouse pointer routines live in platform/ui/MousePointer.h). Truth values
// are the 16-bit -1 (True) and 0 (False); which sense a check reports differs per
// routine and is noted with each.

#include <QDate>
#include <QString>
#include <QtGlobal>

// True (-1) when year "/" month "/" day is no existing date, False (0) when it is.
// Independent of the machine's locale: parts are digit texts with optional blanks
// around them; a year of one or two digits means 2000-2029 (00-29) or 1930-1999 (30-99).
qint16 Chk_Date(const QString& y, const QString& m, const QString& d);
// The date that Chk_Date tests, read the same way; an invalid QDate where Chk_Date
// reports True. Windows that store or show the date use this, so they agree with the check.
QDate DateOfParts(const QString& y, const QString& m, const QString& d);

// True when every character is an ASCII digit "0"-"9" (the empty text is True).
qint16 Chk_Num(QString s);

// True when the text is a decimal number: optional blanks around an optional sign,
// digits with at most one decimal point, and an optional exponent. Independent of the
// machine's locale. A text that passes reads as the same value through LeadingNumber.
qint16 Chk_Dbl(QString s);

// "1" -> "日" ... "7" -> "土" (Sunday is 1); any other text gives the empty text.
QString Get_Weekday(const QString& s);

// Play time "h:mm" (or minutes alone) to minutes. 0 = stored in `out`; 1 = not one or
// two parts separated by ":" (out unchanged); -1 = beyond the 32-bit range (out unchanged).
qint16 Get_Minute(const QString& s, qint32& out);

// Minutes to "h:mm" without a wrap at 24 hours (1500 -> "25:00"). Always 0.
qint16 Get_HourMin(qint32 minutes, QString& out);

// Play time between two clock texts, in either order (23:00 and 1:00 give "22:00").
// Returns the first non-zero status of the conversions; `out` changes only on 0.
qint16 Get_KadouTime(const QString& start, const QString& end, QString& out);

// Clock text check: 0 good, 1 not "h:m", 2 hours outside 0-23, 3 minutes outside 0-59.
// The parts are read as leading numbers, so "ab:cd" passes as 0:00.
qint16 Chk_Time(const QString& s);

// Days of the month (Gregorian leap years), 0 for a month outside 1-12.
qint32 Get_LastDay(qint32 year, qint32 month);

// A grid text without its unit character; "" and "-----" give "0".
QString Del_Tani(const QString& s);

// The text before its first NUL character.
QString Cut_Null(QString s);

// Rounds half up (toward plus infinity) to `digits` decimal places.
double Round_Num(double value, qint32 digits);

// The leading number of a text: blanks, tabs and line feeds are skipped wherever they
// stand, then an optional sign, digits with at most one decimal point and an optional
// exponent; reading stops at the first character that cannot continue the number.
// No number gives 0; never fails (a huge exponent gives an infinity).
double LeadingNumber(const QString& s);

// Rounds to a whole number, a half to the even neighbour (30.5 -> 30, 31.5 -> 32).
// Values beyond the 64-bit range are clamped; NaN gives 0. Callers that need a smaller
// range check the value before rounding.
qint64 RoundHalfEven(double v);
