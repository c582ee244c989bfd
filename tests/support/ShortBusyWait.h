#pragma once
// For tests of a file another program holds: while a ShortBusyWait lives, a connection
// waits only 20 ms for the other program's lock before it gives up, instead of the
// program's 3 s; the wait it had is put back when the scope ends.

#include "platform/db/Db.h"

class ShortBusyWait {
public:
    ShortBusyWait() : m_saved(DbTesting::busyTimeoutMs) { DbTesting::busyTimeoutMs = 20; }
    ~ShortBusyWait() { DbTesting::busyTimeoutMs = m_saved; }
    ShortBusyWait(const ShortBusyWait&) = delete;
    ShortBusyWait& operator=(const ShortBusyWait&) = delete;

private:
    int m_saved;
};
