#include "platform/db/JetSql.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"

#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace JetSql {

namespace {

enum class Kind {
    Space,     // blanks and comments
    Text,      // '...'
    DqText,    // "..."
    Date,      // #...#
    Word,      // names and keywords
    Number,
    Bracket,   // [name]
    Symbol,    // operators and punctuation
};

struct Token {
    Kind kind;
    QString text;  // as typed
    QString out;   // what is written for it
};

// Any character beyond ASCII may stand in a name (Japanese names), except a blank: the
// ideographic blank of Japanese input separates words as the ASCII one does.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || (c.unicode() > 0x7f && !c.isSpace());
}

// Splits the text; nothing when a literal or a comment is left open.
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
            push(c == u'\'' ? Kind::Text : Kind::DqText, from, i);
        } else if (c == u'#' || c == u'[') {
            const QChar close = c == u'#' ? u'#' : u']';
            const int end = s.indexOf(close, i + 1);
            if (end < 0) {
                error = c == u'#' ? QStringLiteral("unclosed date literal") : QStringLiteral("unclosed bracket");
                return std::nullopt;
            }
            i = end + 1;
            push(c == u'#' ? Kind::Date : Kind::Bracket, from, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == u'.')) ++i;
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
            i += (i + 1 < n && pairs.contains(s.mid(i, 2))) ? 2 : 1;
            push(Kind::Symbol, from, i);
        }
    }
    return out;
}

// The stored text of a date literal's inside: y/m/d or m/d/yyyy (also with "-"), blanks
// around the parts allowed, month and day of one or two digits, an optional clock time
// h:m or h:m:s; or a clock time alone, which stands on day zero.
std::optional<QString> dateLiteral(const QString& inside) {
    static const QRegularExpression dateRe(QStringLiteral(
        R"(^\s*(\d{1,4})\s*[/-]\s*(\d{1,2})\s*[/-]\s*(\d{1,4})(?:\s+(\d{1,2})\s*:\s*(\d{1,2})(?:\s*:\s*(\d{1,2}))?)?\s*$)"));
    static const QRegularExpression timeRe(QStringLiteral(R"(^\s*(\d{1,2})\s*:\s*(\d{1,2})(?:\s*:\s*(\d{1,2}))?\s*$)"));
    auto clock = [](const QRegularExpressionMatch& m, int first) {
        if (m.captured(first).isEmpty()) return QTime(0, 0);
        return QTime(m.captured(first).toInt(), m.captured(first + 1).toInt(),
                     m.captured(first + 2).isEmpty() ? 0 : m.captured(first + 2).toInt());
    };
    if (const auto t = timeRe.match(inside); t.hasMatch()) {
        const QTime time = clock(t, 1);
        if (!time.isValid()) return std::nullopt;
        return DateText::fromTime(time);
    }
    const auto m = dateRe.match(inside);
    if (!m.hasMatch()) return std::nullopt;
    QDate date;
    if (m.captured(1).size() == 4 && m.captured(3).size() <= 2)
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    else if (m.captured(3).size() == 4 && m.captured(1).size() <= 2)
        date = QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    const QTime time = clock(m, 4);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return DateText::fromDateTime(DateText::wallClock(date, time));
}

// The content of a text literal (without its quotes, doubled quotes undone).
QString literalContent(const Token& t) {
    const QChar q = t.text[0];
    QString inner = t.text.mid(1, t.text.size() - 2);
    inner.replace(QString(2, q), QString(q));
    return inner;
}

QString quoted(const QString& content) {
    QString c = content;
    c.replace(u'\'', QStringLiteral("''"));
    return u'\'' + c + u'\'';
}

