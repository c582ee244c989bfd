#pragma once
// Copies of a sample database for measuring what the play-record indexes cost: the file as
// it would be without them, compacted, so that its size is that of the records alone.

#include <QString>
#include <QtGlobal>

// Copies the sample of `records` play records to `path`; without its indexes (every index
// of the play records dropped and the file compacted) when `withIndexes` is false.
bool copySample(qint64 records, const QString& path, bool withIndexes);

// The size of the file at `path` in bytes (0 when missing).
qint64 fileBytes(const QString& path);
