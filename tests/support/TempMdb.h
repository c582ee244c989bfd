#pragma once
// A temporary folder per test, with a fresh database made by Make_Mdb on request.

#include <QString>
#include <QTemporaryDir>

class TempMdb {
public:
    TempMdb();
    // Path of a file in the folder (not created).
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Creates "Tavo.mdb" in the folder (replacing it) and returns its path.
    QString create();
    QString path() const { return file(QStringLiteral("Tavo.mdb")); }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Reads a whole file (to compare files byte for byte).
QByteArray readFileBytes(const QString& path);
// Writes `bytes` as the whole file (a test fails when it cannot).
void writeFileBytes(const QString& path, const QByteArray& bytes);
