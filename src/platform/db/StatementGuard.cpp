#include "platform/db/StatementGuard.h"

#include "platform/db/Db.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

#ifdef __linux__
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#endif

namespace {

StatementLimits& current() {
    static StatementLimits limits;
    return limits;
}

// Sorting and temporary tables in memory: a statement that runs away then meets the
// memory cap instead of growing a deleted temporary file until the disk is full.
bool tempInMemory(Db& db) { return db.exec(QStringLiteral("PRAGMA temp_store = MEMORY")); }

constexpr int kOpcodesPerCheck = 1000;
// A reader looks at the limits after this many characters of values at the latest.
constexpr qint64 kCharsPerLook = 1 << 20;
constexpr int kPollMs = 50;
// The resident memory is read at most this often (a read of a system file, where SQLite's
// count is a variable): memory grows by some megabytes in between at the most.
constexpr int kResidentLookMs = 5;
// A statement that was stopped after growing the process by more than this, or one that
// grew it by more than a quarter of the cap, leaves what it freed to be given back. A
// result that lists whole (a book of 10^6 records takes some 230 MB) is not followed by
// that work: giving memory back and taking it again costs 5 to 10 percent of the listing's
// time, and the memory a listing freed serves the next one.
constexpr qint64 kTrimAbove = 32LL << 20;

// The memory the process holds in RAM, in bytes, or -1 where that cannot be read.
qint64 residentBytes() {
#ifdef __linux__
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[128];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return -1;
    text[n] = '\0';
    unsigned long long size = 0, resident = 0;
    if (std::sscanf(text, "%llu %llu", &size, &resident) != 2) return -1;
    static const long page = ::sysconf(_SC_PAGESIZE);
    return qint64(resident) * page;
#else
    return -1;
#endif
}

std::function<qint64()>& testClock() {
    static std::function<qint64()> c;
    return c;
}
std::function<qint64()>& testMemoryMeter() {
    static std::function<qint64()> m;
    return m;
}

// Whether a typed statement has left freed memory to be given back (see kTrimAbove) since
// it was last given back.
thread_local bool releaseDue = false;
// Whether a typed statement run since the memory was last given back grew the program by
// more than kTrimAbove: what it left in a window (rows, points) is freed with the window.
thread_local bool resultsReleaseDue = false;

void giveBackFreedMemory() {
    releaseDue = false;
    resultsReleaseDue = false;
#ifdef __linux__
    malloc_trim(0);
#endif
}

// The guard of the typed statement that runs on this thread, for the functions that ask
// it from within a call.
thread_local StatementGuard* runningGuard = nullptr;

// SQLite's functions that a typed statement may call: the dialect's aggregates and Abs, what
// the translation writes, what the schema's checks use. Each takes time in step with its
// input; SQLite's others are either no part of the dialect or can run far longer within one
// call than between two checks of the limits.
bool isAllowedBuiltin(const QString& lowerName) {
    static const QSet<QString> names{"count",     "sum",      "avg",    "min",    "max",   "abs",
                                     "rank",      "row_number", "coalesce", "typeof", "length"};
    return names.contains(lowerName);
}

}  // namespace

void StatementGuardTesting::setClock(std::function<qint64()> ms) { testClock() = std::move(ms); }
void StatementGuardTesting::setMemoryMeter(std::function<qint64()> bytes) { testMemoryMeter() = std::move(bytes); }

bool typedStatementMustStop() { return runningGuard && runningGuard->mustStop(); }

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
    m_clockAtStart = testClock() ? testClock()() : 0;
    if (!db.handle()) return;
    tempInMemory(db);
    if (testMemoryMeter()) {
        m_memoryAtStart = testMemoryMeter()();
    } else {
        m_memoryAtStart = sqlite3_memory_used();
        m_residentAtStart = residentBytes();
    }
    {
        Stmt own(db, QStringLiteral("SELECT DISTINCT lower(name) FROM pragma_function_list WHERE builtin = 0"));
        while (own.next()) m_ownFunctions.insert(own.toText(0));
    }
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
    m_outer = runningGuard;
    runningGuard = this;
}

