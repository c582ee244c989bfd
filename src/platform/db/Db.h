#pragma once
// A small layer over SQLite's C API: a connection (Db), a prepared statement (Stmt)
// and a transaction guard (Txn). Every connection carries the SQL functions and the
// collation that the program's queries rely on (see SqlFunctions.h); the typed-query
// dialect's are a library above this one, registered by the windows that run typed
// statements on the connections they open for them.

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

class Db {
public:
    enum class Mode {
        Existing,   // open a file that is already an SQLite database; never creates one
        CreateNew,  // create a new, empty database file (only database creation uses this)
        ReadOnly,   // as Existing, but the connection can change nothing in the file
    };

    Db() = default;
    explicit Db(const QString& path, Mode mode = Mode::Existing) { open(path, mode); }
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Opens the file at `path`. With Mode::Existing a missing file, an empty file or a
    // file that is not an SQLite database is a failure and leaves no file behind.
    bool open(const QString& path, Mode mode = Mode::Existing);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }

    // Runs one or more statements that take no parameters.
    bool exec(const QString& sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    qint64 changes() const;
    QString lastError() const { return m_error; }
    void setError(const QString& e) { m_error = e; }
    // SQLite's primary result code of the last failure (0 when none was recorded).
    int lastErrorCode() const { return m_errorCode; }
    void setError(const QString& e, int code) {
        m_error = e;
        m_errorCode = code;
    }
    // Whether the last failure was another connection holding the file: the busy wait ran
    // out (SQLITE_BUSY) or a table stayed locked (SQLITE_LOCKED).
    bool lastErrorBusy() const;

private:
    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_error;
    int m_errorCode = 0;
};

namespace DbTesting {
// How long a connection waits for another one's lock before it gives up (3000 ms);
// tests of a held file shorten the wait.
extern int busyTimeoutMs;
}

class Stmt {
public:
    Stmt(Db& db, const QString& sql);
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    bool ok() const { return m_stmt != nullptr && !m_failed; }
    bool failed() const { return m_failed; }
    QString error() const { return m_error; }

    // Parameters are numbered from 1. A null QVariant binds NULL.
    Stmt& bind(int index, const QVariant& value);
    Stmt& bindNull(int index);
    Stmt& bind(int index, const QString& value);
    Stmt& bind(int index, const char* value) { return bind(index, QString::fromUtf8(value)); }
    Stmt& bind(int index, qint64 value);
    Stmt& bind(int index, int value) { return bind(index, qint64(value)); }
    Stmt& bind(int index, double value);
    // Binds the arguments to parameters 1, 2, ... in order.
    template <class... A>
    Stmt& bindAll(const A&... args) {
        int i = 0;
        (bind(++i, args), ...);
        return *this;
    }
    // Binds the values of a list to parameters 1, 2, ... in order (a condition built with
    // its values, a range's dates).
    Stmt& bindAll(const QVariantList& values);

    // Steps once: true when a row is ready, false at the end or on failure (see failed()).
    bool next();
    // Steps to the end; true when the statement ran without error.
    bool exec();
    void reset();

    // True when the statement makes no change to the database (a selecting query, and
    // also a transaction command or an attachment of another file).
    bool readOnly() const;
    int columnCount() const;
    QString columnName(int col) const;
    // The declared type of a result column that is a table column ("DATETIME", ...);
    // "" for an expression.
    QString columnDeclType(int col) const;
    // The storage class of a column's value in the current row.
    enum class Type { Integer, Real, Text, Blob, Null };
    Type type(int col) const;
    bool isNull(int col) const;
    // The stored type of the column's value: SQLite's type code (1 integer, 2 float,
    // 3 text, 4 blob, 5 null).
    int columnType(int col) const;
    // Whether the column's value in the current row is stored as text.
    bool isText(int col) const;
    qint64 toInt(int col) const;
    double toDouble(int col) const;
    QString toText(int col) const;
    // The column's text as stored, in UTF-8 (empty for NULL); valid until the next step.
    // For lists of many rows that join several columns into one text.
    QByteArrayView utf8(int col) const;
    // The column as stored: null, qint64, double or QString.
    QVariant value(int col) const;

private:
    void fail();
    Db& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_failed = false;
    QString m_error;
};

// BEGIN IMMEDIATE on construction (so two writers never dead-lock on upgrading a
// read lock); rolled back on destruction unless commit() succeeded.
class Txn {
public:
    explicit Txn(Db& db);
    ~Txn();
    Txn(const Txn&) = delete;
    Txn& operator=(const Txn&) = delete;

    bool ok() const { return m_active; }
    bool commit();
    void rollback();

private:
    Db& m_db;
    bool m_active = false;
};

// A value as Stmt::value gives it, read where a text is stored (names, comments, codes):
// the text, or "" for a null and for a number, which no window shows as a text.
QString StoredText(const QVariant& v);
