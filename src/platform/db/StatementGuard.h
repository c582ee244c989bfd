#pragma once
// Statements the user types run under limits, so that none can hang the window, fill the
// memory or the disk, or hold the file locked against the program's saves for long (the
// longest text a statement may have is the dialect's own limit, held before a guard is
// started: TypedStatement.h):
//   - a time limit and a cap on the memory the program takes while the statement runs (its
//     sorting and temporary tables are kept in memory, never in a temporary file): both
//     SQLite's own count and the process's resident memory are held to it, since the
//     process holds about twice what SQLite counts for a large sort (the allocator's share
//     of its many small blocks) besides the rows a reader keeps; what a large statement
//     freed is given back to the system once its window lets go of the result
//     (releaseTypedStatementMemory), so the next one starts from what the program holds;
//   - for a reader of the result, caps on the rows and on the characters it keeps;
//   - the longest text or blob a statement may make, and how much an action may grow the file;
//   - a way for the user to stop it: a callback polled a few times a second.
// The defaults let the whole of a book of 10^6 play records through (listing it takes
// about 2 s and some 100 million characters); tests set small limits of their own.
//
// A window starts the guard before it makes anything of the typed text (TypedStatement.h):
// the memory the program holds at that moment is the start from which the cap is counted,
// and the clock runs from there, so the schema read for the translation, the translation
// (which asks typedStatementMustStop as it goes), the preparation, the reading and
// whatever the window makes of the result (a chart's points) are all held to the limits
// and heard by the user's stop.
//
// The guard also decides what a statement may be at all, when it is prepared (and holds
// the preparation to the limits, which SQLite's own looks at the progress do not see): a
// reading connection prepares nothing but reads; no statement may be a PRAGMA, attach or detach
// another file, or run transaction commands of its own. It may call the functions the
// program registered on the connection (its own, SqlFunctions.h, and the dialect's,
// whose functions that walk long texts ask typedStatementMustStop as they go) and those of
// SQLite's that the dialect has (Count, Sum, Avg, Min, Max, Abs) or that the translation
// writes (rank, row_number, coalesce) or the schema's checks use (typeof, length): SQLite
// checks its limits only between steps, and some of its other functions (replace, instr,
// trim, printf, like, glob, ...) can spend minutes within one.
//
// It knows nothing of the program's tables: the caller names the tables whose number and
// date columns must keep values of their kind (installKindChecks).

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class Db;

struct StatementLimits {
    int timeMs = 30000;                       // stopped when running longer
    qint64 memoryBytes = 1536LL << 20;        // stopped when the program holds more beyond its start
    qint64 rows = 3000000;                    // a reader stops past this many rows
    qint64 chars = 400000000;                 // ... or past this many characters of values
    int valueBytes = 64 << 20;                // the longest text or blob a statement may make
    qint64 growthBytes = 1LL << 30;           // how much an action may grow the file
};

// The limits every typed statement runs under; setTypedStatementLimits returns the old ones.
StatementLimits typedStatementLimits();
StatementLimits setTypedStatementLimits(const StatementLimits& limits);

// For a function that may work long within one call: whether the typed statement that runs
// on this thread must stop now (its time or memory limit passed, or the user asked). False
// when none runs.
bool typedStatementMustStop();

// Gives the system back the memory that the typed statements run since the last call
// freed, when one of them was stopped after growing the program by some megabytes, or grew
// it by more than a quarter of the cap (the allocator keeps it otherwise: a sort stopped at
// the cap leaves gigabytes behind). For a window to call once it has let go of what it
// does not show (the rows of a read that failed).
void releaseTypedStatementMemory();
// For a window that showed what typed statements made, once it has let go of it as it
// closes (its grid's rows, its chart's points): gives the system back the memory that took,
// when a statement run since the memory was last given back grew the program by some
// megabytes (a chart of 10^6 points leaves some 180 MB with the allocator otherwise).
void releaseTypedStatementResults();

namespace StatementGuardTesting {
// Stand-ins for the clock (in milliseconds) and for the memory the program holds (in bytes),
// so that a test can run a statement to a limit without waiting for it or taking the memory;
// empty (the default) for the real ones.
void setClock(std::function<qint64()> ms);
void setMemoryMeter(std::function<qint64()> bytes);
}  // namespace StatementGuardTesting

class StatementGuard {
public:
    enum class Access {
        Read,     // selecting queries only
        Actions,  // any statement of the book's data, inside the caller's transaction
    };
    // Installed on `db` before anything is made of the statement, its translation
    // included; `stopRequested` (may be empty) is asked a few times a second while it
    // works. From here on, what is prepared on `db` is held to what a typed statement may
    // be, but for ownStatements.
    StatementGuard(Db& db, Access access, const StatementLimits& limits = typedStatementLimits(),
                   std::function<bool()> stopRequested = {});
    ~StatementGuard();
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;

    // Runs `work`: the program's own statements that the typed one needs before it is
    // prepared (reading the schema that its translation takes). They are held to the
    // limits and the stop as the typed statement is, but not to what it may be or call.
    void ownStatements(const std::function<void()>& work);
    // Whether the statement must stop now (a limit passed, or the user asked): for the work
    // done outside SQLite's steps (the translation, what is made of the result).
    bool mustStop();
    // For a reader: one more row of `chars` characters. False once a cap is passed (or the
    // statement was stopped). The limits are looked at every so many rows, and after
    // every megabyte or so of values.
    bool takeRow(qint64 chars);
    // For a reader: a number the statement gives. A number past the Double range (SQLite
    // has no other kind of number that is none: it makes NaN a Null) stops the statement,
    // as the dialect's overflow does; false then.
    bool takeNumber(double d);
    // Why the statement was stopped; empty when it was not.
    QString stopReason() const { return m_reason; }

private:
    static int progress(void* self);
    static int authorize(void* self, int action, const char*, const char*, const char*, const char*);
    qint64 elapsedMs() const;
    qint64 memoryGrown();

    Db& m_db;
    Access m_access;
    StatementLimits m_limits;
    std::function<bool()> m_stopRequested;
    QElapsedTimer m_clock;
    qint64 m_lastPoll = 0;
    qint64 m_memoryAtStart = 0;     // SQLite's count, or the test meter's
    qint64 m_residentAtStart = -1;  // the process's resident memory; -1 when unknown
    qint64 m_residentGrown = 0;     // ... beyond it at the last look
    qint64 m_residentLookedAt = 0;  // when, on m_clock
    qint64 m_asked = 0;  // the times the authorizer was asked
    qint64 m_rows = 0;
    qint64 m_chars = 0;
    qint64 m_charsLookedAt = 0;  // m_chars at the last look at the limits
    int m_oldLength = 0;
    qint64 m_clockAtStart = 0;
    QSet<QString> m_ownFunctions;  // the program's, lower case
    StatementGuard* m_outer = nullptr;  // the guard this one stands in for on this thread
    QString m_reason;
};

// Sets up `db` (temporary storage in memory) and makes every INSERT and UPDATE of the
// named tables fail when it leaves a value of the wrong kind in a column declared as a
// number (INTEGER: whole numbers; CURRENCY, DOUBLE: numbers within the Double range) or a
// date (DATETIME: a stored date text); NULL is always allowed. The checks live in the connection only (temporary
// triggers) and go with it. False when they could not be made.
bool installKindChecks(Db& db, const QStringList& tables);
