#include "store/Currency.h"

std::optional<Currency> Currency::fromDigits(const QString& text) {
    const bool negative = text.startsWith(u'-');
    const qsizetype start = negative ? 1 : 0;
    if (text.size() == start) return std::nullopt;
    qint64 yen = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9') return std::nullopt;
        yen = yen * 10 + (c.unicode() - u'0');
        if (yen > MaxYen) return std::nullopt;
    }
    return fromYen(negative ? -yen : yen);
}
