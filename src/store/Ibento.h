#pragma once
// Shop events as rules, and the matching of all rules against one calendar day.
//
// An event (one IbentCd) holds one row of IbentMst per rule. A rule is its pattern Ptn
// and the pattern's value in Data (in DataDate for a one-time rule):
//   "1" every month on day DD        Data "01".."31"   ("05": every 5th)
//   "2" every week on weekday w      Data "1".."7"     (1 is Sunday; "6": every Friday)
//   "3" the n-th weekday w a month   Data n then w     ("26": the second Friday)
//   "4" every year on MMDD           Data "0315"       (every 15 March)
//   "5" the last day of every month  Data empty
//   "6" once, on one date            DataDate          (the date at midnight)
// A row whose Data fits no day (a weekday "9") is never matched and is no error.
//
// The event search fills TmpTbl with the rule rows of one day and lists them; TmpTbl
// keeps the rows of the last successful matching, between searches and between runs.

#include "store/IbentMst.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

class Db;

// What a rule is compared with on one calendar day.
struct IbentDateKeys {
    QString year;   // "2026"
    QString month;  // "03"
    QString day;    // "13"
    int n = 0;      // the occurrence of the day's weekday in its month: days 1-7 are 1, ..., 29-31 are 5
    int w = 0;      // the weekday, 1 Sunday to 7 Saturday
    bool lastDay = false;  // the last day of its month (Gregorian leap years)
};
IbentDateKeys Ibent_DateKeys(const QDate& date);

// The day of a monthly rule: 1 when rec.Data, read as a number and rounded half to even,
// lies outside 1 to 31 (blank data and texts that are no day included), else 0.
qint16 Chk_Day(const IbentMstRec& rec);

// The month and day of a yearly rule (characters 1-2 and 3-4 of rec.Data): 0 when they
// are a day of a leap year (29 February included), 1 when not ("0230", "1332", letters).
qint16 Chk_MonthDay(const IbentMstRec& rec);

// Whether one rule row is a rule that the list above allows, judged on the values the
// store would write (Ptn and Data without their padding): 0 when it is. A yearly rule
// whose month and day are no day of a leap year (Chk_MonthDay), or are not written as
// four digits, gives kIbentRuleNoDayOfYear; every other row that is no rule gives
// kIbentRuleUnfit: an unknown pattern, a day of the month other than "01" to "31"
// (Chk_Day, two digits), a weekday other than "1" to "7", an n-th weekday other than
// "1" to "4" followed by a weekday, a last-day rule with data, a one-time rule without
// a date at midnight. Save_IbentMst refuses a row with that status; the register window
// asks the same question of each row it builds.
qint16 Ibent_RuleStatus(const IbentMstRec& rec);

// Replaces the content of TmpTbl (MainCd = IbentCd, EdaCd) with the rule rows that fall on
// `date`, one row per matching rule row, in one transaction. 0 done; 1 to 6 copying the
// rows of that pattern failed; 7 emptying TmpTbl failed; 8 the database did not open;
// 9 no transaction could be begun; 10 the commit failed. After any status but 0 TmpTbl
// holds what it held before.
qint16 Set_Ibent_TmpTbl(const QString& dbPath, const QDate& date);
// The same on a connection the caller holds (8 when it is not open).
qint16 Set_Ibent_TmpTbl(Db& db, const QDate& date);

// A number text as the lists and the register window show it: without leading zeros
// ("05" -> "5"), rounded to a whole number; a text that is no number stays as it is.
QString Ibent_NumberText(const QString& s);

// The text by which the lists show one rule, from its values as stored (NULL included):
// "毎月 ５日", "毎週 金曜日", "毎月 第２ 金曜日", "毎年 ３月１５日", "毎月 最終日",
// "２０２４／０３／０５"; empty for an unknown pattern.
QString ScheduleText(const QVariant& Ptn, const QVariant& Data, const QVariant& DataDate);
