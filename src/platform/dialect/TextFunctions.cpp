// The dialect's text functions: parts of texts, searching and replacing, case, blanks,
// repeated characters, joining with &, Like, and the comparison without regard to case
// (the collation JETTEXT). None takes longer than its input and output need, or makes a
// value longer than the connection's length limit; those that may walk long texts ask the
// running typed statement whether to stop (StatementGuard.h).

#include "platform/db/DateText.h"
#include "platform/db/StatementGuard.h"
#include "platform/dialect/FunctionGroups.h"
#include "platform/dialect/LikePattern.h"
#include "platform/dialect/SqlValues.h"

#include <QCollator>
#include <QLocale>
#include <cctype>
#include <sqlite3.h>
#include <vector>

namespace {

using namespace SqlValues;

// The place of `sought` in `text` from `from` on (0-based), -1 when it is not there; in
// time that grows with the two lengths added, not multiplied. `gaveUp` is set when the
// running statement was stopped meanwhile.
qsizetype findText(const QString& text, const QString& sought, qsizetype from, bool ignoreCase, bool* gaveUp) {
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

// The longest text a function may make on this connection, in bytes of UTF-8.
qint64 lengthLimit(sqlite3_context* ctx) { return sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1); }

// A count argument of the text functions: a whole number not below `least`.
bool countArg(sqlite3_context* ctx, sqlite3_value* v, int least, qint64& out) { return wholeArg(ctx, v, least, 2e9, out); }

// The counts of Left, Right and Mid are whole numbers: a Null among them is an error,
// while a Null text gives Null.
bool nullCount(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 1; i < argc; ++i)
        if (isNull(argv[i])) {
            resultError(ctx, "invalid use of Null");
            return true;
        }
    return false;
}

void sqlMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullCount(ctx, argc, argv)) return;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    qint64 start, length = -1;
    if (!countArg(ctx, argv[1], 1, start) || (argc > 2 && !countArg(ctx, argv[2], 0, length))) return;
    resultText(ctx, textOf(argv[0]).mid(start - 1, length));
}

void sqlLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullCount(ctx, argc, argv)) return;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    qint64 n;
    if (countArg(ctx, argv[1], 0, n)) resultText(ctx, textOf(argv[0]).left(n));
}

void sqlRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (nullCount(ctx, argc, argv)) return;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    qint64 n;
    if (countArg(ctx, argv[1], 0, n)) resultText(ctx, textOf(argv[0]).right(n));
}

void sqlLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, textOf(argv[0]).size());
}

// InStr([start,] text, sought[, compare]): the place of `sought` from `start` on, 0 when it
// is not there; without regard to case unless compare is 0 (binary).
void sqlInStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const bool hasStart = argc >= 3;
    qint64 start = 1;
    if (hasStart && (isNull(argv[0]) || !countArg(ctx, argv[0], 1, start))) {
        if (isNull(argv[0])) sqlite3_result_error(ctx, "invalid use of Null", -1);
        return;
    }
    sqlite3_value* text = argv[hasStart ? 1 : 0];
    sqlite3_value* sought = argv[hasStart ? 2 : 1];
    if (isNull(text) || isNull(sought)) return sqlite3_result_null(ctx);
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    if (argc == 4) {
        double c;
        if (!numberArg(argv[3], c)) return sqlite3_result_error(ctx, "invalid procedure call", -1);
        if (c == 0) cs = Qt::CaseSensitive;
    }
    const QString t = textOf(text), s = textOf(sought);
    if (start > t.size()) return sqlite3_result_int(ctx, 0);
    bool gaveUp = false;
    const qint64 at = findText(t, s, start - 1, cs == Qt::CaseInsensitive, &gaveUp);
    if (gaveUp) return sqlite3_result_error(ctx, "interrupted", -1);
    sqlite3_result_int64(ctx, at + 1);
}

template <bool Upper>
void sqlCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, Upper ? textOf(argv[0]).toUpper() : textOf(argv[0]).toLower());
}

void sqlCStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]));
}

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

// String(n, c): n times the first character of c, or of the character whose code c is; a
// code above 255 is taken Mod 256 (String(2, 321) is "AA").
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
        if (!wholeArg(ctx, argv[1], 0, 2147483647, code)) return;
        c = QChar(char16_t(code % 256));
    }
    repeated(ctx, n, c);
}

// Replace(text, find, with[, start[, count[, compare]]]): the text from `start` on, with
// `count` (-1: every) places of `find` replaced, found without regard to case when
// compare is 1 (text); binary by default. Every argument is a text or a number of its
// own: a Null among them is an error, Replace(Null, "a", "b") too.
void sqlReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i])) return resultError(ctx, "invalid use of Null");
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
        const qsizetype at = findText(folded, foldedSought, from, false, &gaveUp);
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

// Appends a value as textOf writes it, in UTF-8.
void appendText(QByteArray& out, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER: out += QByteArray::number(sqlite3_value_int64(v)); return;
    case SQLITE_TEXT: {
        const QByteArrayView bytes = argBytes(v);
        char date[19];
        const int n = DateText::shown(bytes, date);
        if (n >= 0)
            out.append(date, n);
        else
            out.append(bytes);
        return;
    }
    default: out += textOf(v).toUtf8();
    }
}

// a & b: both as texts, an empty value as ""; NULL only when both are.
void sqlConcat(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) && isNull(argv[1])) return sqlite3_result_null(ctx);
    QByteArray out;
    out.reserve(64);
    appendText(out, argv[0]);
    appendText(out, argv[1]);
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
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

// JETTEXT: texts compared without regard to case, in Japanese order otherwise. Codes and
// other texts of ASCII letters and digits alone are compared byte by byte with the case
// folded, which gives the same answer without the collator.
int jetTextCompare(void* arg, int n1, const void* s1, int n2, const void* s2) {
    const auto* a = static_cast<const unsigned char*>(s1);
    const auto* b = static_cast<const unsigned char*>(s2);
    auto plain = [](const unsigned char* s, int n) {
        for (int i = 0; i < n; ++i)
            if (!std::isalnum(s[i])) return false;
        return true;
    };
    if (plain(a, n1) && plain(b, n2)) {
        for (int i = 0; i < n1 && i < n2; ++i) {
            const int ca = std::tolower(a[i]), cb = std::tolower(b[i]);
            if (ca != cb) return ca < cb ? -1 : 1;
        }
        return n1 == n2 ? 0 : n1 < n2 ? -1 : 1;
    }
    const QString fa = QString::fromUtf8(static_cast<const char*>(s1), n1).toCaseFolded();
    const QString fb = QString::fromUtf8(static_cast<const char*>(s2), n2).toCaseFolded();
    if (fa == fb) return 0;
    const int c = static_cast<const QCollator*>(arg)->compare(fa, fb);
    return c != 0 ? c : QString::compare(fa, fb, Qt::CaseSensitive);
}

void destroyCollator(void* arg) { delete static_cast<QCollator*>(arg); }

}  // namespace

namespace DialectFunctionGroups {

bool registerTexts(sqlite3* db) {
    const Function functions[] = {
        {"Mid", 2, sqlMid},
        {"Mid", 3, sqlMid},
        {"JetLeft", 2, sqlLeft},
        {"JetRight", 2, sqlRight},
        {"Len", 1, sqlLen},
        {"InStr", 2, sqlInStr},
        {"InStr", 3, sqlInStr},
        {"InStr", 4, sqlInStr},
        {"UCase", 1, sqlCase<true>},
        {"LCase", 1, sqlCase<false>},
        {"CStr", 1, sqlCStr},
        {"Space", 1, sqlSpace},
        {"JetString", 2, sqlString},
        {"JetReplace", 3, sqlReplace},
        {"JetReplace", 4, sqlReplace},
        {"JetReplace", 5, sqlReplace},
        {"JetReplace", 6, sqlReplace},
        {"JetTrim", 1, sqlTrim<true, true>},
        {"JetLTrim", 1, sqlTrim<true, false>},
        {"JetRTrim", 1, sqlTrim<false, true>},
        {"JetConcat", 2, sqlConcat},
        {"JetLike", 3, sqlLike},
    };
    if (!registerAll(db, functions)) return false;
    auto* folded = new QCollator(QLocale(QLocale::Japanese, QLocale::Japan));
    folded->setCaseSensitivity(Qt::CaseSensitive);
    // On failure SQLite calls the destructor itself.
    return sqlite3_create_collation_v2(db, "JETTEXT", SQLITE_UTF8, folded, jetTextCompare, destroyCollator) ==
           SQLITE_OK;
}

}  // namespace DialectFunctionGroups
