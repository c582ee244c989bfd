#include "store/Currency.h"

#include "platform/db/Db.h"

#include <cmath>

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

std::optional<Currency> Currency::fromDouble(double v) {
    // Whole yen of 64 bits at most, as a stored whole number can hold.
    if (!std::isfinite(v) || std::fabs(v) >= 9223372036854775808.0) return std::nullopt;
    const double scaled = v * Scale;
    // Below 2^53 a double holds every whole count exactly: round it there. Beyond, the
    // number is a whole number of yen and converts exactly.
    if (std::fabs(scaled) < 9007199254740992.0) return Currency{Raw(std::llround(scaled))};
    return Currency{Raw(qint64(v)) * Scale};
}

namespace {

// `raw` to whole yen: toward zero, and the remainder's size against a half.
Currency rounded(Currency c, bool halfEven) {
    const Currency::Raw whole = c.raw / Currency::Scale, rest = c.raw % Currency::Scale;
    const Currency::Raw twice = (rest < 0 ? -rest : rest) * 2;
    Currency::Raw yen = whole;
    const bool up = twice > Currency::Scale || (twice == Currency::Scale && (!halfEven || whole % 2 != 0));
    if (up) yen += rest < 0 ? -1 : 1;
    return Currency{yen * Currency::Scale};
}

}  // namespace

Currency Currency::roundedHalfEven() const { return rounded(*this, true); }

Currency Currency::roundedHalfAway() const { return rounded(*this, false); }

QString Currency::plainText() const {
    // Digits from the lowest up; 128 bits have at most 39 of them.
    char16_t out[48];
    int n = 48;
    const bool negative = raw < 0;
    unsigned __int128 v = negative ? -static_cast<unsigned __int128>(raw) : static_cast<unsigned __int128>(raw);
    unsigned fraction = unsigned(v % Scale);
    v /= Scale;
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        for (int i = 0; i < digits; ++i) {
            out[--n] = char16_t(u'0' + fraction % 10);
            fraction /= 10;
        }
        out[--n] = u'.';
    }
    do {
        out[--n] = char16_t(u'0' + unsigned(v % 10));
        v /= 10;
    } while (v != 0);
    if (negative) out[--n] = u'-';
    return QString(reinterpret_cast<const QChar*>(out + n), 48 - n);
}

bool ReadCurrency(const Stmt& q, int col, std::optional<Currency>& amount) {
    amount.reset();
    switch (q.type(col)) {
    case Stmt::Type::Integer:
        amount = Currency::fromYen(q.toInt(col));
        return true;
    case Stmt::Type::Real:
        amount = Currency::fromDouble(q.toDouble(col));
        return amount.has_value();
    default:
        return true;
    }
}

std::optional<Currency> ReadCurrency(const Stmt& q, int col) {
    std::optional<Currency> amount;
    ReadCurrency(q, col, amount);
    return amount;
}