// The LIKE pattern with the engine's wildcards: "*" any run, "?" one character, "[x]"
// the character x itself. SQLite's own wildcards "%" and "_" are plain characters there,
// so they are escaped. Returns the pattern and whether it needs the escape clause.
std::pair<QString, bool> likePattern(const QString& p) {
    QString out;
    bool escaped = false;
    auto literal = [&](QChar c) {
        if (c == u'%' || c == u'_' || c == u'\\') {
            out += u'\\';
            escaped = true;
        }
        out += c;
    };
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'*')
            out += u'%';
        else if (c == u'?')
            out += u'_';
        else if (c == u'[' && i + 2 < p.size() && p[i + 2] == u']') {
            literal(p[i + 1]);
            i += 2;
        } else
            literal(c);
    }
    return {out, escaped};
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
// A text literal of digits alone (blanks around them allowed): its digits, else nothing.
std::optional<QString> digitText(const QString& content) {
    const QString d = content.trimmed();
    if (d.isEmpty()) return std::nullopt;
    for (QChar c : d)
        if (c < u'0' || c > u'9') return std::nullopt;
    return d;
}
// True when the text holds a letter that has an upper and a lower case.
bool hasCase(const QString& s) {
    for (QChar c : s)
        if (c.toLower() != c.toUpper()) return true;
    return false;
}

// Words that are never a value: clauses, joins, operators spelled as words. A word of
// this list followed by "(" is still no call, except the functions of the dialect that
// SQLite knows as keywords (Left, Right, IsNull), which are caught before this list.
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
              "to", "add", "column", "rename", "do", "nothing", "conflict", "replace", "or", "abort", "fail", "ignore",
              "indexed", "isnull", "notnull", "eqv", "imp", "xor", "nulls", "first", "last"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return t.kind == Kind::Word && words.contains(t.text.toLower());
}

// The dialect's functions: the name SQLite knows them by, and what they give.
struct Function {
    const char* sqlName;  // nullptr: the name as typed
    Type type;
};
const Function* dialectFunction(const QString& name) {
    static const QHash<QString, Function> functions = {
        {"year", {nullptr, Type::Number}},      {"month", {nullptr, Type::Number}},
        {"day", {nullptr, Type::Number}},       {"hour", {nullptr, Type::Number}},
        {"minute", {nullptr, Type::Number}},    {"second", {nullptr, Type::Number}},
        {"weekday", {nullptr, Type::Number}},   {"datepart", {nullptr, Type::Number}},
        {"datediff", {nullptr, Type::Number}},  {"len", {nullptr, Type::Number}},
        {"instr", {nullptr, Type::Number}},     {"cint", {nullptr, Type::Number}},
        {"clng", {nullptr, Type::Number}},      {"cdbl", {nullptr, Type::Number}},
        {"int", {nullptr, Type::Number}},       {"abs", {nullptr, Type::Number}},
        {"round", {"JetRound", Type::Number}},  {"count", {nullptr, Type::Number}},
        {"sum", {nullptr, Type::Number}},       {"avg", {nullptr, Type::Number}},
        {"isnull", {"JetIsNull", Type::Number}},
        {"format", {nullptr, Type::Text}},      {"str", {nullptr, Type::Text}},
        {"mid", {nullptr, Type::Text}},         {"left", {"JetLeft", Type::Text}},
        {"right", {"JetRight", Type::Text}},    {"trim", {nullptr, Type::Text}},
        {"ltrim", {nullptr, Type::Text}},       {"rtrim", {nullptr, Type::Text}},
        {"ucase", {nullptr, Type::Text}},       {"lcase", {nullptr, Type::Text}},
        {"cstr", {nullptr, Type::Text}},
        {"date", {"JetDate", Type::Date}},      {"now", {nullptr, Type::Date}},
        {"dateserial", {nullptr, Type::Date}},  {"dateadd", {nullptr, Type::Date}},
    };
    const auto it = functions.constFind(name.toLower());
    return it == functions.constEnd() ? nullptr : &*it;
}

class Rewriter {
public:
    explicit Rewriter(std::vector<Token>& t) : m_t(t) {}

    // Index of the next token that is not a blank after i; size() when none.
    int next(int i) const {
        for (++i; i < int(m_t.size()); ++i)
            if (m_t[i].kind != Kind::Space) return i;
        return int(m_t.size());
    }
    bool at(int i) const { return i >= 0 && i < int(m_t.size()); }
    // Drops a token and the blank after it.
    void drop(int i) {
        m_t[i].out.clear();
        if (at(i + 1) && m_t[i + 1].kind == Kind::Space) m_t[i + 1].out.clear();
    }

