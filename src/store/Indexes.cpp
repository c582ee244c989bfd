#include "store/Indexes.h"

#include "platform/app/AppInfo.h"
#include "platform/app/WholeFile.h"
#include "platform/db/Db.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct IndexDef {
    const char* name;
    const char* columns;
};

// The date for the day list and every period; the shop and the model with the date for
// their reports and detail lists. Each carries the balance, which the reports sum per day
// (per shop, per model and day) straight from the index; a report of shops or models over
// a date range reads their index whole, in its order, and keeps the dates of the range.
// Nothing else is carried: every column costs its bytes in each record's entry of the
// index, and the three together must stay below the size of the records themselves. The
// detail lists look their records up for the amounts they show. The rankings have no
// index: picking the best 30 of one pass over the records costs a few milliseconds per
// 100,000 records, while one index per ranked value would grow the file by most of its
// size again and slow every save and renumbering.
constexpr IndexDef kIndexes[] = {
    {"MainTbl_Day", "WorkDate, Syusi"},
    {"MainTbl_MiseDay", "MiseCd, WorkDate, Syusi"},
    {"MainTbl_KisyuDay", "KisyuCd, WorkDate, Syusi"},
};

// Indexes earlier versions made that nothing reads any more: dropped where found. Only
// these names go; an index of another name is none of ours.
constexpr const char* kReplaced[] = {
    "MainTbl_WorkDate", "MainTbl_MiseCd", "MainTbl_KisyuCd", "MainTbl_Kakutoku", "MainTbl_Syusi", "MainTbl_Tousi",
    "MainTbl_Kaisyu",   "MainTbl_BIG",    "MainTbl_AT",      "MainTbl_REG",      "MainTbl_CT",
};

// The play records' indexes in the file, each with its columns as its definition lists them,
// in one reading.
QHash<QString, QString> indexColumns(Db& db) {
    Stmt q(db, QStringLiteral("SELECT n, group_concat(c, ', ') FROM (SELECT m.name AS n, i.name AS c "
                              "FROM sqlite_master AS m, pragma_index_info(m.name) AS i "
                              "WHERE m.type = 'index' AND m.tbl_name = 'MainTbl' ORDER BY m.name, i.seqno) GROUP BY n"));
    QHash<QString, QString> out;
    while (q.next()) out.insert(q.toText(0), q.toText(1));
    return out;
}

// Every index is there as defined above, and none it replaces: the common case, answered
// without writing.
bool complete(Db& db) {
    const QHash<QString, QString> found = indexColumns(db);
    for (const IndexDef& i : kIndexes)
        if (found.value(QLatin1String(i.name)) != QLatin1String(i.columns)) return false;
    for (const char* name : kReplaced)
        if (found.contains(QLatin1String(name))) return false;
    return true;
}

}  // namespace

const QStringList& MdbIndexSchemas() {
    static const QStringList schemas = [] {
        QStringList out;
        for (const IndexDef& i : kIndexes)
            out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON MainTbl (%2)")
                       .arg(QLatin1String(i.name), QLatin1String(i.columns));
        return out;
    }();
    return schemas;
}

namespace {

// The connection's settings for the step, each put back as it was when the step ends,
// whatever its outcome: the connection may be the caller's, who keeps using it.
//   busy_timeout  another program holding the file must not hold up the start: the step
//                 fails at once and is tried again at the next opening;
//   threads       SQLite's sorter hands its runs to up to four helper threads, which sort
//                 them while the main thread goes on reading the records, and merge them;
//   cache_size    the sorter makes its runs the size of the page cache: runs of the usual
//                 2 MB are sorted within the processor's caches, side by side. A large cache
//                 (a caller may have set one) makes the whole index one run, sorted by one
//                 thread: at 10^6 records that made the step about twice as slow, with the
//                 helper threads or without them.
// The place of temporary files is left alone: kept in memory, the sorter's runs would also
// be one, and a change of it drops the connection's temporary tables.
class StepSettings {
public:
    explicit StepSettings(Db& db) : m_db(db) {
        for (Setting& s : m_settings) {
            Stmt q(db, QStringLiteral("PRAGMA %1").arg(QLatin1String(s.name)));
            s.kept = q.next();
            if (s.kept) s.before = q.toInt(0);
        }
        for (const Setting& s : m_settings)
            if (s.kept) set(s.name, s.during);
    }
    ~StepSettings() {
        for (const Setting& s : m_settings)
            if (s.kept) set(s.name, s.before);
    }
    StepSettings(const StepSettings&) = delete;
    StepSettings& operator=(const StepSettings&) = delete;

private:
    struct Setting {
        const char* name;
        qint64 during;
        qint64 before = 0;
        bool kept = false;
    };
    void set(const char* name, qint64 value) {
        m_db.exec(QStringLiteral("PRAGMA %1 = %2").arg(QLatin1String(name)).arg(value));
    }
    Db& m_db;
    Setting m_settings[3] = {{"busy_timeout", 0}, {"threads", 4}, {"cache_size", -2000}};
};

// Whether a write lock was taken (so the file may have been written to).
bool ensure(Db& db, bool& locked) {
    locked = false;
    if (!db.isOpen()) return false;
    if (complete(db)) return true;

    const StepSettings settings(db);
    Txn t(db);
    bool ok = locked = t.ok();
    // Replaced indexes go, and so does one of our names whose columns differ (made by an
    // earlier version), to be made again as it is defined now; in the same transaction as
    // the new ones, which take the freed pages, so the file grows by no more than they need.
    for (const char* name : kReplaced)
        ok = ok && db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(name)));
    const QHash<QString, QString> found = indexColumns(db);
    for (const IndexDef& i : kIndexes) {
        const auto it = found.constFind(QLatin1String(i.name));
        if (ok && it != found.constEnd() && *it != QLatin1String(i.columns))
            ok = db.exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(i.name)));
    }
    for (const QString& sql : MdbIndexSchemas()) ok = ok && db.exec(sql);
    return ok && t.commit();
}

