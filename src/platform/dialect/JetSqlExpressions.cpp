// The translation's values: each value of a statement parsed by the dialect's grammar and
// operator order and written in SQLite's terms (its operators as the functions of
// DialectFunctions.h, truth values as -1 and 0 where they are seen), comparisons with the
// literals read as the other side reads, operands, calls, CASE.

#include "platform/db/StatementGuard.h"
#include "platform/dialect/DateReading.h"
#include "platform/dialect/JetSqlPrivate.h"
#include "platform/dialect/LikePattern.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace JetSql::detail {

namespace {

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

}  // namespace

Emitter::Nest::Nest(const Emitter& e) : m_e(e) {
    if (++m_e.m_depth > 16 * kMaxNesting) m_e.fail(QStringLiteral("nested too deep"));
    if ((++m_e.m_calls & 4095) == 0 && typedStatementMustStop()) m_e.fail(QStringLiteral("stopped"));
}

const QString& Emitter::held(const QString& sql) const {
    if (sql.size() > kMaxSqlChars) fail(QStringLiteral("longer than %1 characters").arg(kMaxSqlChars));
    return sql;
}

// --- values -----------------------------------------------------------------------------

QString Emitter::valueSql(const Expr& x) {
    if (x.type != VType::Bool) return x.sql;
    if (x.sql == QLatin1String("1")) return QStringLiteral("-1");
    if (x.sql == QLatin1String("0")) return QStringLiteral("0");
    return x.atom ? u'-' + x.sql : QStringLiteral("-(") + x.sql + u')';
}

Emitter::Expr Emitter::asValue(const Expr& x) {
    if (x.type != VType::Bool) return x;
    Expr v = x;
    v.sql = valueSql(x);
    v.type = VType::Number;
    v.atom = false;
    v.level = kAtom;
    v.literal = -1;
    return v;
}

Emitter::Expr Emitter::make(QString sql, VType type, int depth, bool atom, int level) const {
    if (depth > kMaxExprDepth) fail(QStringLiteral("expression deeper than %1").arg(kMaxExprDepth));
    held(sql);
    Expr x;
    x.sql = std::move(sql);
    x.type = type;
    x.depth = depth;
    x.atom = atom;
    x.level = level;
    return x;
}

