#include "platform/db/DialectFunctions.h"

#include "platform/db/DateText.h"
#include "platform/db/JetFormat.h"
#include "platform/db/LikePattern.h"
#include "platform/db/SqlValues.h"
#include "platform/db/StatementGuard.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <sqlite3.h>
#include <vector>

using namespace SqlValues;

namespace DialectText {

qsizetype find(const QString& text, const QString& sought, qsizetype from, bool ignoreCase, bool* gaveUp) {
    if (gaveUp) *gaveUp = false;
    if (from < 0) from = 0;
    if (sought.isEmpty()) return from <= text.size() ? from : -1;
    const QString t = ignoreCase ? text.toCaseFolded() : text;
    const QString s = ignoreCase ? sought.toCaseFolded() : sought;
    const qsizetype n = t.size(), m = s.size();
    if (m > n - from) return -1;
    // Knuth, Morris and Pratt: no place of the text is looked at twice, however the
    // sought text repeats itself.
    std::vector<qsizetype> border(size_t(m), 0);
    for (qsizetype i = 1, k = 0; i < m; ++i) {
        while (k > 0 && s[i] != s[k]) k = border[size_t(k - 1)];
        if (s[i] == s[k]) ++k;
        border[size_t(i)] = k;
    }
    for (qsizetype i = from, k = 0; i < n; ++i) {
        if ((i & 0xFFFFF) == 0 && typedStatementMustStop()) {
            if (gaveUp) *gaveUp = true;
            return -1;
        }
        while (k > 0 && t[i] != s[k]) k = border[size_t(k - 1)];
        if (t[i] == s[k]) ++k;
        if (k == m) return i - m + 1;
    }
    return -1;
}

}  // namespace DialectText

namespace {

// The longest text a function may make on this connection, in bytes of UTF-8.
qint64 lengthLimit(sqlite3_context* ctx) { return sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1); }

// A truth argument: any number but 0 is true.
bool truthArg(sqlite3_context* ctx, sqlite3_value* v, bool& out) {
    double d = 0;
    if (!isNull(v) && !numberArg(v, d)) {
        resultError(ctx, "type mismatch");
        return false;
    }
    out = d != 0;
    return true;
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

// --- dates ------------------------------------------------------------------------------

// The month an English name or its beginning of three letters or more names ("Feb",
// "february"), by the names Format's "mmmm" writes; 0 for none.
int monthOfName(const QString& name) {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString n = name.toLower();
    if (n.size() < 3) return 0;
    for (int m = 1; m <= 12; ++m)
        if (english.monthName(m, QLocale::LongFormat).toLower().startsWith(n)) return m;
    return 0;
}

// The date a text names as a Japanese system reads dates: "2004/1/5" (with a time or
// without), "2004-01-05", "2004年1月5日", with an era ("平成16年1月5日", "H16.1.5"),
// "1/5/2004", "January 5, 2004" or "5 January 2004".
std::optional<QDate> readDate(const QString& typed) {
    const QString text = typed.trimmed();
    if (const auto d = looseDate(text)) return d->date();
    static const QRegularExpression mdy(QStringLiteral(R"(^(\d{1,2})\s*[/-]\s*(\d{1,2})\s*[/-]\s*(\d{4})$)"));
    if (const auto m = mdy.match(text); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    static const QRegularExpression japanese(QStringLiteral(
        R"(^(\p{Han}{1,2}|[A-Za-z])?\s*(\d{1,4}|元)\s*[年./-]\s*(\d{1,2})\s*[月./-]\s*(\d{1,2})\s*日?$)"));
    if (const auto m = japanese.match(text); m.hasMatch()) {
        int year = m.captured(2) == QStringLiteral("元") ? 1 : m.captured(2).toInt();
        if (!m.captured(1).isEmpty()) {
            const QDate start = JetFormat::eraStart(m.captured(1));
            if (!start.isValid()) return std::nullopt;
            year += start.year() - 1;
        } else if (m.captured(2) == QStringLiteral("元")) {
            return std::nullopt;
        }
        const QDate d(year, m.captured(3).toInt(), m.captured(4).toInt());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    static const QRegularExpression english1(QStringLiteral(R"(^([A-Za-z]+)\.?\s+(\d{1,2}),?\s+(\d{4})$)"));
    static const QRegularExpression english2(QStringLiteral(R"(^(\d{1,2})\s+([A-Za-z]+)\.?,?\s+(\d{4})$)"));
    const auto e1 = english1.match(text), e2 = english2.match(text);
    if (e1.hasMatch() || e2.hasMatch()) {
        const auto& m = e1.hasMatch() ? e1 : e2;
        const int month = monthOfName(m.captured(e1.hasMatch() ? 1 : 2));
        const QDate d(m.captured(3).toInt(), month, m.captured(e1.hasMatch() ? 2 : 1).toInt());
        return month > 0 && d.isValid() ? std::optional(d) : std::nullopt;
    }
    return std::nullopt;
}

// DateValue(x): the date of a text that names one, or of a date value (its time dropped).
void sqlDateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return resultNull(ctx);
    std::optional<QDate> d;
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        d = readDate(argText(argv[0]));
    } else if (const auto dt = dateArg(argv[0])) {
        d = dt->date();
    }
    if (!d) return resultError(ctx, "type mismatch");
    resultDate(ctx, DateText::wallClock(*d));
}

// TimeSerial(h, m, s): the clock time of those parts, carried over as needed
// (TimeSerial(12 - 6, -15, 0) is 5:45:00); a time alone stands on day zero.
void sqlTimeSerial(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    numbers(ctx, argc, argv, [&](const double* x) {
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(x[i]) || std::fabs(x[i]) > 32768) return resultError(ctx, "overflow");
        const qint64 seconds = qint64(roundEven(x[0])) * 3600 + qint64(roundEven(x[1])) * 60 + qint64(roundEven(x[2]));
        resultDate(ctx, DateText::wallClock(DateText::dayZero()).addSecs(seconds));
    });
}

