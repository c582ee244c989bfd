#pragma once
// The indexes of the play records that the lists and reports read by: the date (the day
// list, every period report, every date range), the shop and the model with the date
// (their lists and detail lists, newest first), each with the balance the reports sum, and
// each value a ranking ranks by. An index changes no result, only the speed.
//
// A new database gets them at its creation; a file made before gets them the first time the
// program opens it. Knows nothing of the windows.

#include <QString>
#include <QStringList>

class Db;

// The CREATE INDEX statements.
const QStringList& MdbIndexSchemas();

// Creates on the open database the indexes it lacks, in one transaction. True when every
// index is there afterwards; false (nothing changed) when the file cannot be written,
// is locked by another connection (no waiting) or the creation failed.
bool Ensure_Indexes(Db& db);

// The same on the file at `path`, quietly: a missing file, a file that is no database, a
// read-only or locked file is left as it is, and the file keeps its modification time, the
// time of the user's last save that the main window shows. No file is ever created.
bool Ensure_Indexes(const QString& path);
