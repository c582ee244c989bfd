#pragma once
// The indexes of the play records that the lists and reports read by: the date (the day
// list, every period report, every date range), the shop and the model with the date
// (their reports and detail lists, newest first), each with the balance the reports sum.
// An index changes no result, only the speed.
//
// A new database gets them at its creation; a file made before gets them the first time the
// program opens it, and loses the indexes earlier versions made that nothing reads any
// more. Knows nothing of the windows.

#include <QByteArray>
#include <QDateTime>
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
// while it works: the time is noted meanwhile in the note TimeNotePath(path), and a later
// call puts back the time of a note left there. Only a note such a call wrote for this very
// file, and whose writer is gone, is believed; whatever else lies under that name (another
// file's note, a link, a pipe, a device, a large file) is never read but removed, and a
// note still held by another copy at work is left to it. No database file is ever created.
bool Ensure_Indexes(const QString& path);
// The same, leaving `db` open on the file for the caller's next reading (closed when the
// file could not be opened), so a start opens its file once.
bool Ensure_Indexes(const QString& path, Db& db);

// The note beside the database at `path` ("<path>-time"), and what an interrupted step
// leaves in it for the file as it is now and the time `modified`: a header line, the
// file's path and its identity on the disk, and the time in milliseconds since 1970 (empty
// when the file is missing).
QString TimeNotePath(const QString& path);
QByteArray TimeNoteText(const QString& path, const QDateTime& modified);
