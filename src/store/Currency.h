#pragma once
// Money as the play records keep it: a 64-bit count of ten-thousandths of a yen, so
// whole yen are exact and sums never drift (the stored column keeps whole yen as
// integers too).

#include <QString>
#include <QtGlobal>
#include <compare>
#include <limits>
#include <optional>

struct Currency {
    static constexpr qint64 Scale = 10000;
    // The largest whole number of yen the type holds (its range is about +-9.2e14 yen).
    static constexpr qint64 MaxYen = std::numeric_limits<qint64>::max() / Scale;

    qint64 raw = 0;  // ten-thousandths of a yen

    static constexpr Currency fromYen(qint64 yen) { return Currency{yen * Scale}; }
    // A text of digits with at most one leading "-" ("-500", "007"); nothing for any
    // other text, the empty text, "-" alone and amounts beyond the type's range.
    static std::optional<Currency> fromDigits(const QString& text);

    constexpr bool isWholeYen() const { return raw % Scale == 0; }
    constexpr qint64 wholeYen() const { return raw / Scale; }  // toward zero
    constexpr double toDouble() const { return double(raw) / Scale; }

    friend constexpr auto operator<=>(Currency, Currency) = default;
};
