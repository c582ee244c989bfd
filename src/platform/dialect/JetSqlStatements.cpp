// The translation's statements: SELECT with its list, TOP and DISTINCTROW, WITH and the
// SELECTs joined by UNION, UPDATE's assignments; the schema the translation reads; and
// translate() itself, which runs the passes.

#include "platform/db/Db.h"
#include "platform/dialect/JetSqlPrivate.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace JetSql::detail {

// The whole statement.
QString Emitter::statement() const {
    const int n = size();
    const int first = skip(0, n);
    if (first >= n) return range(0, n, Ctx::Value);
    const QString lead = range(0, first, Ctx::Value);
    if (isWord(tok(first), "update")) return held(lead + update(first, n));
    if (isWord(tok(first), "delete")) return held(lead + deleteRows(first, n));
    if (isWord(tok(first), "create")) return held(lead + createTable(first, n));
    // ALTER TABLE t ADD [COLUMN] definition: a NOT NULL outside parentheses can only belong
    // to the column it adds.
    if (isWord(tok(first), "alter")) {
        m_definition = true;
        return held(lead + columnDefinition(first, n));
    }
    if (isWord(tok(first), "select") || isWord(tok(first), "with")) return held(lead + select(first, n, true));
    return range(0, n, Ctx::Value);
}

// The name a table goes by in a statement that names it at [b, e) ("MainTbl",
// "MainTbl AS a", "main.MainTbl"): its alias, else its name. Empty when there is none.
QString Emitter::tableName(int b, int e) const {
    for (int i = trimEnd(b, e) - 1; i >= b; --i)
        if ((tok(i).kind == Kind::Word && !isKeyword(tok(i))) || tok(i).kind == Kind::Bracket) return tok(i).out;
    return {};
}

// What tells the records of the table named at [b, e) apart, as SQL column names: the
// columns of its key for a table without a rowid (the program's keyed tables), else the
// rowid.
QStringList Emitter::recordKeys(int b, int e) const {
    int i = skip(b, e);
    if (skip(i + 1, e) < e && isSymbol(tok(skip(i + 1, e)), ".")) i = skip(skip(i + 1, e) + 1, e);  // main.table
    const QString table = tok(i).text.toLower().remove(u'[').remove(u']');
    QStringList out;
    for (const QString& key : m_opt.schema ? m_opt.schema->keys.value(table) : QStringList())
        out << u'"' + QString(key).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return out.isEmpty() ? QStringList{QStringLiteral("rowid")} : out;
}

// A change sees the table as it was before it. SQLite changes the rows one by one as it
// finds them where it can, and a subquery of the WHERE that it first runs after some rows
// changed (the second half of an OR, a subquery that reads the row) sees those changes: a
// DELETE then takes rows that its WHERE did not select on the table as it was. So the rows
// are found whole before the first one changes: DELETE ... WHERE w deletes the rows whose
// keys (recordKeys) a subquery lists, which SQLite makes whole before the first delete; an UPDATE
// takes its rows and new values from a subquery in its FROM, which SQLite computes whole
// before it writes (UPDATE ... FROM). An INSERT needs nothing: SQLite makes the rows of its
// SELECT whole first when the SELECT reads the table it fills.
QString Emitter::deleteRows(int b, int n) const {
    const std::vector<int> clauses =
        atTop(b, n, [](const Token& t) { return isWord(t, "from") || isWord(t, "where") || isWord(t, "returning"); });
    if (clauses.size() < 2 || !isWord(tok(clauses[0]), "from") || !isWord(tok(clauses[1]), "where"))
        return range(b, n, Ctx::Value);
    const int from = clauses[0], where = clauses[1], tail = clauses.size() > 2 ? clauses[2] : n;
    const int tb = skip(from + 1, where), te = trimEnd(from + 1, where);
    if (tb >= te) return range(b, n, Ctx::Value);
    const QStringList keys = recordKeys(tb, te);
    const QString key = keys.size() == 1 ? keys.front() : u'(' + keys.join(QStringLiteral(", ")) + u')';
    return range(b, te, Ctx::Value) + QStringLiteral(" WHERE ") + key + QStringLiteral(" IN (SELECT ") +
           keys.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + range(tb, te, Ctx::Value) + u' ' +
           range(where, trimEnd(where, tail), Ctx::Value) + u')' + range(trimEnd(where, tail), n, Ctx::Value);
}

