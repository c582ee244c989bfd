#include "platform/ui/BoundList.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/db/StatementGuard.h"

#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <optional>
#include <vector>

namespace {

QString plainDouble(double d) {
    if (!std::isfinite(d)) return QString();
    if (d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    // Fifteen significant digits, as many as a double holds reliably: 2.5 stays "2.5",
    // 0.1 does not turn into 0.1000000000000000055.
    return QString::number(d, 'g', 15);
}

// The shown form of a stored date text whose numbers are `f`: cut from the stored text
// itself, as a list of thousands of rows would spend most of its time in QDateTime.
QString dateText(const QString& stored, const int (&f)[6]) {
    // A clock time alone stands on day zero; a date alone at midnight.
    const QDate day = DateText::dayZero();
    if (f[0] == day.year() && f[1] == day.month() && f[2] == day.day()) return stored.mid(11);
    QString text = stored;
    text[4] = u'/';
    text[7] = u'/';
    if (f[3] == 0 && f[4] == 0 && f[5] == 0) text.truncate(10);
    return text;
}

// The text values of one column already read, so that a text that comes again (a play
// date, a shop code, a name) shares one copy instead of making one more: a list of a million
// records holds some twenty million cells, and making and freeing a copy of each is most of
// its cost. A column whose texts rarely come again soon stops being remembered. Numbers are
// held in the value itself and need no sharing.
class ColumnTexts {
public:
    QVariant get(QByteArrayView bytes) {
        if (!useful()) return QVariant(QString::fromUtf8(bytes));
        ++m_lookups;
        const std::string_view key(bytes.data(), size_t(bytes.size()));
        if (const auto it = m_texts.find(key); it != m_texts.end()) {
            ++m_hits;
            return it->second;
        }
        QVariant v(QString::fromUtf8(bytes));
        if (m_texts.size() < kMax) m_texts.emplace(std::string(key), v);
        return v;
    }

private:
    static constexpr size_t kMax = 1 << 16;
    bool useful() const { return m_lookups < 4096 || m_hits * 4 >= m_lookups; }
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, QVariant, Hash, std::equal_to<>> m_texts;
    qint64 m_lookups = 0, m_hits = 0;
};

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
    if (dateColumn || declaredType.isEmpty()) {
        int f[6];
        if (DateText::fields(text, f)) return dateText(text, f);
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
        if (!read(db, sql, params, r)) return false;
        // The connection ends here, before the grid is touched.
    }
    show(r);
    return true;
}

bool BoundList::refresh(Db& db, const QString& sql, const QVariantList& params) {
    Read r;
    if (!db.isOpen()) {
        m_records = 0;
        m_error = db.lastError().isEmpty() ? QStringLiteral("database not open") : db.lastError();
        return false;
    }
    if (!read(db, sql, params, r)) return false;
    show(r);
    return true;
}

bool BoundList::read(Db& db, const QString& sql, const QVariantList& params, Read& out) {
    m_records = 0;
    m_error.clear();
    std::optional<StatementGuard> guard;
    if (m_guarded) guard.emplace(db, StatementGuard::Access::Read, typedStatementLimits(), m_stopRequested);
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
        std::vector<ColumnTexts> texts(size_t(out.cols));
        out.cells.resize(size_t(out.cols));  // the header row's place
        while (q.next()) {
            qint64 chars = 0;
            for (int c = 0; c < out.cols; ++c) {
                // What the value will show as, near enough for the size cap: a text its
                // length, a number its digits.
                if (q.isText(c)) {
                    const QByteArrayView bytes = q.utf8(c);
                    out.cells.push_back(texts[size_t(c)].get(bytes));
                    chars += bytes.size();
                } else {
                    out.cells.push_back(q.value(c));
                    chars += out.cells.back().isNull() ? 0 : 20;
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
    m_records = int(r.cells.size() / size_t(cols)) - 1;
    m_grid.setCols(cols);
    for (int c = 0; c < cols; ++c)
        m_grid.setColFormat(c, [type = r.types[c]](const QVariant& v) { return cellText(v, type); });
    // The values move into the grid whole; the old rows go with the grid's old cells.
    m_grid.setAllValues(cols, std::move(r.cells));
    writeHeaders(r.names);
}

void BoundList::writeHeaders(const QStringList& names) {
    const QStringList& texts = m_headers.isEmpty() ? names : m_headers;
    for (int c = 0; c < m_grid.Cols(); ++c) m_grid.setTextMatrix(0, c, c < texts.size() ? texts[c] : QString());
}
