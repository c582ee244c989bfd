#pragma once
// Money as the play records keep it, on the way in and on the way out: a count of
// ten-thousandths of a yen, so whole yen are exact and sums never drift (the stored column
// keeps whole yen as integers too).
//
// The entry takes amounts within the 64-bit range of the stored type (MaxYen). The count
// itself has 128 bits, so that what a typed statement may have stored (any 64-bit whole
// number of yen) is read exactly, and a sum of many such amounts stays exact as well.
// Reading a stored amount and summing amounts happen here and nowhere else.

#include <QString>
#include <QtGlobal>
#include <compare>
#include <cstring>
#include <limits>
#include <optional>

class Stmt;

struct Currency {
    using Raw = __int128;
    static constexpr qint64 Scale = 10000;
    // The largest whole number of yen the entry takes (the stored type's range, about
    // +-9.2e14 yen).
    static constexpr qint64 MaxYen = std::numeric_limits<qint64>::max() / Scale;

    // The largest sum: 64 bits of whole yen, as far as the database sums whole numbers.
    static constexpr Raw MaxSum = Raw(std::numeric_limits<qint64>::max()) * Scale;

    Raw raw = 0;  // ten-thousandths of a yen

    static constexpr Currency fromYen(qint64 yen) { return Currency{Raw(yen) * Scale}; }
    // A text of digits with at most one leading "-" ("-500", "007"); nothing for any
    // other text, the empty text, "-" alone and amounts beyond MaxYen.
    static std::optional<Currency> fromDigits(const QString& text);
    // A stored number with a fraction: its whole yen exact, its fraction to the nearest
    // ten-thousandth (the precision the amounts are kept in), across the whole range; so
    // 910000000000.0001 stored stays 910000000000.0001. Nothing for a value that is not
    // finite or beyond 64 bits of whole yen. The database's exact sum reads them alike.
    static std::optional<Currency> fromDouble(double v);

    constexpr bool isWholeYen() const { return raw % Scale == 0; }
    // Whole yen toward zero; for amounts within MaxYen (all the entry takes).
    constexpr qint64 wholeYen() const { return qint64(raw / Scale); }
    constexpr double toDouble() const { return double(raw) / Scale; }
    constexpr int sign() const { return raw > 0 ? 1 : raw < 0 ? -1 : 0; }

    // Whole yen, a half to the even neighbour (the running balances of the lists).
    Currency roundedHalfEven() const;
    // Whole yen, a half away from zero (the totals of the detail lists).
    Currency roundedHalfAway() const;

    // The plain form: no digit grouping, "-" before a negative amount, a fraction only
    // when there is one, without trailing zeros ("-500", "12.5", "0.0001").
    QString plainText() const;

    // The sum, or nothing when it would leave 64 bits of whole yen (see MaxSum).
    friend std::optional<Currency> operator+(Currency a, Currency b) {
        const Currency out{a.raw + b.raw};  // no 128-bit overflow: both are far below its range
        if (out.raw > MaxSum || out.raw < -MaxSum) return std::nullopt;
        return out;
    }

    friend constexpr auto operator<=>(Currency, Currency) = default;
};

// A stored amount: column `col` of the statement's current row. NULL, a text and a blob
// hold no amount (`amount` stays empty; the grids show no amount for them); a whole number
// is exact and a number with a fraction is taken to the ten-thousandth. False for a number
// no amount can be (not finite, beyond 64 bits of whole yen).
bool ReadCurrency(const Stmt& q, int col, std::optional<Currency>& amount);
// The same where such a number can only be shown as no amount (a cell of one record).
std::optional<Currency> ReadCurrency(const Stmt& q, int col);

// A sum the database made of stored amounts with its exact aggregate SumCurrency(x)
// (platform/db/SqlFunctions.h): column `col` of the current row. The aggregate reads each
// amount as ReadCurrency does (whole numbers exact, numbers with a fraction to the
// ten-thousandth, a text or bytes no amount), so a report that sums in the database shows
// what one that sums the records itself shows. `amount` stays empty when none of the
// values summed was an amount. False for anything the aggregate does not give.
bool ReadCurrencySum(const Stmt& q, int col, std::optional<Currency>& amount);

// The one checked sum of amounts: a missing amount adds nothing, and no amount at all is
// no sum (the reports show "-----" for it). `add` is false once the sum would leave 64
// bits of whole yen, where the database's own sums fail too; the sum is then no longer
// meaningful. 17 bytes without alignment (the sum kept as bytes): the reports keep one per
// play day of every row.
class CurrencySum {
public:
    bool add(Currency v) {
        m_any = true;
        const std::optional<Currency> sum = value() + v;
        if (!sum) return false;
        std::memcpy(m_raw, &sum->raw, sizeof m_raw);
        return true;
    }
    bool add(const std::optional<Currency>& v) { return !v || add(*v); }
    bool any() const { return m_any; }
    std::optional<Currency> result() const { return m_any ? std::optional<Currency>(value()) : std::nullopt; }

private:
    Currency value() const {
        Currency c;
        std::memcpy(&c.raw, m_raw, sizeof m_raw);
        return c;
    }
    unsigned char m_raw[sizeof(Currency::Raw)] = {};
    bool m_any = false;
};
