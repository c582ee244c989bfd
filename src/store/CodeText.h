#pragma once
// Codes of the masters and events are texts of five digits with leading zeros ("00001").

#include <QString>

// True for exactly five ASCII digits ("00000" included).
bool IsFiveDigitCode(const QString& code);
// The code text of a number: 3 -> "00003".
QString CodeText(qint64 n);
