#pragma once
// The indexes of the play records that the lists and reports read by: the date (the day
// list, every period report, every date range), the shop and the model with the date
// (their reports and detail lists, newest first), each with the balance the reports sum.
// An index changes no result, only the speed.
//
// A new database gets them at its creation; a file made before gets them the first time the
// program opens it, and loses the indexes earlier versions made that nothing reads any
// more. Knows nothing of the windows.

#include <QString>
#include <QStringList>

class Db;

// The CREATE INDEX statements.
const QStringList& MdbIndexSchemas();

// Creates on the open database the indexes it lacks, in one transaction. True when every
// index is there afterwards; false (nothing changed) when the file cannot be written,
// is locked by another connection (no waiting) or the creation failed. The connection
// keeps its own settings: those the creation changes are put back afterwards.
bool Ensure_Indexes(Db& db);

// The same on the file at `path`, quietly: a missing file, a file that is no database, a
// read-only or locked file is left as it is, and the file keeps its modification time, the
// time of the user's last save that the main window shows, also when the program is killed
// while it works (the time is noted in "<path>-time" meanwhile, and a later call puts back
// a time left noted there). No database file is ever created.
bool Ensure_Indexes(const QString& path);
// The same, leaving `db` open on the file for the caller's next reading (closed when the
// file could not be opened), so a start opens its file once.
bool Ensure_Indexes(const QString& path, Db& db);
