#pragma once
// The opening of a statement the user typed, the same for every box that runs one: the
// text held to the dialect's limit for one statement (kMaxStatementChars, refused before
// anything is made of it), the dialect's functions registered on the connection, the guard
// started (StatementGuard.h: the limits, what the statement may be, the user's stop), the
// schema read and the text translated (JetSql.h), all of it under the guard. What the box
// then does with the SQL (reads it into a grid or a chart, executes it in a transaction) is
// its own, under the same guard, which ends with this object.
//
// The reading boxes (the query window's upper box, the query chart) stand for the
// original's ADO connection, whose Like takes % and _ besides * and ?; the lower box,
// which may change data, for its DAO connection, which takes * and ? only.

#include "platform/db/StatementGuard.h"
#include "platform/dialect/JetSql.h"

#include <QString>
#include <functional>
#include <optional>

class Db;

class TypedStatement {
public:
    // Opens `typed` on `db`, an open connection (a reading one for Access::Read); anything
    // the caller sets up on it first (a transaction, the checks of its tables) stays
    // outside the limits. `stopRequested` (may be empty) is asked a few times a second.
    TypedStatement(Db& db, const QString& typed, StatementGuard::Access access,
                   std::function<bool()> stopRequested = {});
    TypedStatement(const TypedStatement&) = delete;
    TypedStatement& operator=(const TypedStatement&) = delete;

    // The SQLite text; nothing when the statement is refused: longer than the dialect's
    // limit, the functions not registered, a text that does not translate, or stopped on
    // the way (guard()->stopReason() says which limit).
    const std::optional<QString>& sql() const { return m_sql; }
    // The guard the statement runs under; none for a text refused for its length.
    StatementGuard* guard() { return m_guard ? &*m_guard : nullptr; }

private:
    std::optional<StatementGuard> m_guard;
    std::optional<QString> m_sql;
};
