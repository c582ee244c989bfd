/*
 * Runs a reading query over a connection the list keeps, turns every value into display text with
 * cellText, and only then fills the grid, with the column names in row 0.
 */
#include "masters/BoundList.h"

#include "platform/db/DateText.h"
#include "platform/ui/FlexGrid.h"

#include <cmath>
#include <vector>

// Whole doubles below 1e15 show as integer digits (3.0 gives "3"); others keep 15 significant
// digits. A date text at midnight shows as a date alone, even on day zero, because that test comes
// first. Null and any other type show as empty.
QString BoundList::cellText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QString: {
        const QString s = v.toString();
        const auto dt = DateText::parse(s);
        if (!dt) return s;
        if (dt->time() == QTime(0, 0)) return dt->toString(QStringLiteral("yyyy/MM/dd"));
        if (dt->date() == DateText::dayZero()) return dt->toString(QStringLiteral("HH:mm:ss"));
        return dt->toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    }
    default: return QString();
    }
}

int BoundList::bind(const QString& dbPath, const QString& sql) {
    m_error.clear();
    // The connection is reused unless it is closed or bound to another path.
    if (!m_db.isOpen() || m_db.path() != dbPath) {
        if (!m_db.open(dbPath)) {
            m_error = m_db.lastError();
            return -1;
        }
    }
    QStringList names;
    std::vector<QString> cells;
    int cols = 0;
    {
        Stmt q(m_db, sql);
        if (!q.ok()) {
            m_error = q.error();
            return -1;
        }
        cols = q.columnCount();
        // Refusing zero columns here also keeps the division below from dividing by zero.
        if (cols == 0 || !q.readOnly()) {
            m_error = QStringLiteral("not a selecting query");
            return -1;
        }
        for (int c = 0; c < cols; ++c) names << q.columnName(c);
        while (q.next())
            for (int c = 0; c < cols; ++c) cells.push_back(cellText(q.value(c)));
        if (q.failed()) {
            m_error = q.error();
            return -1;
        }
    }
    // cells is filled row by row, so 12 cells over 3 columns make 4 rows, and the grid gets 5 rows
    // with the header.
    const int rows = int(cells.size()) / cols;
    m_grid->Clear();
    m_grid->setCols(cols);
    m_grid->setRows(rows + 1);
    for (int c = 0; c < cols; ++c) m_grid->setTextMatrix(0, c, names[c]);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) m_grid->setTextMatrix(r + 1, c, cells[size_t(r) * cols + c]);
    return rows;
}