    // SELECT [DISTINCT|ALL|DISTINCTROW] TOP n: n becomes the LIMIT at the end of that
    // SELECT, which is where its parenthesis closes or the statement ends.
    void topToLimit() {
        std::vector<std::pair<int, QString>> pending;  // depth of the SELECT, n
        int depth = 0;
        for (int i = 0; i < int(m_t.size()); ++i) {
            Token& t = m_t[i];
            if (isSymbol(t, "(")) ++depth;
            if (isSymbol(t, ")")) {
                if (!pending.empty() && pending.back().first == depth) {
                    t.out = QStringLiteral(" LIMIT ") + pending.back().second + t.out;
                    pending.pop_back();
                }
                --depth;
            }
            if (!isWord(t, "select")) continue;
            int top = next(i);
            if (at(top) && (isWord(m_t[top], "distinct") || isWord(m_t[top], "all") || isWord(m_t[top], "distinctrow")))
                top = next(top);
            const int count = next(top);
            if (!at(count) || !isWord(m_t[top], "top") || m_t[count].kind != Kind::Number) continue;
            const int after = next(count);
            if (at(after) && isWord(m_t[after], "percent")) continue;  // left for SQLite to refuse
            pending.push_back({depth, m_t[count].text});
            drop(top);
            drop(count);
        }
        for (auto it = pending.rbegin(); it != pending.rend(); ++it)
            if (it->first == 0) m_t.push_back({Kind::Symbol, QString(), QStringLiteral(" LIMIT ") + it->second});
    }

    void simpleRewrites() {
        for (int i = 0; i < int(m_t.size()); ++i) {
            Token& t = m_t[i];
            if (t.kind == Kind::DqText && t.out == t.text) t.out = quoted(literalContent(t));
            if ((isWord(t, "true") || isWord(t, "false")) && !(i > 0 && isSymbol(m_t[i - 1], ".")) &&
                !(at(next(i)) && isSymbol(m_t[next(i)], "(")))
                t.out = isWord(t, "true") ? QStringLiteral("1") : QStringLiteral("0");
            // A query of one table lists each of its records anyway; see the README for
            // DISTINCTROW over a join.
            if (isWord(t, "distinctrow")) drop(i);
            if (isWord(t, "delete")) {
                const int star = next(i);
                if (at(star) && isSymbol(m_t[star], "*") && at(next(star)) && isWord(m_t[next(star)], "from"))
                    drop(star);
            }
            if (isWord(t, "like")) {
                const int p = next(i);
                if (at(p) && isTextLiteral(m_t[p])) {
                    const auto [pattern, escaped] = likePattern(literalContent(m_t[p]));
                    m_t[p].out = quoted(pattern) + (escaped ? QStringLiteral(" ESCAPE '\\'") : QString());
                }
            }
        }
    }

    bool dates(QString& error) {
        for (Token& t : m_t) {
            if (t.kind != Kind::Date) continue;
            const auto stored = dateLiteral(t.text.mid(1, t.text.size() - 2));
            if (!stored) {
                error = QStringLiteral("no date: %1").arg(t.text);
                return false;
            }
            t.out = quoted(*stored);
        }
        return true;
    }

    // One statement: a ";" may end the text, and only blanks may follow it. The dialect
    // has no PRAGMA, and SQLite's would reach past the book's data (its version numbers,
    // the file's own settings).
    bool oneStatement(QString& error) {
        const int first = at(0) && m_t[0].kind != Kind::Space ? 0 : next(0);
        if (at(first) && isWord(m_t[first], "pragma")) {
            error = QStringLiteral("no PRAGMA");
            return false;
        }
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

private:
    std::vector<Token>& m_t;
};

// The expression layer: writes a token range out, putting every run of the dialect's
// arithmetic in SQLite's terms with its own order, and every comparison with the kinds of
// its two sides in mind. Tokens that are not part of a value pass as their rewritten text.
class Emitter {
public:
    Emitter(const std::vector<Token>& t, const ColumnTypes* columns) : m_t(t), m_columns(columns) {}

