#include "reliability/StoredValues.h"

#include "store/ColumnValues.h"
#include "support/DbRows.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace {

bool isNumber(const QVariant& v) { return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double; }

}  // namespace

QStringList unsoundValues(const QString& dbPath) {
    QStringList bad;
    // A code typed shorter than five digits is stored as typed (or blank-padded), as the
    // register windows have always done; anything but digits is refused by their checks.
    static const QRegularExpression code(QStringLiteral("^(?=.{1,5}$)[0-9]+ *$"));
    for (const QVariant& t : queryColumn(dbPath, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        const QString table = t.toString();
        if (table == QLatin1String("TmpTbl")) continue;  // scratch rows of the event search
        QStringList names, types;
        for (const QVariantList& c : queryRows(dbPath, QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            names << c[1].toString();
            types << c[2].toString();
        }
        for (const QVariantList& row : queryRows(dbPath, QStringLiteral("SELECT * FROM %1").arg(table))) {
            for (int i = 0; i < row.size(); ++i) {
                const QVariant& v = row[i];
                const QString where = QStringLiteral("%1.%2 = %3").arg(table, names[i], v.toString().left(60));
                if (v.isNull()) {
                    if (table == QLatin1String("MainTbl") && names[i] == QLatin1String("WorkDate")) bad << where + " (no date)";
                    continue;
                }
                const QString& type = types[i];
                // Long columns hold 32-bit whole numbers, Currency columns the amounts it can hold.
                if (type == QLatin1String("INTEGER") &&
                    (v.typeId() != QMetaType::LongLong || v.toLongLong() != qint32(v.toLongLong())))
                    bad << where;
                if ((type == QLatin1String("CURRENCY") || type == QLatin1String("DOUBLE")) &&
                    (!isNumber(v) || !std::isfinite(v.toDouble())))
                    bad << where;
                if (type == QLatin1String("CURRENCY") && std::abs(v.toDouble()) > 922337203685477.0) bad << where;
                if (type == QLatin1String("DATETIME") &&
                    !QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
                    bad << where;
                // The entry takes any text for its shop and model (their first five characters);
                // the other code columns hold digits.
                if (names[i].endsWith(QLatin1String("Cd")) && table != QLatin1String("MainTbl") &&
                    !code.match(v.toString()).hasMatch())
                    bad << where;
                // Blank as the windows' checks see it: nothing but spaces, ordinary or ideographic.
                if (names[i].endsWith(QLatin1String("Name")) && TrimBlanks(v.toString()).isEmpty())
                    bad << where + " (blank name)";
            }
        }
    }
    // The next management number stays above every stored one (typed SQL that reached the
    // counter would break this first).
    const QVariantList counter = queryColumn(dbPath, QStringLiteral(
        "SELECT (SELECT count(*) FROM KanriTbl) = 1 AND (SELECT KanriNo FROM KanriTbl) >"
        " (SELECT coalesce(max(KanriNo), 0) FROM MainTbl)"));
    if (counter.value(0).toInt() != 1) bad << QStringLiteral("KanriTbl: the counter is not above the highest number");
    return bad;
}
