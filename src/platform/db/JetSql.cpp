#include "platform/db/JetSql.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/db/LikePattern.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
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
// this list followed by "(" is still no call, except the dialect's functions that SQLite
// knows as keywords (isCallableKeyword).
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
    return t.kind == Kind::Word && words.contains(t.text.toLower());
}
// The dialect's functions whose names SQLite keeps as keywords: a call when "(" follows.
bool isCallableKeyword(const Token& t) {
    return isWord(t, "left") || isWord(t, "right") || isWord(t, "isnull") || isWord(t, "replace") ||
           isWord(t, "first") || isWord(t, "last");
}

// What a value is while it is translated: a truth value besides the kinds of the header.
enum class VType { Unknown, Number, Text, Date, Bool };

VType fromColumn(Type t) {
    switch (t) {
    case Type::Number: return VType::Number;
    case Type::Text: return VType::Text;
    case Type::Date: return VType::Date;
    default: return VType::Unknown;
    }
}

// The dialect's functions: the name SQLite knows them by, and what they give.
struct Function {
    const char* sqlName;  // nullptr: the name as typed
    VType type;
};
const Function* dialectFunction(const QString& name) {
    static const QHash<QString, Function> functions = {
        {"year", {nullptr, VType::Number}},        {"month", {nullptr, VType::Number}},
        {"day", {nullptr, VType::Number}},         {"hour", {nullptr, VType::Number}},
        {"minute", {nullptr, VType::Number}},      {"second", {nullptr, VType::Number}},
        {"weekday", {nullptr, VType::Number}},     {"datepart", {nullptr, VType::Number}},
        {"datediff", {nullptr, VType::Number}},    {"len", {nullptr, VType::Number}},
        {"instr", {nullptr, VType::Number}},       {"cint", {nullptr, VType::Number}},
        {"clng", {nullptr, VType::Number}},        {"cdbl", {nullptr, VType::Number}},
        {"int", {nullptr, VType::Number}},         {"abs", {nullptr, VType::Number}},
        {"fix", {nullptr, VType::Number}},         {"sgn", {nullptr, VType::Number}},
        {"val", {nullptr, VType::Number}},         {"round", {"JetRound", VType::Number}},
        {"count", {nullptr, VType::Number}},       {"sum", {nullptr, VType::Number}},
        {"avg", {nullptr, VType::Number}},
        {"format", {nullptr, VType::Text}},        {"str", {nullptr, VType::Text}},
        {"mid", {nullptr, VType::Text}},           {"left", {"JetLeft", VType::Text}},
        {"right", {"JetRight", VType::Text}},      {"trim", {"JetTrim", VType::Text}},
        {"ltrim", {"JetLTrim", VType::Text}},      {"rtrim", {"JetRTrim", VType::Text}},
        {"ucase", {nullptr, VType::Text}},         {"lcase", {nullptr, VType::Text}},
        {"cstr", {nullptr, VType::Text}},          {"replace", {"JetReplace", VType::Text}},
        {"space", {nullptr, VType::Text}},         {"string", {"JetString", VType::Text}},
        {"monthname", {nullptr, VType::Text}},     {"weekdayname", {nullptr, VType::Text}},
        {"date", {"JetDate", VType::Date}},        {"now", {nullptr, VType::Date}},
        {"dateserial", {nullptr, VType::Date}},    {"dateadd", {nullptr, VType::Date}},
        {"datevalue", {nullptr, VType::Date}},     {"timeserial", {nullptr, VType::Date}},
    };
    const auto it = functions.constFind(name.toLower());
    return it == functions.constEnd() ? nullptr : &*it;
}

// ---------------------------------------------------------------------------------------
// The first pass, on the tokens alone: one statement, no PRAGMA, no deeper nesting than
// allowed, date literals, double-quoted texts, DELETE * FROM.

class Prepass {
public:
    explicit Prepass(std::vector<Token>& t) : m_t(t) {}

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

    bool run(QString& error) { return oneStatement(error) && nesting(error) && dates(error) && (rewrites(), true); }

private:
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

    // Parentheses (and CASE ... END) within each other, and signs or Nots one after
    // another, at most kMaxNesting deep: the translation follows each level by a call of
    // its own, and so does SQLite's parser.
    bool nesting(QString& error) {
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
            const auto stored = dateLiteral(t.text.mid(1, t.text.size() - 2));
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
            if (t.kind == Kind::DqText && t.out == t.text) t.out = quoted(literalContent(t));
            // DELETE * FROM t and DELETE t.* FROM t delete the rows of t.
            if (isWord(t, "delete")) {
                int star = next(i);
                if (at(star) && (m_t[star].kind == Kind::Word || m_t[star].kind == Kind::Bracket) && at(next(star)) &&
                    isSymbol(m_t[next(star)], ".") && at(next(next(star))) && isSymbol(m_t[next(next(star))], "*")) {
                    drop(star);
                    drop(next(star));
                    star = next(next(star));
                }
                if (at(star) && isSymbol(m_t[star], "*") && at(next(star)) && isWord(m_t[next(star)], "from")) drop(star);
            }
        }
    }

    std::vector<Token>& m_t;
};

// ---------------------------------------------------------------------------------------
// The second pass writes the statement out. Clauses pass as typed; each value in them is
// parsed by the dialect's grammar and written in SQLite's terms:
//   Imp < Eqv < Xor < Or < And < Not < comparisons (= <> < > <= >= Like Between In Is)
//   < & < + - < Mod < \ < * / < signs < ^

enum Prec { kImp = 1, kEqv, kXor, kOr, kAnd, kNot, kCompare, kConcat, kAdd, kMod, kIntDiv, kMul, kSign, kPower };

// How a truth value's SQL binds, for parentheses around it: an atom or a comparison, a
// NOT, an AND, an OR.
enum LogicLevel { kAtom = 0, kLogicNot, kLogicAnd, kLogicOr };

// SQLite's own limit on the depth of an expression; the translation stops there too, so
// that a run of thousands of operators is not written out at a cost that grows with the
// square of its length.
constexpr int kMaxExprDepth = 1000;

class Emitter {
public:
    Emitter(const std::vector<Token>& t, const Options& options) : m_t(t), m_opt(options) {}

    QString error() const { return m_error; }

    struct Expr {
        QString sql;
        VType type = VType::Unknown;
        int literal = -1;      // the token of a text literal standing alone, else -1
        bool atom = false;     // the SQL is one unit: a name, a literal, a call, parentheses
        int level = kAtom;     // for a truth value: how its SQL binds
        int depth = 1;         // levels of the written expression
        QString emptyOf;       // Nz(x) of one argument: x, whose Null is the empty value
    };

    // The whole statement.
    QString statement() const {
        const int n = size();
        const int first = skip(0, n);
        if (first >= n) return range(0, n, Ctx::Value);
        if (isWord(m_t[first], "update")) return range(0, first, Ctx::Value) + update(first, n);
        if (isWord(m_t[first], "select") || isWord(m_t[first], "with"))
            return range(0, first, Ctx::Value) + select(first, n, true);
        return range(0, n, Ctx::Value);
    }

private:
    enum class Ctx { Value, Condition };

    // Counts the calls that follow one nesting level; beyond a bound the statement is
    // refused (the first pass keeps the typed nesting within it; this is the last guard).
    struct Nest {
        explicit Nest(const Emitter& e) : m_e(e) {
            if (++m_e.m_depth > 16 * kMaxNesting) m_e.fail(QStringLiteral("nested too deep"));
        }
        ~Nest() { --m_e.m_depth; }
        const Emitter& m_e;
    };