    struct Expr {
        QString sql;
        Type type = Type::Unknown;
        int literal = -1;  // the token of a text literal standing alone, else -1
    };

    int size() const { return int(m_t.size()); }
    // The first token at or after i (before end) that is not a blank; end when none.
    int skip(int i, int end) const {
        while (i < end && m_t[i].kind == Kind::Space) ++i;
        return i;
    }
    int closing(int open, int end) const {
        int depth = 0;
        for (int i = open; i < end; ++i) {
            if (isSymbol(m_t[i], "(")) ++depth;
            if (isSymbol(m_t[i], ")") && --depth == 0) return i;
        }
        return end;
    }

    // Writes tokens [b, e).
    QString range(int b, int e) const {
        QString out;
        int i = b;
        while (i < e) {
            if (startsValue(i, e)) {
                int after = i;
                out += condition(i, e, after).sql;
                i = after;
            } else {
                out += m_t[i].out;
                ++i;
            }
        }
        return out;
    }

    // The whole statement; the items of the first SELECT's list are named as typed.
    QString statement() const {
        const int n = size();
        const int first = skip(0, n);
        if (first < n && isWord(m_t[first], "update")) return update(n);
        if (first >= n || !(isWord(m_t[first], "select") || isWord(m_t[first], "with") || isSymbol(m_t[first], "(")))
            return range(0, n);
        int depth = 0, select = -1;
        for (int i = 0; i < n && select < 0; ++i) {
            if (isSymbol(m_t[i], "(")) ++depth;
            if (isSymbol(m_t[i], ")")) --depth;
            if (depth == 0 && isWord(m_t[i], "select")) select = i;
        }
        if (select < 0) return range(0, n);
        // The list begins after the words that may follow SELECT (TOP n is already gone).
        int listStart = skip(select + 1, n);
        while (listStart < n && (isWord(m_t[listStart], "distinct") || isWord(m_t[listStart], "all") ||
                                 isWord(m_t[listStart], "distinctrow") || isWord(m_t[listStart], "top") ||
                                 (m_t[listStart].kind == Kind::Number && m_t[listStart].out.isEmpty())))
            listStart = skip(listStart + 1, n);
        static const char* const ends[] = {"from", "into", "where", "group", "order", "union", "having", "limit",
                                           "intersect", "except", "window"};
        std::vector<int> commas;
        int listEnd = n;
        depth = 0;
        for (int i = listStart; i < n && listEnd == n; ++i) {
            if (isSymbol(m_t[i], "(")) ++depth;
            if (isSymbol(m_t[i], ")")) --depth;
            if (depth < 0) listEnd = i;
            if (depth != 0) continue;
            if (isSymbol(m_t[i], ",")) commas.push_back(i);
            for (const char* w : ends)
                if (isWord(m_t[i], w)) listEnd = i;
        }
        QString out = range(0, listStart);
        int b = listStart;
        commas.push_back(listEnd);
        for (int c : commas) {
            out += item(b, c);
            if (c < listEnd) out += m_t[c].out;
            b = c + 1;
        }
        return out + range(listEnd, n);
    }

private:
    // One item of a select list, named as typed when it is an expression without a name.
    QString item(int b, int e) const {
        int last = e;
        while (last > b && m_t[last - 1].kind == Kind::Space) --last;
        const int first = skip(b, last);
        const QString sql = range(b, last);
        if (first >= last || !needsName(first, last)) return sql + range(last, e);
        QString typed;
        for (int i = first; i < last; ++i) typed += m_t[i].kind == Kind::Space ? QStringLiteral(" ") : m_t[i].text;
        return sql + QStringLiteral(" AS \"") + typed.replace(u'"', QStringLiteral("\"\"")) + u'"' + range(last, e);
    }
    bool needsName(int first, int last) const {
        std::vector<int> sig;
        for (int i = first; i < last; ++i)
            if (m_t[i].kind != Kind::Space) sig.push_back(i);
        if (sig.empty()) return false;
        // A name, a qualified name or a star: its column is named after it already.
        bool plain = true;
        for (int i : sig)
            if (!(m_t[i].kind == Kind::Word || m_t[i].kind == Kind::Bracket || isSymbol(m_t[i], ".") ||
                  isSymbol(m_t[i], "*")) ||
                isKeyword(m_t[i]))
                plain = false;
        if (plain) return false;
        // A lone literal is named as typed by SQLite too, unless it was rewritten.
        if (sig.size() < 2) return m_t[sig[0]].out != m_t[sig[0]].text;
        const Token& end = m_t[sig.back()];
        const Token& before = m_t[sig[sig.size() - 2]];
        if (isWord(before, "as")) return false;
        // "value alias": a name right after a value names it.
        const bool nameEnd =
            (end.kind == Kind::Word && !isKeyword(end) && !isWord(end, "null")) || end.kind == Kind::Bracket;
        const bool valueBefore = (before.kind == Kind::Word && !isKeyword(before)) || before.kind == Kind::Number ||
                                 isTextLiteral(before) || before.kind == Kind::Bracket || before.kind == Kind::Date ||
                                 isSymbol(before, ")");
        return !(nameEnd && valueBefore);
    }