// UPDATE t SET a = x, b = y [FROM ...] WHERE w: the "=" of an assignment is no comparison.
// Written as UPDATE t SET a = new.a, b = new.b FROM (SELECT t.key, x, y FROM t [, ...]
// WHERE w) AS new WHERE t.key = new.key (see deleteRows; recordKeys).
QString Emitter::update(int b, int n) const {
    const std::vector<int> sets = atTop(b, n, [](const Token& t) { return isWord(t, "set"); });
    if (sets.empty()) return range(b, n, Ctx::Value);
    const int set = sets.front();
    const int tb = skip(b + 1, set), te = trimEnd(b + 1, set);
    const QString name = tableName(tb, te);
    std::vector<int> clauses = atTop(set + 1, n, [](const Token& t) {
        return isWord(t, "where") || isWord(t, "returning") || isWord(t, "from");
    });
    const int end = clauses.empty() ? n : clauses.front();
    int fromAt = -1, whereAt = -1, tail = n;
    for (const int c : clauses) {
        if (isWord(tok(c), "returning")) {
            tail = c;
            break;
        }
        if (isWord(tok(c), "from") && fromAt < 0 && whereAt < 0) fromAt = c;
        else if (isWord(tok(c), "where") && whereAt < 0) whereAt = c;
    }
    const auto assignments = commaList(set + 1, end);
    QString columns, values;
    for (size_t k = 0; k < assignments.size() && !failed(); ++k) {
        const auto [ab, ae] = assignments[k];
        int eq = ab;
        while (eq < ae && !isSymbol(tok(eq), "=")) ++eq;
        // Not an assignment, or no table: SQLite says what is wrong.
        if (eq >= ae || name.isEmpty()) return range(b, n, Ctx::Value);
        const QString value = QStringLiteral("\"JetValue%1\"").arg(k + 1);
        columns += range(ab, eq, Ctx::Value) + tok(eq).out + QStringLiteral(" \"JetNew\".") + value +
                   (k + 1 < assignments.size() ? QStringLiteral(",") : QString());
        values += QStringLiteral(", ") + piece(eq + 1, ae, Ctx::Value).sql.trimmed() + QStringLiteral(" AS ") + value;
        held(values);
    }
    QString rows, same;
    const QStringList keys = recordKeys(tb, te);
    for (qsizetype k = 0; k < keys.size(); ++k) {
        const QString key = QStringLiteral("\"JetKey%1\"").arg(k + 1);
        rows += (k ? QStringLiteral(", ") : QStringLiteral("SELECT ")) + name + u'.' + keys[k] + QStringLiteral(" AS ") + key;
        same += (k ? QStringLiteral(" AND ") : QString()) + name + u'.' + keys[k] + QStringLiteral(" = \"JetNew\".") + key;
    }
    rows += values + QStringLiteral(" FROM ") + range(tb, te, Ctx::Value);
    const int whereEnd = trimEnd(set, tail);
    if (fromAt >= 0) {
        const int fromEnd = whereAt >= 0 ? trimEnd(fromAt, whereAt) : whereEnd;
        rows += QStringLiteral(", ") + range(skip(fromAt + 1, fromEnd), fromEnd, Ctx::Value);
    }
    if (whereAt >= 0) rows += u' ' + range(whereAt, whereEnd, Ctx::Value);
    return range(b, set + 1, Ctx::Value) + columns + QStringLiteral(" FROM (") + rows +
           QStringLiteral(") AS \"JetNew\" WHERE ") + same + range(whereEnd, n, Ctx::Value);
}

