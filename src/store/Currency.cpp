#include "store/Currency.h"

#include "platform/db/Db.h"
#include "platform/db/SqlFunctions.h"

#include <cmath>
#include <limits>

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
    // The database's exact sum reads a stored number with a fraction by the same rule.
    const std::optional<__int128> raw = CurrencyOfDouble(v);
    if (!raw) return std::nullopt;
    return Currency{*raw};
}

static_assert(Currency::MaxSum == kMaxCurrencySum, "the store's sums and the database's stop at the same bound");

namespace {

// Almost every amount fits 64 bits of ten-thousandths with a whole yen to spare (rounding
// may add one); there the arithmetic stays in 64 bits, as 128-bit divisions are calls into
// the runtime.
bool fits64(Currency::Raw raw) {
    return raw > Currency::Raw(std::numeric_limits<qint64>::min()) + Currency::Scale &&
           raw < Currency::Raw(std::numeric_limits<qint64>::max()) - Currency::Scale;
}

// To whole yen: toward zero, then one more away from zero where the remainder is above a
// half, or a half and `halfEven` is false or the whole number odd.
template <class T>
T roundedRaw(T raw, bool halfEven) {
    const T scale = Currency::Scale;
    const T whole = raw / scale, rest = raw % scale;
    const T twice = (rest < 0 ? -rest : rest) * 2;
    T yen = whole;
    if (twice > scale || (twice == scale && (!halfEven || whole % 2 != 0))) yen += rest < 0 ? -1 : 1;
    return yen * scale;
}

Currency rounded(Currency c, bool halfEven) {
    if (fits64(c.raw)) return Currency{Currency::Raw(roundedRaw(qint64(c.raw), halfEven))};
    return Currency{roundedRaw(c.raw, halfEven)};
}

// Writes the digits of `v` backwards, ending at `end`; returns the first.
template <class U>
char16_t* digitsBefore(char16_t* end, U v) {
    do {
        *--end = char16_t(u'0' + unsigned(v % 10));
        v /= 10;
    } while (v != 0);
    return end;
}

}  // namespace

Currency Currency::roundedHalfEven() const { return rounded(*this, true); }

Currency Currency::roundedHalfAway() const { return rounded(*this, false); }

QString Currency::plainText() const {
    // 128 bits have at most 39 digits.
    char16_t out[48];
    char16_t* const end = out + 48;
    const bool negative = raw < 0;
    const unsigned __int128 v = negative ? -static_cast<unsigned __int128>(raw) : static_cast<unsigned __int128>(raw);
    const bool small = v <= std::numeric_limits<quint64>::max();
    unsigned fraction = small ? unsigned(quint64(v) % Scale) : unsigned(v % Scale);
    char16_t* p = end;
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        for (int i = 0; i < digits; ++i) {
            *--p = char16_t(u'0' + fraction % 10);
            fraction /= 10;
        }
        *--p = u'.';
    }
    p = small ? digitsBefore(p, quint64(v) / Scale) : digitsBefore(p, v / Scale);
    if (negative) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), end - p);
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

bool ReadCurrencySum(const Stmt& q, int col, std::optional<Currency>& amount) {
    amount.reset();
    switch (q.type(col)) {
    case Stmt::Type::Null: return true;
    case Stmt::Type::Integer: amount = Currency{q.toInt(col)}; return true;
    case Stmt::Type::Blob: {
        // A sum beyond 64 bits of ten-thousandths comes as the bytes of its 128-bit count.
        const QByteArrayView bytes = q.utf8(col);
        Currency::Raw raw;
        if (bytes.size() != sizeof raw) return false;
        std::memcpy(&raw, bytes.data(), sizeof raw);
        if (raw > Currency::MaxSum || raw < -Currency::MaxSum) return false;
        amount = Currency{raw};
        return true;
    }
    default: return false;
    }
}