    // UPDATE ... SET a = x, b = y WHERE ...: the "=" of an assignment is no comparison.
    QString update(int n) const {
        int set = -1;
        for (int i = 0; i < n && set < 0; ++i)
            if (isWord(m_t[i], "set")) set = i;
        if (set < 0) return range(0, n);
        QString out = range(0, set + 1);
        int depth = 0, b = set + 1, i = set + 1;
        for (; i < n; ++i) {
            if (isSymbol(m_t[i], "(")) ++depth;
            if (isSymbol(m_t[i], ")")) --depth;
            if (depth != 0) continue;
            const bool clauseEnd = isWord(m_t[i], "where") || isWord(m_t[i], "returning") || isWord(m_t[i], "from");
            if (isSymbol(m_t[i], ",") || clauseEnd) {
                out += assignment(b, i) + (clauseEnd ? QString() : m_t[i].out);
                b = i + 1;
                if (clauseEnd) break;
            }
        }
        if (i >= n) return out + assignment(b, n);
        return out + range(i, n);
    }
    QString assignment(int b, int e) const {
        for (int i = b; i < e; ++i)
            if (isSymbol(m_t[i], "=")) return range(b, i) + m_t[i].out + range(i + 1, e);
        return range(b, e);
    }

    bool startsValue(int i, int e) const {
        const Token& t = m_t[i];
        switch (t.kind) {
        case Kind::Number:
        case Kind::Text:
        case Kind::DqText:
        case Kind::Date:
        case Kind::Bracket: return true;
        case Kind::Word: {
            const int after = skip(i + 1, e);
            const bool call = after < e && isSymbol(m_t[after], "(");
            if (call && (isWord(t, "left") || isWord(t, "right") || isWord(t, "isnull"))) return true;
            return isWord(t, "case") || !isKeyword(t);
        }
        case Kind::Symbol: {
            if (isSymbol(t, "(")) return true;
            if (isSymbol(t, "-") || isSymbol(t, "+")) {
                const int after = skip(i + 1, e);
                return after < e && startsValue(after, e);
            }
            return false;
        }
        default: return false;
        }
    }

