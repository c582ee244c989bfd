// The dialect's number functions and operators: its arithmetic (+ and - also on dates and
// texts; a result past the Double range is its overflow error), whole numbers and rounding, conversions, numbers read from texts, the logical
// operators bit by bit, the last step of comparisons with ANY and ALL, and Nz with the
// empty value it gives for Null.

#include "platform/dialect/FunctionGroups.h"
#include "platform/dialect/SqlValues.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace {

using namespace SqlValues;

// --- arithmetic -------------------------------------------------------------------------

void sqlDiv(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        if (x[1] == 0) return sqlite3_result_null(ctx);
        resultDouble(ctx, x[0] / x[1]);
    });
}

// The range of a Long, the type of CLng and of \ and Mod.
constexpr qint64 kLongLow = -2147483648LL, kLongHigh = 2147483647LL;

// The whole numbers \ and Mod work on: each side rounded to the even neighbour, within the
// range of a Long; beyond it the dialect's overflow error, as for its result.
bool longOperands(sqlite3_context* ctx, const double* x, double& a, double& b) {
    a = roundEven(x[0]);
    b = roundEven(x[1]);
    if (a >= kLongLow && a <= kLongHigh && b >= kLongLow && b <= kLongHigh) return true;
    resultError(ctx, "overflow");
    return false;
}

void sqlIntDiv(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        double a, b;
        if (!longOperands(ctx, x, a, b)) return;
        if (b == 0) return sqlite3_result_null(ctx);
        const double q = std::trunc(a / b);
        if (q > kLongHigh) return resultError(ctx, "overflow");  // the lowest Long \ -1
        resultNumber(ctx, q);
    });
}

void sqlMod(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        double a, b;
        if (!longOperands(ctx, x, a, b)) return;
        if (b == 0) return sqlite3_result_null(ctx);
        resultNumber(ctx, std::fmod(a, b));
    });
}

// a * b; two whole numbers stay whole while the product fits.
void sqlMul(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        sqlite3_int64 r;
        if (!__builtin_mul_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    numbers(ctx, argc, argv, [&](const double* x) { resultNumber(ctx, x[0] * x[1]); });
}

void sqlPow(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) { resultNumber(ctx, std::pow(x[0], x[1])); });
}

// a + b: two texts are joined; a date and a number of days give a date; else a sum.
void sqlAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    // The empty value adds nothing, to a number or to a text.
    if (isEmpty(argv[0])) return sqlite3_result_value(ctx, argv[1]);
    if (isEmpty(argv[1])) return sqlite3_result_value(ctx, argv[0]);
    const Value a = argValue(argv[0]), b = argValue(argv[1]);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT &&
        !(a.kind == Value::Date && b.kind == Value::Number) && !(a.kind == Value::Number && b.kind == Value::Date))
        return resultText(ctx, argText(argv[0]) + argText(argv[1]));
    if ((a.kind == Value::Date && b.kind == Value::Number) || (a.kind == Value::Number && b.kind == Value::Date)) {
        const auto d = fromDayNumber(a.kind == Value::Date ? dayNumber(a.date) + b.number : a.number + dayNumber(b.date));
        return d ? resultDate(ctx, *d) : sqlite3_result_error(ctx, "date out of range", -1);
    }
    if (a.kind != Value::Number || b.kind != Value::Number) return sqlite3_result_error(ctx, "not a number", -1);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        sqlite3_int64 r;
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    resultNumber(ctx, a.number + b.number);
}

// a - b: a date less a number of days is a date, a date less a date the days between.
void sqlSub(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    const Value a = argValue(argv[0]), b = argValue(argv[1]);
    if (a.kind == Value::Date && b.kind == Value::Date) return resultNumber(ctx, dayNumber(a.date) - dayNumber(b.date));
    if (a.kind == Value::Date && b.kind == Value::Number) {
        const auto d = fromDayNumber(dayNumber(a.date) - b.number);
        return d ? resultDate(ctx, *d) : sqlite3_result_error(ctx, "date out of range", -1);
    }
    if (a.kind != Value::Number || b.kind != Value::Number) return sqlite3_result_error(ctx, "not a number", -1);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        sqlite3_int64 r;
        if (!__builtin_sub_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    resultNumber(ctx, a.number - b.number);
}

// --- whole numbers, rounding, conversions -----------------------------------------------

// CInt and CLng: rounded to the even neighbour, an error beyond the type's range.
template <qint64 Low, qint64 High>
void sqlWhole(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        const double r = roundEven(x[0]);
        if (r < double(Low) || r > double(High)) return sqlite3_result_error(ctx, "overflow", -1);
        sqlite3_result_int64(ctx, qint64(r));
    });
}

