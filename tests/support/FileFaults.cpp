/*
 * Linux-only helpers that hold a file-system fault for as long as an object lives. FullDisk lowers
 * the process's file-size limit and ignores SIGXFSZ. ReadOnlyFolder removes write permission from
 * a folder and drops the calling thread's permission-override capabilities. Each constructor saves
 * what it changes so its destructor can put it back. ReturnsPromptly runs a call on its own thread
 * and opens both ends of a FIFO until an overdue call returns.
 */
#include "support/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

FullDisk::FullDisk(qint64 bytes) {
    // With the default action, a write past the limit raises SIGXFSZ, which ends the process. Once
    // the signal is ignored, the write fails with EFBIG instead. The old handler is kept for the
    // destructor.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_before);
    rlimit limit = m_before;
    // Only the soft limit is lowered and the hard limit stays, so the destructor may raise the
    // soft limit again.
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_handler);
}

namespace {

// The privileges that pass over file permissions, in the calling thread's effective set.
constexpr unsigned kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// Turns the three override capabilities on or off in this thread's effective set. When turning
// them off, it returns true only if capset succeeded and at least one was effective before, which
// tells the caller whether there is anything to give back.
bool setOverrides(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    bool had = false;
    for (unsigned c : kOverrides) {
        // Version 3 of the interface uses two 32-bit words per set. Capability c lives in word c /
        // 32 at bit c % 32.
        const unsigned bit = 1u << (c % 32);
        had = had || (data[c / 32].effective & bit);
        if (on)
            data[c / 32].effective |= data[c / 32].permitted & bit;
        else
            data[c / 32].effective &= ~bit;
    }
    return ::syscall(SYS_capset, &header, data) == 0 && (on || had);
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : m_folder(folder) {
    struct stat st {};
    // Only the permission bits are kept, for the destructor to restore.
    if (::stat(QFile::encodeName(folder).constData(), &st) == 0) m_mode = st.st_mode & 07777;
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    // Root passes over a 0555 mode through these capabilities, so they are dropped as well.
    // m_dropped records whether any had to be given back.
    m_dropped = setOverrides(false);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // The capabilities return before chmod, so CAP_FOWNER lets the mode be restored on a folder
    // this thread does not own.
    if (m_dropped) setOverrides(true);
    ::chmod(QFile::encodeName(m_folder).constData(), m_mode);
}

bool ReadOnlyFolder::holds() const {
    const QByteArray probe = QFile::encodeName(QDir(m_folder).filePath(QStringLiteral(".probe")));
    // Tries to create a file in the folder. A refused open means the folder holds, and a created
    // probe is removed at once.
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.constData());
    return false;
}

bool ReturnsPromptly(const std::function<void()>& f, const QString& fifo, std::chrono::seconds limit) {
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(limit) == std::future_status::ready) return true;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        // A non-blocking write-only open lets a reader blocked on the FIFO go on. The read-only
        // open does the same for a blocked writer. Neither open can hang this loop, and they
        // repeat every 50 ms until f returns.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        const int rd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        if (rd >= 0) ::close(rd);
    }
    // The loop first waits for f to end, because the std::async future's destructor would block
    // here in any case. The result is false because f missed the limit.
    return false;
}
