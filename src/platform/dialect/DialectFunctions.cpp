/*
 * Registers the dialect's SQL functions on a SQLite connection, one group after another, each
 * group passing its table through registerOne.
 */
#include "platform/dialect/DialectFunctions.h"

#include "platform/db/Db.h"
#include "platform/dialect/FunctionGroups.h"

#include <sqlite3.h>

namespace DialectFunctionGroups {

bool registerOne(sqlite3* db, const Function& f) {
    // Clock-bound functions leave out SQLITE_DETERMINISTIC, so SQLite may not treat their results
    // as fixed.
    const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
    return sqlite3_create_function(db, f.name, f.args, flags, nullptr, f.f, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace DialectFunctionGroups

bool registerDialectFunctions(sqlite3* db) {
    using namespace DialectFunctionGroups;
    // Stops at the first group that fails; groups registered before it stay on the connection.
    return registerDates(db) && registerTexts(db) && registerNumbers(db) && registerFormat(db);
}

bool registerDialectFunctions(Db& db) { return db.handle() && registerDialectFunctions(db.handle()); }
