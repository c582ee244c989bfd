#include "platform/dialect/TypedStatement.h"

#include "platform/db/Db.h"
#include "platform/dialect/DialectFunctions.h"

TypedStatement::TypedStatement(Db& db, const QString& typed, StatementGuard::Access access,
                               std::function<bool()> stopRequested) {
    // A longer text is refused before anything is made of it: the translation and the
    // preparation of a list of millions of values take gigabytes before a limit is seen.
    if (typed.size() > kMaxStatementChars || !registerDialectFunctions(db)) return;
    // The limits hold from here: the schema, the translation and the preparation count too.
    m_guard.emplace(db, access, typedStatementLimits(), std::move(stopRequested));
    JetSql::Schema schema;
    m_guard->ownStatements([&] { schema = JetSql::readSchema(db); });
    const auto wildcards = access == StatementGuard::Access::Read ? JetSql::Wildcards::Ado : JetSql::Wildcards::Dao;
    auto sql = JetSql::translate(typed, {wildcards, &schema});
    if (sql && !m_guard->mustStop()) m_sql = std::move(sql);
}
