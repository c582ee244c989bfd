#pragma once
// Faults of the file system a test puts the program under, each for as long as its object
// lives: a disk that takes no more bytes, a folder that takes no new file (for root too),
// and a call that must return promptly (a program that waits on a pipe must fail the test,
// not hang it).

#include <QString>
#include <chrono>
#include <functional>
#include <sys/resource.h>

// No file grows past `bytes` (the process's file-size limit): a write beyond fails as on a
// full disk, after the bytes that still fit. The signal such a write raises is ignored, so
// the write reports the failure instead.
class FullDisk {
public:
    explicit FullDisk(qint64 bytes = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

// The folder's permissions leave no writing (r-x), and this thread does without the
// privileges that let root pass over permissions, so the folder refuses a new file to root
// as to anyone. The file names in it stay as they are.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    // False when the folder would still take a new file (the test then proves nothing).
    bool holds() const;

private:
    QString m_folder;
    unsigned m_mode = 0;
    bool m_dropped = false;
};

// Runs `f` on a thread of its own and tells whether it returned within `limit`. When it has
// not (a reading waiting on the pipe at `fifo` for a writer that never comes), the pipe's
// other end is opened and closed until it returns, so the test fails instead of hanging.
bool ReturnsPromptly(const std::function<void()>& f, const QString& fifo,
                     std::chrono::seconds limit = std::chrono::seconds(10));