    // A value, possibly compared: a op b, a [NOT] IN (...), a [NOT] BETWEEN b AND c,
    // a [NOT] LIKE b. `after` is the first token not used.
    Expr condition(int i, int e, int& after) const {
        Expr left = chain(i, e, after);
        const int leftEnd = after;
        int j = skip(leftEnd, e);
        if (j >= e) return left;
        const QString gap = range(leftEnd, j);
        const auto collate = [](bool fold) { return fold ? QStringLiteral(" COLLATE JETTEXT") : QString(); };
        if (isComparison(m_t[j])) {
            const int r = skip(j + 1, e);
            if (r >= e || !startsValue(r, e)) return left;
            Expr right = chain(r, e, after);
            readAlike(left, right);
            readAlike(right, left);
            const bool fold = foldsCase(left, right) || foldsCase(right, left);
            return {left.sql + collate(fold) + gap + m_t[j].out + range(j + 1, r) + right.sql, Type::Number, -1};
        }
        QString notWord;
        if (isWord(m_t[j], "not")) {
            const int k = skip(j + 1, e);
            if (k >= e || !(isWord(m_t[k], "in") || isWord(m_t[k], "between") || isWord(m_t[k], "like"))) return left;
            notWord = m_t[j].out + range(j + 1, k);
            j = k;
        }
        if (isWord(m_t[j], "like")) {
            const int r = skip(j + 1, e);
            if (r >= e || !startsValue(r, e)) return left;
            const Expr right = chain(r, e, after);
            return {left.sql + gap + notWord + m_t[j].out + range(j + 1, r) + right.sql, Type::Number, -1};
        }
        if (isWord(m_t[j], "between")) {
            const int lo = skip(j + 1, e);
            if (lo >= e || !startsValue(lo, e)) return left;
            int loEnd = lo;
            Expr low = chain(lo, e, loEnd);
            const int andWord = skip(loEnd, e);
            if (andWord >= e || !isWord(m_t[andWord], "and")) return left;
            const int hi = skip(andWord + 1, e);
            if (hi >= e || !startsValue(hi, e)) return left;
            Expr high = chain(hi, e, after);
            readAlike(low, left);
            readAlike(high, left);
            const bool fold = foldsCase(left, low) || foldsCase(low, left) || foldsCase(high, left);
            return {left.sql + collate(fold) + gap + notWord + m_t[j].out + range(j + 1, lo) + low.sql +
                        range(loEnd, hi) + high.sql,
                    Type::Number, -1};
        }
        if (isWord(m_t[j], "in")) {
            const int open = skip(j + 1, e);
            if (open >= e || !isSymbol(m_t[open], "(")) return left;
            const int close = closing(open, e);
            if (close >= e) return left;
            after = close + 1;
            const QString head = gap + notWord + m_t[j].out + range(j + 1, open) + m_t[open].out;
            const int first = skip(open + 1, close);
            if (first < close && (isWord(m_t[first], "select") || isWord(m_t[first], "with")))
                return {left.sql + head + range(open + 1, close) + m_t[close].out, Type::Number, -1};
            // A list of values, each read as the left side reads.
            QString list;
            bool fold = false;
            int b = open + 1;
            for (int k = open + 1; k <= close; ++k) {
                if (k < close && isSymbol(m_t[k], "(")) k = closing(k, close);
                if (k < close && !isSymbol(m_t[k], ",")) continue;
                const int v = skip(b, k);
                int vEnd = v;
                Expr value;
                if (v < k && startsValue(v, k) && (value = chain(v, k, vEnd), skip(vEnd, k) == k)) {
                    readAlike(value, left);
                    fold = fold || foldsCase(value, left) || foldsCase(left, value);
                    list += range(b, v) + value.sql + range(vEnd, k);
                } else {
                    list += range(b, k);
                }
                if (k < close) list += m_t[k].out;
                b = k + 1;
            }
            return {left.sql + collate(fold) + head + list + m_t[close].out, Type::Number, -1};
        }
        return left;
    }

    // A text literal beside a number is the number its digits write; beside a date, the
    // date it names.
    void readAlike(Expr& literal, const Expr& other) const {
        if (literal.literal < 0) return;
        const QString content = literalContent(m_t[literal.literal]);
        if (other.type == Type::Number) {
            if (const auto d = digitText(content)) {
                literal = {*d, Type::Number, -1};
            }
        } else if (other.type == Type::Date) {
            if (const auto stored = dateLiteral(content)) literal = {quoted(*stored), Type::Date, -1};
        }
    }
    // Compared without regard to case: a text literal with letters of two cases, unless it
    // was read as a number or a date. (Names compared with names keep their own order, so
    // that a join on codes keeps its index.)
    bool foldsCase(const Expr& x, const Expr& other) const {
        return x.literal >= 0 && x.type == Type::Text && other.type != Type::Number && other.type != Type::Date &&
               hasCase(literalContent(m_t[x.literal]));
    }

