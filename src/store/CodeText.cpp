/*
 * Tests and formats the five-digit code texts of masters and events.
 */
#include "store/CodeText.h"

bool IsFiveDigitCode(const QString& code) {
    if (code.size() != 5) return false;
    for (QChar c : code)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// "99999" passes IsFiveDigitCode but is refused here.
bool IsIssuedCode(const QString& code) { return IsFiveDigitCode(code) && code != QLatin1String("99999"); }

QString CodeText(qint64 n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }
