// The translation's tokens: the text split into literals, names, numbers and signs, what
// each token is, and the first pass that works on the tokens alone.

#include "platform/dialect/DateReading.h"
#include "platform/dialect/JetSqlPrivate.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace JetSql::detail {

namespace {


// Any character beyond ASCII may stand in a name (Japanese names), except a blank: the
// ideographic blank of Japanese input separates words as the ASCII one does.
bool isWordChar(QChar c) {
    // Besides letters, digits, "_" and "$", any non-blank character above 0x7f joins a word, so a
    // run such as "名前$1" is one Word token.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || (c.unicode() > 0x7f && !c.isSpace());
}

}  // namespace

std::optional<std::vector<Token>> tokenize(const QString& s, QString& error) {
    std::vector<Token> out;
    int i = 0;
    const int n = s.size();
    auto push = [&](Kind k, int from, int to) { out.push_back({k, s.mid(from, to - from), s.mid(from, to - from)}); };
    while (i < n) {
        const QChar c = s[i];
        const int from = i;
        if (c.isSpace()) {
            // The ideographic blank of Japanese input separates words as the ASCII one does.
            while (i < n && s[i].isSpace()) ++i;
            push(Kind::Space, from, i);
            // Only out is changed, so text keeps the blanks as typed.
            out.back().out.replace(QChar(0x3000), u' ');
        } else if ((c == u'-' && i + 1 < n && s[i + 1] == u'-') || (c == u'/' && i + 1 < n && s[i + 1] == u'*')) {
            // A comment is a blank, so that nothing appended at the end falls into it.
            const bool line = c == u'-';
            const int end = line ? s.indexOf(u'\n', i) : s.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0 && !line) {
                error = QStringLiteral("unclosed comment");
                return std::nullopt;
            }
            i = end < 0 ? n : line ? end : end + 2;
            push(Kind::Space, from, i);
            out.back().out = QStringLiteral(" ");
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote stands for the quote itself.
            ++i;
            // Example: "'it''s'" is one token, because the doubled quote in the middle skips both
            // characters and only the last quote ends the loop.
            for (;;) {
                if (i >= n) {
                    error = QStringLiteral("unclosed text literal");
                    return std::nullopt;
                }
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // The token keeps its quotes; the opening quote decides Text or DqText.
            push(c == u'\'' ? Kind::Text : Kind::DqText, from, i);
        } else if (c == u'#' || c == u'[') {
            const QChar close = c == u'#' ? u'#' : u']';
            // Nothing escapes the closing character here: "[a]]" ends at the first "]".
            const int end = s.indexOf(close, i + 1);
            if (end < 0) {
                error = c == u'#' ? QStringLiteral("unclosed date literal") : QStringLiteral("unclosed bracket");
                return std::nullopt;
            }
            i = end + 1;
            push(c == u'#' ? Kind::Date : Kind::Bracket, from, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == u'.')) ++i;
            // An exponent is taken only when a digit follows the "e" or its sign: "2e-3" is one
            // Number, while "2ex" gives Number "2" and Word "ex".
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                int j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit()) ++i;
                }
            }
            push(Kind::Number, from, i);
        } else if (isWordChar(c)) {
            while (i < n && isWordChar(s[i])) ++i;
            push(Kind::Word, from, i);
        } else {
            static const QStringList pairs{"<=", ">=", "<>", "!=", "==", "||"};
            // Only the six pairs listed become one Symbol; "<-" gives "<" and "-".
            i += (i + 1 < n && pairs.contains(s.mid(i, 2))) ? 2 : 1;
            push(Kind::Symbol, from, i);
        }
    }
    return out;
}

// Strips the first and last character and undoes doubled quotes of the opening kind: "'it''s'"
// gives it's. Works for Text and DqText; t.text must not be empty.
QString literalContent(const Token& t) {
    const QChar q = t.text[0];
    QString inner = t.text.mid(1, t.text.size() - 2);
    inner.replace(QString(2, q), QString(q));
    return inner;
}

// The inverse of literalContent for single quotes: it's gives 'it''s'.
QString quoted(const QString& content) {
    QString c = content;
    c.replace(u'\'', QStringLiteral("''"));
    return u'\'' + c + u'\'';
}

bool isWord(const Token& t, const char* w) {
    return t.kind == Kind::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}
