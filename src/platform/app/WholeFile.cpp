#include "platform/app/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WholeFile {
namespace {

// The name a chain of symbolic links ends in (the path itself when it is no link, or when
// nothing is there yet). Empty when the chain cannot be followed (a loop, an unreadable
// folder).
QByteArray finalName(const QString& path) {
    QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0) return errno == ENOENT ? name : QByteArray();
        if (!S_ISLNK(st.st_mode)) return name;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= target.size()) return QByteArray();
        target.resize(n);
        if (!target.startsWith('/')) target = name.left(name.lastIndexOf('/') + 1) + target;
        name = target;
    }
    return QByteArray();
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// The rename is part of the folder: flushed too, so that after a crash the name holds
// the new file rather than the old one. The file itself is complete either way.
void flushFolder(const QByteArray& name) {
    const QByteArray folder = name.left(std::max<qsizetype>(name.lastIndexOf('/'), 1));
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

const char kNewMark[] = ".new-";

// Whether the open file `fd` is still the one named `name` (a sweep may have removed the
// name, and a new file may have taken it since).
bool stillNamed(int fd, const QByteArray& name) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

bool readOnly(const QByteArray& name, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.constData(), W_OK) != 0;
}

void removeLeftovers(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    const QString folder = QFile::decodeName(name.left(std::max<qsizetype>(slash, 1)));
    // Only names this writer makes: the file's name, the mark and a 32-bit number in hex.
    const QRegularExpression ours(QStringLiteral("^%1%2[0-9a-f]{1,8}$")
                                      .arg(QRegularExpression::escape(QFile::decodeName(name.mid(slash + 1))),
                                           QRegularExpression::escape(QLatin1String(kNewMark))));
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& n : names) {
        if (!ours.match(n).hasMatch()) continue;
        const QByteArray leftover = QFile::encodeName(QDir(folder).filePath(n));
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::open(leftover.constData(), O_RDONLY | flags);
        if (fd < 0 && errno == EACCES) fd = ::open(leftover.constData(), O_WRONLY | flags);  // the old file's bits
        if (fd < 0) continue;
        struct stat st {};
        // A writer holds its new file locked until the file has its name: a lock taken here
        // means nobody is writing it. Still under the lock, the name must be this file's.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            stillNamed(fd, leftover))
            ::unlink(leftover.constData());
        ::close(fd);
    }
}

}  // namespace

void RemoveLeftovers(const QString& path) {
    if (path.isEmpty()) return;
    const QByteArray name = finalName(path);
    if (!name.isEmpty()) removeLeftovers(name);
}

Outcome Replace(const QString& path, const QByteArray& bytes) { return Replace(path, bytes, nullptr); }

Outcome Replace(const QString& path, const QByteArray& bytes, int* held) {
    if (path.isEmpty()) return Outcome::Failed;
    const QByteArray name = finalName(path);
    if (name.isEmpty()) return Outcome::Failed;

    struct stat old {};
    const bool exists = ::stat(name.constData(), &old) == 0;
    if (!exists && errno != ENOENT) return Outcome::Failed;
    if (exists && !S_ISREG(old.st_mode)) return Outcome::NotRegular;
    if (exists && old.st_nlink > 1) return Outcome::Linked;
    removeLeftovers(name);
    // Renaming over a file needs only the folder's permission: a file that may not be
    // written is refused here, as the user would expect of a read-only file.
    if (exists && readOnly(name, old)) return Outcome::ReadOnly;

    // A new name in the same folder, so that the rename replaces the file in one step. The
    // new file is locked before anything is written, so that no sweep of another write
    // takes it for a leftover; one that a sweep removed between its creation and the lock
    // is given up for another name.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = name + kNewMark + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Outcome::Failed;
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Held: a sweep took it for a leftover in the moment before our lock, and removes
            // it. A folder whose file system has no locks (some network mounts) is written
            // unlocked, as before there were sweeps: a sweep that removes the file then makes
            // the rename fail, which is reported.
            if (errno != EWOULDBLOCK) break;
            ::close(fd);
            fd = -1;
        } else if (!stillNamed(fd, temporary)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) return Outcome::Failed;

    bool ok = true;
    if (exists) {
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
        struct stat mine {};
        if (ok && ::fstat(fd, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid))
            (void)!::fchown(fd, old.st_uid, old.st_gid);  // only a privileged user may; a failure keeps ours
    }
    // The whole content reaches the disk before the name moves: a full disk shows here, in
    // the write or in the flush, and not as an empty or cut file later.
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // The lock goes with the file descriptor, after the rename: until then the new file is
    // in use.
    if (ok) ok = ::rename(temporary.constData(), name.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        ::close(fd);
        return Outcome::Failed;
    }
    flushFolder(name);
    if (held) *held = fd;
    else ::close(fd);
    return Outcome::Written;
}

}  // namespace WholeFile
