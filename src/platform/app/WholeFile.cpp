#include "platform/app/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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

}  // namespace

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

    // A new name in the same folder, so that the rename replaces the file in one step.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = name + ".new-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Outcome::Failed;
    }
    if (fd < 0) return Outcome::Failed;

    bool ok = true;
    if (exists) {
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
        struct stat mine {};
        if (ok && ::fstat(fd, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid))
            (void)!::fchown(fd, old.st_uid, old.st_gid);  // only a privileged user may; a failure keeps ours
    }
    if (ok && held) ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // The whole content reaches the disk before the name moves: a full disk shows here, in
    // the write or in the flush, and not as an empty or cut file later.
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!held) {
        ok = ::close(fd) == 0 && ok;
        fd = -1;
    }
    if (ok) ok = ::rename(temporary.constData(), name.constData()) == 0;
    if (!ok) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.constData());
        return Outcome::Failed;
    }
    flushFolder(name);
    if (held) *held = fd;
    return Outcome::Written;
}

}  // namespace WholeFile
