#pragma once
// The column values of one row that a store routine is about to write, built from a
// record's fields by the store's write rules, and the INSERT and UPDATE statements
// that write them with every value bound as a parameter.
//
// Text fields of the records have a fixed width: a field is first cut or padded to its
// width, as the record would hold it, and then its padding is trimmed. Values that
// were not entered arrive as markers (99999, the date 1900-01-01 00:00:00) and are
// written as NULL, as is an optional text that is blank. Anything that cannot be
// stored (an empty name, a date that has no storage form) is found here, before a
// statement runs, so a routine that reports a failure never leaves a row behind.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtGlobal>

class Stmt;

// The marker of a number that was not entered.
inline constexpr qint32 kNotEnteredNumber = 99999;
// The marker of a date that was not entered: 1900-01-01 00:00:00.
QDateTime NotEnteredDate();
// Whether `dt` is the marker by its calendar value (in whatever time zone it was made).
bool IsNotEnteredDate(const QDateTime& dt);

// The text without leading and trailing blanks: the ordinary space and the
// ideographic space that Japanese input produces.
QString TrimBlanks(const QString& s);

class ColumnValues {
public:
    // The field cut or padded to `width`, then trimmed; an empty result cannot be
    // stored (the column refuses the empty text), which makes the row not ok().
    ColumnValues& trimmed(const char* column, const QString& field, int width);
    // As trimmed, but NULL when nothing is left.
    ColumnValues& trimmedOrNull(const char* column, const QString& field, int width);
    // The field cut or padded to `width`, blanks kept.
    ColumnValues& fixed(const char* column, const QString& field, int width);
    // A text the routine determined itself (a code), written as it is.
    ColumnValues& text(const char* column, const QString& value);
    // The columns of `other` after these.
    ColumnValues& append(const ColumnValues& other);
    // NULL for the marker 99999 (exactly), else the number.
    ColumnValues& numberOrNull(const char* column, qint64 field);
    ColumnValues& numberOrNull(const char* column, double field);
    // NULL for the marker date, else the date's storage form.
    ColumnValues& dateOrNull(const char* column, const QDateTime& field);
    // The date's storage form; never NULL.
    ColumnValues& date(const char* column, const QDateTime& field);

    // False when a value cannot be stored (see above).
    bool ok() const { return m_ok; }
    const QStringList& columns() const { return m_columns; }
    const QVariantList& values() const { return m_values; }
    // The value of `column` (NULL when the row has no such column).
    QVariant value(const char* column) const;

    // "INSERT INTO table (c1, c2, ...) VALUES (?, ?, ...)".
    QString insertSql(const char* table) const;
    // "UPDATE table SET c1 = ?, c2 = ? ... WHERE k1 = ? AND k2 = ?": the values are
    // bound first, the key values after them (see bindTo).
    QString updateSql(const char* table, const QStringList& keyColumns) const;
    // Binds the values to parameters 1..n, then `extra` to n+1 onwards.
    void bindTo(Stmt& stmt, const QVariantList& extra = {}) const;

private:
    ColumnValues& add(const char* column, const QVariant& value);
    QStringList m_columns;
    QVariantList m_values;
    bool m_ok = true;
};
