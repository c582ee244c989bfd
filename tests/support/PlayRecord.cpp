/*
 * Collects a play record's columns as named values and inserts them into MainTbl in one statement;
 * setters turn days, clock times and yen into their stored form, and storeIn supplies the
 * management number when none was set.
 */
#include "support/PlayRecord.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "store/Globals.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

Yen::Yen(double yen) {
    // Whole yen are exact integers in the file, as the store writes them.
    if (std::trunc(yen) == yen && std::fabs(yen) < 9.0e15)
        value = qint64(yen);
    else
        value = yen;
}

PlayRecord::PlayRecord(const char* day) {
    // An unreadable day fails the test, yet the record is still built with the invalid date passed
    // on.
    const QDate d = QDate::fromString(QString::fromLatin1(day), Qt::ISODate);
    EXPECT_TRUE(d.isValid()) << "no day: " << day;
    column("WorkDate", DateText::fromDate(d));
}

PlayRecord::PlayRecord(const QDate& day) { column("WorkDate", DateText::fromDate(day)); }

PlayRecord& PlayRecord::kanriNo(qint32 no) { return column("KanriNo", qint64(no)); }

PlayRecord& PlayRecord::workTimeSt(const QTime& t) { return column("WorkTimeSt", DateText::fromTime(t)); }

PlayRecord& PlayRecord::workTimeEd(const QTime& t) { return column("WorkTimeEd", DateText::fromTime(t)); }

PlayRecord& PlayRecord::kousinDate(const QDate& day, const QTime& t) {
    return column("KousinDate", DateText::fromDateTime(DateText::wallClock(day, t)));
}

PlayRecord& PlayRecord::money(const char* name, const std::optional<Yen>& yen) {
    return column(name, yen ? yen->value : QVariant());
}

PlayRecord& PlayRecord::count(const char* name, const std::optional<qint64>& n) {
    return column(name, n ? QVariant(*n) : QVariant());
}

PlayRecord& PlayRecord::text(const char* name, const QString& t) {
    return column(name, t.isNull() ? QVariant() : QVariant(t));
}

// A column set again takes the new value in its first position, so the INSERT names each column
// once.
PlayRecord& PlayRecord::column(const char* name, const QVariant& stored) {
    const QString n = QLatin1String(name);
    for (auto& [column, value] : m_columns)
        if (column == n) {
            value = stored;
            return *this;
        }
    m_columns.append({n, stored});
    return *this;
}

void PlayRecord::storeIn(const QString& dbPath) const {
    Db db;
    ASSERT_TRUE(db.open(dbPath)) << db.lastError().toStdString();
    QStringList names, marks;
    QVariantList values;
    for (const auto& [name, value] : m_columns) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    // With no KanriNo set, the number is one above the highest stored (1 in an empty table), read
    // on the same connection just before the insert.
    if (!names.contains(QLatin1String("KanriNo"))) {
        Stmt next(db, QStringLiteral("SELECT COALESCE(MAX(KanriNo), 0) + 1 FROM MainTbl"));
        ASSERT_TRUE(next.next()) << next.error().toStdString();
        names << QStringLiteral("KanriNo");
        marks << QStringLiteral("?");
        values << next.value(0);
    }
    Stmt ins(db, QStringLiteral("INSERT INTO MainTbl (%1) VALUES (%2)")
                     .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    int i = 0;
    // Bind positions start at 1 and follow the order of the names.
    for (const QVariant& v : values) ins.bind(++i, v);
    EXPECT_TRUE(ins.exec()) << "play record not stored: " << ins.error().toStdString();
}

void PlayRecord::store() const { storeIn(MdbPath); }
