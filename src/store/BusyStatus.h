#pragma once
// The status a writer of the store reports when another program holds the database file
// (its lock outlasted the wait): the file is sound and the same save may succeed once the
// other program lets go, which "the database did not open" would not tell the user. The
// number lies outside every writer's numbered steps.

#include <QString>
#include <QtGlobal>

class Db;

inline constexpr qint16 kBusyStatus = 99;

// `status` for a failure of `db`, or kBusyStatus when that failure was a held file.
qint16 BusyOr(const Db& db, qint16 status);

// A window's failure message for a writer's `status`: the message as it stands, with a
// second line naming the cause when another program held the file, so the user knows to
// try the same save again rather than suspect the file.
QString FailureMessage(const QString& message, qint16 status);
