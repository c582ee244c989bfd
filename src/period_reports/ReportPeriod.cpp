/*
 * Checks a typed period: digits alone per Chk_Num, then a 64-bit parse within 1 to most. On either
 * failure it shows a warning and returns nothing, and the bound keeps any accepted value within
 * int.
 */
#include "period_reports/ReportPeriod.h"

#include "platform/ui/MsgBox.h"
#include "store/SharedRoutines.h"

std::optional<int> ReportPeriod(const QString& text, int most, const QString& outOfRange) {
    const QString t = text.trimmed();
    if (!Chk_Num(t)) {
        MsgBox(QStringLiteral("数字の整数を入力してください。"), MsgBoxStyle::Exclamation);
        return std::nullopt;
    }
    bool isNumber = false;
    const qint64 years = t.toLongLong(&isNumber);  // "" and numbers beyond 64 bits are none
    if (!isNumber || years < 1 || years > most) {
        MsgBox(outOfRange, MsgBoxStyle::Exclamation);
        return std::nullopt;
    }
    return int(years);
}
