/*
 * Test helpers that read and write a database file directly through Db and Stmt. queryRows binds
 * the parameters in order and collects every column of every row. queryColumn keeps the first
 * column of each row, and execSql runs statements. A failure to open the file or to run the SQL
 * adds a test failure and does not stop the test.
 */
#include "support/DbRows.h"

#include "platform/db/Db.h"

#include <gtest/gtest.h>

QList<QVariantList> queryRows(const QString& dbPath, const QString& sql, const QVariantList& params) {
    Db db;
    EXPECT_TRUE(db.open(dbPath)) << db.lastError().toStdString();
    return queryRows(db, sql, params);
}

QList<QVariantList> queryRows(Db& db, const QString& sql, const QVariantList& params) {
    QList<QVariantList> rows;
    Stmt s(db, sql);
    int i = 0;
    // Placeholders are numbered from 1, so the pre-increment binds the first value to the first
    // placeholder.
    for (const QVariant& p : params) s.bind(++i, p);
    while (s.next()) {
        QVariantList row;
        for (int c = 0; c < s.columnCount(); ++c) row << s.value(c);
        rows << row;
    }
    // This is checked once the loop ends, so a failing query still returns the rows read before
    // the failure.
    EXPECT_FALSE(s.failed()) << sql.toStdString() << ": " << s.error().toStdString();
    return rows;
}

QVariantList queryColumn(const QString& dbPath, const QString& sql, const QVariantList& params) {
    QVariantList out;
    // QList::value gives a null QVariant for a row without columns instead of reading out of
    // range.
    for (const QVariantList& row : queryRows(dbPath, sql, params)) out << row.value(0);
    return out;
}

void execSql(const QString& dbPath, const QString& sql) {
    Db db;
    EXPECT_TRUE(db.open(dbPath)) << db.lastError().toStdString();
    EXPECT_TRUE(db.exec(sql)) << sql.toStdString() << ": " << db.lastError().toStdString();
}
