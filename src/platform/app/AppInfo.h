#pragma once
// What the program knows of itself and of the files it names: whether another copy is
// running, where it is installed, the command line it was given, and file times.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// A lock held for the life of the process, one per installed program: a second copy of the
// same program file finds it taken, while copies installed elsewhere do not disturb each other.
// The lock is the kernel's, on the lock file: it ends with the process that held it, however
// that process ended, and needs nothing written into the file, so neither a copy that
// crashed nor a full disk leaves a lock that would count as a running copy for good.
class InstanceLock {
public:
    // `programPath` keys the lock; `lockFolder` holds the lock file (the system's temporary
    // folder unless given).
    explicit InstanceLock(const QString& programPath, const QString& lockFolder = QString());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // True when another running process holds the lock of this program.
    bool otherRunning() const { return m_otherRunning; }
    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_otherRunning = false;
};

// True when another copy of this program is running. The first call takes the lock and
// keeps it until the process ends; later calls give the same answer.
bool PrevInstance();

// The folder of the program file, without a trailing separator.
QString ProgramFolder();

// The arguments after the program name joined by one blank (the shell has already removed
// quotation marks); the empty text when there are none.
QString CommandLine();
QString CommandLine(const QStringList& arguments);

bool FileExists(const QString& path);
// The modification time of a file; nothing when the file cannot be examined.
std::optional<QDateTime> FileModified(const QString& path);