    // The operators of a run of arithmetic, by binding strength.
    int precedence(int i, int e) const {
        if (i >= e) return 0;
        const Token& t = m_t[i];
        if (isSymbol(t, "^")) return 7;
        if (isSymbol(t, "*") || isSymbol(t, "/")) return 6;
        if (isSymbol(t, "\\")) return 5;
        if (isWord(t, "mod")) return 4;
        if (isSymbol(t, "+") || isSymbol(t, "-")) return 3;
        if (isSymbol(t, "&")) return 2;
        return 0;
    }

    Expr chain(int i, int e, int& after) const { return binary(i, e, 1, after); }

    Expr binary(int i, int e, int minPrec, int& after) const {
        Expr left = unary(i, e, after);
        for (;;) {
            const int op = skip(after, e);
            const int p = precedence(op, e);
            if (p == 0 || p < minPrec) return left;
            const int r = skip(op + 1, e);
            if (r >= e || !startsValue(r, e)) return left;
            Expr right = binary(r, e, p + 1, after);
            left = combine(m_t[op], left, right);
        }
    }

    Expr unary(int i, int e, int& after) const {
        if (isSymbol(m_t[i], "-") || isSymbol(m_t[i], "+")) {
            const int r = skip(i + 1, e);
            // Negation binds less than ^: -2 ^ 2 is -4.
            Expr x = binary(r, e, 7, after);
            if (isSymbol(m_t[i], "+")) return {x.sql, x.type == Type::Text ? Type::Unknown : x.type, -1};
            return {QStringLiteral("-") + x.sql, Type::Number, -1};
        }
        return operand(i, e, after);
    }

    static Expr call(const char* fn, const Expr& a, const Expr& b, Type type) {
        return {QString::fromLatin1(fn) + u'(' + a.sql + QStringLiteral(", ") + b.sql + u')', type, -1};
    }
    Expr combine(const Token& op, const Expr& a, const Expr& b) const {
        const bool numbers = a.type == Type::Number && b.type == Type::Number;
        if (isSymbol(op, "^")) return call("JetPow", a, b, Type::Number);
        if (isSymbol(op, "*")) return {u'(' + a.sql + QStringLiteral(" * ") + b.sql + u')', Type::Number, -1};
        if (isSymbol(op, "/")) return call("JetDiv", a, b, Type::Number);
        if (isSymbol(op, "\\")) return call("JetIntDiv", a, b, Type::Number);
        if (isWord(op, "mod")) return call("JetMod", a, b, Type::Number);
        if (isSymbol(op, "&")) return call("JetConcat", a, b, Type::Text);
        if (isSymbol(op, "+")) {
            if (numbers) return {u'(' + a.sql + QStringLiteral(" + ") + b.sql + u')', Type::Number, -1};
            const Type t = a.type == Type::Text && b.type == Type::Text ? Type::Text
                           : a.type == Type::Date || b.type == Type::Date ? Type::Date
                           : a.type == Type::Number || b.type == Type::Number ? Type::Number
                                                                              : Type::Unknown;
            return call("JetAdd", a, b, t);
        }
        // "-"
        if (numbers) return {u'(' + a.sql + QStringLiteral(" - ") + b.sql + u')', Type::Number, -1};
        const Type t = a.type == Type::Date && b.type == Type::Number ? Type::Date : Type::Number;
        return call("JetSub", a, b, t);
    }

