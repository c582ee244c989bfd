#include "platform/ui/BoundList.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/db/StatementGuard.h"

#include <cmath>

namespace {

QString plainDouble(double d) {
    if (!std::isfinite(d)) return QString();
    if (d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    // Fifteen significant digits, as many as a double holds reliably: 2.5 stays "2.5",
    // 0.1 does not turn into 0.1000000000000000055; an exponent as the classic engine
    // writes it, "1E+20".
    return QString::number(d, 'g', 15).replace(u'e', u'E');
}

}  // namespace

QString BoundList::cellText(const QVariant& value, const QString& declaredType) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.typeId()) {
    case QMetaType::LongLong: return QString::number(value.toLongLong());
    case QMetaType::Double: return plainDouble(value.toDouble());
    default: break;
    }
    const QString text = value.toString();
    const bool dateColumn = declaredType.compare(QLatin1String("DATETIME"), Qt::CaseInsensitive) == 0;
    // Only a text of a stored date's length can be one: a text of megabytes is not read
    // again for it.
    if ((dateColumn || declaredType.isEmpty()) && text.size() == qsizetype(sizeof DateText::kFormat - 1)) {
        const QString shown = DateText::shown(text.toUtf8());
        if (!shown.isNull()) return shown;
    }
    return text;
}

bool BoundList::refresh(const QString& dbPath, const QString& sql, const QVariantList& params) {
    Read r;
    {
        Db db;
        if (!db.open(dbPath)) {
            m_records = 0;
            m_error = db.lastError();
            return false;
        }
        if (!read(db, sql, params, nullptr, r)) return false;
        // The connection ends here, before the grid is touched.
    }
    show(r);
    return true;
}

bool BoundList::refresh(Db& db, const QString& sql, const QVariantList& params) {
    return refresh(db, sql, params, nullptr);
}

bool BoundList::refresh(Db& db, const QString& sql, StatementGuard& guard) { return refresh(db, sql, {}, &guard); }

bool BoundList::refresh(Db& db, const QString& sql, const QVariantList& params, StatementGuard* guard) {
    Read r;
    if (!db.isOpen()) {
        m_records = 0;
        m_error = db.lastError().isEmpty() ? QStringLiteral("database not open") : db.lastError();
        return false;
    }
    if (!read(db, sql, params, guard, r)) return false;
    show(r);
    return true;
}

bool BoundList::read(Db& db, const QString& sql, const QVariantList& params, StatementGuard* guard, Read& out) {
    m_records = 0;
    m_error.clear();
    Stmt q(db, sql);
    q.bindAll(params);
    if (q.ok()) {
        out.cols = q.columnCount();
        // A list only reads: a statement that would change data, or that returns no
        // columns, is not run at all.
        if (out.cols == 0 || !q.readOnly()) {
            m_error = QStringLiteral("not a selecting query");
            return false;
        }
        for (int c = 0; c < out.cols; ++c) {
            out.names << q.columnName(c);
            out.types << q.columnDeclType(c);
        }
        out.values = GridValues(out.cols);
        while (q.next()) {
            qint64 chars = 0;
            for (int c = 0; c < out.cols; ++c) {
                // What the value will show as, near enough for the size cap: a text its
                // length, a number its digits.
                switch (q.type(c)) {
                case Stmt::Type::Null: out.values.addNull(); break;
                case Stmt::Type::Integer:
                    out.values.addInt(q.toInt(c));
                    chars += 20;
                    break;
                case Stmt::Type::Real:
                    out.values.addDouble(q.toDouble(c));
                    chars += 20;
                    if (guard) guard->takeNumber(q.toDouble(c));
                    break;
                default: {
                    const QByteArrayView bytes = q.utf8(c);
                    out.values.addText(bytes);
                    chars += bytes.size();
                }
                }
            }
            if (guard && !guard->takeRow(chars)) break;
        }
    }
    if (guard && !guard->stopReason().isEmpty()) {
        m_error = guard->stopReason();
        return false;
    }
    if (!q.ok()) {
        m_error = q.error();
        return false;
    }
    return true;
}

void BoundList::show(Read& r) {
    const int cols = r.cols;
    m_records = int(r.values.rows());
    // The values move into the grid whole; the old rows go with the grid's old cells.
    m_grid.setAllValues(std::move(r.values));
    for (int c = 0; c < cols; ++c)
        m_grid.setColFormat(c, [type = r.types[c]](const QVariant& v) { return cellText(v, type); });
    writeHeaders(r.names);
}

void BoundList::writeHeaders(const QStringList& names) {
    const QStringList& texts = m_headers.isEmpty() ? names : m_headers;
    for (int c = 0; c < m_grid.Cols(); ++c) m_grid.setTextMatrix(0, c, c < texts.size() ? texts[c] : QString());
}
