#include "platform/db/StatementGuard.h"

#include "platform/db/Db.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

StatementLimits& current() {
    static StatementLimits limits;
    return limits;
}

// Sorting and temporary tables in memory: a statement that runs away then meets the
// memory cap instead of growing a deleted temporary file until the disk is full.
bool tempInMemory(Db& db) { return db.exec(QStringLiteral("PRAGMA temp_store = MEMORY")); }

constexpr int kOpcodesPerCheck = 1000;
constexpr int kPollMs = 50;

}  // namespace

StatementLimits typedStatementLimits() { return current(); }

StatementLimits setTypedStatementLimits(const StatementLimits& limits) {
    const StatementLimits old = current();
    current() = limits;
    return old;
}

StatementGuard::StatementGuard(Db& db, Access access, const StatementLimits& limits,
                               std::function<bool()> stopRequested)
    : m_db(db), m_access(access), m_limits(limits), m_stopRequested(std::move(stopRequested)) {
    m_clock.start();
    if (!db.handle()) return;
    tempInMemory(db);
    m_memoryAtStart = sqlite3_memory_used();
    m_oldLength = sqlite3_limit(db.handle(), SQLITE_LIMIT_LENGTH, limits.valueBytes);
    if (access == Access::Actions) {
        // An endless INSERT fails with "database or disk is full" once the file has grown
        // by the cap, instead of filling the disk before the clock stops it.
        Stmt pages(db, QStringLiteral("SELECT page_count, page_size FROM pragma_page_count, pragma_page_size"));
        if (pages.next() && pages.toInt(1) > 0)
            db.exec(QStringLiteral("PRAGMA max_page_count = %1")
                        .arg(pages.toInt(0) + std::max<qint64>(1, limits.growthBytes / pages.toInt(1))));
    }
    sqlite3_progress_handler(db.handle(), kOpcodesPerCheck, &StatementGuard::progress, this);
    sqlite3_set_authorizer(db.handle(), &StatementGuard::authorize, this);
}

StatementGuard::~StatementGuard() {
    if (!m_db.handle()) return;
    sqlite3_set_authorizer(m_db.handle(), nullptr, nullptr);
    sqlite3_progress_handler(m_db.handle(), 0, nullptr, nullptr);
    sqlite3_limit(m_db.handle(), SQLITE_LIMIT_LENGTH, m_oldLength);
}

bool StatementGuard::pollStop() {
    if (!m_reason.isEmpty()) return true;
    const qint64 elapsed = m_clock.elapsed();
    if (elapsed > m_limits.timeMs)
        m_reason = QStringLiteral("time limit");
    else if (sqlite3_memory_used() - m_memoryAtStart > m_limits.memoryBytes)
        m_reason = QStringLiteral("memory limit");
    else if (m_stopRequested && elapsed - m_lastPoll >= kPollMs) {
        m_lastPoll = elapsed;
        if (m_stopRequested()) m_reason = QStringLiteral("stopped");
    }
    return !m_reason.isEmpty();
}

int StatementGuard::progress(void* self) { return static_cast<StatementGuard*>(self)->pollStop() ? 1 : 0; }

bool StatementGuard::takeRow(qint64 chars) {
    ++m_rows;
    m_chars += chars;
    if (m_reason.isEmpty() && m_rows > m_limits.rows) m_reason = QStringLiteral("row cap");
    if (m_reason.isEmpty() && m_chars > m_limits.chars) m_reason = QStringLiteral("size cap");
    // A reader that gets its rows cheaply still meets the clock and the user's stop.
    if ((m_rows & 1023) == 0) pollStop();
    return m_reason.isEmpty();
}

int StatementGuard::authorize(void* self, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
    case SQLITE_PRAGMA:
    case SQLITE_ATTACH:
    case SQLITE_DETACH: return SQLITE_DENY;
    default: break;
    }
    if (static_cast<StatementGuard*>(self)->m_access == Access::Read) {
        switch (action) {
        case SQLITE_SELECT:
        case SQLITE_READ:
        case SQLITE_FUNCTION:
        case SQLITE_RECURSIVE: return SQLITE_OK;
        default: return SQLITE_DENY;
        }
    }
    switch (action) {
    // The caller's transaction is the statement's, and the connection's own temporary
    // objects (the kind checks among them) are not the user's to change.
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW: return SQLITE_DENY;
    default: return SQLITE_OK;
    }
}

bool installKindChecks(Db& db, const QStringList& tables) {
    if (!db.isOpen() || !tempInMemory(db)) return false;
    for (const QString& table : tables) {
        QStringList wrong;
        {
            Stmt q(db, QStringLiteral("SELECT name, upper(type) FROM pragma_table_info(?)"));
            q.bind(1, table);
            while (q.next()) {
                const QString col = QStringLiteral("NEW.\"%1\"").arg(q.toText(0).replace(u'"', QStringLiteral("\"\"")));
                const QString type = q.toText(1);
                if (type == QLatin1String("INTEGER"))
                    wrong << QStringLiteral("typeof(%1) NOT IN ('integer', 'null')").arg(col);
                else if (type == QLatin1String("CURRENCY") || type == QLatin1String("DOUBLE"))
                    wrong << QStringLiteral("typeof(%1) NOT IN ('integer', 'real', 'null')").arg(col);
                else if (type == QLatin1String("DATETIME"))
                    wrong << QStringLiteral("NOT IsStoredDate(%1)").arg(col);
            }
            if (q.failed()) return false;
        }
        if (wrong.isEmpty()) continue;
        const QString quoted = QStringLiteral("\"%1\"").arg(QString(table).replace(u'"', QStringLiteral("\"\"")));
        for (const char* event : {"INSERT", "UPDATE"}) {
            const QString sql = QStringLiteral("CREATE TEMP TRIGGER \"kind_%1_%2\" AFTER %2 ON main.%3 WHEN %4 "
                                               "BEGIN SELECT RAISE(ABORT, 'a value of the wrong kind'); END")
                                    .arg(QString(table).replace(u'"', QString()), QLatin1String(event), quoted,
                                         wrong.join(QStringLiteral(" OR ")));
            if (!db.exec(sql)) return false;
        }
    }
    return true;
}