bool isSymbol(const Token& t, const char* s) { return t.kind == Kind::Symbol && t.text == QLatin1String(s); }
bool isComparison(const Token& t) {
    static const QStringList ops{"=", "==", "<>", "!=", "<", ">", "<=", ">="};
    return t.kind == Kind::Symbol && ops.contains(t.text);
}
bool isTextLiteral(const Token& t) { return t.kind == Kind::Text || t.kind == Kind::DqText; }
// The trimmed content when it is only the ASCII digits 0 to 9: " 42 " gives "42"; "", "4a" and
// "-1" give nothing.
std::optional<QString> digitText(const QString& content) {
    const QString d = content.trimmed();
    if (d.isEmpty()) return std::nullopt;
    for (QChar c : d)
        if (c < u'0' || c > u'9') return std::nullopt;
    return d;
}
// True when any character has different lower and upper forms; digits and signs alone give false.
bool hasCase(const QString& s) {
    for (QChar c : s)
        if (c.toLower() != c.toUpper()) return true;
    return false;
}

bool isKeyword(const Token& t) {
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char* w :
             {"select", "from", "where", "and", "or", "not", "as", "on", "join", "inner", "outer", "left", "right", "full",
              "cross", "natural", "group", "by", "order", "having", "union", "intersect", "except", "all", "distinct",
              "distinctrow", "like", "glob", "regexp", "match", "in", "between", "is", "when", "then", "else", "end",
              "set", "values", "into", "insert", "update", "delete", "asc", "desc", "limit", "offset", "exists", "with",
              "recursive", "top", "percent", "create", "table", "drop", "index", "view", "alter", "escape", "collate",
              "default", "unique", "primary", "key", "references", "trigger", "begin", "commit", "rollback",
              "transaction", "pragma", "attach", "detach", "vacuum", "mod", "using", "over", "partition", "window",
              "filter", "returning", "temp", "temporary", "if", "explain", "analyze", "reindex", "savepoint", "release",
              "to", "add", "column", "rename", "do", "nothing", "conflict", "replace", "abort", "fail", "ignore",
              "indexed", "isnull", "notnull", "eqv", "imp", "xor", "nulls", "first", "last"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    // Compared on the lowered text, so "SELECT" and "Select" both count.
    return t.kind == Kind::Word && words.contains(t.text.toLower());
}

bool isCallableKeyword(const Token& t) {
    return isWord(t, "left") || isWord(t, "right") || isWord(t, "isnull") || isWord(t, "replace") ||
           isWord(t, "first") || isWord(t, "last");
}

namespace {

// The first pass, on the tokens alone: one statement, no PRAGMA, no deeper nesting than
// allowed, date literals, double-quoted texts, DELETE * FROM.
class Prepass {
public:
    // Keeps a reference to the caller's vector and never adds or removes tokens, only changes
    // their out; indices therefore stay valid throughout the pass.
    explicit Prepass(std::vector<Token>& t) : m_t(t) {}

    // The index of the first non-blank token after i, or size() when none; at() is false for
    // size(), which is how callers test for the end.
    int next(int i) const {
        for (++i; i < int(m_t.size()); ++i)
            if (m_t[i].kind != Kind::Space) return i;
        return int(m_t.size());
    }
    bool at(int i) const { return i >= 0 && i < int(m_t.size()); }
    // Drops a token and the blank after it.
    void drop(int i) {
        // Only out is cleared, so text and the token count stay the same.
        m_t[i].out.clear();
        if (at(i + 1) && m_t[i + 1].kind == Kind::Space) m_t[i + 1].out.clear();
    }

    // The checks run in order and the first failure stops the chain with error set; rewrites runs
    // only when all pass, and the comma makes it count as true.
    bool run(QString& error) { return oneStatement(error) && nesting(error) && dates(error) && (rewrites(), true); }

private:
    // One statement: a ";" may end the text, and only blanks may follow it. The dialect
    // has no PRAGMA, and SQLite's would reach past the book's data (its version numbers,
    // the file's own settings).
    bool oneStatement(QString& error) {
        // The first non-blank token; on an empty list next(0) returns 0, which at() rejects.
        const int first = at(0) && m_t[0].kind != Kind::Space ? 0 : next(0);
        if (at(first) && isWord(m_t[first], "pragma")) {
            error = QStringLiteral("no PRAGMA");
            return false;
        }
        // Each ";" must be followed by blanks only: "select 1;" passes with the ";" cleared from
        // out, while "select 1; select 2" and ";;" fail.
        for (int i = 0; i < int(m_t.size()); ++i) {
            if (!isSymbol(m_t[i], ";")) continue;
            if (at(next(i))) {
                error = QStringLiteral("more than one statement");
                return false;
            }
            m_t[i].out.clear();
        }
        return true;
    }

    // Parentheses (and CASE ... END) within each other, and signs or Nots one after
    // another, at most kMaxNesting deep: the translation follows each level by a call of
    // its own, and so does SQLite's parser.
    bool nesting(QString& error) {
        // depth counts open "(" and CASE, closed by ")" or END and never below zero; run counts
        // prefix signs in a row, blanks between them not breaking it. Breaking as soon as either
        // passes the limit leaves that value for the test below.
        int depth = 0, run = 0;
        for (const Token& t : m_t) {
            if (t.kind == Kind::Space) continue;
            if ((isSymbol(t, "(") || isWord(t, "case")) && ++depth > kMaxNesting) break;
            if (isSymbol(t, ")") || isWord(t, "end")) depth = std::max(depth - 1, 0);
            const bool prefix = isSymbol(t, "-") || isSymbol(t, "+") || isWord(t, "not");
            run = prefix ? run + 1 : 0;
            if (run > kMaxNesting) break;
        }
        if (depth <= kMaxNesting && run <= kMaxNesting) return true;
        error = QStringLiteral("nested more than %1 deep").arg(kMaxNesting);
        return false;
    }

    bool dates(QString& error) {
        for (Token& t : m_t) {
            if (t.kind != Kind::Date) continue;
            // The text between the two "#" is read by DateReading::dateLiteral, and out becomes
            // that result as a single-quoted text literal.
            const auto stored = DateReading::dateLiteral(t.text.mid(1, t.text.size() - 2));
            if (!stored) {
                error = QStringLiteral("no date: %1").arg(t.text);
                return false;
            }
            t.out = quoted(*stored);
        }
        return true;
    }

    void rewrites() {
        for (int i = 0; i < int(m_t.size()); ++i) {
            Token& t = m_t[i];
            // A double-quoted literal becomes single-quoted: "it's" gives 'it''s'.
            if (t.kind == Kind::DqText && t.out == t.text) t.out = quoted(literalContent(t));
            // DELETE * FROM t and DELETE t.* FROM t delete the rows of t.
            if (isWord(t, "delete")) {
                // For "DELETE t.* FROM t": the name and "." are dropped with their blanks, and
                // star moves on to the "*", so the test below drops it too, leaving "DELETE FROM
                // t".
                int star = next(i);
                if (at(star) && (m_t[star].kind == Kind::Word || m_t[star].kind == Kind::Bracket) && at(next(star)) &&
                    isSymbol(m_t[next(star)], ".") && at(next(next(star))) && isSymbol(m_t[next(next(star))], "*")) {
                    drop(star);
                    drop(next(star));
                    star = next(next(star));
                }
                // A "*" is dropped only when FROM follows it.
                if (at(star) && isSymbol(m_t[star], "*") && at(next(star)) && isWord(m_t[next(star)], "from")) drop(star);
            }
        }
    }

    std::vector<Token>& m_t;
};

}  // namespace

// Runs the first pass on tokens in place; false with error set when a check fails.
bool prepass(std::vector<Token>& tokens, QString& error) { return Prepass(tokens).run(error); }

// --- finding one's way among the tokens -------------------------------------------------

const Token& Emitter::tok(int i) const {
    // Any index outside the tokens gives one shared End token, so looking past either end needs no
    // bounds check.
    static const Token end{Kind::End, {}, {}};
    return i >= 0 && i < size() ? m_t[size_t(i)] : end;
}

// The first non-blank index at or after i, or end when there is none.
int Emitter::skip(int i, int end) const {
    while (i < end && tok(i).kind == Kind::Space) ++i;
    return i;
}

// The last non-blank index before i but not below b, or -1 when there is none.
int Emitter::previous(int b, int i) const {
    for (--i; i >= b; --i)
        if (tok(i).kind != Kind::Space) return i;
    return -1;
}

// Moves end back over trailing blanks, never below b.
int Emitter::trimEnd(int b, int end) const {
    while (end > b && tok(end - 1).kind == Kind::Space) --end;
    return end;
}

// Counts only Symbol tokens, so parentheses inside literals do not count; gives the ")" that
// brings the depth back to zero, or end when none does. open is expected to be the "(".
int Emitter::closing(int open, int end) const {
    int depth = 0;
    for (int i = open; i < end; ++i) {
        if (isSymbol(tok(i), "(")) ++depth;
        if (isSymbol(tok(i), ")") && --depth == 0) return i;
    }
    return end;
}

// The original texts, with each blank or comment as a single space; rewrites in out are not used.
QString Emitter::typedText(int b, int e) const {
    QString out;
    for (int i = b; i < e; ++i) out += tok(i).kind == Kind::Space ? QStringLiteral(" ") : tok(i).text;
    return out;
}

// Pieces of [b, e) between the commas that atTop reports; there is always at least one piece, so
// an empty range gives {b, e} and a trailing comma gives an empty last piece.
std::vector<std::pair<int, int>> Emitter::commaList(int b, int e) const {
    std::vector<std::pair<int, int>> out;
    int from = b;
    for (int c : atTop(b, e, [](const Token& t) { return isSymbol(t, ","); })) {
        out.push_back({from, c});
        from = c + 1;
    }
    out.push_back({from, e});
    return out;
}

}  // namespace JetSql::detail
