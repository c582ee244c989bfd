#include "platform/app/AppInfo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::InstanceLock(const QString& programPath, const QString& lockFolder) {
    const QString canonical = QFileInfo(programPath).canonicalFilePath();
    const QByteArray key = QCryptographicHash::hash((canonical.isEmpty() ? programPath : canonical).toUtf8(),
                                                    QCryptographicHash::Sha1)
                               .toHex()
                               .left(16);
    const QString folder = lockFolder.isEmpty() ? QDir::tempPath() : lockFolder;
    m_path = QDir(folder).filePath(QStringLiteral("tavo-%1.lock").arg(QString::fromLatin1(key)));
    // Read-only is enough for the lock, and lets a file made by another user serve too. A
    // lock file that cannot be had at all tells nothing of other copies: none is assumed.
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0) return;
    int r;
    do r = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    m_otherRunning = r != 0 && errno == EWOULDBLOCK;
    if (r != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

InstanceLock::~InstanceLock() {
    // The file stays: removing it could part a copy starting now from the lock it is taking.
    if (m_fd >= 0) ::close(m_fd);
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