void sqlCDbl(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) { resultDouble(ctx, x[0]); });
}

// Int(x): the whole number at or below x.
void sqlInt(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) { resultNumber(ctx, std::floor(x[0])); });
}

// Round(x[, places]): halves to the even neighbour, as the dialect rounds.
void sqlRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        const int places = argc > 1 ? int(roundEven(x[1])) : 0;
        if (places < 0 || places > 15) return sqlite3_result_error(ctx, "invalid procedure call", -1);
        const double scale = std::pow(10.0, places), scaled = x[0] * scale;
        // From 2^52 on a double holds no fraction: nothing to round (and 1E308 * 100 would
        // pass the range).
        const double r = std::fabs(scaled) >= 4503599627370496.0 ? x[0] : roundEven(scaled) / scale;
        if (places == 0) return resultNumber(ctx, r);
        resultDouble(ctx, r);
    });
}

// Fix(x): the whole part, toward zero (Int goes down: Int(-8.4) is -9, Fix(-8.4) is -8).
void sqlFix(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) { resultNumber(ctx, std::trunc(x[0])); });
}

// Sgn(x): 1, 0 or -1.
void sqlSgn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) { sqlite3_result_int(ctx, x[0] > 0 ? 1 : x[0] < 0 ? -1 : 0); });
}

// Val(text): the number the text begins with, blanks anywhere skipped ("1615 198th" is
// 1615198); &H and &O begin a hexadecimal and an octal number, which count as the signed
// 16- or 32-bit whole number of their bits (&HFFFF is -1); 0 when no number begins it.
void sqlVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return resultError(ctx, "invalid use of Null");
    QString s;
    for (QChar c : textOf(argv[0]))
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != QChar(0x3000)) s += c;
    if (s.startsWith(u'&')) {
        int base = 8, i = 1;
        if (s.size() > 1 && (s[1] == u'H' || s[1] == u'h')) base = 16, i = 2;
        else if (s.size() > 1 && (s[1] == u'O' || s[1] == u'o')) i = 2;
        quint64 v = 0;
        int digits = 0;
        for (; i < s.size(); ++i) {
            const int d = QStringLiteral("0123456789abcdef").indexOf(s[i].toLower());
            if (d < 0 || d >= base) break;
            v = v * quint64(base) + quint64(d);
            if (++digits > 22 || v > 0xFFFFFFFFull) return resultError(ctx, "overflow");
        }
        if (v <= 0xFFFF) return sqlite3_result_int(ctx, qint16(quint16(v)));
        return sqlite3_result_int64(ctx, qint32(quint32(v)));
    }
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?)"));
    const auto m = number.match(s);
    if (!m.hasMatch()) return sqlite3_result_int(ctx, 0);
    QString text = m.captured(0);
    text.replace(u'D', u'E').replace(u'd', u'e');
    // An exponent without digits is no exponent ("1e" is 1).
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return resultError(ctx, "overflow");
    resultNumber(ctx, d);
}

// --- logic on numbers -------------------------------------------------------------------

// And, Or, Xor, Eqv, Imp and Not bit by bit on whole numbers; true (-1) and false (0)
// are the numbers of all bits and none. Null: False And Null is False, True Or Null is
// True, anything else with Null is Null.
enum class Logic { And, Or, Xor, Eqv, Imp };

bool bitsArg(sqlite3_context* ctx, sqlite3_value* v, std::optional<qint64>& out) {
    if (isNull(v)) return true;
    double d;
    if (!numberArg(v, d) || !std::isfinite(d) || std::fabs(d) > 9.2e18) {
        resultError(ctx, "type mismatch");
        return false;
    }
    out = qint64(roundEven(d));
    return true;
}

