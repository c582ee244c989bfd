#include "platform/db/Db.h"

#include "platform/db/SqlFunctions.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace DbTesting {
int busyTimeoutMs = 3000;
}

namespace {

// Drawing (the raster engine's wide vector routines) can leave the upper halves of the
// processor's vector registers marked in use, and until they are cleared every narrower
// vector instruction after them pays for it: SQLite's and ours, which use them for all
// floating-point work. On the processors this runs on a report's reading took one and a
// half to two times as long after a window had painted as in a program that never paints.
// A statement clears them before it runs: one instruction, and only on processors that
// have it (those with AVX).
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void clearUpperVectorsAvx() { __builtin_ia32_vzeroupper(); }
void clearUpperVectors() {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) clearUpperVectorsAvx();
}
#else
void clearUpperVectors() {}
#endif

}  // namespace

Db::~Db() { close(); }

bool Db::lastErrorBusy() const { return m_errorCode == SQLITE_BUSY || m_errorCode == SQLITE_LOCKED; }

bool Db::open(const QString& path, Mode mode) {
    close();
    m_error.clear();
    m_errorCode = 0;
    m_path = path;
    const QFileInfo info(path);
    if (mode != Mode::CreateNew) {
        // SQLite treats an empty file as an empty database and would write into it;
        // an empty file is not a database of ours.
        if (!info.exists() || !info.isFile() || info.size() == 0) {
            m_error = QStringLiteral("no database file: %1").arg(path);
            return false;
        }
    } else if (info.exists()) {
        m_error = QStringLiteral("file exists already: %1").arg(path);
        return false;
    }
    // A connection is used by one thread at a time (each thread opens its own), so SQLite
    // need not take its lock around every call: on a long read that is one lock and
    // unlock per value.
    int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::CreateNew) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const QByteArray p = path.toUtf8();
    if (const int rc = sqlite3_open_v2(p.constData(), &db, flags, nullptr); rc != SQLITE_OK) {
        m_error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        m_errorCode = rc & 0xff;
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    sqlite3_busy_timeout(m_db, DbTesting::busyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 1);
    // Reading the schema is what tells a database from any other file.
    // A reading connection leaves the file's journal mode alone.
    const QString setup = mode == Mode::ReadOnly ? QString()
                                                 : QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
    if (!exec(setup + QStringLiteral(" SELECT count(*) FROM sqlite_master;")) ||
        !registerSqlFunctions(m_db) || !registerSumCurrency(m_db)) {
        const QString e = m_error;
        const int code = m_errorCode;
        close();
        m_error = e;
        m_errorCode = code;
        return false;
    }
    return true;
}

void Db::close() {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool Db::exec(const QString& sql) {
    if (!m_db) {
        m_error = QStringLiteral("database not open");
        return false;
    }
    char* err = nullptr;
    const QByteArray s = sql.toUtf8();
    clearUpperVectors();
    if (const int rc = sqlite3_exec(m_db, s.constData(), nullptr, nullptr, &err); rc != SQLITE_OK) {
        m_error = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(m_db));
        m_errorCode = rc & 0xff;
        sqlite3_free(err);
        return false;
    }
    return true;
}

qint64 Db::changes() const { return m_db ? sqlite3_changes64(m_db) : 0; }

// ---------------------------------------------------------------------------

Stmt::Stmt(Db& db, const QString& sql) : m_db(db) {
    if (!db.handle()) {
        m_failed = true;
        m_error = QStringLiteral("database not open");
        return;
    }
    const QByteArray s = sql.toUtf8();
    clearUpperVectors();
    if (sqlite3_prepare_v2(db.handle(), s.constData(), int(s.size()), &m_stmt, nullptr) != SQLITE_OK) {
        fail();
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Stmt::~Stmt() { sqlite3_finalize(m_stmt); }

void Stmt::fail() {
    m_failed = true;
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db.handle()));
    m_db.setError(m_error, m_db.handle() ? sqlite3_errcode(m_db.handle()) & 0xff : 0);
}