    void fail(const QString& why) const {
        if (m_error.isEmpty()) m_error = why;
    }
    bool failed() const { return !m_error.isEmpty(); }

    int size() const { return int(m_t.size()); }
    // The first token at or after i (before end) that is not a blank; end when none.
    int skip(int i, int end) const {
        while (i < end && m_t[i].kind == Kind::Space) ++i;
        return i;
    }
    // The last token before i (at or after b) that is not a blank; -1 when none.
    int previous(int b, int i) const {
        for (--i; i >= b; --i)
            if (m_t[i].kind != Kind::Space) return i;
        return -1;
    }
    // The last token before end (at or after b) that is not a blank, plus one.
    int trimEnd(int b, int end) const {
        while (end > b && m_t[end - 1].kind == Kind::Space) --end;
        return end;
    }
    int closing(int open, int end) const {
        int depth = 0;
        for (int i = open; i < end; ++i) {
            if (isSymbol(m_t[i], "(")) ++depth;
            if (isSymbol(m_t[i], ")") && --depth == 0) return i;
        }
        return end;
    }
    // The tokens [b, e) as typed (blanks as one blank), for names of columns.
    QString typedText(int b, int e) const {
        QString out;
        for (int i = b; i < e; ++i) out += m_t[i].kind == Kind::Space ? QStringLiteral(" ") : m_t[i].text;
        return out;
    }
    // Positions of depth-0 tokens in [b, e) for which `pick` holds.
    template <class F>
    std::vector<int> atTop(int b, int e, F pick) const {
        std::vector<int> out;
        int depth = 0;
        for (int i = b; i < e; ++i) {
            if (isSymbol(m_t[i], "(")) ++depth;
            if (isSymbol(m_t[i], ")")) --depth;
            if (depth == 0 && pick(m_t[i])) out.push_back(i);
        }
        return out;
    }
    // [b, e) cut at its depth-0 commas.
    std::vector<std::pair<int, int>> commaList(int b, int e) const {
        std::vector<std::pair<int, int>> out;
        int from = b;
        for (int c : atTop(b, e, [](const Token& t) { return isSymbol(t, ","); })) {
            out.push_back({from, c});
            from = c + 1;
        }
        out.push_back({from, e});
        return out;
    }

    // --- values -------------------------------------------------------------------------

    // The SQL of a value where its value is used: a truth value as -1 or 0.
    static QString valueSql(const Expr& x) {
        if (x.type != VType::Bool) return x.sql;
        if (x.sql == QLatin1String("1")) return QStringLiteral("-1");
        if (x.sql == QLatin1String("0")) return QStringLiteral("0");
        return x.atom ? u'-' + x.sql : QStringLiteral("-(") + x.sql + u')';
    }
    static VType valueType(const Expr& x) { return x.type == VType::Bool ? VType::Number : x.type; }
    // An expression of the value of x (for operators that work on values).
    static Expr asValue(const Expr& x) {
        if (x.type != VType::Bool) return x;
        Expr v = x;
        v.sql = valueSql(x);
        v.type = VType::Number;
        v.atom = false;
        v.level = kAtom;
        v.literal = -1;
        return v;
    }
    Expr make(QString sql, VType type, int depth, bool atom = false, int level = kAtom) const {
        if (depth > kMaxExprDepth) fail(QStringLiteral("expression deeper than %1").arg(kMaxExprDepth));
        Expr x;
        x.sql = std::move(sql);
        x.type = type;
        x.depth = depth;
        x.atom = atom;
        x.level = level;
        return x;
    }