// MonthName(m[, short]): "1月" .. "12月"; short "1" .. "12", as a Japanese system names them.
void sqlMonthName(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return resultError(ctx, "invalid use of Null");
    qint64 m;
    bool abbreviated = false;
    if (!wholeArg(ctx, argv[0], 1, 12, m) || (argc > 1 && !truthArg(ctx, argv[1], abbreviated))) return;
    resultText(ctx, QString::number(m) + (abbreviated ? QString() : QStringLiteral("月")));
}

// WeekdayName(w[, short[, firstday]]): "日曜日" .. "土曜日", short "日" .. "土"; w counts
// from firstday (1 Sunday .. 7 Saturday; 0, the system's, is Sunday).
void sqlWeekdayName(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return resultError(ctx, "invalid use of Null");
    qint64 w, first = 0;
    bool abbreviated = false;
    if (!wholeArg(ctx, argv[0], 1, 7, w) || (argc > 1 && !truthArg(ctx, argv[1], abbreviated)) ||
        (argc > 2 && !isNull(argv[2]) && !wholeArg(ctx, argv[2], 0, 7, first)))
        return;
    const int sunday0 = int((std::max<qint64>(first, 1) - 1 + w - 1) % 7);
    resultText(ctx, JetFormat::weekdayName(sunday0, !abbreviated));
}

// --- texts ------------------------------------------------------------------------------

// A text of `n` copies of `c`, refused when it would pass the length limit.
void repeated(sqlite3_context* ctx, qint64 n, QChar c) {
    const QByteArray unit = QString(c).toUtf8();
    if (n * unit.size() > lengthLimit(ctx)) return sqlite3_result_error_toobig(ctx);
    QByteArray out;
    if (unit.size() == 1) out = QByteArray(qsizetype(n), unit[0]);
    else out = unit.repeated(qsizetype(n));
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// Space(n): n blanks.
void sqlSpace(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return resultError(ctx, "invalid use of Null");
    qint64 n;
    if (wholeArg(ctx, argv[0], 0, 2147483647, n)) repeated(ctx, n, u' ');
}

// String(n, c): n times the first character of c, or of the character whose code c is.
void sqlString(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return resultNull(ctx);
    qint64 n;
    if (!wholeArg(ctx, argv[0], 0, 2147483647, n)) return;
    QChar c;
    if (sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        const QString s = argText(argv[1]);
        if (s.isEmpty()) return resultError(ctx, "invalid procedure call");
        c = s[0];
    } else {
        qint64 code;
        if (!wholeArg(ctx, argv[1], 0, 65535, code)) return;
        c = QChar(char16_t(code));
    }
    repeated(ctx, n, c);
}

// Replace(text, find, with[, start[, count[, compare]]]): the text from `start` on, with
// `count` (-1: every) places of `find` replaced, found without regard to case when
// compare is 1 (text); binary by default.
void sqlReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i])) return resultNull(ctx);
    qint64 start = 1, count = -1, compare = 0;
    if ((argc > 3 && !wholeArg(ctx, argv[3], 1, 2147483647, start)) ||
        (argc > 4 && !wholeArg(ctx, argv[4], -1, 2147483647, count)) ||
        (argc > 5 && !wholeArg(ctx, argv[5], 0, 2, compare)))
        return;
    const QString text = textOf(argv[0]).mid(qsizetype(start - 1));
    const QString sought = textOf(argv[1]), with = textOf(argv[2]);
    if (sought.isEmpty() || count == 0) return resultText(ctx, text);
    // Folded once for all the searches, not again by each: a text of many places would
    // otherwise be folded once per place, in time that grows with its square.
    const QString folded = compare != 0 ? text.toCaseFolded() : text;
    const QString foldedSought = compare != 0 ? sought.toCaseFolded() : sought;
    const qint64 limit = lengthLimit(ctx);
    QString out;
    qsizetype from = 0;
    for (qint64 done = 0; count < 0 || done < count; ++done) {
        bool gaveUp = false;
        const qsizetype at = DialectText::find(folded, foldedSought, from, false, &gaveUp);
        if (gaveUp) return resultError(ctx, "interrupted");
        if (at < 0) break;
        out += QStringView(text).mid(from, at - from);
        out += with;
        from = at + sought.size();
        if (out.size() > limit) return sqlite3_result_error_toobig(ctx);
    }
    out += QStringView(text).mid(from);
    resultText(ctx, out);
}

