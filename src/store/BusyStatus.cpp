#include "store/BusyStatus.h"

#include "platform/db/Db.h"

qint16 BusyOr(const Db& db, qint16 status) { return status != 0 && db.lastErrorBusy() ? kBusyStatus : status; }