// CREATE [TEMP] TABLE t (definition, ...): each column's definition as columnDefinition()
// writes it. CREATE TABLE ... AS SELECT and any other CREATE are written as other statements.
QString Emitter::createTable(int b, int n) const {
    int i = skip(b + 1, n);
    while (i < n && (isWord(tok(i), "temp") || isWord(tok(i), "temporary"))) i = skip(i + 1, n);
    if (i >= n || !isWord(tok(i), "table")) return range(b, n, Ctx::Value);
    int open = i + 1;
    while (open < n && !isSymbol(tok(open), "(") && !isWord(tok(open), "as")) ++open;
    const int close = open < n && isSymbol(tok(open), "(") ? closing(open, n) : n;
    if (close >= n) return range(b, n, Ctx::Value);
    m_definition = true;
    QString out = range(b, open, Ctx::Value) + tok(open).out;
    const auto definitions = commaList(open + 1, close);
    for (size_t k = 0; k < definitions.size(); ++k) {
        out += columnDefinition(definitions[k].first, definitions[k].second);
        if (k + 1 < definitions.size()) out += QStringLiteral(",");
    }
    return out + tok(close).out + range(close + 1, n, Ctx::Value);
}

// A column's definition at [b, e): NOT NULL outside parentheses is its constraint, wherever
// it stands among the others (after the type, DEFAULT 0, UNIQUE, PRIMARY KEY); what lies
// between is written as values, so that DEFAULT and CHECK read as everywhere else.
QString Emitter::columnDefinition(int b, int e) const {
    QString out;
    int from = b;
    for (const int i : atTop(b, e, [](const Token& t) { return isWord(t, "not"); })) {
        const int next = skip(i + 1, e);
        if (next >= e || !isWord(tok(next), "null")) continue;
        out += range(from, i, Ctx::Value) + tok(i).out + range(i + 1, next, Ctx::Value) + tok(next).out;
        from = next + 1;
    }
    return out + range(from, e, Ctx::Value);
}

// A selecting statement at [b, e): WITH ..., then SELECTs joined by UNION, INTERSECT or
// EXCEPT. The first SELECT's columns are named as typed when `nameItems`.
QString Emitter::select(int b, int e, bool nameItems) const {
    Nest nest(*this);
    int main = b;
    if (isWord(tok(b), "with")) {
        const std::vector<int> selects = atTop(b, e, [](const Token& t) { return isWord(t, "select"); });
        if (selects.empty()) return range(b, e, Ctx::Value);
        main = selects.front();
    }
    QString out;
    // The WITH list: each table's query is a subquery in parentheses.
    for (int i = b; i < main;) {
        if (isSymbol(tok(i), "(")) {
            int after = i;
            out += parenthesized(i, main, after).sql;
            i = after;
        } else {
            out += tok(i).out;
            ++i;
        }
    }
    const std::vector<int> joins = atTop(main, e, [](const Token& t) {
        return isWord(t, "union") || isWord(t, "intersect") || isWord(t, "except");
    });
    if (joins.empty()) return held(out + core(main, e, nameItems, false));
    int from = main;
    for (size_t k = 0; k <= joins.size(); ++k) {
        const int to = k < joins.size() ? joins[k] : e;
        if (k > 0) {
            // The joining word, ALL, and the blanks up to the next SELECT.
            const int j = joins[k - 1];
            int s = skip(j + 1, to);
            if (s < to && isWord(tok(s), "all")) s = skip(s + 1, to);
            out += range(j, s, Ctx::Value);
            from = s;
        }
        out += core(from, to, nameItems && k == 0, true);
        held(out);
    }
    return out;
}

bool Emitter::isStar(int b, int e) const {
    const int first = skip(b, e), last = trimEnd(b, e);
    return last > first && isSymbol(tok(last - 1), "*");
}

