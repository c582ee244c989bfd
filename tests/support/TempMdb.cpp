/*
 * Gives each test a temporary folder and a database made there by Make_Mdb, whose nonzero result
 * fails the test.
 */
#include "support/TempMdb.h"

#include "store/Make_Mdb.h"

#include <QFile>
#include <gtest/gtest.h>

TempMdb::TempMdb() { EXPECT_TRUE(m_dir.isValid()); }

QString TempMdb::create() {
    EXPECT_EQ(Make_Mdb(path()), 0);
    return path();
}

QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}
