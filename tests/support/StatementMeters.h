#pragma once
// Stand-ins for the clock and the memory meter of typed statements (StatementGuard.h),
// so that a test runs a statement to one of the program's own limits, however fast or busy
// the machine, and with no other limit in the way:
//   StatementClock(100)  every look at the clock finds it 100 ms later; StatementClock(0)
//                        stops it, so that no time limit is ever reached
//   MemoryMeter(64)      SQLite's memory counted 64 times, so that a limit of gigabytes is
//                        reached after some megabytes
//   MemoryMeter(16, MemoryMeter::Counts::OwnHeap)
//                        the memory the program's own code holds on the heap (all of it
//                        but SQLite's), counted 16 times: it sees what is made outside
//                        SQLite (a statement's translation, the rows a reader keeps) and
//                        nothing of what SQLite makes (the prepared statement, its pages)
// Each puts the real one back when it goes. ProcessMemory reads what the process holds.

#include "platform/db/StatementGuard.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>
#include <malloc.h>
#include <sqlite3.h>

class StatementClock {
public:
    explicit StatementClock(qint64 stepMs) : m_step(stepMs) {
        StatementGuardTesting::setClock([this] {
            m_now += m_step;
            ++m_looks;
            return m_now;
        });
    }
    ~StatementClock() { StatementGuardTesting::setClock({}); }
    StatementClock(const StatementClock&) = delete;
    StatementClock& operator=(const StatementClock&) = delete;

    // The time of the last look, and how many looks there were.
    qint64 now() const { return m_now; }
    qint64 looks() const { return m_looks; }

private:
    qint64 m_step;
    qint64 m_now = 0;
    qint64 m_looks = 0;
};

class MemoryMeter {
public:
    // What is counted: SQLite's memory, or the memory the program's own code holds on the
    // heap (all of it but SQLite's).
    enum class Counts { Sqlite, OwnHeap };
    explicit MemoryMeter(qint64 scale, Counts counts = Counts::Sqlite) : m_scale(scale) {
        StatementGuardTesting::setMemoryMeter([this, counts] {
            ++m_looks;
            qint64 bytes = sqlite3_memory_used();
            if (counts == Counts::OwnHeap) {
                const struct mallinfo2 heap = mallinfo2();
                bytes = qint64(heap.uordblks + heap.hblkhd) - bytes;
            }
            m_last = bytes * m_scale;
            return m_last;
        });
    }
    ~MemoryMeter() { StatementGuardTesting::setMemoryMeter({}); }
    MemoryMeter(const MemoryMeter&) = delete;
    MemoryMeter& operator=(const MemoryMeter&) = delete;

    // The memory counted at the last look, and how many looks there were (0 when no
    // statement was begun).
    qint64 last() const { return m_last; }
    qint64 looks() const { return m_looks; }

private:
    qint64 m_scale;
    qint64 m_last = 0;
    qint64 m_looks = 0;
};

// The memory the process holds, in bytes, from its status: resident now, and at its peak
// since the start or since resetPeak (false where the system does not allow that).
class ProcessMemory {
public:
    static qint64 resident() { return status("VmRSS:"); }
    static qint64 peak() { return status("VmHWM:"); }
    static bool resetPeak() {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
    }

private:
    static qint64 status(const char* key) {
        QFile file(QStringLiteral("/proc/self/status"));
        if (!file.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith(key)) return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong() << 10;
        return -1;
    }
};