// The blanks a Japanese system's Trim takes away: the ASCII and the ideographic one.
bool isTrimmed(QChar c) { return c == u' ' || c == QChar(0x3000); }

template <bool Left, bool Right>
void sqlTrim(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return resultNull(ctx);
    const QString s = textOf(argv[0]);
    qsizetype b = 0, e = s.size();
    if (Left)
        while (b < e && isTrimmed(s[b])) ++b;
    if (Right)
        while (e > b && isTrimmed(s[e - 1])) --e;
    resultText(ctx, s.mid(b, e - b));
}

// JetLike(value, pattern, ado): 1 when the value matches, else 0; NULL for a NULL. A
// pattern that stays the same for every row is read once.
void sqlLike(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return resultNull(ctx);
    const LikePattern* pattern = static_cast<const LikePattern*>(sqlite3_get_auxdata(ctx, 1));
    LikePattern* fresh = nullptr;
    if (!pattern) {
        auto read = LikePattern::read(textOf(argv[1]), sqlite3_value_int(argv[2]) != 0);
        if (!read) return resultError(ctx, "invalid pattern");
        pattern = fresh = new LikePattern(std::move(*read));
    }
    bool gaveUp = false;
    const bool hit = pattern->matches(textOf(argv[0]), typedStatementMustStop, &gaveUp);
    // Kept for the next rows; SQLite may also drop it at once.
    if (fresh) sqlite3_set_auxdata(ctx, 1, fresh, [](void* p) { delete static_cast<LikePattern*>(p); });
    if (gaveUp) return resultError(ctx, "interrupted");
    sqlite3_result_int(ctx, hit ? 1 : 0);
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

}  // namespace

bool registerDialectFunctions(sqlite3* db) {
    struct Fn {
        const char* name;
        int args;
        void (*f)(sqlite3_context*, int, sqlite3_value**);
    };
    const Fn fns[] = {
        {"Fix", 1, sqlFix},
        {"Sgn", 1, sqlSgn},
        {"Val", 1, sqlVal},
        {"DateValue", 1, sqlDateValue},
        {"TimeSerial", 3, sqlTimeSerial},
        {"MonthName", 1, sqlMonthName},
        {"MonthName", 2, sqlMonthName},
        {"WeekdayName", 1, sqlWeekdayName},
        {"WeekdayName", 2, sqlWeekdayName},
        {"WeekdayName", 3, sqlWeekdayName},
        {"Space", 1, sqlSpace},
        {"JetString", 2, sqlString},
        {"JetReplace", 3, sqlReplace},
        {"JetReplace", 4, sqlReplace},
        {"JetReplace", 5, sqlReplace},
        {"JetReplace", 6, sqlReplace},
        {"JetTrim", 1, sqlTrim<true, true>},
        {"JetLTrim", 1, sqlTrim<true, false>},
        {"JetRTrim", 1, sqlTrim<false, true>},
        {"JetLike", 3, sqlLike},
        {"JetAnd", 2, sqlLogic<Logic::And>},
        {"JetOr", 2, sqlLogic<Logic::Or>},
        {"JetXor", 2, sqlLogic<Logic::Xor>},
        {"JetEqv", 2, sqlLogic<Logic::Eqv>},
        {"JetImp", 2, sqlLogic<Logic::Imp>},
        {"JetNot", 1, sqlNot},
    };
    for (const Fn& f : fns)
        if (sqlite3_create_function(db, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.f, nullptr,
                                    nullptr) != SQLITE_OK)
            return false;
    return true;
}
