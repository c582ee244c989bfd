// Every window on a database path it cannot use: missing, a folder, an empty file, a file
// that is not a database, a read-only file in a read-only folder, and a file another
// program holds locked. Each window is loaded and every button pressed (under the lock,
// the saves and deletes only: each access waits for the lock first): nothing crashes, the
// pointer is back after every action, the load says what the window says of a file it
// cannot read (most say nothing), and no file in the folder is created or changed.

#include "platform/ui/MousePointer.h"
#include "reliability/ChildProcess.h"
#include "reliability/WindowDriver.h"
#include "reliability/WindowTable.h"
#include "support/TempMdb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {

enum class BadPath { Missing, Folder, Empty, NotSqlite, ReadOnly, Locked };

const char* kindName(BadPath k) {
    switch (k) {
    case BadPath::Missing: return "Missing";
    case BadPath::Folder: return "Folder";
    case BadPath::Empty: return "Empty";
    case BadPath::NotSqlite: return "NotSqlite";
    case BadPath::ReadOnly: return "ReadOnly";
    case BadPath::Locked: return "Locked";
    }
    return "";
}

// Every entry of the folder with its size, time and contents, but `written` (a file the
// window writes on request).
std::map<QString, QString> snapshot(const QString& folder, const QString& written) {
    std::map<QString, QString> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString state = QStringLiteral("%1 %2 %3")
                            .arg(info.isDir() ? QStringLiteral("dir") : QString::number(info.size()))
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(int(info.permissions()));
        if (info.isFile()) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                state += QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        }
        const QString name = QDir(folder).relativeFilePath(path);
        if (name != written) out[name] = state;
    }
    return out;
}

// A folder and its database that this process may read but not write. The superuser
// writes wherever it likes, so under it the file checks run as an ordinary user.
class ReadOnlyScope {
public:
    ReadOnlyScope(const QString& folder, const QString& file) : m_folder(folder), m_file(file) {
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
        if (::geteuid() == 0) {
            ::setfsuid(65534);
            ::setfsgid(65534);
            m_switched = true;
        }
    }
    ~ReadOnlyScope() {
        if (m_switched) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

private:
    QString m_folder, m_file;
    bool m_switched = false;
};

class BadDatabase : public ::testing::TestWithParam<std::tuple<WindowSpec, BadPath>> {};

}  // namespace

TEST_P(BadDatabase, NothingCrashesNothingIsWrittenThePointerComesBack) {
    const WindowSpec& spec = std::get<0>(GetParam());
    const BadPath kind = std::get<1>(GetParam());
    TempMdb dir;
    const QString path = dir.path();
    QProcess locker;
    std::unique_ptr<ReadOnlyScope> readOnly;
    switch (kind) {
    case BadPath::Missing: break;
    case BadPath::Folder: ASSERT_TRUE(QDir(dir.dir()).mkdir(QStringLiteral("Tavo.mdb"))); break;
    case BadPath::Empty: writeFileBytes(path, {}); break;
    case BadPath::NotSqlite: writeFileBytes(path, QByteArray("Tavo balance book\r\n").repeated(200)); break;
    case BadPath::ReadOnly:
    case BadPath::Locked:
        dir.create();
        fillSample(path);
        if (kind == BadPath::Locked)
            ASSERT_EQ(startChild(locker, {QStringLiteral("lock"), path}), "locked\n");
        else
            readOnly = std::make_unique<ReadOnlyScope>(dir.dir(), path);
        break;
    }
    const auto before = snapshot(dir.dir(), spec.writes);

    std::mt19937 rnd(40);
    RandomText texts(rnd);
    int presses = 0;
    QStringList loadMessages, messages;
    {
        UiRecorder ui(rnd);
        std::unique_ptr<QWidget> window = spec.open(dir.dir());
        loadMessages = ui.messages();
        EXPECT_NE(screenPointer(), Pointer::Hourglass) << "after the load";
        WindowControls controls(window.get(), spec);
        const int rounds = kind == BadPath::Locked ? 1 : 2;
        for (int round = 0; round < rounds; ++round) {
            fillInputs(controls, rnd, [&] { return texts.plausible(); });
            for (QPushButton* b : controls.buttons) {
                if (!b->isEnabled() || (kind == BadPath::Locked && !controls.answering(b))) continue;
                b->click();
                ++presses;
                EXPECT_NE(screenPointer(), Pointer::Hourglass) << "after " << b->objectName().toStdString();
            }
        }
        // An entry the checks accept reaches the file, which refuses it: the window says so.
        if (!spec.entry.empty()) {
            typeEntry(window.get(), spec);
            const qsizetype before = ui.messages().size();
            ui.answerYes(true);
            window->findChild<QPushButton*>(spec.answering.value(0))->click();
            ui.answerYes(false);
            ++presses;
            EXPECT_NE(screenPointer(), Pointer::Hourglass);
            EXPECT_GT(ui.messages().size(), before) << "a save that failed said nothing";
            EXPECT_NE(ui.messages().value(ui.messages().size() - 1).left(2), QStringLiteral("成功"))
                << "a failed save reported as done";
        }
        // The main window's time of the last change: unknown for a file that is not there.
        if (kind == BadPath::Missing) {
            if (auto* l = window->findChild<QLabel*>(QStringLiteral("Lbl_Final"))) {
                EXPECT_EQ(l->text(), QStringLiteral("?\?\?\?/\?\?/\?\? \?\?:\?\?:\?\?"));
            }
        }
        messages = ui.messages();
    }
    EXPECT_EQ(snapshot(dir.dir(), spec.writes), before) << "a file of the folder was created or changed";
    readOnly.reset();
    killChild(locker);

    // A file that can be read (the read-only one) loads as usual (but where the load must
    // write); any other shows the window's own failure message, or nothing where it has none.
    const bool unreadable = kind != BadPath::ReadOnly;
    for (const QString& m : loadMessages)
        EXPECT_TRUE(unreadable ? m == spec.unreadableOnLoad : spec.readOnlyOnLoad.contains(m))
            << "shown while loading: " << m.toStdString();
    if (unreadable && !spec.unreadableOnLoad.isEmpty()) {
        EXPECT_FALSE(loadMessages.isEmpty());
    }
    messages.removeDuplicates();
    std::cout << "[ figures ] " << spec.name << " on a " << kindName(kind) << " database: " << presses
              << " buttons pressed; messages: " << messages.join(u'|').toStdString() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Windows, BadDatabase,
                         ::testing::Combine(::testing::ValuesIn(allWindows()),
                                            ::testing::Values(BadPath::Missing, BadPath::Folder, BadPath::Empty,
                                                              BadPath::NotSqlite, BadPath::ReadOnly, BadPath::Locked)),
                         [](const ::testing::TestParamInfo<std::tuple<WindowSpec, BadPath>>& i) {
                             return windowName(std::get<0>(i.param)) + "_" + kindName(std::get<1>(i.param));
                         });