bool Emitter::startsValue(int i, int e) const {
    // Signs and Nots in a row: what follows them decides.
    while (i < e && (isSymbol(tok(i), "-") || isSymbol(tok(i), "+") || isWord(tok(i), "not"))) {
        i = skip(i + 1, e);
        if (i >= e) return false;
    }
    const Token& t = tok(i);
    switch (t.kind) {
    case Kind::Number:
    case Kind::Text:
    case Kind::DqText:
    case Kind::Date:
    case Kind::Bracket: return true;
    case Kind::Word: {
        const int after = skip(i + 1, e);
        const bool call = after < e && isSymbol(tok(after), "(");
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
QString Emitter::range(int b, int e, Ctx ctx) const {
    Nest nest(*this);
    QString out;
    int i = b;
    while (i < e && !failed()) {
        const Token& t = tok(i);
        if (t.kind == Kind::Word && isWord(t, "select")) {
            out += select(i, e, false);
            break;
        }
        // The name after AS is a name, whatever word it is.
        const int before = previous(b, i);
        if (startsValue(i, e) && !(before >= 0 && isWord(tok(before), "as"))) {
            int after = i;
            const Expr x = parse(i, e, 1, after);
            out += ctx == Ctx::Condition ? x.sql : valueSql(x);
            i = after;
            held(out);
            continue;
        }
        if (isWord(t, "where") || isWord(t, "having") || isWord(t, "on") || isWord(t, "when"))
            ctx = Ctx::Condition;
        else if (t.kind == Kind::Word && isKeyword(t) && !isWord(t, "and") && !isWord(t, "or") && !isWord(t, "not"))
            ctx = Ctx::Value;
        out += t.out;
        ++i;
        held(out);
    }
    return out;
}

int Emitter::binaryPrec(int j, int e) const {
    if (j >= e) return 0;
    const Token& t = tok(j);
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
        if (k < e && (isWord(tok(k), "like") || isWord(tok(k), "between") || isWord(tok(k), "in") ||
                      isWord(tok(k), "glob") || isWord(tok(k), "regexp") || isWord(tok(k), "match")))
            return kCompare;
    }
    return 0;
}

// A value whose operators bind at least as strongly as minPrec; `after` is the first
// token not used.
Emitter::Expr Emitter::parse(int i, int e, int minPrec, int& after) const {
    Nest nest(*this);
    after = e;
    if (failed()) return {};
    Expr left;
    if (isWord(tok(i), "not")) {
        int k = i, nots = 0;
        while (k < e && isWord(tok(k), "not")) {
            ++nots;
            k = skip(k + 1, e);
        }
        if (k >= e || !startsValue(k, e)) {
            after = i + 1;
            return make(tok(i).out, VType::Unknown, 1);
        }
        left = parse(k, e, std::max<int>(kCompare, minPrec), after);
        for (int n = 0; n < nots; ++n) left = logicalNot(left);
    } else if (isSymbol(tok(i), "-") || isSymbol(tok(i), "+")) {
        std::vector<bool> minus;
        int k = i;
        while (k < e && (isSymbol(tok(k), "-") || isSymbol(tok(k), "+"))) {
            minus.push_back(isSymbol(tok(k), "-"));
            k = skip(k + 1, e);
        }
        if (k >= e || !startsValue(k, e)) {
            after = i + 1;
            return make(tok(i).out, VType::Unknown, 1);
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
            if (!comparison(left, i, op, e, end)) return left;
            after = end;
            continue;
        }
        const int r = skip(op + 1, e);
        if (r >= e || !startsValue(r, e)) return left;
        int end = r;
        const Expr right = parse(r, e, p + 1, end);
        after = end;
        left = p <= kAnd ? logical(tok(op), left, right) : combine(tok(op), left, right);
    }
}

Emitter::Expr Emitter::sign(bool minus, const Expr& x) const {
    const Expr v = asValue(x);
    if (!minus) return make(v.sql, v.type == VType::Text ? VType::Unknown : v.type, v.depth, v.atom);
    // "--" would begin a comment.
    const QString sql = v.sql.startsWith(u'-') ? QStringLiteral("-(") + v.sql + u')' : u'-' + v.sql;
    return make(sql, VType::Number, v.depth + 1);
}

Emitter::Expr Emitter::logicalNot(const Expr& x) const {
    if (x.type == VType::Bool)
        return make(QStringLiteral("NOT ") + bound(x, kLogicAnd), VType::Bool, x.depth + 1, false, kLogicNot);
    return make(QStringLiteral("JetNot(") + valueSql(x) + u')', VType::Number, x.depth + 1, true);
}

// And, Or, Xor, Eqv, Imp: of two truth values, SQLite's logic (which keeps indexes in
// use); of anything else, the dialect's bit by bit.
Emitter::Expr Emitter::logical(const Token& op, const Expr& a, const Expr& b) const {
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
    return make(fn + u'(' + argumentSql(a) + QStringLiteral(", ") + argumentSql(b) + u')', VType::Number, depth, true);
}

QString Emitter::argumentSql(const Expr& x) {
    if (x.bare.isEmpty()) return valueSql(x);
    Expr unit = x;
    unit.sql = x.bare;
    return valueSql(unit);
}

Emitter::Expr Emitter::call2(const char* fn, const Expr& a, const Expr& b, VType type) const {
    return make(QString::fromLatin1(fn) + u'(' + argumentSql(a) + QStringLiteral(", ") + argumentSql(b) + u')', type,
                std::max(a.depth, b.depth) + 1, true);
}

// The arithmetic is the dialect's functions throughout, SQLite's operators included: a
// result past the Double range is its overflow error, where SQLite's own would give
// infinity (shown as nothing, or stored).
Emitter::Expr Emitter::combine(const Token& op, const Expr& x, const Expr& y) const {
    const Expr a = asValue(x), b = asValue(y);
    const int depth = std::max(a.depth, b.depth) + 1;
    if (isSymbol(op, "^")) return call2("JetPow", a, b, VType::Number);
    if (isSymbol(op, "*")) return call2("JetMul", a, b, VType::Number);
    if (isSymbol(op, "/")) return call2("JetDiv", a, b, VType::Number);
    if (isSymbol(op, "\\")) return call2("JetIntDiv", a, b, VType::Number);
    if (isWord(op, "mod")) return call2("JetMod", a, b, VType::Number);
    if (isSymbol(op, "&")) return call2("JetConcat", a, b, VType::Text);
    if (isSymbol(op, "||")) return make(u'(' + a.sql + QStringLiteral(" || ") + b.sql + u')', VType::Text, depth, true);
    if (isSymbol(op, "+")) {
        const VType t = a.type == VType::Text && b.type == VType::Text ? VType::Text
                        : a.type == VType::Date || b.type == VType::Date ? VType::Date
                        : a.type == VType::Number || b.type == VType::Number ? VType::Number
                                                                             : VType::Unknown;
        return call2("JetAdd", a, b, t);
    }
    // "-"
    const VType t = a.type == VType::Date && b.type == VType::Number ? VType::Date : VType::Number;
    return call2("JetSub", a, b, t);
}

// --- comparisons ------------------------------------------------------------------------

// A text literal beside a number is the number its digits write; beside a date, the
// date it names.
void Emitter::readAlike(Expr& literal, const Expr& other) const {
    if (literal.literal < 0) return;
    const QString content = literalContent(tok(literal.literal));
    if (valueType(other) == VType::Number) {
        if (const auto d = digitText(content)) literal = make(*d, VType::Number, 1, true);
    } else if (other.type == VType::Date) {
        if (const auto stored = DateReading::dateLiteral(content)) literal = make(quoted(*stored), VType::Date, 1, true);
    }
}

// Compared without regard to case: a text literal with letters of two cases, unless it
// was read as a number or a date. (Names compared with names keep their own order, so
// that a join on codes keeps its index.)
bool Emitter::foldsCase(const Expr& x, const Expr& other) const {
    return x.literal >= 0 && x.type == VType::Text && valueType(other) != VType::Number &&
           other.type != VType::Date && hasCase(literalContent(tok(x.literal)));
}

// Nz(x) of one argument beside a number is 0 for Null, beside a text "".
void Emitter::emptyAlike(Expr& x, const Expr& other) {
    if (x.emptyOf.isEmpty()) return;
    if (valueType(other) == VType::Number) x.sql = QStringLiteral("coalesce(") + x.emptyOf + QStringLiteral(", 0)");
    else if (other.type == VType::Text) x.sql = QStringLiteral("coalesce(") + x.emptyOf + QStringLiteral(", '')");
}

// A value from a right side, parsed above the comparisons; nothing when none starts at r.
std::optional<Emitter::Expr> Emitter::operandAt(int r, int e, int& end) const {
    r = skip(r, e);
    if (r >= e || !startsValue(r, e)) return std::nullopt;
    return parse(r, e, kConcat, end);
}

// One comparison after `left`, its operator at `op`: left becomes the truth value.
// False when the tokens make no comparison the translation knows (they then pass as
// typed).
bool Emitter::comparison(Expr& left, int from, int op, int e, int& after) const {
    // The blanks between the left side and the operator.
    const QString gap = range(after, op, Ctx::Value);
    const Expr l = asValue(left);
    const Token& t = tok(op);
    std::optional<Expr> out;
    int end = after;
    if (isComparison(t)) {
        out = compareValues(l, gap, op, e, end);
    } else if (isWord(t, "isnull") || isWord(t, "notnull")) {
        out = make(l.sql + gap + t.out, VType::Bool, l.depth + 1);
        end = op + 1;
    } else if (isWord(t, "is")) {
        out = compareIs(l, gap, op, e, end);
    } else {
        // [NOT] Like, Between, In, and SQLite's Glob, Regexp, Match.
        QString notWord;
        int j = op;
        if (isWord(tok(j), "not")) {
            const int k = skip(j + 1, e);
            notWord = tok(j).out + range(j + 1, k, Ctx::Value);
            j = k;
        }
        const Token& w = tok(j);
        if (isWord(w, "like")) {
            out = compareLike(l, !notWord.isEmpty(), j, e, end);
        } else if (isWord(w, "between")) {
            out = compareBetween(l, from, gap, notWord, j, e, end);
        } else if (isWord(w, "in")) {
            out = compareIn(l, gap + notWord, j, e, end);
        } else if (isWord(w, "glob") || isWord(w, "regexp") || isWord(w, "match")) {
            if (const auto right = operandAt(j + 1, e, end))
                out = make(l.sql + gap + notWord + w.out + range(j + 1, skip(j + 1, e), Ctx::Value) + valueSql(*right),
                           VType::Bool, std::max(l.depth, right->depth) + 1);
        }
    }
    if (!out) return false;
    left = *out;
    after = end;
    return true;
}

// a = b, a <> b, a < b, ...: a text literal on either side read as the other side reads.
std::optional<Emitter::Expr> Emitter::compareValues(Expr l, const QString& gap, int op, int e, int& after) const {
    const Token& t = tok(op);
    if (const int q = skip(op + 1, e); q < e && (isWord(tok(q), "any") || isWord(tok(q), "some") || isWord(tok(q), "all")))
        if (auto quantified = compareQuantified(l, op, q, e, after)) return quantified;
    const auto right = operandAt(op + 1, e, after);
    if (!right) return std::nullopt;
    Expr r = asValue(*right);
    readAlike(l, r);
    readAlike(r, l);
    emptyAlike(l, r);
    emptyAlike(r, l);
    const bool fold = foldsCase(l, r) || foldsCase(r, l);
    return make(l.sql + collate(fold) + gap + t.out + range(op + 1, skip(op + 1, e), Ctx::Value) + r.sql, VType::Bool,
                std::max(l.depth, r.depth) + 1);
}

// IS [NOT] NULL, and SQLite's IS [NOT] of two values.
std::optional<Emitter::Expr> Emitter::compareIs(const Expr& l, const QString& gap, int op, int e, int& after) const {
    int k = skip(op + 1, e);
    QString words = tok(op).out + range(op + 1, k, Ctx::Value);
    if (k < e && isWord(tok(k), "not")) {
        const int n = skip(k + 1, e);
        words += tok(k).out + range(k + 1, n, Ctx::Value);
        k = n;
    }
    const auto right = operandAt(k, e, after);
    if (!right) return std::nullopt;
    return make(l.sql + gap + words + valueSql(*right), VType::Bool, std::max(l.depth, right->depth) + 1);
}

// [NOT] Like, the word at j: the dialect's patterns with the wildcards of the box.
std::optional<Emitter::Expr> Emitter::compareLike(const Expr& l, bool negated, int j, int e, int& after) const {
    const auto right = operandAt(j + 1, e, after);
    if (!right) return std::nullopt;
    // A literal pattern is read now, so that one the dialect cannot read is refused
    // before anything runs.
    if (right->literal >= 0 &&
        !LikePattern::read(literalContent(tok(right->literal)), m_opt.wildcards == Wildcards::Ado))
        fail(QStringLiteral("unreadable Like pattern"));
    const QString sql = QStringLiteral("JetLike(") + l.sql + QStringLiteral(", ") + valueSql(*right) +
                        QStringLiteral(", %1)").arg(m_opt.wildcards == Wildcards::Ado ? 1 : 0);
    const int depth = std::max(l.depth, right->depth) + 1;
    return negated ? make(QStringLiteral("NOT ") + sql, VType::Bool, depth + 1, false, kLogicNot)
                   : make(sql, VType::Bool, depth, true);
}

// [NOT] Between, the word at j, with the blanks and the NOT before it; `from` is the first
// token of its value. The dialect's range holds either way round: x Between 10 And 1 holds
// for 5 as x Between 1 And 10 does. Two number or date literals are put in order here, so
// the statement keeps SQLite's one range (and the index of a date column). Other bounds are
// tried both ways, each as SQLite's own Between, so x is compared as SQLite compares it
// with each bound (its collation, its affinity), and a Null bound leaves the range Null;
// the value and the bounds are computed once, as the columns of a row of their own
// (SQLite keeps a column's affinity and collation there), so that neither a subquery among
// them nor a Between nested in them is written or run twice. A sum of the query cannot
// stand in such a row, nor can a subquery in a table's definition: there the two ranges
// are written out, each operand twice.
std::optional<Emitter::Expr> Emitter::compareBetween(const Expr& l, int from, const QString& gap,
                                                     const QString& notWord, int j, int e, int& after) const {
    int loEnd = j + 1;
    const auto low = operandAt(j + 1, e, loEnd);
    if (!low) return std::nullopt;
    const int andWord = skip(loEnd, e);
    if (andWord >= e || !isWord(tok(andWord), "and")) return std::nullopt;
    int end = andWord + 1;
    const auto high = operandAt(andWord + 1, e, end);
    if (!high) return std::nullopt;
    Expr lo = asValue(*low), hi = asValue(*high);
    readAlike(lo, l);
    readAlike(hi, l);
    const bool fold = foldsCase(l, lo) || foldsCase(lo, l) || foldsCase(hi, l);
    after = end;
    const int depth = std::max({l.depth, lo.depth, hi.depth}) + 1;
    const QString x = l.sql + collate(fold);
    if (const auto ordered = literalsInOrder(lo, hi)) {
        if (!*ordered) std::swap(lo, hi);
        return make(x + gap + notWord + tok(j).out + range(j + 1, skip(j + 1, e), Ctx::Value) + lo.sql +
                        range(loEnd, andWord, Ctx::Value) + tok(andWord).out +
                        range(andWord + 1, skip(andWord + 1, e), Ctx::Value) + hi.sql,
                    VType::Bool, depth);
    }
    QString either;
    if (m_definition || holdsAggregate(from, end)) {
        either = u'(' + x + QStringLiteral(" BETWEEN ") + lo.sql + QStringLiteral(" AND ") + hi.sql +
                 QStringLiteral(" OR ") + x + QStringLiteral(" BETWEEN ") + hi.sql + QStringLiteral(" AND ") + lo.sql +
                 u')';
    } else {
        either = QStringLiteral("(SELECT \"JetX\" BETWEEN \"JetLo\" AND \"JetHi\" OR \"JetX\" BETWEEN \"JetHi\" "
                                "AND \"JetLo\" FROM (SELECT ") +
                 x + QStringLiteral(" AS \"JetX\", ") + lo.sql + QStringLiteral(" AS \"JetLo\", ") + hi.sql +
                 QStringLiteral(" AS \"JetHi\"))");
    }
    if (notWord.isEmpty()) return make(either, VType::Bool, depth + 2, true);
    return make(QStringLiteral("NOT ") + either, VType::Bool, depth + 3, false, kLogicNot);
}

bool Emitter::holdsAggregate(int b, int e) const {
    static const QSet<QString> sums{"count", "sum", "avg", "min", "max", "first", "last", "stdev", "stdevp",
                                    "var", "varp", "total", "group_concat"};
    for (int i = b; i < e; ++i) {
        if (isSymbol(tok(i), "(")) {
            const int first = skip(i + 1, e);
            if (first < e && (isWord(tok(first), "select") || isWord(tok(first), "with"))) i = closing(i, e);
            continue;
        }
        if (tok(i).kind == Kind::Word && sums.contains(tok(i).text.toLower())) {
            const int open = skip(i + 1, e);
            if (open < e && isSymbol(tok(open), "(")) return true;
        }
    }
    return false;
}

// Whether two bounds that are both number literals, or both date literals, stand in
// order (the lower one first); nothing for any other bounds.
std::optional<bool> Emitter::literalsInOrder(const Expr& a, const Expr& b) {
    if (a.type == VType::Number && b.type == VType::Number) {
        bool okA = false, okB = false;
        const double x = a.sql.toDouble(&okA), y = b.sql.toDouble(&okB);
        if (okA && okB) return x <= y;
        return std::nullopt;
    }
    // A date literal is its stored text, whose order is the order of time.
    auto dateLiteral = [](const Expr& d) {
        return d.type == VType::Date && d.atom && d.sql.size() == 21 && d.sql.startsWith(u'\'') &&
               d.sql.endsWith(u'\'');
    };
    if (dateLiteral(a) && dateLiteral(b)) return a.sql <= b.sql;
    return std::nullopt;
}

// [NOT] In, the word at j: a subquery, or a list of values each read as the left side reads.
std::optional<Emitter::Expr> Emitter::compareIn(const Expr& l, const QString& before, int j, int e,
                                                int& after) const {
    const int open = skip(j + 1, e);
    if (open >= e || !isSymbol(tok(open), "(")) return std::nullopt;
    const int close = closing(open, e);
    if (close >= e) return std::nullopt;
    const QString head = before + tok(j).out + range(j + 1, open, Ctx::Value) + tok(open).out;
    const int first = skip(open + 1, close);
    after = close + 1;
    if (first < close && (isWord(tok(first), "select") || isWord(tok(first), "with")))
        return make(l.sql + head + range(open + 1, first, Ctx::Value) + select(first, close, false) + tok(close).out,
                    VType::Bool, l.depth + 1);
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
    return make(l.sql + collate(fold) + head + list + tok(close).out, VType::Bool, depth + 1);
}

// a op ANY (subquery), a op SOME (...), a op ALL (...): whether the comparison holds for
// one value of the subquery, or for every value. Over no values ALL holds and ANY does
// not; a Null among the values leaves the answer Null where it could decide it (a > ALL of
// 1 and Null is Null for 2, but false for 0). = ANY is IN and <> ALL is NOT IN; the others
// compare `a` once with the subquery's highest or lowest value and let JetAll or JetAny
// weigh that against whether the values were none, all known, or held a Null. The
// subquery is written once for each bound (one for > ALL and the like, two for = ALL and
// <> ANY) and once for that state, each run once when it does not depend on the row; `a`
// is never inside it, so that a sum in HAVING can be `a`. Where `a` is compared without
// regard to case, the bounds are found in that order too: by bytes 'a' is above 'B'.
std::optional<Emitter::Expr> Emitter::compareQuantified(const Expr& left, int op, int q, int e, int& after) const {
    const int open = skip(q + 1, e);
    if (open >= e || !isSymbol(tok(open), "(")) return std::nullopt;
    const int close = closing(open, e);
    const int first = skip(open + 1, close);
    if (close >= e || first >= close || !(isWord(tok(first), "select") || isWord(tok(first), "with")))
        return std::nullopt;
    // Written up to three times below, each part held to kMaxSqlChars.
    const QString sub = select(first, close, false);
    if (failed()) return std::nullopt;
    after = close + 1;
    const QString typedOp = tok(op).text;
    const QString cmp = typedOp == QLatin1String("==") ? QStringLiteral("=")
                        : typedOp == QLatin1String("!=") ? QStringLiteral("<>")
                                                          : typedOp;
    const bool all = isWord(tok(q), "all");
    const Expr l = asValue(left);
    const QString order = collate(foldsCase(l, Expr()));
    const QString x = l.sql + order;
    const int depth = l.depth + 3;
    if ((cmp == QLatin1String("=") && !all) || (cmp == QLatin1String("<>") && all))
        return make(x + (all ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + sub + u')', VType::Bool, depth);
    // The subquery's values as one column of its own name.
    const QString name = QStringLiteral("\"JetValues%1\"").arg(q);
    auto over = [&](const QString& what) {
        return QStringLiteral("(WITH %1(\"v\") AS (%2) SELECT %3 FROM %1)").arg(name, sub, what);
    };
    const QString state =
        over(QStringLiteral("CASE WHEN count(*) = 0 THEN 0 WHEN count(\"v\") = count(*) THEN 1 ELSE 2 END"));
    const QString highest = over(QStringLiteral("max(\"v\"") + order + u')');
    const QString lowest = over(QStringLiteral("min(\"v\"") + order + u')');
    // a = ALL: a is both the highest and the lowest value; a <> ANY: not so.
    if (cmp == QLatin1String("=") || cmp == QLatin1String("<>")) {
        const QString same = QStringLiteral("JetAll(") + x + QStringLiteral(" BETWEEN ") + highest +
                             QStringLiteral(" AND ") + lowest + QStringLiteral(", ") + state + u')';
        return all ? make(same, VType::Bool, depth, true)
                   : make(QStringLiteral("NOT ") + same, VType::Bool, depth + 1, false, kLogicNot);
    }
    // a > ALL: above the highest; a > ANY: above the lowest; and so on.
    const bool upward = cmp.startsWith(u'>');
    const QString bound = upward == all ? highest : lowest;
    const QString fn = all ? QStringLiteral("JetAll(") : QStringLiteral("JetAny(");
    return make(fn + x + u' ' + cmp + u' ' + bound + QStringLiteral(", ") + state + u')', VType::Bool, depth, true);
}

// --- operands ---------------------------------------------------------------------------

Emitter::Expr Emitter::operand(int i, int e, int& after) const {
    const Token& t = tok(i);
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
    if (c + 1 < e && isWord(tok(c), "collate")) {
        const int n = skip(c + 1, e);
        if (n < e) {
            x.sql += range(after, c, Ctx::Value) + tok(c).out + range(c + 1, n, Ctx::Value) + tok(n).out;
            x.atom = false;
            x.literal = -1;
            after = n + 1;
        }
    }
    return x;
}

// "(": a subquery, a value in parentheses, or a list.
Emitter::Expr Emitter::parenthesized(int i, int e, int& after) const {
    const int close = closing(i, e);
    after = close < e ? close + 1 : e;
    const QString closeText = close < e ? tok(close).out : QString();
    const int first = skip(i + 1, close);
    if (first < close && (isWord(tok(first), "select") || isWord(tok(first), "with")))
        return make(tok(i).out + range(i + 1, first, Ctx::Value) + select(first, close, false) + closeText,
                    VType::Unknown, 2, true);
    if (first < close && startsValue(first, close)) {
        int end = first;
        const Expr inner = parse(first, close, 1, end);
        if (skip(end, close) == close) {
            Expr x = make(tok(i).out + range(i + 1, first, Ctx::Value) + inner.sql + range(end, close, Ctx::Value) +
                              closeText,
                          inner.literal >= 0 ? VType::Text : inner.type, inner.depth + 1, true);
            x.emptyOf = inner.emptyOf.isEmpty() ? QString() : u'(' + inner.emptyOf + u')';
            if (inner.atom && close < e) x.bare = inner.bare.isEmpty() ? inner.sql : inner.bare;
            return x;
        }
    }
    return make(tok(i).out + range(i + 1, close, Ctx::Value) + closeText, VType::Unknown, 2, true);
}

Emitter::Expr Emitter::wordOperand(int i, int e, int& after) const {
    const Token& t = tok(i);
    const int open = skip(i + 1, e);
    const bool call = t.kind == Kind::Word && open < e && isSymbol(tok(open), "(");
    if (isWord(t, "case")) return caseExpr(i, e, after);
    if (call && isWord(t, "exists")) {
        Expr inner = parenthesized(open, e, after);
        return make(t.out + range(i + 1, open, Ctx::Value) + inner.sql, VType::Bool, inner.depth + 1, true);
    }
    if (call) return callExpr(i, open, e, after);
    const bool afterDot = i > 0 && isSymbol(tok(i - 1), ".");
    if (!afterDot && (isWord(t, "true") || isWord(t, "false")))
        return make(isWord(t, "true") ? QStringLiteral("1") : QStringLiteral("0"), VType::Bool, 1, true);
    if (isWord(t, "null")) return make(t.out, VType::Unknown, 1, true);
    // A name, qualified or not (a.b, a.*, [a b]).
    QString sql = t.out;
    QString last = t.kind == Kind::Bracket ? t.text.mid(1, t.text.size() - 2) : t.text;
    int k = i + 1;
    while (k + 1 < e && isSymbol(tok(k), ".") &&
           (tok(k + 1).kind == Kind::Word || tok(k + 1).kind == Kind::Bracket || isSymbol(tok(k + 1), "*"))) {
        sql += tok(k).out + tok(k + 1).out;
        last = tok(k + 1).kind == Kind::Bracket ? tok(k + 1).text.mid(1, tok(k + 1).text.size() - 2) : tok(k + 1).text;
        k += 2;
    }
    after = k;
    const VType type = m_opt.schema ? fromColumn(m_opt.schema->columns.value(last.toLower(), Type::Unknown))
                                    : VType::Unknown;
    return make(sql, type, 1, true);
}

// CASE [value] WHEN a THEN b ... [ELSE c] END: the WHENs are conditions unless a value
// follows CASE; the results are values.
Emitter::Expr Emitter::caseExpr(int i, int e, int& after) const {
    // The WHEN, THEN and ELSE of this CASE, and its END; those of a CASE within it and
    // anything in parentheses are its values' own.
    int depth = 0, end = i + 1;
    std::vector<int> parts;
    for (; end < e; ++end) {
        if (isSymbol(tok(end), "(")) ++depth;
        if (isSymbol(tok(end), ")")) --depth;
        if (isWord(tok(end), "case")) ++depth;
        if (isWord(tok(end), "end")) {
            if (depth == 0) break;
            --depth;
            continue;
        }
        if (depth == 0 && (isWord(tok(end), "when") || isWord(tok(end), "then") || isWord(tok(end), "else")))
            parts.push_back(end);
    }
    after = end < e ? end + 1 : e;
    parts.push_back(end);
    const bool simple = !parts.empty() && skip(i + 1, parts.front()) < parts.front();
    QString out = tok(i).out + range(i + 1, parts.front(), Ctx::Value);
    VType type = VType::Unknown;
    bool first = true, same = true;
    int maxDepth = 1;
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
        const int kw = parts[k];
        const bool condition = isWord(tok(kw), "when") && !simple;
        const Expr x = piece(kw + 1, parts[k + 1], condition ? Ctx::Condition : Ctx::Value);
        out += tok(kw).out + x.sql;
        maxDepth = std::max(maxDepth, x.depth);
        if (!isWord(tok(kw), "when")) {
            if (first) type = x.type;
            else if (type != x.type) same = false;
            first = false;
        }
    }
    if (end < e) out += tok(end).out;
    return make(out, same ? type : VType::Unknown, maxDepth + 1, true);
}

// The tokens [b, e) as one value when they are one (blanks around it kept), else as
// written by range().
Emitter::Expr Emitter::piece(int b, int e, Ctx ctx) const {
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
Emitter::Expr Emitter::callExpr(int i, int open, int e, int& after) const {
    const Token& t = tok(i);
    const int close = closing(open, e);
    after = close < e ? close + 1 : e;
    const QString closeText = close < e ? tok(close).out : QString();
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
    // The dialect's Max and Min are aggregates of one argument; SQLite's of several would
    // answer a call the dialect refuses.
    if ((name == QLatin1String("max") || name == QLatin1String("min")) && args.size() > 1) {
        fail(QStringLiteral("%1 with %2 arguments").arg(t.text).arg(args.size()));
        return {};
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
    Expr x = make(sqlName + range(i + 1, open, Ctx::Value) + tok(open).out + sqlArgs.join(u',') + closeText,
                  f ? f->type : VType::Unknown, depth + 1, true);
    if (name == QLatin1String("nz") && args.size() == 1) x.emptyOf = sqlArgs[0];
    // Date$ is today as the text "mm-dd-yyyy", whatever way the system shows dates.
    if (dollar && name == QLatin1String("date"))
        return make(QStringLiteral("Format(") + x.sql + QStringLiteral(", 'mm-dd-yyyy')"), VType::Text, x.depth + 1, true);
    return x;
}

}  // namespace JetSql::detail
