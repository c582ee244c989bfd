#include "rankings/TopRecords.h"

#include "platform/db/Db.h"

#include <QStringList>
#include <algorithm>
#include <sqlite3.h>

namespace TopRecords {

namespace {

// A ranked value as stored: a whole number or a number with a fraction.
struct Stored {
    bool fraction = false;  // stored as a floating-point number
    qint64 whole = 0;
    double real = 0;
};

// A whole number against a floating-point one, exactly: the whole part first (every
// double within the 64-bit range has an exact whole part), then the fraction.
Q_NEVER_INLINE int compareWholeReal(qint64 i, double r) {
    if (r < -9223372036854775808.0) return 1;
    if (r >= 9223372036854775808.0) return -1;
    const qint64 whole = qint64(r);  // toward zero, exact in this range
    if (i != whole) return i < whole ? -1 : 1;
    const double fraction = r - double(whole);  // exact
    return fraction > 0 ? -1 : fraction < 0 ? 1 : 0;
}

// Below 0, 0 or above 0 as `a` comes before, with or after `b` in SQLite's ascending order.
inline int compare(const Stored& a, const Stored& b) {
    if (!a.fraction && !b.fraction) return a.whole < b.whole ? -1 : a.whole > b.whole ? 1 : 0;
    if (a.fraction && b.fraction) return a.real < b.real ? -1 : a.real > b.real ? 1 : 0;
    return a.fraction ? -compareWholeReal(b.whole, a.real) : compareWholeReal(a.whole, b.real);
}

struct Entry {
    Stored value;
    qint64 kanriNo;
};

// Whether `a` is listed before `b`.
struct Before {
    bool lowestFirst;
    bool operator()(const Entry& a, const Entry& b) const {
        const int c = compare(a.value, b.value);
        if (c != 0) return lowestFirst ? c < 0 : c > 0;
        return a.kanriNo < b.kanriNo;
    }
};

// The best records of one ranking seen so far; the worst of them at the heap's front, so
// a record that cannot enter costs one comparison.
class Best {
public:
    Best(int column, bool lowestFirst, bool amount, int max)
        : m_column(column), m_amount(amount), m_before{lowestFirst}, m_max(size_t(max)) {
        m_heap.reserve(m_max);
    }
    int column() const { return m_column; }
    bool amount() const { return m_amount; }

    // Most records cannot enter once the heap is full: that test stays in the caller's loop.
    void offer(const Stored& v, qint64 kanriNo) {
        const Entry e{v, kanriNo};
        if (m_heap.size() < m_max) enter(e);
        else if (m_max > 0 && m_before(e, m_heap.front())) replaceWorst(e);
    }

    std::vector<qint64> ranked() {
        std::sort_heap(m_heap.begin(), m_heap.end(), m_before);
        std::vector<qint64> out;
        out.reserve(m_heap.size());
        for (const Entry& e : m_heap) out.push_back(e.kanriNo);
        return out;
    }

private:
    Q_NEVER_INLINE void enter(const Entry& e) {
        m_heap.push_back(e);
        std::push_heap(m_heap.begin(), m_heap.end(), m_before);
    }
    Q_NEVER_INLINE void replaceWorst(const Entry& e) {
        std::pop_heap(m_heap.begin(), m_heap.end(), m_before);
        m_heap.back() = e;
        std::push_heap(m_heap.begin(), m_heap.end(), m_before);
    }

    int m_column;  // the argument of the reading that holds the ranked value
    bool m_amount;  // money: a text or bytes is no value
    Before m_before;
    size_t m_max;
    std::vector<Entry> m_heap;
};

struct Reading {
    std::vector<Best> rankings;
    bool leftToDb = false;
};

// The aggregate's step, once per record: KanriNo, then the ranked columns.
void step(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto& r = *static_cast<Reading*>(sqlite3_user_data(ctx));
    const auto handOver = [&] {
        r.leftToDb = true;
        sqlite3_result_error(ctx, "ranked by the database", -1);
    };
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER) return handOver();
    const qint64 kanriNo = sqlite3_value_int64(argv[0]);
    for (Best& b : r.rankings) {
        sqlite3_value* v = argv[b.column()];
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER: b.offer(Stored{false, sqlite3_value_int64(v), 0}, kanriNo); break;
        case SQLITE_FLOAT: b.offer(Stored{true, 0, sqlite3_value_double(v)}, kanriNo); break;
        default:
            if (b.amount()) break;  // no amount
            return handOver();
        }
    }
}

void finish(sqlite3_context* ctx) { sqlite3_result_null(ctx); }

}  // namespace

std::optional<std::vector<std::vector<qint64>>> Pick(Db& db, std::span<const Order> rankings, int max) {
    // Each column read once, whatever the number of rankings ordering by it.
    QStringList columns;
    Reading r;
    for (const Order& o : rankings) {
        if (!columns.contains(o.column)) columns << o.column;
        r.rankings.emplace_back(int(columns.indexOf(o.column)) + 1, o.lowestFirst, o.amount, max);
    }

    // A function of this connection only, gone before it returns: the records reach the
    // heaps inside the database's own loop, one call per record.
    static const char kName[] = "TavoTopRecords";
    const int args = int(columns.size()) + 1;
    sqlite3* h = db.handle();
    if (sqlite3_create_function_v2(h, kName, args, SQLITE_UTF8 | SQLITE_DIRECTONLY, &r, nullptr, step, finish,
                                   nullptr) != SQLITE_OK)
        return std::nullopt;
    bool read = false;
    {
        Stmt q(db, QStringLiteral("SELECT %1(KanriNo, %2) FROM MainTbl")
                       .arg(QLatin1String(kName), columns.join(QStringLiteral(", "))));
        read = q.ok() && q.next() && !q.failed();
    }
    sqlite3_create_function_v2(h, kName, args, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!read || r.leftToDb) return std::nullopt;

    std::vector<std::vector<qint64>> out;
    out.reserve(r.rankings.size());
    for (Best& b : r.rankings) out.push_back(b.ranked());
    return out;
}

}  // namespace TopRecords
