#pragma once
// Files the program writes whole (the settings file, notes beside the database): the new
// content goes into a new file beside the old one, which takes the old one's name in one
// step once it is completely written and on the disk. A reader, a crash, a full disk or a
// folder that takes no new file therefore finds the old file or the new one, never a part
// of either, and a write that failed leaves the old file byte for byte.
// Knows nothing of what the files hold.

#include <QByteArray>
#include <QString>

namespace WholeFile {

enum class Outcome {
    Written,     // the file holds the new content
    Failed,      // the folder took no new file, or writing, flushing or renaming failed
    NotRegular,  // the name is a folder, a pipe, a device, ...: left alone
    Linked,      // the file has other names (hard links): replacing it would part them
};

// Writes `bytes` as the whole file at `path`, creating it when missing. A symbolic link is
// followed to the file it names, which is replaced and stays named by the link. The new
// file keeps the permission bits (and, where allowed, the owner) of the one it replaces.
// Anything but Written leaves what was at the path as it was.
Outcome Replace(const QString& path, const QByteArray& bytes);

// The same, and on Written leaves the new file open in `*held`, locked against other
// holders (flock, exclusive) from before it took the name; the caller closes it, which
// lets the lock go. A process that dies lets it go too, so a reader that finds the file
// unlocked knows its writer is gone.
Outcome Replace(const QString& path, const QByteArray& bytes, int* held);

}  // namespace WholeFile