// The file's modification time is the time of the user's last save, which the main window
// shows. Making the indexes writes the file, so its time is noted beside it first and put
// back afterwards; a start that is killed meanwhile leaves the note, and the next start
// puts that time back (after the interrupted change has been rolled back from its journal).
//
// The note is believed only when it is what such a start leaves: a small regular file
// (not a link, a pipe or a device), naming this file by its path and its identity on the
// disk (a file made anew in its place is another file), with a time no later than the
// file's own, and no longer held by the start that wrote it (that start holds a lock on it
// while it works, which its end, killed or not, lets go). Anything else under the name is
// no note of ours: it is removed, never read or waited on.
constexpr qint64 kNoteMaxBytes = 1024;
const QByteArray kNoteHeader = "Tavo file time\n";

struct Identity {
    dev_t device;
    ino_t inode;
};

std::optional<Identity> identityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino};
}

QByteArray noteText(const QString& path, const Identity& id, const QDateTime& modified) {
    return kNoteHeader + QFile::encodeName(QFileInfo(path).absoluteFilePath()).toPercentEncoding("/") + '\n' +
           QByteArray::number(quint64(id.device)) + ' ' + QByteArray::number(quint64(id.inode)) + '\n' +
           QByteArray::number(modified.toMSecsSinceEpoch()) + '\n';
}

struct FoundNote {
    enum class State { None, Held, Ours, Other } state = State::None;
    QDateTime time;
};

FoundNote findNote(const QString& note, const QString& path, const std::optional<Identity>& id) {
    using State = FoundNote::State;
    const QByteArray name = QFile::encodeName(note);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return {errno == ENOENT ? State::None : State::Other, {}};
    if (!S_ISREG(st.st_mode) || st.st_size > kNoteMaxBytes || !id) return {State::Other, {}};
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {State::Other, {}};
    FoundNote found{State::Other, {}};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
        // Replaced between the look and the opening: whatever it is now, it is not read.
    } else if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        found.state = errno == EWOULDBLOCK ? State::Held : State::Other;
    } else {
        QByteArray text(kNoteMaxBytes + 1, '\0');
        ssize_t n;
        do n = ::read(fd, text.data(), size_t(text.size()));
        while (n < 0 && errno == EINTR);
        text.resize(std::max<ssize_t>(n, 0));
        // The time is the last line; the whole text must be the note of this file at that time.
        const qsizetype lastLine = text.size() < 2 ? 0 : text.lastIndexOf('\n', text.size() - 2) + 1;
        bool number = false;
        const QDateTime noted = QDateTime::fromMSecsSinceEpoch(text.mid(lastLine).trimmed().toLongLong(&number));
        const std::optional<QDateTime> own = FileModified(path);
        if (number && text == noteText(path, *id, noted) && own && noted <= *own) found = {State::Ours, noted};
    }
    ::close(fd);
    return found;
}

void setModified(const QString& path, const QDateTime& modified) {
    QFile f(path);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(modified, QFileDevice::FileModificationTime);
}

}  // namespace

bool Ensure_Indexes(Db& db) {
    bool locked = false;
    return ensure(db, locked);
}

bool Ensure_Indexes(const QString& path) {
    Db db;
    return Ensure_Indexes(path, db);
}

QString TimeNotePath(const QString& path) { return path + QStringLiteral("-time"); }

QByteArray TimeNoteText(const QString& path, const QDateTime& modified) {
    const std::optional<Identity> id = identityOf(path);
    return id ? noteText(path, *id, modified) : QByteArray();
}

bool Ensure_Indexes(const QString& path, Db& db) {
    db.close();
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    QDateTime modified = info.lastModified();
    if (!db.open(path)) return false;
    // The first reading rolls back what a killed start left half done.
    const bool done = complete(db);
    const std::optional<Identity> id = identityOf(path);
    const QString note = TimeNotePath(path);
    const QByteArray noteName = QFile::encodeName(note);
    const FoundNote found = findNote(note, path, id);
    switch (found.state) {
    case FoundNote::State::None: break;
    case FoundNote::State::Held: return done;  // another copy is at work on the file and keeps its time
    case FoundNote::State::Ours:
        db.close();
        modified = found.time;
        setModified(path, modified);
        ::unlink(noteName.constData());
        if (!db.open(path)) return false;
        break;
    case FoundNote::State::Other: ::unlink(noteName.constData()); break;
    }
    if (done) return true;
    // Without the note no change is begun: the time could not be kept. The note is held
    // while the step works, so another start leaves it (and the file's time) alone.
    int held = -1;
    if (!id || WholeFile::Replace(note, noteText(path, *id, modified), &held) != WholeFile::Outcome::Written)
        return false;
    bool locked = false;
    const bool ok = ensure(db, locked);
    if (locked) {
        // The time goes back once the connection has let go of the file; the caller's
        // reading then opens it anew (rarely: only after the indexes were made).
        db.close();
        setModified(path, modified);
        db.open(path);
    }
    ::unlink(noteName.constData());
    ::close(held);
    return ok;
}
