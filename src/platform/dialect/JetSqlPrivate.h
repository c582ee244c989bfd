#pragma once
// The inside of the translation of JetSql.h, shared by its three parts:
//   JetSqlTokens.cpp       the tokens: splitting the text, what each token is, and the
//                          first pass on the tokens alone (one statement, no PRAGMA, the
//                          nesting, date literals, double-quoted texts, DELETE * FROM)
//   JetSqlExpressions.cpp  the values: the dialect's operators in its order, comparisons,
//                          operands, calls of its functions, CASE
//   JetSqlStatements.cpp   the statements: SELECT with TOP and DISTINCTROW, the names of
//                          its columns, UPDATE's assignments, WITH and UNION; and the
//                          schema the translation reads
// Nothing outside the translation includes this header.

#include "platform/dialect/JetSql.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace JetSql::detail {

// --- tokens -----------------------------------------------------------------------------

enum class Kind {
    Space,     // blanks and comments
    Text,      // '...'
    DqText,    // "..."
    Date,      // #...#
    Word,      // names and keywords
    Number,
    Bracket,   // [name]
    Symbol,    // operators and punctuation
    End,       // past either end of the statement: no word, no symbol, nothing written
};

struct Token {
    Kind kind;
    QString text;  // as typed
    QString out;   // what is written for it
};

// Splits the text; nothing when a literal or a comment is left open.
std::optional<std::vector<Token>> tokenize(const QString& s, QString& error);

// The first pass, on the tokens alone: one statement, no PRAGMA, no deeper nesting than
// allowed, date literals, double-quoted texts, DELETE * FROM. False with the reason.
bool prepass(std::vector<Token>& tokens, QString& error);

// The content of a text literal (without its quotes, doubled quotes undone).
QString literalContent(const Token& t);
// A text as an SQLite literal.
QString quoted(const QString& content);

bool isWord(const Token& t, const char* w);
bool isSymbol(const Token& t, const char* s);
bool isComparison(const Token& t);
bool isTextLiteral(const Token& t);
// A text literal of digits alone (blanks around them allowed): its digits, else nothing.
std::optional<QString> digitText(const QString& content);
// True when the text holds a letter that has an upper and a lower case.
bool hasCase(const QString& s);
// Words that are never a value: clauses, joins, operators spelled as words. A word of
// this list followed by "(" is still no call, except the dialect's functions that SQLite
// knows as keywords (isCallableKeyword).
bool isKeyword(const Token& t);
// The dialect's functions whose names SQLite keeps as keywords: a call when "(" follows.
bool isCallableKeyword(const Token& t);

// --- values -----------------------------------------------------------------------------

// What a value is while it is translated: a truth value besides the kinds of the header.
enum class VType { Unknown, Number, Text, Date, Bool };

// The dialect's operators, from the loosest to the tightest:
//   Imp < Eqv < Xor < Or < And < Not < comparisons (= <> < > <= >= Like Between In Is)
//   < & < + - < Mod < \ < * / < signs < ^
enum Prec { kImp = 1, kEqv, kXor, kOr, kAnd, kNot, kCompare, kConcat, kAdd, kMod, kIntDiv, kMul, kSign, kPower };

// How a truth value's SQL binds, for parentheses around it: an atom or a comparison, a
// NOT, an AND, an OR.
enum LogicLevel { kAtom = 0, kLogicNot, kLogicAnd, kLogicOr };

// SQLite's own limit on the depth of an expression; the translation stops there too, so
// that a run of thousands of operators is not written out at a cost that grows with the
// square of its length.
inline constexpr int kMaxExprDepth = 1000;

// The longest SQL any part of a translation may be, the whole statement included. A few
// forms are written out more than once (the subquery of ANY or ALL up to three times, the
// rest of a SELECT with TOP and its order twice, Between's operands twice where they hold
// a sum of their query), so such forms nested within each other would grow the statement
// twofold or threefold with every level; every part is held to this, and what SQLite is
// handed to prepare stays within it: the time and memory of that preparation, which
// SQLite's progress checks do not see, stay small (a statement of this length takes it
// some 100 ms and 100 MB at most).
inline constexpr qsizetype kMaxSqlChars = 1 << 20;

