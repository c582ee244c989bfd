#include "platform/db/JetSql.h"

#include "platform/db/DateText.h"

#include <QRegularExpression>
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

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 0x7f; }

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
std::optional<QString> digitText(const Token& t) {
    if (!isTextLiteral(t)) return std::nullopt;
    const QString d = literalContent(t).trimmed();
    if (d.isEmpty()) return std::nullopt;
    for (QChar c : d)
        if (c < u'0' || c > u'9') return std::nullopt;
    return d;
}
bool isDatePartFunction(const Token& t) { return isWord(t, "year") || isWord(t, "month") || isWord(t, "weekday"); }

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
    // The closing parenthesis of the one at i; size() when none.
    int closing(int open) const {
        int depth = 0;
        for (int i = open; i < int(m_t.size()); ++i) {
            if (isSymbol(m_t[i], "(")) ++depth;
            if (isSymbol(m_t[i], ")") && --depth == 0) return i;
        }
        return int(m_t.size());
    }
    // Drops a token and the blank after it.
    void drop(int i) {
        m_t[i].out.clear();
        if (at(i + 1) && m_t[i + 1].kind == Kind::Space) m_t[i + 1].out.clear();
    }
    void unquoteDigits(int i) {
        if (!at(i)) return;
        if (const auto d = digitText(m_t[i])) m_t[i].out = *d;
    }

    // year(...) = '2004', year(...) BETWEEN '2003' AND '2004', '2004' = year(...)
    void datePartComparisons() {
        for (int i = 0; i < int(m_t.size()); ++i) {
            if (!isDatePartFunction(m_t[i])) continue;
            const int open = next(i);
            if (!at(open) || !isSymbol(m_t[open], "(")) continue;
            const int after = next(closing(open));
            if (at(after) && isComparison(m_t[after])) unquoteDigits(next(after));
            if (at(after) && isWord(m_t[after], "between")) {
                const int low = next(after), andWord = next(low);
                unquoteDigits(low);
                if (at(andWord) && isWord(m_t[andWord], "and")) unquoteDigits(next(andWord));
            }
        }
        for (int i = 0; i < int(m_t.size()); ++i) {
            if (!digitText(m_t[i])) continue;
            const int op = next(i), fn = next(op), open = next(fn);
            if (at(open) && isComparison(m_t[op]) && isDatePartFunction(m_t[fn]) && isSymbol(m_t[open], "("))
                unquoteDigits(i);
        }
    }

    // SELECT [DISTINCT|ALL] TOP n: n becomes the LIMIT at the end of that SELECT, which is
    // where its parenthesis closes or the statement ends.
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
            if (at(top) && (isWord(m_t[top], "distinct") || isWord(m_t[top], "all"))) top = next(top);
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
            if (isSymbol(t, "&")) t.out = QStringLiteral("||");
            if (t.kind == Kind::DqText && t.out == t.text) t.out = quoted(literalContent(t));
            if ((isWord(t, "true") || isWord(t, "false")) && !(i > 0 && isSymbol(m_t[i - 1], ".")) &&
                !(at(next(i)) && isSymbol(m_t[next(i)], "(")))
                t.out = isWord(t, "true") ? QStringLiteral("1") : QStringLiteral("0");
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

    // One statement: a ";" may end the text, and only blanks may follow it.
    bool oneStatement(QString& error) {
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

}  // namespace

std::optional<QString> translate(const QString& jet, QString* error) {
    QString why;
    auto tokens = tokenize(jet, why);
    if (tokens) {
        Rewriter r(*tokens);
        if (r.oneStatement(why) && r.dates(why)) {
            // The digit strings first, while the literals still show as typed.
            r.datePartComparisons();
            r.simpleRewrites();
            r.topToLimit();
            QString out;
            for (const Token& t : *tokens) out += t.out;
            return out;
        }
    }
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace JetSql
