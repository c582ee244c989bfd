#pragma once
// Creation of an empty database: eight tables and the first management number.

#include <QString>
#include <QStringList>

// Creates the database at `path`, replacing any file there. Returns 0 on success or the
// number of the stage that failed: 1..8 the tables MainTbl, MiseMst, KisyuMst, IbentMst,
// AreaMst, MakerMst, KanriTbl, TmpTbl (1 also when no file can be made at all), 8 or 9
// the first KanriTbl row. The new file is built beside the old one and takes its place
// only when complete, so a failure never costs the user the old file.
qint16 Make_Mdb(const QString& path);

// The CREATE TABLE statements in creation order (stage 1 first).
const QStringList& MdbTableSchemas();

namespace MakeMdbTesting {
// When non-zero, the stage with this number fails (9 = opening KanriTbl for its row).
extern int failStage;
}