template <Logic L>
void sqlLogic(sqlite3_context* ctx, int, sqlite3_value** argv) {
    std::optional<qint64> a, b;
    if (!bitsArg(ctx, argv[0], a) || !bitsArg(ctx, argv[1], b)) return;
    if (L == Logic::Imp && a) a = ~*a;  // a Imp b is (Not a) Or b
    if (!a || !b) {
        const std::optional<qint64> known = a ? a : b;
        if ((L == Logic::And && known == 0) || ((L == Logic::Or || L == Logic::Imp) && known == -1))
            return sqlite3_result_int64(ctx, *known);
        return resultNull(ctx);
    }
    switch (L) {
    case Logic::And: return sqlite3_result_int64(ctx, *a & *b);
    case Logic::Or:
    case Logic::Imp: return sqlite3_result_int64(ctx, *a | *b);
    case Logic::Xor: return sqlite3_result_int64(ctx, *a ^ *b);
    case Logic::Eqv: return sqlite3_result_int64(ctx, ~(*a ^ *b));
    }
}

void sqlNot(sqlite3_context* ctx, int, sqlite3_value** argv) {
    std::optional<qint64> a;
    if (!bitsArg(ctx, argv[0], a)) return;
    if (!a) return resultNull(ctx);
    sqlite3_result_int64(ctx, ~*a);
}

// JetAll(r, state) and JetAny(r, state): the last step of a comparison with ALL or ANY over
// a subquery. r is the comparison with the deciding value of the subquery (1, 0 or Null),
// state what the subquery held: 0 no values, 1 known values only, 2 a Null among them.
// Over no values ALL holds and ANY does not; with a Null among them only an answer that
// the Null cannot change stands (ALL false, ANY true), anything else is Null.
template <bool All>
void sqlQuantified(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int state = sqlite3_value_int(argv[1]);
    if (state == 0) return sqlite3_result_int(ctx, All ? 1 : 0);
    if (isNull(argv[0])) return resultNull(ctx);
    const bool holds = sqlite3_value_int(argv[0]) != 0;
    if (state == 1 || holds != All) return sqlite3_result_int(ctx, holds ? 1 : 0);
    resultNull(ctx);
}

// --- Null and the empty value -----------------------------------------------------------

// Nz(x): for Null the empty value, which arithmetic reads as 0 and texts as "" (Nz(Null) + 2
// is 2, Nz(Null) & "a" is "a"); Nz(x, y): y for Null.
void sqlNz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!isNull(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_zeroblob(ctx, 0);
}

}  // namespace

namespace DialectFunctionGroups {

bool registerNumbers(sqlite3* db) {
    const Function functions[] = {
        {"JetDiv", 2, sqlDiv},
        {"JetIntDiv", 2, sqlIntDiv},
        {"JetMod", 2, sqlMod},
        {"JetMul", 2, sqlMul},
        {"JetPow", 2, sqlPow},
        {"JetAdd", 2, sqlAdd},
        {"JetSub", 2, sqlSub},
        {"CInt", 1, sqlWhole<-32768, 32767>},
        {"CLng", 1, sqlWhole<kLongLow, kLongHigh>},
        {"CDbl", 1, sqlCDbl},
        {"Int", 1, sqlInt},
        {"Fix", 1, sqlFix},
        {"Sgn", 1, sqlSgn},
        {"Val", 1, sqlVal},
        {"JetRound", 1, sqlRound},
        {"JetRound", 2, sqlRound},
        {"JetAnd", 2, sqlLogic<Logic::And>},
        {"JetOr", 2, sqlLogic<Logic::Or>},
        {"JetXor", 2, sqlLogic<Logic::Xor>},
        {"JetEqv", 2, sqlLogic<Logic::Eqv>},
        {"JetImp", 2, sqlLogic<Logic::Imp>},
        {"JetNot", 1, sqlNot},
        {"JetAll", 2, sqlQuantified<true>},
        {"JetAny", 2, sqlQuantified<false>},
        {"Nz", 1, sqlNz},
        {"Nz", 2, sqlNz},
    };
    return registerAll(db, functions);
}

}  // namespace DialectFunctionGroups
