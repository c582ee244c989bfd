#pragma once
// Reads rows straight from a database file, to check what a routine stored.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Every row of `sql` (values as stored: null, qint64, double or QString). A query that
// fails adds a test failure.
QList<QVariantList> queryRows(const QString& dbPath, const QString& sql, const QVariantList& params = {});
// The same on an open connection (to read inside its transaction).
class Db;
QList<QVariantList> queryRows(Db& db, const QString& sql, const QVariantList& params = {});
// The first column of every row.
QVariantList queryColumn(const QString& dbPath, const QString& sql, const QVariantList& params = {});
// Runs statements (e.g. a trigger that makes a write fail); adds a test failure when they fail.
void execSql(const QString& dbPath, const QString& sql);

#include <ostream>

// Readable values in test failure messages.
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? std::string("NULL") : v.toString().toStdString());
}
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
