#pragma once
// Codes of the masters and events are texts of five digits with leading zeros ("00001").

#include <QString>

// True for exactly five ASCII digits ("00000" included).
bool IsFiveDigitCode(const QString& code);
// True for a code the program issues and a user may name as an entry's own: five digits,
// and not "99999", the code that swapping two codes parks an entry's rows on.
bool IsIssuedCode(const QString& code);
// The code text of a number: 3 -> "00003".
QString CodeText(qint64 n);
