#include "platform/app/AppInfo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

InstanceLock::InstanceLock(const QString& programPath, const QString& lockFolder) {
    const QString canonical = QFileInfo(programPath).canonicalFilePath();
    const QByteArray key = QCryptographicHash::hash((canonical.isEmpty() ? programPath : canonical).toUtf8(),
                                                    QCryptographicHash::Sha1)
                               .toHex()
                               .left(16);
    const QString folder = lockFolder.isEmpty() ? QDir::tempPath() : lockFolder;
    m_path = QDir(folder).filePath(QStringLiteral("tavo-%1.lock").arg(QString::fromLatin1(key)));
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock left by a copy that crashed belongs to a dead process and is taken over.
    m_lock->setStaleLockTime(0);
    m_otherRunning = !m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError;
}

bool PrevInstance() {
    static const InstanceLock lock(QCoreApplication::applicationFilePath());
    return lock.otherRunning();
}

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

QString CommandLine(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

QString CommandLine() { return CommandLine(QCoreApplication::arguments()); }

bool FileExists(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
}

std::optional<QDateTime> FileModified(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.exists()) return std::nullopt;
    const QDateTime t = fi.lastModified();
    if (!t.isValid()) return std::nullopt;
    return t;
}