    Expr operand(int i, int e, int& after) const {
        const Token& t = m_t[i];
        after = i + 1;
        switch (t.kind) {
        case Kind::Number: return {t.out, Type::Number, -1};
        case Kind::Text:
        case Kind::DqText: return {t.out, Type::Text, i};
        case Kind::Date: return {t.out, Type::Date, -1};
        case Kind::Symbol: {
            // "(": a subquery, a value in parentheses, or a list.
            const int close = closing(i, e);
            after = close < e ? close + 1 : e;
            const QString closeText = close < e ? m_t[close].out : QString();
            const int first = skip(i + 1, close);
            if (first < close && !(isWord(m_t[first], "select") || isWord(m_t[first], "with")) &&
                startsValue(first, close)) {
                int end = first;
                const Expr inner = condition(first, close, end);
                if (skip(end, close) == close)
                    return {t.out + range(i + 1, first) + inner.sql + range(end, close) + closeText,
                            inner.literal >= 0 ? Type::Text : inner.type, -1};
            }
            return {t.out + range(i + 1, close) + closeText, Type::Unknown, -1};
        }
        default: break;
        }
        if (isWord(t, "case")) {
            int depth = 0, end = i;
            for (; end < e; ++end) {
                if (isWord(m_t[end], "case")) ++depth;
                if (isWord(m_t[end], "end") && --depth == 0) break;
            }
            after = end < e ? end + 1 : e;
            return {t.out + range(i + 1, end) + (end < e ? m_t[end].out : QString()), Type::Unknown, -1};
        }
        // A function call ...
        const int open = skip(i + 1, e);
        if (t.kind == Kind::Word && open < e && isSymbol(m_t[open], "(")) {
            const int close = closing(open, e);
            after = close < e ? close + 1 : e;
            const Function* f = dialectFunction(t.text);
            const QString name = f && f->sqlName ? QString::fromLatin1(f->sqlName) : t.out;
            return {name + range(i + 1, open) + m_t[open].out + range(open + 1, close) +
                        (close < e ? m_t[close].out : QString()),
                    f ? f->type : Type::Unknown, -1};
        }
        // ... or a name, qualified or not (a.b, a.*, [a b]).
        QString sql = t.out;
        QString last = t.kind == Kind::Bracket ? t.text.mid(1, t.text.size() - 2) : t.text;
        int k = i + 1;
        while (k + 1 < e && isSymbol(m_t[k], ".") &&
               (m_t[k + 1].kind == Kind::Word || m_t[k + 1].kind == Kind::Bracket || isSymbol(m_t[k + 1], "*"))) {
            sql += m_t[k].out + m_t[k + 1].out;
            last = m_t[k + 1].kind == Kind::Bracket ? m_t[k + 1].text.mid(1, m_t[k + 1].text.size() - 2) : m_t[k + 1].text;
            k += 2;
        }
        after = k;
        const Type type = m_columns ? m_columns->value(last.toLower(), Type::Unknown) : Type::Unknown;
        return {sql, type, -1};
    }

    const std::vector<Token>& m_t;
    const ColumnTypes* m_columns;
};

}  // namespace

ColumnTypes columnTypes(Db& db) {
    ColumnTypes out;
    QSet<QString> mixed;
    Stmt q(db, QStringLiteral("SELECT lower(p.name), upper(p.type) FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                              "WHERE m.type = 'table'"));
    while (q.next()) {
        const QString name = q.toText(0), declared = q.toText(1);
        const Type type = declared.contains(QLatin1String("DATE")) || declared.contains(QLatin1String("TIME")) ? Type::Date
                          : declared.contains(QLatin1String("INT")) || declared.contains(QLatin1String("CURRENCY")) ||
                                  declared.contains(QLatin1String("DOUBLE")) || declared.contains(QLatin1String("REAL")) ||
                                  declared.contains(QLatin1String("FLOA")) || declared.contains(QLatin1String("NUMERIC"))
                              ? Type::Number
                          : declared.contains(QLatin1String("CHAR")) || declared.contains(QLatin1String("TEXT")) ||
                                  declared.contains(QLatin1String("CLOB"))
                              ? Type::Text
                              : Type::Unknown;
        if (out.contains(name) && out.value(name) != type) mixed.insert(name);
        out.insert(name, type);
    }
    for (const QString& name : mixed) out.insert(name, Type::Unknown);
    return out;
}

std::optional<QString> translate(const QString& jet, QString* error, const ColumnTypes* columns) {
    QString why;
    auto tokens = tokenize(jet, why);
    if (tokens) {
        Rewriter r(*tokens);
        if (r.oneStatement(why) && r.dates(why)) {
            r.simpleRewrites();
            r.topToLimit();
            return Emitter(*tokens, columns).statement();
        }
    }
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace JetSql