StatementGuard::~StatementGuard() {
    if (runningGuard == this) runningGuard = m_outer;
    if (!m_db.handle()) return;
    sqlite3_set_authorizer(m_db.handle(), nullptr, nullptr);
    sqlite3_progress_handler(m_db.handle(), 0, nullptr, nullptr);
    sqlite3_limit(m_db.handle(), SQLITE_LIMIT_LENGTH, m_oldLength);
    if (m_residentAtStart >= 0) {
        const qint64 grown = std::max(m_residentGrown, residentBytes() - m_residentAtStart);
        if (grown > (m_reason.isEmpty() ? m_limits.memoryBytes / 4 : kTrimAbove)) releaseDue = true;
        if (grown > kTrimAbove) resultsReleaseDue = true;
    }
}

void releaseTypedStatementMemory() {
    if (releaseDue) giveBackFreedMemory();
}

void releaseTypedStatementResults() {
    if (releaseDue || resultsReleaseDue) giveBackFreedMemory();
}

qint64 StatementGuard::elapsedMs() const {
    return testClock() ? testClock()() - m_clockAtStart : m_clock.elapsed();
}

qint64 StatementGuard::memoryGrown() {
    if (testMemoryMeter()) return testMemoryMeter()() - m_memoryAtStart;
    const qint64 now = m_clock.elapsed();
    if (m_residentAtStart >= 0 && now - m_residentLookedAt >= kResidentLookMs) {
        m_residentLookedAt = now;
        m_residentGrown = residentBytes() - m_residentAtStart;
    }
    return std::max(sqlite3_memory_used() - m_memoryAtStart, m_residentGrown);
}

bool StatementGuard::mustStop() {
    if (!m_reason.isEmpty()) return true;
    const qint64 elapsed = elapsedMs();
    if (elapsed > m_limits.timeMs)
        m_reason = QStringLiteral("time limit");
    else if (memoryGrown() > m_limits.memoryBytes)
        m_reason = QStringLiteral("memory limit");
    else if (m_stopRequested && elapsed - m_lastPoll >= kPollMs) {
        m_lastPoll = elapsed;
        if (m_stopRequested()) m_reason = QStringLiteral("stopped");
    }
    return !m_reason.isEmpty();
}

int StatementGuard::progress(void* self) { return static_cast<StatementGuard*>(self)->mustStop() ? 1 : 0; }

void StatementGuard::ownStatements(const std::function<void()>& work) {
    if (m_db.handle()) sqlite3_set_authorizer(m_db.handle(), nullptr, nullptr);
    work();
    if (m_db.handle()) sqlite3_set_authorizer(m_db.handle(), &StatementGuard::authorize, this);
}

bool StatementGuard::takeRow(qint64 chars) {
    ++m_rows;
    m_chars += chars;
    if (m_reason.isEmpty() && m_rows > m_limits.rows) m_reason = QStringLiteral("row cap");
    if (m_reason.isEmpty() && m_chars > m_limits.chars) m_reason = QStringLiteral("size cap");
    // A reader that gets its rows cheaply still meets the clock and the user's stop, and
    // one that makes a text of megabytes of each row meets them row by row.
    if ((m_rows & 1023) == 0 || m_chars - m_charsLookedAt >= kCharsPerLook) {
        m_charsLookedAt = m_chars;
        mustStop();
    }
    return m_reason.isEmpty();
}

bool StatementGuard::takeNumber(double d) {
    if (m_reason.isEmpty() && !std::isfinite(d)) m_reason = QStringLiteral("overflow");
    return m_reason.isEmpty();
}

int StatementGuard::authorize(void* self, int action, const char*, const char* name, const char*, const char*) {
    auto* guard = static_cast<StatementGuard*>(self);
    // SQLite asks at every name it reads while it prepares, and looks at its progress only
    // between steps: a preparation that writes out views within views (three copies of the
    // one below at every level) would otherwise run on past every limit.
    if ((++guard->m_asked & 255) == 0 && guard->mustStop()) return SQLITE_DENY;
    switch (action) {
    case SQLITE_PRAGMA:
    case SQLITE_ATTACH:
    case SQLITE_DETACH: return SQLITE_DENY;
    case SQLITE_FUNCTION: {
        const QString fn = QString::fromUtf8(name ? name : "").toLower();
        return guard->m_ownFunctions.contains(fn) || isAllowedBuiltin(fn) ? SQLITE_OK : SQLITE_DENY;
    }
    default: break;
    }
    if (guard->m_access == Access::Read) {
        switch (action) {
        case SQLITE_SELECT:
        case SQLITE_READ:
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
                    // 9e999 is SQLite's infinity: a number past the Double range is none.
                    wrong << QStringLiteral("typeof(%1) NOT IN ('integer', 'real', 'null') OR abs(%1) = 9e999").arg(col);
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