Emitter::Item Emitter::readItem(int b, int e) const {
    Item it{b, e, trimEnd(b, e), {}, isStar(b, e), {}};
    const int first = skip(b, e);
    const std::vector<int> as = atTop(first, it.valueEnd, [](const Token& t) { return isWord(t, "as"); });
    if (!as.empty()) {
        const int name = skip(as.back() + 1, it.valueEnd);
        if (name < it.valueEnd) it.alias = tok(name).text.toLower().remove(u'[').remove(u']').remove(u'"');
        it.valueEnd = trimEnd(first, as.back());
    } else if (aliasAtEnd(first, it.valueEnd)) {
        it.alias = tok(it.valueEnd - 1).text.toLower();
        it.valueEnd = trimEnd(first, it.valueEnd - 1);
    }
    it.valueSql = it.star ? range(first, it.valueEnd, Ctx::Value) : piece(first, it.valueEnd, Ctx::Value).sql;
    return it;
}

// "value alias": a name right after a value names it.
bool Emitter::aliasAtEnd(int first, int last) const {
    std::vector<int> sig;
    for (int i = first; i < last; ++i)
        if (tok(i).kind != Kind::Space) sig.push_back(i);
    if (sig.size() < 2) return false;
    const Token& end = tok(sig.back());
    const Token& before = tok(sig[sig.size() - 2]);
    const bool nameEnd = (end.kind == Kind::Word && !isKeyword(end) && !isWord(end, "null") &&
                          !isWord(end, "true") && !isWord(end, "false")) ||
                         end.kind == Kind::Bracket;
    const bool valueBefore = (before.kind == Kind::Word && !isKeyword(before)) || before.kind == Kind::Number ||
                             isTextLiteral(before) || before.kind == Kind::Bracket || before.kind == Kind::Date ||
                             isSymbol(before, ")");
    return nameEnd && valueBefore && !isSymbol(tok(sig[sig.size() - 2]), ".");
}