Stmt& Stmt::bind(int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return bindNull(index);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        return bind(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return bind(index, value.toDouble());
    default:
        return bind(index, value.toString());
    }
}

Stmt& Stmt::bindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
    return *this;
}

Stmt& Stmt::bindNull(int index) {
    if (m_stmt && sqlite3_bind_null(m_stmt, index) != SQLITE_OK) fail();
    return *this;
}

Stmt& Stmt::bind(int index, const QString& value) {
    if (!m_stmt) return *this;
    if (value.isNull()) return bindNull(index);
    const QByteArray u = value.toUtf8();
    if (sqlite3_bind_text(m_stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    return *this;
}

Stmt& Stmt::bind(int index, qint64 value) {
    if (m_stmt && sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) fail();
    return *this;
}

Stmt& Stmt::bind(int index, double value) {
    if (m_stmt && sqlite3_bind_double(m_stmt, index, value) != SQLITE_OK) fail();
    return *this;
}

bool Stmt::next() {
    if (!m_stmt || m_failed) return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail();
    return false;
}

bool Stmt::exec() {
    while (next()) {
    }
    return ok();
}

void Stmt::reset() {
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    m_failed = m_stmt == nullptr;
}

bool Stmt::readOnly() const { return m_stmt && sqlite3_stmt_readonly(m_stmt); }

int Stmt::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

QString Stmt::columnName(int col) const {
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, col)) : QString();
}

QString Stmt::columnDeclType(int col) const {
    const char* t = m_stmt ? sqlite3_column_decltype(m_stmt, col) : nullptr;
    return t ? QString::fromUtf8(t) : QString();
}

Stmt::Type Stmt::type(int col) const {
    if (!m_stmt) return Type::Null;
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER: return Type::Integer;
    case SQLITE_FLOAT: return Type::Real;
    case SQLITE_TEXT: return Type::Text;
    case SQLITE_BLOB: return Type::Blob;
    default: return Type::Null;
    }
}

bool Stmt::isNull(int col) const { return !m_stmt || sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }

int Stmt::columnType(int col) const { return m_stmt ? sqlite3_column_type(m_stmt, col) : SQLITE_NULL; }

bool Stmt::isText(int col) const { return columnType(col) == SQLITE_TEXT; }

qint64 Stmt::toInt(int col) const { return m_stmt ? sqlite3_column_int64(m_stmt, col) : 0; }

double Stmt::toDouble(int col) const { return m_stmt ? sqlite3_column_double(m_stmt, col) : 0.0; }

QString Stmt::toText(int col) const {
    if (!m_stmt) return QString();
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_stmt, col)) : QString();
}

QByteArrayView Stmt::utf8(int col) const {
    if (!m_stmt) return {};
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    return t ? QByteArrayView(t, sqlite3_column_bytes(m_stmt, col)) : QByteArrayView();
}

QVariant Stmt::value(int col) const {
    if (!m_stmt) return QVariant();
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_stmt, col)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, col));
    case SQLITE_NULL: return QVariant();
    default: return QVariant(toText(col));
    }
}

QString StoredText(const QVariant& v) { return v.typeId() == QMetaType::QString ? v.toString() : QString(); }

// ---------------------------------------------------------------------------

Txn::Txn(Db& db) : m_db(db) { m_active = db.exec(QStringLiteral("BEGIN IMMEDIATE")); }

Txn::~Txn() { rollback(); }

bool Txn::commit() {
    if (!m_active) return false;
    if (!m_db.exec(QStringLiteral("COMMIT"))) {
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

void Txn::rollback() {
    if (!m_active) return;
    m_active = false;
    // A failed statement may already have ended the transaction; that is fine.
    if (m_db.handle() && !sqlite3_get_autocommit(m_db.handle())) {
        const QString keep = m_db.lastError();
        const int keepCode = m_db.lastErrorCode();
        m_db.exec(QStringLiteral("ROLLBACK"));
        m_db.setError(keep, keepCode);
    }
}