    bool startsValue(int i, int e) const {
        // Signs and Nots in a row: what follows them decides.
        while (i < e && (isSymbol(m_t[i], "-") || isSymbol(m_t[i], "+") || isWord(m_t[i], "not"))) {
            i = skip(i + 1, e);
            if (i >= e) return false;
        }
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
            if (call && (isCallableKeyword(t) || isWord(t, "exists"))) return true;
            return isWord(t, "case") || !isKeyword(t);
        }
        case Kind::Symbol: return isSymbol(t, "(");
        default: return false;
        }
    }

    // Writes tokens [b, e): each value parsed, everything else as it stands. A value where
    // a condition stands (after WHERE, HAVING, ON) is written as a condition; anywhere else
    // a truth value is written as its value.
    QString range(int b, int e, Ctx ctx) const {
        Nest nest(*this);
        QString out;
        int i = b;
        while (i < e && !failed()) {
            const Token& t = m_t[i];
            if (t.kind == Kind::Word && isWord(t, "select")) {
                out += select(i, e, false);
                break;
            }
            // The name after AS is a name, whatever word it is.
            const int before = previous(b, i);
            if (startsValue(i, e) && !(before >= 0 && isWord(m_t[before], "as"))) {
                int after = i;
                const Expr x = parse(i, e, 1, after);
                out += ctx == Ctx::Condition ? x.sql : valueSql(x);
                i = after;
                continue;
            }
            if (isWord(t, "where") || isWord(t, "having") || isWord(t, "on") || isWord(t, "when"))
                ctx = Ctx::Condition;
            else if (t.kind == Kind::Word && isKeyword(t) && !isWord(t, "and") && !isWord(t, "or") && !isWord(t, "not"))
                ctx = Ctx::Value;
            out += t.out;
            ++i;
        }
        return out;
    }

    int binaryPrec(int j, int e) const {
        if (j >= e) return 0;
        const Token& t = m_t[j];
        if (t.kind == Kind::Symbol) {
            if (isSymbol(t, "^")) return kPower;
            if (isSymbol(t, "*") || isSymbol(t, "/")) return kMul;
            if (isSymbol(t, "\\")) return kIntDiv;
            if (isSymbol(t, "+") || isSymbol(t, "-")) return kAdd;
            if (isSymbol(t, "&") || isSymbol(t, "||")) return kConcat;
            if (isComparison(t)) return kCompare;
            return 0;
        }
        if (t.kind != Kind::Word) return 0;
        if (isWord(t, "mod")) return kMod;
        if (isWord(t, "and")) return kAnd;
        if (isWord(t, "or")) return kOr;
        if (isWord(t, "xor")) return kXor;
        if (isWord(t, "eqv")) return kEqv;
        if (isWord(t, "imp")) return kImp;
        if (isWord(t, "like") || isWord(t, "between") || isWord(t, "in") || isWord(t, "is") || isWord(t, "isnull") ||
            isWord(t, "notnull") || isWord(t, "glob") || isWord(t, "regexp") || isWord(t, "match"))
            return kCompare;
        if (isWord(t, "not")) {
            const int k = skip(j + 1, e);
            if (k < e && (isWord(m_t[k], "like") || isWord(m_t[k], "between") || isWord(m_t[k], "in") ||
                          isWord(m_t[k], "glob") || isWord(m_t[k], "regexp") || isWord(m_t[k], "match")))
                return kCompare;
        }
        return 0;
    }

    // A value whose operators bind at least as strongly as minPrec; `after` is the first
    // token not used.
    Expr parse(int i, int e, int minPrec, int& after) const {
        Nest nest(*this);
        after = e;
        if (failed()) return {};
        Expr left;
        if (isWord(m_t[i], "not")) {
            int k = i, nots = 0;
            while (k < e && isWord(m_t[k], "not")) {
                ++nots;
                k = skip(k + 1, e);
            }
            if (k >= e || !startsValue(k, e)) {
                after = i + 1;
                return make(m_t[i].out, VType::Unknown, 1);
            }
            left = parse(k, e, std::max<int>(kCompare, minPrec), after);
            for (int n = 0; n < nots; ++n) left = logicalNot(left);
        } else if (isSymbol(m_t[i], "-") || isSymbol(m_t[i], "+")) {
            std::vector<bool> minus;
            int k = i;
            while (k < e && (isSymbol(m_t[k], "-") || isSymbol(m_t[k], "+"))) {
                minus.push_back(isSymbol(m_t[k], "-"));
                k = skip(k + 1, e);
            }
            if (k >= e || !startsValue(k, e)) {
                after = i + 1;
                return make(m_t[i].out, VType::Unknown, 1);
            }
            // Signs bind less than ^: -2 ^ 2 is -4.
            left = parse(k, e, std::max<int>(kPower, minPrec), after);
            for (auto it = minus.rbegin(); it != minus.rend(); ++it) left = sign(*it, left);
        } else {
            left = operand(i, e, after);
        }
        for (;;) {
            if (failed()) return left;
            const int op = skip(after, e);
            const int p = binaryPrec(op, e);
            if (p == 0 || p < minPrec) return left;
            if (p == kCompare) {
                int end = after;
                if (!comparison(left, op, e, end)) return left;
                after = end;
                continue;
            }
            const int r = skip(op + 1, e);
            if (r >= e || !startsValue(r, e)) return left;
            int end = r;
            const Expr right = parse(r, e, p + 1, end);
            after = end;
            left = p <= kAnd ? logical(m_t[op], left, right) : combine(m_t[op], left, right);
        }
    }

    Expr sign(bool minus, const Expr& x) const {
        const Expr v = asValue(x);
        if (!minus) return make(v.sql, v.type == VType::Text ? VType::Unknown : v.type, v.depth, v.atom);
        // "--" would begin a comment.
        const QString sql = v.sql.startsWith(u'-') ? QStringLiteral("-(") + v.sql + u')' : u'-' + v.sql;
        return make(sql, VType::Number, v.depth + 1);
    }

    // The truth value's SQL in parentheses when it binds more loosely than `level` allows.
    static QString bound(const Expr& x, int level) {
        return x.level >= level ? u'(' + x.sql + u')' : x.sql;
    }

    Expr logicalNot(const Expr& x) const {
        if (x.type == VType::Bool)
            return make(QStringLiteral("NOT ") + bound(x, kLogicAnd), VType::Bool, x.depth + 1, false, kLogicNot);
        return make(QStringLiteral("JetNot(") + valueSql(x) + u')', VType::Number, x.depth + 1, true);
    }

    // And, Or, Xor, Eqv, Imp: of two truth values, SQLite's logic (which keeps indexes in
    // use); of anything else, the dialect's bit by bit.
    Expr logical(const Token& op, const Expr& a, const Expr& b) const {
        const int depth = std::max(a.depth, b.depth) + 1;
        if (a.type == VType::Bool && b.type == VType::Bool) {
            if (isWord(op, "and"))
                return make(bound(a, kLogicOr) + QStringLiteral(" AND ") + bound(b, kLogicOr), VType::Bool, depth, false,
                            kLogicAnd);
            if (isWord(op, "or"))
                return make(a.sql + QStringLiteral(" OR ") + b.sql, VType::Bool, depth, false, kLogicOr);
            // Truth values are 1, 0 or NULL here, so these are comparisons of them.
            const QString l = a.atom ? a.sql : u'(' + a.sql + u')', r = b.atom ? b.sql : u'(' + b.sql + u')';
            if (isWord(op, "xor")) return make(u'(' + l + QStringLiteral(" <> ") + r + u')', VType::Bool, depth, true);
            if (isWord(op, "eqv")) return make(u'(' + l + QStringLiteral(" = ") + r + u')', VType::Bool, depth, true);
            return make(QStringLiteral("(NOT ") + l + QStringLiteral(" OR ") + r + u')', VType::Bool, depth, true);
        }
        const QString fn = isWord(op, "and")   ? QStringLiteral("JetAnd")
                           : isWord(op, "or")  ? QStringLiteral("JetOr")
                           : isWord(op, "xor") ? QStringLiteral("JetXor")
                           : isWord(op, "eqv") ? QStringLiteral("JetEqv")
                                               : QStringLiteral("JetImp");
        return make(fn + u'(' + valueSql(a) + QStringLiteral(", ") + valueSql(b) + u')', VType::Number, depth, true);
    }

    Expr call2(const char* fn, const Expr& a, const Expr& b, VType type) const {
        return make(QString::fromLatin1(fn) + u'(' + valueSql(a) + QStringLiteral(", ") + valueSql(b) + u')', type,
                    std::max(a.depth, b.depth) + 1, true);
    }
    Expr combine(const Token& op, const Expr& x, const Expr& y) const {
        const Expr a = asValue(x), b = asValue(y);
        const int depth = std::max(a.depth, b.depth) + 1;
        const bool numbers = a.type == VType::Number && b.type == VType::Number;
        if (isSymbol(op, "^")) return call2("JetPow", a, b, VType::Number);
        if (isSymbol(op, "*")) return make(u'(' + a.sql + QStringLiteral(" * ") + b.sql + u')', VType::Number, depth, true);
        if (isSymbol(op, "/")) return call2("JetDiv", a, b, VType::Number);
        if (isSymbol(op, "\\")) return call2("JetIntDiv", a, b, VType::Number);
        if (isWord(op, "mod")) return call2("JetMod", a, b, VType::Number);
        if (isSymbol(op, "&")) return call2("JetConcat", a, b, VType::Text);
        if (isSymbol(op, "||")) return make(u'(' + a.sql + QStringLiteral(" || ") + b.sql + u')', VType::Text, depth, true);
        if (isSymbol(op, "+")) {
            if (numbers) return make(u'(' + a.sql + QStringLiteral(" + ") + b.sql + u')', VType::Number, depth, true);
            const VType t = a.type == VType::Text && b.type == VType::Text ? VType::Text
                            : a.type == VType::Date || b.type == VType::Date ? VType::Date
                            : a.type == VType::Number || b.type == VType::Number ? VType::Number
                                                                                 : VType::Unknown;
            return call2("JetAdd", a, b, t);
        }
        // "-"
        if (numbers) return make(u'(' + a.sql + QStringLiteral(" - ") + b.sql + u')', VType::Number, depth, true);
        const VType t = a.type == VType::Date && b.type == VType::Number ? VType::Date : VType::Number;
        return call2("JetSub", a, b, t);
    }

    // --- comparisons --------------------------------------------------------------------

    // A text literal beside a number is the number its digits write; beside a date, the
    // date it names.
    void readAlike(Expr& literal, const Expr& other) const {
        if (literal.literal < 0) return;
        const QString content = literalContent(m_t[literal.literal]);
        if (valueType(other) == VType::Number) {
            if (const auto d = digitText(content)) literal = make(*d, VType::Number, 1, true);
        } else if (other.type == VType::Date) {
            if (const auto stored = dateLiteral(content)) literal = make(quoted(*stored), VType::Date, 1, true);
        }
    }
    // Compared without regard to case: a text literal with letters of two cases, unless it
    // was read as a number or a date. (Names compared with names keep their own order, so
    // that a join on codes keeps its index.)
    bool foldsCase(const Expr& x, const Expr& other) const {
        return x.literal >= 0 && x.type == VType::Text && valueType(other) != VType::Number &&
               other.type != VType::Date && hasCase(literalContent(m_t[x.literal]));
    }
    // Nz(x) of one argument beside a number is 0 for Null, beside a text "".
    static void emptyAlike(Expr& x, const Expr& other) {
        if (x.emptyOf.isEmpty()) return;
        if (valueType(other) == VType::Number) x.sql = QStringLiteral("coalesce(") + x.emptyOf + QStringLiteral(", 0)");
        else if (other.type == VType::Text) x.sql = QStringLiteral("coalesce(") + x.emptyOf + QStringLiteral(", '')");
    }
    static QString collate(bool fold) { return fold ? QStringLiteral(" COLLATE JETTEXT") : QString(); }

    // One comparison after `left`, its operator at `op`: left becomes the truth value.
    // False when the tokens make no comparison the translation knows (they then pass as
    // typed).
    bool comparison(Expr& left, int op, int e, int& after) const {
        const QString gap = range(after, op, Ctx::Value);
        Expr l = asValue(left);
        // A value from a right side, parsed above the comparisons.
        auto operandAt = [&](int r, int& end) -> std::optional<Expr> {
            r = skip(r, e);
            if (r >= e || !startsValue(r, e)) return std::nullopt;
            return parse(r, e, kConcat, end);
        };
        const Token& t = m_t[op];
        if (isComparison(t)) {
            int end = op + 1;
            auto right = operandAt(op + 1, end);
            if (!right) return false;
            Expr r = asValue(*right);
            readAlike(l, r);
            readAlike(r, l);
            emptyAlike(l, r);
            emptyAlike(r, l);
            const bool fold = foldsCase(l, r) || foldsCase(r, l);
            left = make(l.sql + collate(fold) + gap + t.out + range(op + 1, skip(op + 1, e), Ctx::Value) + r.sql,
                        VType::Bool, std::max(l.depth, r.depth) + 1);
            after = end;
            return true;
        }
        if (isWord(t, "isnull") || isWord(t, "notnull")) {
            left = make(l.sql + gap + t.out, VType::Bool, l.depth + 1);
            after = op + 1;
            return true;
        }
        if (isWord(t, "is")) {
            // IS [NOT] NULL, and SQLite's IS [NOT] of two values.
            int k = skip(op + 1, e);
            QString words = t.out + range(op + 1, k, Ctx::Value);
            if (k < e && isWord(m_t[k], "not")) {
                const int n = skip(k + 1, e);
                words += m_t[k].out + range(k + 1, n, Ctx::Value);
                k = n;
            }
            int end = k;
            auto right = operandAt(k, end);
            if (!right) return false;
            left = make(l.sql + gap + words + valueSql(*right), VType::Bool, std::max(l.depth, right->depth) + 1);
            after = end;
            return true;
        }
        QString notWord;
        int j = op;
        if (isWord(m_t[j], "not")) {
            const int k = skip(j + 1, e);
            notWord = m_t[j].out + range(j + 1, k, Ctx::Value);
            j = k;
        }
        const Token& w = m_t[j];
        if (isWord(w, "like")) {
            int end = j + 1;
            auto right = operandAt(j + 1, end);
            if (!right) return false;
            // A literal pattern is read now, so that one the dialect cannot read is refused
            // before anything runs.
            if (right->literal >= 0 &&
                !LikePattern::read(literalContent(m_t[right->literal]), m_opt.wildcards == Wildcards::Ado))
                fail(QStringLiteral("unreadable Like pattern"));
            const QString sql = QStringLiteral("JetLike(") + l.sql + QStringLiteral(", ") + valueSql(*right) +
                                QStringLiteral(", %1)").arg(m_opt.wildcards == Wildcards::Ado ? 1 : 0);
            const int depth = std::max(l.depth, right->depth) + 1;
            left = notWord.isEmpty() ? make(sql, VType::Bool, depth, true)
                                     : make(QStringLiteral("NOT ") + sql, VType::Bool, depth + 1, false, kLogicNot);
            after = end;
            return true;
        }
        if (isWord(w, "glob") || isWord(w, "regexp") || isWord(w, "match")) {
            int end = j + 1;
            auto right = operandAt(j + 1, end);
            if (!right) return false;
            left = make(l.sql + gap + notWord + w.out + range(j + 1, skip(j + 1, e), Ctx::Value) + valueSql(*right),
                        VType::Bool, std::max(l.depth, right->depth) + 1);
            after = end;
            return true;
        }
        if (isWord(w, "between")) {
            int loEnd = j + 1;
            auto low = operandAt(j + 1, loEnd);
            if (!low) return false;
            const int andWord = skip(loEnd, e);
            if (andWord >= e || !isWord(m_t[andWord], "and")) return false;
            int end = andWord + 1;
            auto high = operandAt(andWord + 1, end);
            if (!high) return false;
            Expr lo = asValue(*low), hi = asValue(*high);
            readAlike(lo, l);
            readAlike(hi, l);
            const bool fold = foldsCase(l, lo) || foldsCase(lo, l) || foldsCase(hi, l);
            left = make(l.sql + collate(fold) + gap + notWord + w.out + range(j + 1, skip(j + 1, e), Ctx::Value) +
                            lo.sql + range(loEnd, andWord, Ctx::Value) + m_t[andWord].out +
                            range(andWord + 1, skip(andWord + 1, e), Ctx::Value) + hi.sql,
                        VType::Bool, std::max({l.depth, lo.depth, hi.depth}) + 1);
            after = end;
            return true;
        }
        if (isWord(w, "in")) {
            const int open = skip(j + 1, e);
            if (open >= e || !isSymbol(m_t[open], "(")) return false;
            const int close = closing(open, e);
            if (close >= e) return false;
            const QString head = gap + notWord + w.out + range(j + 1, open, Ctx::Value) + m_t[open].out;
            const int first = skip(open + 1, close);
            after = close + 1;
            if (first < close && (isWord(m_t[first], "select") || isWord(m_t[first], "with"))) {
                left = make(l.sql + head + range(open + 1, first, Ctx::Value) + select(first, close, false) +
                                m_t[close].out,
                            VType::Bool, l.depth + 1);
                return true;
            }
            // A list of values, each read as the left side reads.
            QString list;
            bool fold = false;
            int depth = l.depth;
            const auto items = commaList(open + 1, close);
            for (size_t k = 0; k < items.size(); ++k) {
                const auto [b, c] = items[k];
                const int v = skip(b, c);
                int vEnd = v;
                if (v < c && startsValue(v, c)) {
                    Expr value = asValue(parse(v, c, 1, vEnd));
                    if (skip(vEnd, c) == c) {
                        readAlike(value, l);
                        fold = fold || foldsCase(value, l) || foldsCase(l, value);
                        depth = std::max(depth, value.depth);
                        list += range(b, v, Ctx::Value) + value.sql + range(vEnd, c, Ctx::Value);
                    } else {
                        list += range(b, c, Ctx::Value);
                    }
                } else {
                    list += range(b, c, Ctx::Value);
                }
                if (k + 1 < items.size()) list += QStringLiteral(",");
            }
            left = make(l.sql + collate(fold) + head + list + m_t[close].out, VType::Bool, depth + 1);
            return true;
        }
        return false;
    }

    // --- operands -----------------------------------------------------------------------

    Expr operand(int i, int e, int& after) const {
        const Token& t = m_t[i];
        after = i + 1;
        Expr x;
        switch (t.kind) {
        case Kind::Number: x = make(t.out, VType::Number, 1, true); break;
        case Kind::Text:
        case Kind::DqText:
            x = make(t.out, VType::Text, 1, true);
            x.literal = i;
            break;
        case Kind::Date: x = make(t.out, VType::Date, 1, true); break;
        case Kind::Symbol: x = parenthesized(i, e, after); break;
        default: x = wordOperand(i, e, after); break;
        }
        // name COLLATE collation
        const int c = skip(after, e);
        if (c + 1 < e && isWord(m_t[c], "collate")) {
            const int n = skip(c + 1, e);
            if (n < e) {
                x.sql += range(after, c, Ctx::Value) + m_t[c].out + range(c + 1, n, Ctx::Value) + m_t[n].out;
                x.atom = false;
                x.literal = -1;
                after = n + 1;
            }
        }
        return x;
    }

    // "(": a subquery, a value in parentheses, or a list.
    Expr parenthesized(int i, int e, int& after) const {
        const int close = closing(i, e);
        after = close < e ? close + 1 : e;
        const QString closeText = close < e ? m_t[close].out : QString();
        const int first = skip(i + 1, close);
        if (first < close && (isWord(m_t[first], "select") || isWord(m_t[first], "with")))
            return make(m_t[i].out + range(i + 1, first, Ctx::Value) + select(first, close, false) + closeText,
                        VType::Unknown, 2, true);
        if (first < close && startsValue(first, close)) {
            int end = first;
            const Expr inner = parse(first, close, 1, end);
            if (skip(end, close) == close) {
                Expr x = make(m_t[i].out + range(i + 1, first, Ctx::Value) + inner.sql + range(end, close, Ctx::Value) +
                                  closeText,
                              inner.literal >= 0 ? VType::Text : inner.type, inner.depth + 1, true);
                x.emptyOf = inner.emptyOf.isEmpty() ? QString() : u'(' + inner.emptyOf + u')';
                return x;
            }
        }
        return make(m_t[i].out + range(i + 1, close, Ctx::Value) + closeText, VType::Unknown, 2, true);
    }

    Expr wordOperand(int i, int e, int& after) const {
        const Token& t = m_t[i];
        const int open = skip(i + 1, e);
        const bool call = t.kind == Kind::Word && open < e && isSymbol(m_t[open], "(");
        if (isWord(t, "case")) return caseExpr(i, e, after);
        if (call && isWord(t, "exists")) {
            Expr inner = parenthesized(open, e, after);
            return make(t.out + range(i + 1, open, Ctx::Value) + inner.sql, VType::Bool, inner.depth + 1, true);
        }
        if (call) return callExpr(i, open, e, after);
        const bool afterDot = i > 0 && isSymbol(m_t[i - 1], ".");
        if (!afterDot && (isWord(t, "true") || isWord(t, "false")))
            return make(isWord(t, "true") ? QStringLiteral("1") : QStringLiteral("0"), VType::Bool, 1, true);
        if (isWord(t, "null")) return make(t.out, VType::Unknown, 1, true);
        // A name, qualified or not (a.b, a.*, [a b]).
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
        const VType type = m_opt.schema ? fromColumn(m_opt.schema->columns.value(last.toLower(), Type::Unknown))
                                        : VType::Unknown;
        return make(sql, type, 1, true);
    }

    // CASE [value] WHEN a THEN b ... [ELSE c] END: the WHENs are conditions unless a value
    // follows CASE; the results are values.
    Expr caseExpr(int i, int e, int& after) const {
        // The WHEN, THEN and ELSE of this CASE, and its END; those of a CASE within it and
        // anything in parentheses are its values' own.
        int depth = 0, end = i + 1;
        std::vector<int> parts;
        for (; end < e; ++end) {
            if (isSymbol(m_t[end], "(")) ++depth;
            if (isSymbol(m_t[end], ")")) --depth;
            if (isWord(m_t[end], "case")) ++depth;
            if (isWord(m_t[end], "end")) {
                if (depth == 0) break;
                --depth;
                continue;
            }
            if (depth == 0 && (isWord(m_t[end], "when") || isWord(m_t[end], "then") || isWord(m_t[end], "else")))
                parts.push_back(end);
        }
        after = end < e ? end + 1 : e;
        parts.push_back(end);
        const bool simple = !parts.empty() && skip(i + 1, parts.front()) < parts.front();
        QString out = m_t[i].out + range(i + 1, parts.front(), Ctx::Value);
        VType type = VType::Unknown;
        bool first = true, same = true;
        int maxDepth = 1;
        for (size_t k = 0; k + 1 < parts.size(); ++k) {
            const int kw = parts[k];
            const bool condition = isWord(m_t[kw], "when") && !simple;
            const Expr x = piece(kw + 1, parts[k + 1], condition ? Ctx::Condition : Ctx::Value);
            out += m_t[kw].out + x.sql;
            maxDepth = std::max(maxDepth, x.depth);
            if (!isWord(m_t[kw], "when")) {
                if (first) type = x.type;
                else if (type != x.type) same = false;
                first = false;
            }
        }
        if (end < e) out += m_t[end].out;
        return make(out, same ? type : VType::Unknown, maxDepth + 1, true);
    }

    // The tokens [b, e) as one value when they are one (blanks around it kept), else as
    // written by range().
    Expr piece(int b, int e, Ctx ctx) const {
        const int first = skip(b, e);
        if (first < e && startsValue(first, e)) {
            int end = first;
            const Expr x = parse(first, e, 1, end);
            if (skip(end, e) == e) {
                Expr out = ctx == Ctx::Condition ? x : asValue(x);
                out.sql = range(b, first, Ctx::Value) + out.sql + range(end, e, Ctx::Value);
                return out;
            }
        }
        return make(range(b, e, ctx), VType::Unknown, 2);
    }

    // A function call: the dialect's functions by their names in SQLite, its choices
    // (IIf, Switch) and tests (IsNull) as SQLite's own forms.
    Expr callExpr(int i, int open, int e, int& after) const {
        const Token& t = m_t[i];
        const int close = closing(open, e);
        after = close < e ? close + 1 : e;
        const QString closeText = close < e ? m_t[close].out : QString();
        const QString name = t.text.toLower().remove(u'$');
        std::vector<std::pair<int, int>> args;
        if (skip(open + 1, close) < close) args = commaList(open + 1, close);
        auto value = [&](size_t k) { return piece(args[k].first, args[k].second, Ctx::Value); };
        auto condition = [&](size_t k) { return piece(args[k].first, args[k].second, Ctx::Condition); };
        int depth = 1;
        if (name == QLatin1String("iif") || name == QLatin1String("switch")) {
            // IIf(c, a, b) is Switch(c, a, True, b); Switch gives Null when no case holds.
            const bool iif = name == QLatin1String("iif");
            if (iif ? args.size() != 3 : (args.empty() || args.size() % 2 != 0)) {
                fail(QStringLiteral("%1 with %2 arguments").arg(t.text).arg(args.size()));
                return {};
            }
            QString sql = QStringLiteral("CASE");
            VType type = VType::Unknown;
            for (size_t k = 0; k < args.size(); k += 2) {
                const bool otherwise = iif && k == 2;
                const Expr c = otherwise ? Expr() : condition(k), v = value(otherwise ? k : k + 1);
                sql += otherwise ? QStringLiteral(" ELSE ") + v.sql.trimmed()
                                 : QStringLiteral(" WHEN ") + c.sql.trimmed() + QStringLiteral(" THEN ") + v.sql.trimmed();
                depth = std::max({depth, c.depth, v.depth});
                type = k == 0 ? v.type : (type == v.type ? type : VType::Unknown);
            }
            return make(sql + QStringLiteral(" END"), type, depth + 1, false);
        }
        if (name == QLatin1String("isnull")) {
            if (args.size() != 1) {
                fail(QStringLiteral("IsNull with %1 arguments").arg(args.size()));
                return {};
            }
            const Expr x = value(0);
            return make(u'(' + x.sql + QStringLiteral(" IS NULL)"), VType::Bool, x.depth + 1, true);
        }
        QStringList sqlArgs;
        for (size_t k = 0; k < args.size(); ++k) {
            const Expr x = value(k);
            sqlArgs << x.sql;
            depth = std::max(depth, x.depth);
        }
        if (args.empty()) sqlArgs << range(open + 1, close, Ctx::Value);
        // Left$, Mid$, Format$ ...: the same functions, written as giving a text.
        const bool dollar = t.text.endsWith(u'$');
        const Function* f = dialectFunction(dollar ? t.text.chopped(1) : t.text);
        const QString sqlName = f && f->sqlName ? QString::fromLatin1(f->sqlName) : f && dollar ? t.out.chopped(1) : t.out;
        Expr x = make(sqlName + range(i + 1, open, Ctx::Value) + m_t[open].out + sqlArgs.join(u',') + closeText,
                      f ? f->type : VType::Unknown, depth + 1, true);
        if (name == QLatin1String("nz") && args.size() == 1) x.emptyOf = sqlArgs[0];
        return x;
    }

    // --- statements ---------------------------------------------------------------------

    // UPDATE ... SET a = x, b = y WHERE ...: the "=" of an assignment is no comparison.
    QString update(int b, int n) const {
        int set = -1;
        for (int i = b; i < n && set < 0; ++i)
            if (isWord(m_t[i], "set")) set = i;
        if (set < 0) return range(b, n, Ctx::Value);
        QString out = range(b, set + 1, Ctx::Value);
        const std::vector<int> ends = atTop(set + 1, n, [](const Token& t) {
            return isWord(t, "where") || isWord(t, "returning") || isWord(t, "from");
        });
        const int end = ends.empty() ? n : ends.front();
        const auto assignments = commaList(set + 1, end);
        for (size_t k = 0; k < assignments.size(); ++k) {
            const auto [ab, ae] = assignments[k];
            int eq = ab;
            while (eq < ae && !isSymbol(m_t[eq], "=")) ++eq;
            if (eq >= ae) out += range(ab, ae, Ctx::Value);
            else out += range(ab, eq, Ctx::Value) + m_t[eq].out + piece(eq + 1, ae, Ctx::Value).sql;
            if (k + 1 < assignments.size()) out += QStringLiteral(",");
        }
        return out + range(end, n, Ctx::Value);
    }

    // A selecting statement at [b, e): WITH ..., then SELECTs joined by UNION, INTERSECT or
    // EXCEPT. The first SELECT's columns are named as typed when `nameItems`.
    QString select(int b, int e, bool nameItems) const {
        Nest nest(*this);
        int main = b;
        if (isWord(m_t[b], "with")) {
            const std::vector<int> selects = atTop(b, e, [](const Token& t) { return isWord(t, "select"); });
            if (selects.empty()) return range(b, e, Ctx::Value);
            main = selects.front();
        }
        QString out;
        // The WITH list: each table's query is a subquery in parentheses.
        for (int i = b; i < main;) {
            if (isSymbol(m_t[i], "(")) {
                int after = i;
                out += parenthesized(i, main, after).sql;
                i = after;
            } else {
                out += m_t[i].out;
                ++i;
            }
        }
        const std::vector<int> joins = atTop(main, e, [](const Token& t) {
            return isWord(t, "union") || isWord(t, "intersect") || isWord(t, "except");
        });
        if (joins.empty()) return out + core(main, e, nameItems, false);
        int from = main;
        for (size_t k = 0; k <= joins.size(); ++k) {
            const int to = k < joins.size() ? joins[k] : e;
            if (k > 0) {
                // The joining word, ALL, and the blanks up to the next SELECT.
                const int j = joins[k - 1];
                int s = skip(j + 1, to);
                if (s < to && isWord(m_t[s], "all")) s = skip(s + 1, to);
                out += range(j, s, Ctx::Value);
                from = s;
            }
            out += core(from, to, nameItems && k == 0, true);
        }
        return out;
    }

    // One item of a select list: its value, and the name it is given.
    struct Item {
        int b, e;           // the tokens, blanks around them included
        int valueEnd;       // where its value ends (before AS name or a name alone)
        QString alias;      // lower case; "" when none
        bool star = false;  // * or t.*
        QString valueSql;   // the value as SQLite text, without its name
    };

    bool isStar(int b, int e) const {
        const int first = skip(b, e), last = trimEnd(b, e);
        return last > first && isSymbol(m_t[last - 1], "*");
    }

    Item readItem(int b, int e) const {
        Item it{b, e, trimEnd(b, e), {}, isStar(b, e), {}};
        const int first = skip(b, e);
        const std::vector<int> as = atTop(first, it.valueEnd, [](const Token& t) { return isWord(t, "as"); });
        if (!as.empty()) {
            const int name = skip(as.back() + 1, it.valueEnd);
            if (name < it.valueEnd) it.alias = m_t[name].text.toLower().remove(u'[').remove(u']').remove(u'"');
            it.valueEnd = trimEnd(first, as.back());
        } else if (aliasAtEnd(first, it.valueEnd)) {
            it.alias = m_t[it.valueEnd - 1].text.toLower();
            it.valueEnd = trimEnd(first, it.valueEnd - 1);
        }
        it.valueSql = it.star ? range(first, it.valueEnd, Ctx::Value) : piece(first, it.valueEnd, Ctx::Value).sql;
        return it;
    }

    // "value alias": a name right after a value names it.
    bool aliasAtEnd(int first, int last) const {
        std::vector<int> sig;
        for (int i = first; i < last; ++i)
            if (m_t[i].kind != Kind::Space) sig.push_back(i);
        if (sig.size() < 2) return false;
        const Token& end = m_t[sig.back()];
        const Token& before = m_t[sig[sig.size() - 2]];
        const bool nameEnd = (end.kind == Kind::Word && !isKeyword(end) && !isWord(end, "null") &&
                              !isWord(end, "true") && !isWord(end, "false")) ||
                             end.kind == Kind::Bracket;
        const bool valueBefore = (before.kind == Kind::Word && !isKeyword(before)) || before.kind == Kind::Number ||
                                 isTextLiteral(before) || before.kind == Kind::Bracket || before.kind == Kind::Date ||
                                 isSymbol(before, ")");
        return nameEnd && valueBefore && !isSymbol(m_t[sig[sig.size() - 2]], ".");
    }

    // An item written out; an expression without a name of its own is named as typed.
    QString itemSql(const Item& it, bool nameItems) const {
        const int first = skip(it.b, it.e), last = trimEnd(it.b, it.e);
        const QString lead = range(it.b, first, Ctx::Value), trail = range(last, it.e, Ctx::Value);
        if (first >= last) return lead + trail;
        QString named;
        if (it.valueEnd < last) {
            // The value, then its name as typed (AS x, or x alone).
            named = it.valueSql + range(it.valueEnd, last, Ctx::Value);
        } else if (nameItems && needsName(first, last)) {
            named = it.valueSql + QStringLiteral(" AS \"") + typedText(first, last).replace(u'"', QStringLiteral("\"\"")) +
                    u'"';
        } else {
            named = it.valueSql;
        }
        return lead + named + trail;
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
                isKeyword(m_t[i]) || isWord(m_t[i], "true") || isWord(m_t[i], "false"))
                plain = false;
        if (plain) return false;
        // A lone literal is named as typed by SQLite too, unless it was rewritten.
        return sig.size() >= 2 || m_t[sig[0]].out != m_t[sig[0]].text || isWord(m_t[sig[0]], "true") ||
               isWord(m_t[sig[0]], "false");
    }

    // One SELECT at [b, e) (b is the word SELECT): its list, its clauses, and TOP and
    // DISTINCTROW in SQLite's terms. `inCompound`: one of several joined by UNION.
    QString core(int b, int e, bool nameItems, bool inCompound) const {
        if (!isWord(m_t[b], "select")) return range(b, e, Ctx::Value);
        // SELECT [DISTINCT | ALL | DISTINCTROW] [TOP n [PERCENT]]
        int i = skip(b + 1, e);
        bool distinct = false, distinctRow = false;
        QString head = m_t[b].out + range(b + 1, i, Ctx::Value);
        if (i < e && (isWord(m_t[i], "distinct") || isWord(m_t[i], "all"))) {
            distinct = isWord(m_t[i], "distinct");
            const int n = skip(i + 1, e);
            head += m_t[i].out + range(i + 1, n, Ctx::Value);
            i = n;
        } else if (i < e && isWord(m_t[i], "distinctrow")) {
            distinctRow = true;
            i = skip(i + 1, e);
        }
        QString top;
        bool percent = false;
        if (i < e && isWord(m_t[i], "top")) {
            const int n = skip(i + 1, e);
            if (n < e && m_t[n].kind == Kind::Number) {
                top = m_t[n].text;
                i = skip(n + 1, e);
                if (i < e && isWord(m_t[i], "percent")) {
                    percent = true;
                    i = skip(i + 1, e);
                }
            }
        }
        // The list ends at the first clause.
        const std::vector<int> clauses = atTop(i, e, [](const Token& t) {
            return isWord(t, "from") || isWord(t, "into") || isWord(t, "where") || isWord(t, "group") ||
                   isWord(t, "order") || isWord(t, "having") || isWord(t, "limit") || isWord(t, "window");
        });
        auto clauseAt = [&](const char* word) {
            for (int c : clauses)
                if (isWord(m_t[c], word)) return c;
            return -1;
        };
        const int listEnd = clauses.empty() ? e : clauses.front();
        std::vector<Item> items;
        for (const auto& [ib, ie] : commaList(i, listEnd)) items.push_back(readItem(ib, ie));
        QString list;
        for (size_t k = 0; k < items.size(); ++k) {
            list += itemSql(items[k], nameItems);
            if (k + 1 < items.size()) list += QStringLiteral(",");
        }
        const int orderAt = clauseAt("order");
        int restEnd = orderAt >= 0 ? orderAt : e;
        // DISTINCTROW: grouped by the records of the listed tables, where that merges rows.
        QString rest;
        if (distinctRow && clauseAt("group") < 0) {
            int groupAt = restEnd;
            for (const char* w : {"having", "limit", "window"})
                if (const int c = clauseAt(w); c >= 0) groupAt = std::min(groupAt, c);
            const QString byRecords = recordsOf(items, clauseAt("from"), clauses, e);
            rest = range(listEnd, groupAt, Ctx::Value);
            if (!byRecords.isEmpty()) {
                const int keep = trimEnd(listEnd, groupAt);
                rest = range(listEnd, keep, Ctx::Value) + QStringLiteral(" GROUP BY ") + byRecords +
                       range(keep, groupAt, Ctx::Value);
            }
            rest += range(groupAt, restEnd, Ctx::Value);
        } else {
            rest = range(listEnd, restEnd, Ctx::Value);
        }
        const QString order = orderAt >= 0 ? range(orderAt, e, Ctx::Value) : QString();
        QString out = head + list + rest + order;
        if (top.isEmpty()) return out;
        // TOP: the limit after everything else; with an order, the rows that tie with the
        // last one too.
        const QString plainList = [&] {
            QString s;
            for (size_t k = 0; k < items.size(); ++k) s += (k ? QStringLiteral(", ") : QString()) + items[k].valueSql;
            return s;
        }();
        QString limit;
        if (orderAt < 0 || inCompound) {
            limit = percent ? QStringLiteral("(SELECT %1 FROM (SELECT %2%3 %4))")
                                  .arg(ceilPercent(QStringLiteral("count(*)"), top),
                                       distinct ? QStringLiteral("DISTINCT ") : QString(), plainList, rest.trimmed())
                            : top;
        } else {
            limit = tiesLimit(items, orderAt, e, rest, distinct, top, percent);
        }
        out = trimmed(out) + QStringLiteral(" LIMIT ") + limit;
        // In a compound statement a SELECT with a limit of its own stands as a subquery.
        if (inCompound) out = QStringLiteral("SELECT * FROM (") + out + u')';
        return out;
    }

    static QString trimmed(const QString& s) {
        int n = int(s.size());
        while (n > 0 && s[n - 1].isSpace()) --n;
        return s.left(n);
    }

    // The smallest whole number of rows at or above p percent of `count`.
    static QString ceilPercent(const QString& count, const QString& p) {
        const QString x = QStringLiteral("(%1 * %2 / 100.0)").arg(count, p);
        return QStringLiteral("(CAST(%1 AS INTEGER) + (%1 > CAST(%1 AS INTEGER)))").arg(x);
    }

    // How many rows TOP n gives with an order: those ranked n or better, so that the rows
    // that tie with the n-th come too (PERCENT: n percent of the rows, rounded up).
    QString tiesLimit(const std::vector<Item>& items, int orderAt, int e, const QString& rest, bool distinct,
                      const QString& top, bool percent) const {
        const int byWord = skip(orderAt + 1, e);
        const int keysFrom = byWord < e && isWord(m_t[byWord], "by") ? byWord + 1 : byWord;
        const bool anyStar = std::any_of(items.begin(), items.end(), [](const Item& it) { return it.star; });
        QStringList keys;
        for (const auto& [kb, ke] : commaList(keysFrom, e)) {
            const int first = skip(kb, ke);
            const std::vector<int> ends = atTop(first, ke, [](const Token& t) {
                return isWord(t, "asc") || isWord(t, "desc") || isWord(t, "collate") || isWord(t, "nulls");
            });
            const int exprEnd = ends.empty() ? trimEnd(first, ke) : trimEnd(first, ends.front());
            const QString suffix = range(exprEnd, trimEnd(first, ke), Ctx::Value);
            // The item a key names: by its name, by its place, or as the same value.
            int item = -1;
            if (exprEnd == first + 1 && m_t[first].kind == Kind::Number && !anyStar) {
                const int place = m_t[first].text.toInt();
                if (place >= 1 && place <= int(items.size())) item = place - 1;
            }
            const QString keySql = piece(first, exprEnd, Ctx::Value).sql;
            for (size_t k = 0; k < items.size() && item < 0; ++k) {
                const QString name = m_t[first].text.toLower().remove(u'[').remove(u']');
                if ((exprEnd == first + 1 && !items[k].alias.isEmpty() && items[k].alias == name) ||
                    (!items[k].star && items[k].valueSql.trimmed() == keySql.trimmed()))
                    item = int(k);
            }
            if (distinct)
                keys << (item >= 0 ? QStringLiteral("\"c%1\"").arg(item + 1) : keySql) + suffix;
            else
                keys << (item >= 0 && !items[size_t(item)].star ? items[size_t(item)].valueSql.trimmed() : keySql) + suffix;
        }
        const QString rank = QStringLiteral("rank() OVER (ORDER BY %1) AS \"r\"%2")
                                 .arg(keys.join(QStringLiteral(", ")),
                                      percent ? QStringLiteral(", count(*) OVER () AS \"c\"") : QString());
        QString source = rest.trimmed();
        if (distinct) {
            QString named;
            for (size_t k = 0; k < items.size(); ++k)
                named += (k ? QStringLiteral(", ") : QString()) + items[k].valueSql +
                         (items[k].star ? QString() : QStringLiteral(" AS \"c%1\"").arg(k + 1));
            source = QStringLiteral("FROM (SELECT DISTINCT %1 %2)").arg(named, rest.trimmed());
        }
        const QString n = percent ? ceilPercent(QStringLiteral("\"c\""), top) : top;
        return QStringLiteral("(SELECT count(*) FROM (SELECT %1 %2) WHERE \"r\" <= %3)").arg(rank, source, n);
    }

    // DISTINCTROW: the keys ("t.Code, u.rowid") of the tables (by the names they have in the
    // query) whose columns the list shows, when those are some but not all of the joined
    // tables; "" when the rows need no merging (one table, all tables, a list that sums).
    QString recordsOf(const std::vector<Item>& items, int fromAt, const std::vector<int>& clauses, int e) const {
        if (fromAt < 0) return {};
        int fromEnd = e;
        for (int c : clauses)
            if (c > fromAt) {
                fromEnd = c;
                break;
            }
        struct Source {
            QString name;   // as the query calls it (alias or table), as typed
            QString table;  // lower case; "" for a subquery
        };
        std::vector<Source> sources;
        bool expect = true, inOn = false;
        int depth = 0, onDepth = 0;
        for (int i = fromAt + 1; i < fromEnd; ++i) {
            const Token& t = m_t[i];
            if (t.kind == Kind::Space) continue;
            if (isSymbol(t, "(")) {
                const int first = skip(i + 1, fromEnd);
                if (expect && first < fromEnd && isWord(m_t[first], "select")) {
                    // A subquery as a source: its records are no table's.
                    const int close = closing(i, fromEnd);
                    int a = skip(close + 1, fromEnd);
                    if (a < fromEnd && isWord(m_t[a], "as")) a = skip(a + 1, fromEnd);
                    sources.push_back({a < fromEnd ? m_t[a].text : QString(), QString()});
                    i = a < fromEnd && !isKeyword(m_t[a]) ? a : close;
                    expect = false;
                    continue;
                }
                ++depth;
                continue;
            }
            if (isSymbol(t, ")")) {
                --depth;
                if (inOn && depth < onDepth) inOn = false;
                continue;
            }
            if (isWord(t, "on")) {
                inOn = true;
                onDepth = depth;
                continue;
            }
            if (isWord(t, "join") || (isSymbol(t, ",") && !inOn)) {
                inOn = false;
                expect = true;
                continue;
            }
            if (inOn || !expect) continue;
            if ((t.kind == Kind::Word && !isKeyword(t)) || t.kind == Kind::Bracket) {
                Source s{t.text, t.text.toLower().remove(u'[').remove(u']')};
                int a = skip(i + 1, fromEnd);
                if (a < fromEnd && isWord(m_t[a], "as")) a = skip(a + 1, fromEnd);
                if (a < fromEnd && ((m_t[a].kind == Kind::Word && !isKeyword(m_t[a])) || m_t[a].kind == Kind::Bracket)) {
                    s.name = m_t[a].text;
                    i = a;
                }
                sources.push_back(s);
                expect = false;
            }
        }
        if (sources.size() < 2) return {};
        std::vector<bool> shown(sources.size(), false);
        auto byName = [&](const QString& name) {
            for (size_t k = 0; k < sources.size(); ++k)
                if (sources[k].name.compare(name, Qt::CaseInsensitive) == 0) return int(k);
            return -1;
        };
        static const QSet<QString> sums{"count", "sum", "avg", "min", "max", "first", "last",
                                        "stdev", "stdevp", "var", "varp"};
        for (const Item& it : items) {
            const int first = skip(it.b, it.e);
            for (int i = first; i < it.valueEnd; ++i) {
                const Token& t = m_t[i];
                if (isSymbol(t, "*") && i == first && trimEnd(first, it.valueEnd) == i + 1) {
                    std::fill(shown.begin(), shown.end(), true);
                    continue;
                }
                if (t.kind != Kind::Word && t.kind != Kind::Bracket) continue;
                const int n = skip(i + 1, it.valueEnd);
                if (n < it.valueEnd && isSymbol(m_t[n], "(")) {
                    if (sums.contains(t.text.toLower())) return {};
                    continue;
                }
                if (i > first && isSymbol(m_t[i - 1], ".")) continue;
                if (n < it.valueEnd && isSymbol(m_t[n], ".")) {
                    // t.column or t.*
                    if (const int k = byName(t.text); k >= 0) shown[size_t(k)] = true;
                    i = n;
                    continue;
                }
                if (isKeyword(t) || !m_opt.schema) continue;
                // A bare column: the one source whose table has it.
                int owner = -1, owners = 0;
                const QString column = t.text.toLower().remove(u'[').remove(u']');
                for (size_t k = 0; k < sources.size(); ++k)
                    if (m_opt.schema->tables.value(sources[k].table).contains(column)) {
                        owner = int(k);
                        ++owners;
                    }
                if (owners == 1) shown[size_t(owner)] = true;
            }
        }
        QStringList keys;
        int tables = 0;
        for (size_t k = 0; k < sources.size(); ++k) {
            if (!shown[k]) continue;
            if (sources[k].table.isEmpty() || !m_opt.schema || !m_opt.schema->tables.contains(sources[k].table)) return {};
            ++tables;
            // A record is told by its key, or by its rowid in a table without one.
            const QStringList key = m_opt.schema->keys.value(sources[k].table, {QStringLiteral("rowid")});
            for (const QString& column : key) keys << sources[k].name + u'.' + column;
        }
        if (tables == 0 || tables == int(sources.size())) return {};
        return keys.join(QStringLiteral(", "));
    }

    const std::vector<Token>& m_t;
    const Options& m_opt;
    mutable QString m_error;
    mutable int m_depth = 0;
};

}  // namespace

