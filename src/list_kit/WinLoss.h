#pragma once
// Win days, loss days and the win rate that every balance report shows beside a row's
// balance (month, year, weekday, shop, machine model, area, maker).
//
// A play day of a row is one date among the row's play records; its day balance is the sum
// of their balances (a missing balance adds nothing). A day balance above 0 is a win day,
// below 0 a loss day; exactly 0, or no balance at all, is neither. The day balance is taken
// within the row only: a date with +5000 in one shop and -8000 in another is a win day in
// the first shop's row, a loss day in the second's, and a loss day in the month's row.
//
// A report counts all its rows with one grouped query: it names the source of its records
// (MainTbl, or MainTbl joined to a master), the condition that limits them (with bound
// parameters) and the key expression that says which row a record belongs to, and gets
// back the counts of every key at once. Knows nothing of the report windows.

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtGlobal>
#include <optional>

class Db;
class FlexGrid;

namespace WinLoss {

struct Days {
    qint32 win = 0;
    qint32 loss = 0;
    bool operator==(const Days&) const = default;
};

// The records a count looks at. `from` is the FROM clause; its tables' columns `WorkDate`
// and `Syusi` must be unambiguous (MainTbl's). `where` is "" or a WHERE clause whose "?"
// take `params` in order.
struct Scope {
    QString from = QStringLiteral("FROM MainTbl");
    QString where;
    QVariantList params;
};

// Win and loss days per value of `keyExpr` (an SQL expression over the source's columns,
// e.g. "substr(WorkDate, 1, 4)", "WeekDay(WorkDate)", "MA.MiseCd"), read as text; a null
// key is listed under the empty text (stored codes are never empty). A key without any
// record in the scope is absent: its counts are 0 and 0. Nothing when the query failed.
std::optional<QHash<QString, Days>> CountByKey(Db& db, const QString& keyExpr, const Scope& scope);

// A report row's figures from the same reading: its balance (the sum of its day balances;
// null when none of its records has one), its running balance (the balances of every key
// up to and including this one in key order; null while none had one) and its days. Key
// texts that sort as their periods ("2004-01", "2004") give the running balance of a
// period report; reports that need none ignore it.
struct Figures {
    QVariant balance;
    QVariant running;
    Days days;
};
// Balance, running balance and win and loss days per key in one query (see CountByKey).
std::optional<QHash<QString, Figures>> FiguresByKey(Db& db, const QString& keyExpr, const Scope& scope);

// The same for a key that depends on the date alone ("substr(WorkDate, 1, 4)",
// "WeekDay(WorkDate)"): the records are summed per date first and the key is taken once per
// date, so the date index serves the reading and the key is not worked out for every record.
std::optional<QHash<QString, Figures>> FiguresByDateKey(Db& db, const QString& keyOfDate, const Scope& scope);

// Win and loss days of the whole scope (one row). Nothing when the query failed.
std::optional<Days> Count(Db& db, const Scope& scope);

// A sum of whole yen that is exact or nothing: `add` is false once an amount is not a whole
// number or the sum leaves 64 bits; the caller then leaves the summing to the database,
// whose results and errors stand. A null amount adds nothing; no amount at all is no sum.
struct WholeYenSum {
    qint64 value = 0;
    bool any = false;
    bool add(qint64 v) {
        any = true;
        return !__builtin_add_overflow(value, v, &value);
    }
    bool add(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::LongLong && add(v.toLongLong())); }
    QVariant result() const { return any ? QVariant(value) : QVariant(); }
};

// "3日".
QString DaysText(qint32 days);
// The win rate win / (win + loss), rounded half up to three decimals: "0.667", "0.063";
// "0.000" without a win day.
QString RateText(const Days& d);

// The three cells of a report row: win days at column `winCol`, loss days next to it, the
// rate after them.
void WriteCells(FlexGrid& grid, int row, int winCol, const Days& d);

}  // namespace WinLoss
