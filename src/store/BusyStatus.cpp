/*
 * Maps a failure caused by a held database file to kBusyStatus and adds a retry hint to its
 * message.
 */
#include "store/BusyStatus.h"

#include "platform/db/Db.h"

// A zero status stays zero, whatever the last error was.
qint16 BusyOr(const Db& db, qint16 status) { return status != 0 && db.lastErrorBusy() ? kBusyStatus : status; }

QString FailureMessage(const QString& message, qint16 status) {
    if (status != kBusyStatus) return message;
    return message + QStringLiteral("\n（データベースを他のプログラムが使用中です。しばらくしてからもう一度お試しください。）");
}
