#pragma once
// A list that shows the whole result of one query in a FlexGrid, as a grid bound to a
// data control showed it: the header row, then one row per record in the order the query
// returns them. Unlike a data control it holds no connection: each refresh opens the file,
// reads every row, finishes the statement and closes the file before it returns, so a
// window that keeps a list open never blocks a save made elsewhere.
//
// The header row shows the given header texts, or the result's column names when none are
// given. Values show by their stored type: NULL as an empty cell, integers and doubles in
// their plain form ("2.5", "-300", "1E+20"), dates as "YYYY/MM/DD", date-times as
// "YYYY/MM/DD hh:mm:ss" and clock times alone as "hh:mm:ss"; texts as they stand.
// Column widths are the window's: set them once on the grid (a width the user drags then
// stays through every refresh); the list sets only the column count.
//
// It knows nothing of the program's tables or windows; the caller hands in the file path,
// the query and its parameters.

#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridValues.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

class Db;
class StatementGuard;

class BoundList {
public:
    explicit BoundList(FlexGrid& grid) : m_grid(grid) {}

    // Header texts in column order; empty (the default) shows the result's column names.
    void setHeaders(const QStringList& headers) { m_headers = headers; }

    // Runs `sql` with `params` bound to its "?" in order against the file at `dbPath` and
    // shows the result. On success the grid has one column per result column and one row
    // per record below the header row. Only a selecting statement is run: one that would
    // change data, or returns no columns, is refused. On failure (no such file, a statement
    // refused, a read that stops) the grid keeps what it showed and error() tells why.
    // Returns whether the query ran to its end.
    bool refresh(const QString& dbPath, const QString& sql, const QVariantList& params = {});
    // The same on a connection the caller holds, for a window that reads more than the list
    // from the file at once; the statement ends before the grid is touched, the connection
    // stays open. A connection that is not open fails as a file that cannot be opened.
    bool refresh(Db& db, const QString& sql, const QVariantList& params = {});
    // The same for a statement the user typed, read under `guard` (StatementGuard.h), which
    // the caller started on `db` before it made anything of the text: the read refuses all
    // but selecting statements, its rows and characters count against the caps, and a
    // number past the Double range fails it.
    bool refresh(Db& db, const QString& sql, StatementGuard& guard);

    // Records shown by the last refresh (0 after a failure).
    int recordCount() const { return m_records; }
    QString error() const { return m_error; }

    // The text a stored value shows as. `declaredType` is the column's declared type
    // ("" for an expression): a DATETIME column, or an expression whose value reads as a
    // stored date, shows as a date; texts of other columns stay as they are.
    static QString cellText(const QVariant& value, const QString& declaredType);

private:
    // What one read gives: the column names and declared types, and every value as stored;
    // the grid makes a value's text (cellText) when the cell is shown.
    struct Read {
        int cols = 0;
        QStringList names;
        QStringList types;
        GridValues values;  // the data rows
    };
    bool refresh(Db& db, const QString& sql, const QVariantList& params, StatementGuard* guard);
    bool read(Db& db, const QString& sql, const QVariantList& params, StatementGuard* guard, Read& out);
    void show(Read& r);
    void writeHeaders(const QStringList& columnNames);

    FlexGrid& m_grid;
    QStringList m_headers;
    int m_records = 0;
    QString m_error;
};