// ---------------------------------------------------------------------------------------
// The second pass writes the statement out. Clauses pass as typed; each value in them is
// parsed by the dialect's grammar and written in SQLite's terms.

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
        QString bare;          // parentheses typed around one unit: the unit's SQL alone
    };

    // The whole statement (JetSqlStatements.cpp).
    QString statement() const;

private:
    enum class Ctx { Value, Condition };

    // Counts the calls that follow one nesting level; beyond a bound the statement is
    // refused (the first pass keeps the typed nesting within it; this is the last guard).
    // Every so many calls it asks the typed statement that runs, if one does, whether it
    // must stop (StatementGuard.h): the translation is held to its limits too.
    struct Nest {
        explicit Nest(const Emitter& e);
        ~Nest() { --m_e.m_depth; }
        const Emitter& m_e;
    };

    void fail(const QString& why) const {
        if (m_error.isEmpty()) m_error = why;
    }
    bool failed() const { return !m_error.isEmpty(); }
    // Fails the translation when `sql` is longer than kMaxSqlChars; returns it.
    const QString& held(const QString& sql) const;

    // --- finding one's way among the tokens (JetSqlTokens.cpp) ---------------------------

    int size() const { return int(m_t.size()); }
    // The token at i; before the first or past the last one, the end token, which is no
    // word or symbol and writes nothing. Every reading of a token goes through here, so an
    // unfinished statement (an ORDER BY without its keys, a list after its last comma, a
    // parenthesis left open) reads the end and never past it.
    const Token& tok(int i) const;
    // The first token at or after i (before end) that is not a blank; end when none.
    int skip(int i, int end) const;
    // The last token before i (at or after b) that is not a blank; -1 when none.
    int previous(int b, int i) const;
    // The last token before end (at or after b) that is not a blank, plus one.
    int trimEnd(int b, int end) const;
    // The ")" that closes the "(" at `open`; end when none does.
    int closing(int open, int end) const;
    // The tokens [b, e) as typed (blanks as one blank), for names of columns.
    QString typedText(int b, int e) const;
    // Positions of depth-0 tokens in [b, e) for which `pick` holds.
    template <class F>
    std::vector<int> atTop(int b, int e, F pick) const {
        std::vector<int> out;
        int depth = 0;
        for (int i = b; i < e; ++i) {
            if (isSymbol(tok(i), "(")) ++depth;
            if (isSymbol(tok(i), ")")) --depth;
            if (depth == 0 && pick(tok(i))) out.push_back(i);
        }
        return out;
    }
    // [b, e) cut at its depth-0 commas.
    std::vector<std::pair<int, int>> commaList(int b, int e) const;

    // --- values (JetSqlExpressions.cpp) --------------------------------------------------

    // The SQL of a value where its value is used: a truth value as -1 or 0.
    static QString valueSql(const Expr& x);
    static VType valueType(const Expr& x) { return x.type == VType::Bool ? VType::Number : x.type; }
    // An expression of the value of x (for operators that work on values).
    static Expr asValue(const Expr& x);
    Expr make(QString sql, VType type, int depth, bool atom = false, int level = kAtom) const;
    bool startsValue(int i, int e) const;
    // Writes tokens [b, e): each value parsed, everything else as it stands.
    QString range(int b, int e, Ctx ctx) const;
    int binaryPrec(int j, int e) const;
    // A value whose operators bind at least as strongly as minPrec; `after` is the first
    // token not used.
    Expr parse(int i, int e, int minPrec, int& after) const;
    Expr sign(bool minus, const Expr& x) const;
    // The truth value's SQL in parentheses when it binds more loosely than `level` allows.
    static QString bound(const Expr& x, int level) { return x.level >= level ? u'(' + x.sql + u')' : x.sql; }
    Expr logicalNot(const Expr& x) const;
    Expr logical(const Token& op, const Expr& a, const Expr& b) const;
    // The value of x as an argument of a call: without parentheses around one unit, each
    // of which takes a level of SQLite's parser.
    static QString argumentSql(const Expr& x);
    Expr call2(const char* fn, const Expr& a, const Expr& b, VType type) const;
    Expr combine(const Token& op, const Expr& x, const Expr& y) const;

    // Comparisons.
    void readAlike(Expr& literal, const Expr& other) const;
    bool foldsCase(const Expr& x, const Expr& other) const;
    static void emptyAlike(Expr& x, const Expr& other);
    static QString collate(bool fold) { return fold ? QStringLiteral(" COLLATE JETTEXT") : QString(); }
    // A value from a right side at r, parsed above the comparisons; nothing when none
    // starts there.
    std::optional<Expr> operandAt(int r, int e, int& end) const;
    // `from` is the first token of `left`.
    bool comparison(Expr& left, int from, int op, int e, int& after) const;
    // Each kind of comparison: the truth value, with `after` past it; nothing when the
    // tokens make no such comparison.
    std::optional<Expr> compareValues(Expr l, const QString& gap, int op, int e, int& after) const;
    std::optional<Expr> compareIs(const Expr& l, const QString& gap, int op, int e, int& after) const;
    std::optional<Expr> compareLike(const Expr& l, bool negated, int j, int e, int& after) const;
    std::optional<Expr> compareBetween(const Expr& l, int from, const QString& gap, const QString& notWord, int j,
                                       int e, int& after) const;
    // Whether [b, e) calls a sum of its own query (Sum, Count, Max, ...; not one within a
    // subquery).
    bool holdsAggregate(int b, int e) const;
    static std::optional<bool> literalsInOrder(const Expr& a, const Expr& b);
    std::optional<Expr> compareIn(const Expr& l, const QString& before, int j, int e, int& after) const;
    // a op ANY (subquery), SOME, ALL: the word at q.
    std::optional<Expr> compareQuantified(const Expr& l, int op, int q, int e, int& after) const;

    // Operands.
    Expr operand(int i, int e, int& after) const;
    Expr parenthesized(int i, int e, int& after) const;
    Expr wordOperand(int i, int e, int& after) const;
    Expr caseExpr(int i, int e, int& after) const;
    Expr piece(int b, int e, Ctx ctx) const;
    Expr callExpr(int i, int open, int e, int& after) const;

    // --- statements (JetSqlStatements.cpp) -----------------------------------------------

    // One item of a select list: its value, and the name it is given.
    struct Item {
        int b, e;           // the tokens, blanks around them included
        int valueEnd;       // where its value ends (before AS name or a name alone)
        QString alias;      // lower case; "" when none
        bool star = false;  // * or t.*
        QString valueSql;   // the value as SQLite text, without its name
    };
    // A table or subquery a FROM clause names, for DISTINCTROW.
    struct Source {
        QString name;   // as the query calls it (alias or table), as typed
        QString table;  // lower case; "" for a subquery
    };

    QString tableName(int b, int e) const;
    QStringList recordKeys(int b, int e) const;
    QString deleteRows(int b, int n) const;
    QString update(int b, int n) const;
    QString createTable(int b, int n) const;
    QString columnDefinition(int b, int e) const;
    QString select(int b, int e, bool nameItems) const;
    bool isStar(int b, int e) const;
    Item readItem(int b, int e) const;
    bool aliasAtEnd(int first, int last) const;
    QString itemSql(const Item& it, bool nameItems) const;
    bool needsName(int first, int last) const;
    QString core(int b, int e, bool nameItems, bool inCompound) const;
    static QString trimmed(const QString& s);
    static QString ceilPercent(const QString& count, const QString& p);
    QStringList orderKeys(const std::vector<Item>& items, int orderAt, int e, bool distinct) const;
    static QString itemColumn(int k);
    static QString itemColumns(const std::vector<Item>& items);
    QString ranked(const std::vector<Item>& items, int orderAt, int e, const QString& rest, bool distinct,
                   const QString& top, bool percent) const;
    QString tiesLimit(const std::vector<Item>& items, int orderAt, int e, const QString& rest, bool distinct,
                      const QString& top, bool percent) const;
    QString recordsOf(const std::vector<Item>& items, int fromAt, const std::vector<int>& clauses, int e) const;
    std::vector<Source> sourcesOf(int fromAt, int fromEnd) const;
    // Which of the sources the items show a column of; nothing when the list sums.
    std::optional<std::vector<bool>> shownSources(const std::vector<Item>& items,
                                                  const std::vector<Source>& sources) const;

    const std::vector<Token>& m_t;  // read through tok() only
    const Options& m_opt;
    mutable QString m_error;
    mutable int m_depth = 0;
    mutable int m_calls = 0;
    // Translating the definitions of a table's columns: CHECK and DEFAULT take no subquery.
    mutable bool m_definition = false;
};

}  // namespace JetSql::detail
