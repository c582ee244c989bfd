#pragma once
// A grid bound to a query, as the list windows show their data: the query runs over the
// list's own connection, every row of its result is read, the statement is finished (no
// read stays open), and only then are the rows put into the grid below its header row,
// whose cells get the result's column names. A window that has its own header texts
// writes them afterwards.
//
// Values show as stored, in their plain text form: NULL as an empty cell, whole numbers
// as digits, other numbers with up to 15 significant digits ("2.5"), dates as
// "YYYY/MM/DD", dates with a time as "YYYY/MM/DD hh:mm:ss", a clock time alone (stored on
// day zero) as "hh:mm:ss", texts as they are.
//
// Only a statement that reads is bound: one that would change data, or that returns no
// columns, is not run at all.

#include "platform/db/Db.h"

#include <QString>

class FlexGrid;

class BoundList {
public:
    explicit BoundList(FlexGrid* grid) : m_grid(grid) {}

    // Runs `sql` against the database at `dbPath`; the connection is opened at the first
    // bind and held until the list ends (opened anew when the path changes or an earlier
    // opening failed; a missing file is never created). Returns the number of rows put
    // into the grid, or -1 when the statement could not run: the grid then keeps what it
    // showed, and error() says why.
    int bind(const QString& dbPath, const QString& sql);
    QString error() const { return m_error; }

    // The text a stored value shows in the grid.
    static QString cellText(const QVariant& value);

private:
    FlexGrid* m_grid;
    Db m_db;
    QString m_error;
};