Schema readSchema(Db& db) {
    Schema out;
    QSet<QString> mixed;
    Stmt q(db, QStringLiteral("SELECT lower(m.name), lower(p.name), upper(p.type), p.pk FROM sqlite_master AS m, "
                              "pragma_table_info(m.name) AS p WHERE m.type = 'table' ORDER BY m.name, p.pk, p.cid"));
    while (q.next()) {
        const QString table = q.toText(0), name = q.toText(1), declared = q.toText(2);
        if (q.toInt(3) > 0) out.keys[table] << name;
        const Type type = declared.contains(QLatin1String("DATE")) || declared.contains(QLatin1String("TIME")) ? Type::Date
                          : declared.contains(QLatin1String("INT")) || declared.contains(QLatin1String("CURRENCY")) ||
                                  declared.contains(QLatin1String("DOUBLE")) || declared.contains(QLatin1String("REAL")) ||
                                  declared.contains(QLatin1String("FLOA")) || declared.contains(QLatin1String("NUMERIC"))
                              ? Type::Number
                          : declared.contains(QLatin1String("CHAR")) || declared.contains(QLatin1String("TEXT")) ||
                                  declared.contains(QLatin1String("CLOB"))
                              ? Type::Text
                              : Type::Unknown;
        if (out.columns.contains(name) && out.columns.value(name) != type) mixed.insert(name);
        out.columns.insert(name, type);
        out.tables[table] << name;
    }
    for (const QString& name : mixed) out.columns.insert(name, Type::Unknown);
    return out;
}

std::optional<QString> translate(const QString& jet, const Options& options, QString* error) {
    QString why;
    auto tokens = tokenize(jet, why);
    if (tokens && Prepass(*tokens).run(why)) {
        const Emitter emitter(*tokens, options);
        const QString sql = emitter.statement();
        if (emitter.error().isEmpty()) return sql;
        why = emitter.error();
    }
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace JetSql
