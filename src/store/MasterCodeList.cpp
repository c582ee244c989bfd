/*
 * Builds the drop-down lists of the four masters. masterTable maps a Master to its table and
 * columns, MasterListQuery turns those and the chosen order into a SELECT, and ReadMasterItems
 * runs it and joins each code and name into one item text. CodeOfItem takes the code back from an
 * item by position.
 */
#include "store/MasterCodeList.h"

#include "platform/db/Db.h"

const MasterTable& masterTable(Master m) {
    static const MasterTable tables[] = {
        {"MiseMst", "MiseCd", "MiseName"},
        {"KisyuMst", "KisyuCd", "KisyuName"},
        {"AreaMst", "AreaCd", "AreaName"},
        {"MakerMst", "MakerCd", "MakerName"},
    };
    // Indexed by the enum's value, so the rows must stay in the order Master declares: Mise,
    // Kisyu, Area, Maker.
    return tables[int(m)];
}

QString MasterListQuery(Master m, const QString& order, const QString& filterColumn) {
    const MasterTable& t = masterTable(m);
    const QString code = QLatin1String(t.codeColumn);
    QString orderBy;
    if (order == QLatin1String("Rank"))
        orderBy = QStringLiteral("Rank DESC, %1").arg(code);
    else if (order == QLatin1String("Name"))
        orderBy = QStringLiteral("%1, %2").arg(QLatin1String(t.nameColumn), code);
    else
        orderBy = code;
    // Only the filter's value is a parameter, bound by the caller as parameter 1; the column name
    // goes into the text itself.
    const QString where = filterColumn.isEmpty() ? QString() : QStringLiteral(" WHERE %1 = ?").arg(filterColumn);
    return QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY %5")
        .arg(code, QLatin1String(t.nameColumn), QLatin1String(t.table), where, orderBy);
}

QString MasterItem(const QString& code, const QString& name) { return code + QLatin1Char(' ') + name; }

// Codes are five characters wide, so "00012 Shop" gives "00012", and a shorter text comes back
// whole.
QString CodeOfItem(const QString& item) { return item.left(5); }

QStringList ReadMasterItems(Db& db, Master m, const QString& order, bool* ok, const QString& filterColumn,
                            const QString& filterValue) {
    QStringList items;
    if (!db.isOpen()) {
        if (ok) *ok = false;
        return items;
    }
    Stmt s(db, MasterListQuery(m, order, filterColumn));
    if (!filterColumn.isEmpty()) s.bind(1, filterValue);
    // Each item decoded once from its code and name joined as stored (the model list of a
    // large file holds thousands, read at every start).
    QByteArray item;
    while (s.next()) {
        item.resize(0);
        item.append(s.utf8(0)).append(' ').append(s.utf8(1));
        items << QString::fromUtf8(item);
    }
    // The loop ends both at the last row and on an error; only failed() tells the two apart.
    if (ok) *ok = !s.failed();
    return items;
}
