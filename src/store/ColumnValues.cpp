#include "store/ColumnValues.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "store/FixedText.h"

namespace {

bool isBlank(QChar c) { return c == u' ' || c == QChar(0x3000); }

// The storage form of a date, or nothing when the date has none (an invalid date,
// a year outside 0-9999).
std::optional<QString> storedDate(const QDateTime& dt) {
    if (!dt.isValid()) return std::nullopt;
    const QString s = DateText::fromDateTime(dt);
    if (!DateText::parse(s)) return std::nullopt;
    return s;
}

}  // namespace

QDateTime NotEnteredDate() { return DateText::wallClock(QDate(1900, 1, 1)); }

QString TrimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

ColumnValues& ColumnValues::add(const char* column, const QVariant& value) {
    // Half of a character pair cannot be stored as it stands: the database would get a
    // "?" in its place. Refuse it rather than change what the user typed unasked.
    if (value.typeId() == QMetaType::QString && !value.toString().isValidUtf16()) m_ok = false;
    m_columns << QLatin1String(column);
    m_values << value;
    return *this;
}

ColumnValues& ColumnValues::trimmed(const char* column, const QString& field, int width) {
    const QString v = TrimBlanks(FixedText(field, width));
    if (v.isEmpty()) m_ok = false;
    return add(column, v);
}

ColumnValues& ColumnValues::trimmedOrNull(const char* column, const QString& field, int width) {
    const QString v = TrimBlanks(FixedText(field, width));
    return add(column, v.isEmpty() ? QVariant() : QVariant(v));
}

ColumnValues& ColumnValues::fixed(const char* column, const QString& field, int width) {
    return add(column, FixedText(field, width));
}

QVariant ColumnValues::value(const char* column) const {
    const qsizetype i = m_columns.indexOf(QLatin1String(column));
    return i < 0 ? QVariant() : m_values[i];
}

ColumnValues& ColumnValues::text(const char* column, const QString& value) { return add(column, value); }

ColumnValues& ColumnValues::append(const ColumnValues& other) {
    m_columns += other.m_columns;
    m_values += other.m_values;
    m_ok = m_ok && other.m_ok;
    return *this;
}

ColumnValues& ColumnValues::numberOrNull(const char* column, qint64 field) {
    return add(column, field == kNotEnteredNumber ? QVariant() : QVariant(field));
}

ColumnValues& ColumnValues::numberOrNull(const char* column, double field) {
    // A value that is no number at all has no column value either.
    if (field != field) m_ok = false;
    return add(column, field == double(kNotEnteredNumber) ? QVariant() : QVariant(field));
}

bool IsNotEnteredDate(const QDateTime& dt) {
    // By calendar value, whatever zone the value was made in: 1900-01-01 00:00:00 made in
    // the local zone is another instant than the marker, but the same stored text.
    return dt.isValid() && dt.date() == NotEnteredDate().date() && dt.time() == NotEnteredDate().time();
}

ColumnValues& ColumnValues::dateOrNull(const char* column, const QDateTime& field) {
    if (IsNotEnteredDate(field)) return add(column, QVariant());
    return date(column, field);
}

ColumnValues& ColumnValues::date(const char* column, const QDateTime& field) {
    const auto s = storedDate(field);
    if (!s) m_ok = false;
    return add(column, s ? QVariant(*s) : QVariant());
}

QString ColumnValues::insertSql(const char* table) const {
    QStringList marks;
    for (qsizetype i = 0; i < m_columns.size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1String(table), m_columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString ColumnValues::updateSql(const char* table, const QStringList& keyColumns) const {
    QStringList sets, where;
    for (const QString& c : m_columns) sets << c + QStringLiteral(" = ?");
    for (const QString& k : keyColumns) where << k + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(QLatin1String(table), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
}

void ColumnValues::bindTo(Stmt& stmt, const QVariantList& extra) const {
    int i = 0;
    for (const QVariant& v : m_values) stmt.bind(++i, v);
    for (const QVariant& v : extra) stmt.bind(++i, v);
}
