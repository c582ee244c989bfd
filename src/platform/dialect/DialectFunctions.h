#pragma once
// The typed-query dialect's SQL functions, which a translated statement (JetSql.h) calls:
// whoever runs one registers them on its connection first (the query window's boxes, the
// chart window), besides the functions every connection carries for the program's own
// queries (SqlFunctions.h), which know nothing of these. By meaning:
//   dates (DateFunctions.cpp)    WeekDay(d, firstday), Day, Hour, Minute, Second, Now,
//                                JetDate (Date), DateSerial, DateAdd, DateDiff, DatePart,
//                                DateValue, TimeSerial, MonthName, WeekdayName ("1月",
//                                "日曜日", as a Japanese system names them)
//   texts (TextFunctions.cpp)    Mid, Len, InStr, UCase, LCase, CStr, Space; JetLeft,
//                                JetRight, JetString, JetReplace, JetTrim, JetLTrim, JetRTrim
//                                for Left, Right, String, Replace and the Trims (a Japanese
//                                system's Trim takes the ideographic blank too); JetConcat
//                                for &; JetLike(v, pattern, ado) for Like (LikePattern.h;
//                                ado 1: % and _ are wildcards too); the collation JETTEXT,
//                                Japanese order without regard to case ("abc" equals "ABC")
//   numbers (NumberFunctions.cpp) JetDiv, JetIntDiv, JetMod, JetPow, JetAdd, JetSub, JetMul
//                                for / \ Mod ^ + - *; CInt, CLng, CDbl, Int, Fix, Sgn, Val;
//                                JetRound for Round (halves to the even neighbour);
//                                JetAnd, JetOr, JetXor, JetEqv, JetImp, JetNot for the
//                                logical operators on numbers, bit by bit, with the
//                                dialect's rules for Null; Nz
//   Format (FormatFunctions.cpp) Format(v[, pattern]) (JetFormat.h) and Str(v)
// year, month and WeekDay(d) are the program's own (SqlFunctions.h) and the dialect's too.
// Conventions: an empty (NULL) argument gives NULL unless the dialect says otherwise; an
// argument a function cannot use (a text that is no number, an unknown interval) is an
// error, which fails the statement, and so is a result past the Double range or no number
// at all ((-8) ^ (1 / 3)); division by zero gives NULL, as SQLite's own does.
// Texts that name dates ("2004/01/04") are dates to them (DateReading.h). None takes longer
// than its input and output need; the few that may walk long texts ask the running typed
// statement whether to stop (StatementGuard.h).

#include <QDateTime>
#include <functional>

class Db;
struct sqlite3;

bool registerDialectFunctions(sqlite3* db);
// The same on an open connection; false when it is not open or a function could not be
// registered.
bool registerDialectFunctions(Db& db);

// The clock of Now() and Date(); the machine's clock when empty (tests set their own).
void setSqlClock(std::function<QDateTime()> now);