// An item written out; an expression without a name of its own is named as typed.
QString Emitter::itemSql(const Item& it, bool nameItems) const {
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

bool Emitter::needsName(int first, int last) const {
    std::vector<int> sig;
    for (int i = first; i < last; ++i)
        if (tok(i).kind != Kind::Space) sig.push_back(i);
    if (sig.empty()) return false;
    // A name, a qualified name or a star: its column is named after it already.
    bool plain = true;
    for (int i : sig)
        if (!(tok(i).kind == Kind::Word || tok(i).kind == Kind::Bracket || isSymbol(tok(i), ".") ||
              isSymbol(tok(i), "*")) ||
            isKeyword(tok(i)) || isWord(tok(i), "true") || isWord(tok(i), "false"))
            plain = false;
    if (plain) return false;
    // A lone literal is named as typed by SQLite too, unless it was rewritten.
    return sig.size() >= 2 || tok(sig[0]).out != tok(sig[0]).text || isWord(tok(sig[0]), "true") ||
           isWord(tok(sig[0]), "false");
}

// One SELECT at [b, e) (b is the word SELECT): its list, its clauses, and TOP and
// DISTINCTROW in SQLite's terms. `inCompound`: one of several joined by UNION.
QString Emitter::core(int b, int e, bool nameItems, bool inCompound) const {
    if (!isWord(tok(b), "select")) return range(b, e, Ctx::Value);
    // SELECT [DISTINCT | ALL | DISTINCTROW] [TOP n [PERCENT]]
    int i = skip(b + 1, e);
    bool distinct = false, distinctRow = false;
    QString head = tok(b).out + range(b + 1, i, Ctx::Value);
    if (i < e && (isWord(tok(i), "distinct") || isWord(tok(i), "all"))) {
        distinct = isWord(tok(i), "distinct");
        const int n = skip(i + 1, e);
        head += tok(i).out + range(i + 1, n, Ctx::Value);
        i = n;
    } else if (i < e && isWord(tok(i), "distinctrow")) {
        distinctRow = true;
        i = skip(i + 1, e);
    }
    QString top;
    bool percent = false;
    if (i < e && isWord(tok(i), "top")) {
        const int n = skip(i + 1, e);
        if (n < e && tok(n).kind == Kind::Number) {
            top = tok(n).text;
            i = skip(n + 1, e);
            if (i < e && isWord(tok(i), "percent")) {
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
            if (isWord(tok(c), word)) return c;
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
    // In a subquery the rows are ranked instead, as SQLite's LIMIT cannot read the record
    // around it (the best record of each shop); a star's columns cannot be listed there.
    const bool anyStar = std::any_of(items.begin(), items.end(), [](const Item& it) { return it.star; });
    if (!nameItems && !inCompound && !anyStar && (orderAt >= 0 || percent))
        return ranked(items, orderAt, e, rest, distinct, top, percent);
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

QString Emitter::trimmed(const QString& s) {
    int n = int(s.size());
    while (n > 0 && s[n - 1].isSpace()) --n;
    return s.left(n);
}

// The smallest whole number of rows at or above p percent of `count`.
QString Emitter::ceilPercent(const QString& count, const QString& p) {
    const QString x = QStringLiteral("(%1 * %2 / 100.0)").arg(count, p);
    return QStringLiteral("(CAST(%1 AS INTEGER) + (%1 > CAST(%1 AS INTEGER)))").arg(x);
}

// The keys of TOP's order at orderAt, each as the item it names (by its name, by its
// place, or as the same value) where it names one: with DISTINCT as that item's column
// ("JetItem2") of a query that lists the items so named, else as the item's value.
QStringList Emitter::orderKeys(const std::vector<Item>& items, int orderAt, int e, bool distinct) const {
    const int byWord = skip(orderAt + 1, e);
    const int keysFrom = byWord < e && isWord(tok(byWord), "by") ? byWord + 1 : byWord;
    const bool anyStar = std::any_of(items.begin(), items.end(), [](const Item& it) { return it.star; });
    QStringList keys;
    for (const auto& [kb, ke] : commaList(keysFrom, e)) {
        const int first = skip(kb, ke);
        const std::vector<int> ends = atTop(first, ke, [](const Token& t) {
            return isWord(t, "asc") || isWord(t, "desc") || isWord(t, "collate") || isWord(t, "nulls");
        });
        const int exprEnd = ends.empty() ? trimEnd(first, ke) : trimEnd(first, ends.front());
        // ORDER typed without BY or its keys yet, or a list that ends in a comma: the ranks
        // would be written over a key that is not there.
        if (exprEnd <= first) {
            fail(QStringLiteral("ORDER BY without a key"));
            return {};
        }
        const QString suffix = range(exprEnd, trimEnd(first, ke), Ctx::Value);
        int item = -1;
        if (exprEnd == first + 1 && tok(first).kind == Kind::Number && !anyStar) {
            const int place = tok(first).text.toInt();
            if (place >= 1 && place <= int(items.size())) item = place - 1;
        }
        const QString keySql = piece(first, exprEnd, Ctx::Value).sql;
        const QString name = exprEnd == first + 1 ? tok(first).text.toLower().remove(u'[').remove(u']') : QString();
        for (size_t k = 0; k < items.size() && item < 0; ++k) {
            if ((!name.isEmpty() && !items[k].alias.isEmpty() && items[k].alias == name) ||
                (!items[k].star && items[k].valueSql.trimmed() == keySql.trimmed()))
                item = int(k);
        }
        if (distinct)
            keys << (item >= 0 ? itemColumn(item) : keySql) + suffix;
        else
            keys << (item >= 0 && !items[size_t(item)].star ? items[size_t(item)].valueSql.trimmed() : keySql) + suffix;
    }
    return keys;
}

QString Emitter::itemColumn(int k) { return QStringLiteral("\"JetItem%1\"").arg(k + 1); }

// The items as the columns of a query of their own: each value named itemColumn(k).
QString Emitter::itemColumns(const std::vector<Item>& items) {
    QString out;
    for (size_t k = 0; k < items.size(); ++k)
        out += (k ? QStringLiteral(", ") : QString()) + items[k].valueSql +
               (items[k].star ? QString() : QStringLiteral(" AS ") + itemColumn(int(k)));
    return out;
}

// How many rows TOP n gives with an order: those ranked n or better, so that the rows
// that tie with the n-th come too (PERCENT: n percent of the rows, rounded up).
QString Emitter::tiesLimit(const std::vector<Item>& items, int orderAt, int e, const QString& rest, bool distinct,
                  const QString& top, bool percent) const {
    const QStringList keys = orderKeys(items, orderAt, e, distinct);
    if (failed()) return {};
    const QString rank = QStringLiteral("rank() OVER (ORDER BY %1) AS \"r\"%2")
                             .arg(keys.join(QStringLiteral(", ")),
                                  percent ? QStringLiteral(", count(*) OVER () AS \"c\"") : QString());
    QString source = rest.trimmed();
    if (distinct) source = QStringLiteral("FROM (SELECT DISTINCT %1 %2)").arg(itemColumns(items), rest.trimmed());
    const QString n = percent ? ceilPercent(QStringLiteral("\"c\""), top) : top;
    return QStringLiteral("(SELECT count(*) FROM (SELECT %1 %2) WHERE \"r\" <= %3)").arg(rank, source, n);
}

// TOP in a subquery: its rows ranked by its order (numbered, without one), and those
// ranked n or better kept, in that order, each item under its own name: the value's name
// (AS x), the column's, or the value as typed.
QString Emitter::ranked(const std::vector<Item>& items, int orderAt, int e, const QString& rest, bool distinct,
                        const QString& top, bool percent) const {
    const QStringList keys = orderAt >= 0 ? orderKeys(items, orderAt, e, distinct) : QStringList();
    if (failed()) return {};
    QString shown;
    for (size_t k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        const int first = skip(it.b, it.e), last = trimEnd(it.b, it.e);
        bool plain = true;
        for (int i = first; i < it.valueEnd; ++i)
            if (!(tok(i).kind == Kind::Word || tok(i).kind == Kind::Bracket || isSymbol(tok(i), ".")) ||
                isKeyword(tok(i)))
                plain = false;
        const QString name = it.valueEnd < last ? range(it.valueEnd, last, Ctx::Value)
                             : plain            ? QStringLiteral(" AS ") + tok(it.valueEnd - 1).out
                                                : QStringLiteral(" AS \"") +
                                           typedText(first, last).replace(u'"', QStringLiteral("\"\"")) + u'"';
        shown += (k ? QStringLiteral(", ") : QString()) + itemColumn(int(k)) + name;
    }
    const QString ranks =
        (keys.isEmpty() ? QStringLiteral("row_number() OVER ()")
                        : QStringLiteral("rank() OVER (ORDER BY %1)").arg(keys.join(QStringLiteral(", ")))) +
        QStringLiteral(" AS \"JetRank\"") + (percent ? QStringLiteral(", count(*) OVER () AS \"JetCount\"") : QString());
    const QString source =
        distinct ? QStringLiteral("SELECT *, %1 FROM (SELECT DISTINCT %2 %3)").arg(ranks, itemColumns(items), rest.trimmed())
                 : QStringLiteral("SELECT %1, %2 %3").arg(itemColumns(items), ranks, rest.trimmed());
    const QString n = percent ? ceilPercent(QStringLiteral("\"JetCount\""), top) : top;
    return QStringLiteral("SELECT %1 FROM (%2) WHERE \"JetRank\" <= %3 ORDER BY \"JetRank\"").arg(shown, source, n);
}

// DISTINCTROW: the keys ("t.Code, u.rowid") of the tables (by the names they have in the
// query) whose columns the list shows, when those are some but not all of the joined
// tables; "" when the rows need no merging (one table, all tables, a list that sums).
QString Emitter::recordsOf(const std::vector<Item>& items, int fromAt, const std::vector<int>& clauses, int e) const {
    if (fromAt < 0) return {};
    int fromEnd = e;
    for (int c : clauses)
        if (c > fromAt) {
            fromEnd = c;
            break;
        }
    const std::vector<Source> sources = sourcesOf(fromAt, fromEnd);
    if (sources.size() < 2) return {};
    const auto shown = shownSources(items, sources);
    if (!shown) return {};
    QStringList keys;
    int tables = 0;
    for (size_t k = 0; k < sources.size(); ++k) {
        if (!(*shown)[k]) continue;
        if (sources[k].table.isEmpty() || !m_opt.schema || !m_opt.schema->tables.contains(sources[k].table)) return {};
        ++tables;
        // A record is told by its key, or by its rowid in a table without one.
        const QStringList key = m_opt.schema->keys.value(sources[k].table, {QStringLiteral("rowid")});
        for (const QString& column : key) keys << sources[k].name + u'.' + column;
    }
    if (tables == 0 || tables == int(sources.size())) return {};
    return keys.join(QStringLiteral(", "));
}

// The tables and subqueries of the FROM clause at [fromAt, fromEnd), joined by commas or
// JOINs, in their order; what stands in an ON condition is none of them.
std::vector<Emitter::Source> Emitter::sourcesOf(int fromAt, int fromEnd) const {
    std::vector<Source> sources;
    bool expect = true, inOn = false;
    int depth = 0, onDepth = 0;
    for (int i = fromAt + 1; i < fromEnd; ++i) {
        const Token& t = tok(i);
        if (t.kind == Kind::Space) continue;
        if (isSymbol(t, "(")) {
            const int first = skip(i + 1, fromEnd);
            if (expect && first < fromEnd && isWord(tok(first), "select")) {
                // A subquery as a source: its records are no table's.
                const int close = closing(i, fromEnd);
                int a = skip(close + 1, fromEnd);
                if (a < fromEnd && isWord(tok(a), "as")) a = skip(a + 1, fromEnd);
                sources.push_back({a < fromEnd ? tok(a).text : QString(), QString()});
                i = a < fromEnd && !isKeyword(tok(a)) ? a : close;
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
            if (a < fromEnd && isWord(tok(a), "as")) a = skip(a + 1, fromEnd);
            if (a < fromEnd && ((tok(a).kind == Kind::Word && !isKeyword(tok(a))) || tok(a).kind == Kind::Bracket)) {
                s.name = tok(a).text;
                i = a;
            }
            sources.push_back(s);
            expect = false;
        }
    }
    return sources;
}

std::optional<std::vector<bool>> Emitter::shownSources(const std::vector<Item>& items,
                                                       const std::vector<Source>& sources) const {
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
            const Token& t = tok(i);
            if (isSymbol(t, "*") && i == first && trimEnd(first, it.valueEnd) == i + 1) {
                std::fill(shown.begin(), shown.end(), true);
                continue;
            }
            if (t.kind != Kind::Word && t.kind != Kind::Bracket) continue;
            const int n = skip(i + 1, it.valueEnd);
            if (n < it.valueEnd && isSymbol(tok(n), "(")) {
                if (sums.contains(t.text.toLower())) return std::nullopt;
                continue;
            }
            if (i > first && isSymbol(tok(i - 1), ".")) continue;
            if (n < it.valueEnd && isSymbol(tok(n), ".")) {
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
    return shown;
}

}  // namespace JetSql::detail

namespace JetSql {

using namespace detail;

Schema readSchema(Db& db) {
    Schema out;
    QSet<QString> mixed;
    Stmt q(db, QStringLiteral("SELECT lower(m.name), lower(p.name), upper(p.type), p.pk, l.wr FROM sqlite_master AS m, "
                              "pragma_table_list(m.name) AS l, pragma_table_info(m.name) AS p "
                              "WHERE m.type = 'table' AND l.schema = 'main' ORDER BY m.name, p.pk, p.cid"));
    while (q.next()) {
        const QString table = q.toText(0), name = q.toText(1), declared = q.toText(2);
        if (q.toInt(3) > 0 && q.toInt(4) != 0) out.keys[table] << name;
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
    if (tokens && prepass(*tokens, why)) {
        const Emitter emitter(*tokens, options);
        const QString sql = emitter.statement();
        if (emitter.error().isEmpty()) return sql;
        why = emitter.error();
    }
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace JetSql
