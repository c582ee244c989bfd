/*
 * Builds a row for one master table column by column and inserts it with a single parameterised
 * INSERT. masterTable supplies the table's name and its code and name columns, and the name passes
 * through textOrNull first. store writes to the process-wide MdbPath, and storeIn writes to any
 * given file.
 */
#include "support/MasterEntry.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "store/Globals.h"

#include <QStringList>
#include <gtest/gtest.h>

MasterEntryRow::MasterEntryRow(Master m, const QString& code, const QString& name) : m_master(m) {
    const MasterTable& t = masterTable(m);
    set(t.codeColumn, code);
    set(t.nameColumn, textOrNull(name));
}

// Setting a column that is already present replaces its value in place. The column keeps its first
// position, and no name appears twice in the INSERT.
void MasterEntryRow::set(const char* column, const QVariant& stored) {
    const QString n = QLatin1String(column);
    for (auto& [name, value] : m_columns)
        if (name == n) {
            value = stored;
            return;
        }
    m_columns.append({n, stored});
}

void MasterEntryRow::storeIn(const QString& dbPath) const {
    Db db;
    ASSERT_TRUE(db.open(dbPath)) << db.lastError().toStdString();
    QStringList names, marks;
    for (const auto& [name, value] : m_columns) {
        names << name;
        marks << QStringLiteral("?");
    }
    // Column names go into the SQL text, while values are bound as parameters. There is one ? per
    // column, bound in the same order as m_columns.
    Stmt ins(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QLatin1String(masterTable(m_master).table), names.join(QStringLiteral(", ")),
                          marks.join(QStringLiteral(", "))));
    int i = 0;
    for (const auto& [name, value] : m_columns) ins.bind(++i, value);
    EXPECT_TRUE(ins.exec()) << "entry not stored: " << ins.error().toStdString();
}

void MasterEntryRow::store() const { storeIn(MdbPath); }

// Gives the stored value for a date column, made through DateText from a wall-clock day and time,
// for use with set.
QVariant MasterEntryDate(const QDate& day, const QTime& t) {
    return DateText::fromDateTime(DateText::wallClock(day, t));
}
