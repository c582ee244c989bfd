#pragma once
// The picking of a ranking window's records in one reading of the play records: for every
// ranking of the window the best RankingMax records, kept in a bounded heap while the
// records pass once. Reading the play records once per ranking would read them four times
// for a window of four rankings, and no index serves the ranked values.
//
// The order is the database's own for the stored values: a whole number and a number with
// a fraction are compared exactly, as SQLite compares them (a double comparison would take
// 2^53 + 1 for 2^53, and 2^63 - 1 for 2^63), equal values by management number upwards; a
// record without the value is not ranked. Nor is, in a ranking of money, a record whose
// amount is a text or bytes ("abc", "500円"): that is no amount, in the rankings as in
// every other list.
//
// Widget-free: it knows the play-record table and the database layer only.

#include <QString>
#include <QtGlobal>
#include <optional>
#include <span>
#include <vector>

class Db;

namespace TopRecords {

// One ranking: the play-record column it orders by, its direction, and whether the column
// holds money (then only numbers are values).
struct Order {
    QString column;
    bool lowestFirst;
    bool amount = false;
};

// The management numbers of the best `max` records of each ranking, best first; the order
// is the one of `ORDER BY column [DESC], KanriNo LIMIT max` over the records whose value is
// not NULL (for money: is a number). Nothing when the reading failed (the columns are
// missing, a record cannot be read) or met a value it leaves to the database (a ranked
// value other than money stored as a text or as bytes, a management number that is no
// whole number): the caller then asks the database ranking by ranking. `db` is open; the reading runs in the caller's transaction.
std::optional<std::vector<std::vector<qint64>>> Pick(Db& db, std::span<const Order> rankings, int max);

}  // namespace TopRecords
