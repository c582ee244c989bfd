#pragma once
// Files the program writes whole (the settings file, notes beside the database): the new
// content goes into a new file beside the old one, which takes the old one's name in one
// step once it is completely written and on the disk. A reader, a crash, a full disk or a
// folder that takes no new file therefore finds the old file or the new one, never a part
// of either, and a write that failed leaves the old file byte for byte.
//
// The new file is locked (flock, exclusive) from its creation until it has taken the name,
// so a file beside the old one whose name is the old one's and ".new-" with a hexadecimal
// number, and that nobody holds locked, is what a writer left when it was killed or the
// machine went off: the next write of the same file, and RemoveLeftovers, remove it.
// Knows nothing of what the files hold.

#include <QByteArray>
#include <QString>

namespace WholeFile {

enum class Outcome {
    Written,     // the file holds the new content
    Failed,      // the folder took no new file, or writing, flushing or renaming failed
    NotRegular,  // the name is a folder, a pipe, a device, ...: left alone
    Linked,      // the file has other names (hard links): replacing it would part them
    ReadOnly,    // the file may not be written: left as it is (see Replace)
};

// Removes the new files that writes of the file at `path` left behind (see above) and that
// no running write holds; a link is followed to the file it names, beside which they lie.
void RemoveLeftovers(const QString& path);

// Writes `bytes` as the whole file at `path`, creating it when missing. A symbolic link is
// followed to the file it names, which is replaced and stays named by the link. The new
// file keeps the permission bits (and, where allowed, the owner) of the one it replaces.
// Anything but Written leaves what was at the path as it was. Left-over new files of the
// path are removed first (RemoveLeftovers). A file that may not be written is not replaced,
// though the rename would need only the folder's permission: one without any write
// permission bit (whoever runs the program, root too: the user made it read-only), or one
// this user may not write.
Outcome Replace(const QString& path, const QByteArray& bytes);

// The same, and on Written leaves the new file open in `*held`, locked against other
// holders (flock, exclusive) from before it took the name; the caller closes it, which
// lets the lock go. A process that dies lets it go too, so a reader that finds the file
// unlocked knows its writer is gone.
Outcome Replace(const QString& path, const QByteArray& bytes, int* held);

}  // namespace WholeFile
