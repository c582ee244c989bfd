#pragma once
// The figures of the balance reports (month, year, weekday, shop, machine model, area,
// maker): per row its balance, its running balance and its win and loss days, as a table
// that knows nothing of windows and grids. A window reads the records its rows cover (or
// the day sums the database made of them with its exact sum SumCurrency, where an index
// gives those cheaply), hands the reading to this module, and writes the table into its
// grid once. Either way a stored amount is read alike (a text or bytes is no amount) and
// summed exactly, so the same records give the same balance in every report.
//
// The rule of the win and loss days lives here and nowhere else. A play day of a row is
// one date among the row's records; its day balance is the sum of their balances, in
// exact money (a missing balance adds nothing). A day balance above 0 is a win day, below
// 0 a loss day; exactly 0, to the ten-thousandth of a yen the amounts are kept in (0.1 +
// 0.2 - 0.3 yen is 0), or no balance at all is neither. The day balance is taken within
// the row only: a date with +5000 in one shop and -8000 in another is a win day in the
// first shop's row, a loss day in the second's, and a loss day in the month's row.
//
// Widget-free: it stands on the store's money type and the database layer alone.

#include "store/Currency.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

class Stmt;

namespace Figures {

struct Days {
    qint32 win = 0;
    qint32 loss = 0;
    bool operator==(const Days&) const = default;
};

// One row of a report.
struct Row {
    QString key;                      // the row's key (a code, a month, ...); null for the row without one
    std::optional<Currency> balance;  // the sum of its day balances; none when none of its records has one
    std::optional<Currency> running;  // see Accumulate; none until then
    Days days;
};
using Table = std::vector<Row>;

// Rows from a reading of day sums, one result row per date: column 0 the key of the
// date's row as a text, column 1 the day balance as the database's exact sum
// SumCurrency(Syusi) gives it. The table has one row per key of `keys`, in that order (a
// key without a date keeps no balance and no days); a date whose key is not among them is
// left out. Nothing when the reading failed or a sum would leave the money type.
std::optional<Table> TableOfDays(Stmt& q, const QStringList& keys);

// Rows from a reading of records: column 0 the key (NULL for the records without one,
// which form one row of their own), column 1 the date as stored, column 2 the balance as
// stored (ReadCurrency). The records of one row come in any order, best by date. One row
// per key, in the order first met. Nothing as above.
std::optional<Table> TableOfRecords(Stmt& q);

// The running balances in table order: each row's balance added to those of the rows
// before it; a row without a balance carries the sum before it, and the sum is none while
// no row had a balance. False when the sum would leave the money type.
bool Accumulate(Table& t);

// Ranks the rows by balance, highest first and rows without a balance last; equal
// balances by key, the row without a key first, codes in the order of their bytes.
void Rank(Table& t);

// The win rate win / (win + loss), rounded half up to three decimals; 0 without a win day.
double WinRate(const Days& d);

}  // namespace Figures
