#include "store/Make_Mdb.h"

#include "platform/db/Db.h"
#include "store/Indexes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MakeMdbTesting {
int failStage = 0;
}

namespace {

// Column helpers that mirror the original field types (see DESIGN: Storage):
// texts refuse the empty text and anything longer than the field, dates are
// 19-character texts, names and free texts sort in Japanese order.
QString text(const char* name, int size, bool japanese = false) {
    return QStringLiteral("%1 VARCHAR(%2)%3 CHECK (%1 IS NULL OR (typeof(%1) = 'text' AND length(%1) BETWEEN 1 AND %2))")
        .arg(QLatin1String(name)).arg(size).arg(japanese ? QStringLiteral(" COLLATE JAPANESE") : QString());
}
QString memo(const char* name) {
    return QStringLiteral("%1 TEXT COLLATE JAPANESE CHECK (%1 IS NULL OR length(%1) > 0)").arg(QLatin1String(name));
}
QString date(const char* name) {
    return QStringLiteral("%1 DATETIME CHECK (%1 IS NULL OR (typeof(%1) = 'text' AND length(%1) = 19))")
        .arg(QLatin1String(name));
}
QString lng(const char* name) { return QStringLiteral("%1 INTEGER").arg(QLatin1String(name)); }
QString cur(const char* name) { return QStringLiteral("%1 CURRENCY").arg(QLatin1String(name)); }
QString dbl(const char* name) { return QStringLiteral("%1 DOUBLE").arg(QLatin1String(name)); }
QString notNull(QString col) {
    // Key fields: NOT NULL goes right after the declared type.
    const int sp = col.indexOf(u' ', col.indexOf(u' ') + 1);
    return sp < 0 ? col + QStringLiteral(" NOT NULL") : col.insert(sp, QStringLiteral(" NOT NULL"));
}

QString table(const char* name, const QStringList& cols, const char* key = nullptr) {
    QString sql = QStringLiteral("CREATE TABLE %1 (\n  %2").arg(QLatin1String(name), cols.join(QStringLiteral(",\n  ")));
    if (key) sql += QStringLiteral(",\n  CONSTRAINT NewIndex PRIMARY KEY (%1)").arg(QLatin1String(key));
    sql += QStringLiteral("\n)");
    // Keyed tables have no hidden row id: the key is the row's identity, and an
    // INTEGER key would otherwise silently number a NULL instead of refusing it.
    if (key) sql += QStringLiteral(" WITHOUT ROWID");
    return sql;
}

QStringList buildSchemas() {
    return {
        table("MainTbl",
              {notNull(lng("KanriNo")), date("WorkDate"), cur("Tousi"), cur("Kaisyu"), cur("Syusi"), lng("Kakutoku"),
               text("MiseCd", 5), text("KisyuCd", 5), lng("SouGame"), lng("BIG"), lng("REG"), lng("AT"), lng("CT"),
               lng("WorkTime"), date("WorkTimeSt"), date("WorkTimeEd"), memo("Comment"), date("KousinDate")},
              "KanriNo"),
        table("MiseMst",
              {notNull(text("MiseCd", 5)), text("MiseName", 50, true), text("AreaCd", 5), dbl("PKankin"),
               dbl("SKankin"), lng("Rank"), text("Address1", 10, true), text("Address2", 100, true), text("Tel", 20),
               text("Fax", 20), lng("Parking"), lng("Resting"), memo("Comment"), date("KousinDate")},
              "MiseCd"),
        table("KisyuMst",
              {notNull(text("KisyuCd", 5)), text("KisyuName", 50, true), text("MakerCd", 5), date("HatubaiDate"),
               lng("Rank"), text("Type", 10, true), memo("Comment"), date("KousinDate")},
              "KisyuCd"),
        table("IbentMst",
              {notNull(text("IbentCd", 5)), notNull(text("EdaCd", 5)), text("IbentName", 50, true), text("MiseCd", 5),
               text("Ptn", 1), text("Data", 14), date("DataDate"), lng("Rank"), memo("Comment"), date("KousinDate")},
              "IbentCd, EdaCd"),
        table("AreaMst",
              {notNull(text("AreaCd", 5)), text("AreaName", 50, true), lng("Rank"), memo("Comment"), date("KousinDate")},
              "AreaCd"),
        table("MakerMst",
              {notNull(text("MakerCd", 5)), text("MakerName", 50, true), lng("Rank"), memo("Comment"),
               date("KousinDate")},
              "MakerCd"),
        table("KanriTbl", {lng("KanriNo")}),
        table("TmpTbl", {text("MainCd", 10), text("EdaCd", 5)}),
    };
}

const char* const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

void removeWithJournals(const QString& path) {
    QFile::remove(path);
    for (const char* suffix : kJournalSuffixes) QFile::remove(path + QLatin1String(suffix));
}

qint16 build(const QString& tmp) {
    Db db;
    if (!db.open(tmp, Db::Mode::CreateNew)) return 1;
    // The whole build holds the new file locked, so that another copy's creation of the
    // same target knows it for a creation in progress and not a leftover to sweep.
    if (!db.exec(QStringLiteral("BEGIN EXCLUSIVE"))) return 1;
    const QStringList& schemas = MdbTableSchemas();
    for (int i = 0; i < schemas.size(); ++i) {
        const int stage = i + 1;
        if (MakeMdbTesting::failStage == stage || !db.exec(schemas[i])) return qint16(stage);
    }
    // The play records' indexes belong to their table's stage (made here, inside the
    // build's transaction, rather than by Ensure_Indexes, which runs one of its own).
    for (const QString& sql : MdbIndexSchemas())
        if (!db.exec(sql)) return 1;
    if (MakeMdbTesting::failStage == 9) return 9;
    if (!db.exec(QStringLiteral("INSERT INTO KanriTbl (KanriNo) VALUES (1)")) || !db.exec(QStringLiteral("COMMIT")))
        return 8;
    return 0;
}

// A hold on a database file: an exclusive lock, taken at once or not at all. While it is
// held no other connection reads or writes the file; letting it go (destruction) ends
// its empty transaction and changes nothing.
class ExclusiveHold {
public:
    enum class State { Held, Busy, NoDatabase };
    explicit ExclusiveHold(const QString& path) {
        const QByteArray p = QFile::encodeName(path);
        if (sqlite3_open_v2(p.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            m_state = State::NoDatabase;
            return;
        }
        sqlite3_busy_timeout(m_db, 0);
        const int rc = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) & 0xff;
        m_state = rc == SQLITE_OK ? State::Held
                  : rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? State::Busy
                                                              : State::NoDatabase;
    }
    ~ExclusiveHold() { sqlite3_close_v2(m_db); }
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;
    State state() const { return m_state; }

private:
    sqlite3* m_db = nullptr;
    State m_state = State::NoDatabase;
};

QString temporaryPrefix(const QFileInfo& target) { return QStringLiteral(".%1.new-").arg(target.fileName()); }

// A creation that was cut off (the program killed, the machine off) leaves its new file
// and journal beside the target. They are removed at the next creation of the same
// target, unless another copy of the program is building that file right now (it holds
// it locked for the whole build).
void sweepStaleTemporaries(const QFileInfo& target) {
    const QDir dir = target.absoluteDir();
    const QString prefix = temporaryPrefix(target);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    const auto isJournal = [](const QString& n) {
        for (const char* s : kJournalSuffixes)
            if (n.endsWith(QLatin1String(s))) return true;
        return false;
    };
    for (const QString& n : names) {
        if (!n.startsWith(prefix) || isJournal(n)) continue;
        const QString path = dir.filePath(n);
        bool inUse = false;
        {
            ExclusiveHold hold(path);
            inUse = hold.state() == ExclusiveHold::State::Busy;
        }
        if (!inUse) removeWithJournals(path);
    }
    // Journals whose file is gone.
    for (const QString& n : names) {
        if (!n.startsWith(prefix) || !isJournal(n)) continue;
        const QString journal = dir.filePath(n);
        const QString base = journal.left(journal.lastIndexOf(u'-'));
        if (!QFile::exists(base)) QFile::remove(journal);
    }
}

// A file the user cannot change (no write permission at all, or none for this user)
// is not replaced.
bool isReadOnly(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(QFile::encodeName(path).constData(), W_OK) != 0;
}

// The new file gets the permission bits of the file it replaces.
bool takePermissions(const QString& from, const QString& to) {
    struct stat st;
    if (::stat(QFile::encodeName(from).constData(), &st) != 0) return true;  // nothing to keep
    return ::chmod(QFile::encodeName(to).constData(), st.st_mode & 07777) == 0;
}

}  // namespace

const QStringList& MdbTableSchemas() {
    static const QStringList schemas = buildSchemas();
    return schemas;
}

qint16 Make_Mdb(const QString& path) {
    const QFileInfo target(path);
    if (target.isDir()) return 1;
    sweepStaleTemporaries(target);

    // An old file that cannot be deleted stays as it is: one that is read-only, or one that
    // another connection (another running copy) has locked. The hold keeps every other
    // connection out until the new file has taken the old one's place, so no copy's
    // transaction is cut off half way and no copy's journal is deleted under it.
    std::optional<ExclusiveHold> hold;
    if (target.exists()) {
        if (isReadOnly(path)) return 1;
        hold.emplace(path);
        if (hold->state() == ExclusiveHold::State::Busy) return 1;
    }

    const QString tmp = QStringLiteral("%1/%2%3")
                            .arg(target.absolutePath(), temporaryPrefix(target))
                            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const qint16 status = build(tmp);
    if (status != 0) {
        removeWithJournals(tmp);
        return status;
    }
    if (!takePermissions(path, tmp)) {
        removeWithJournals(tmp);
        return 1;
    }
    // A journal left by a crash beside the old file would be replayed into the new one.
    // (Under the hold no other connection is writing: such a journal is nobody's.)
    for (const char* suffix : kJournalSuffixes) QFile::remove(path + QLatin1String(suffix));
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        removeWithJournals(tmp);
        return 1;
    }
    return 0;
}
