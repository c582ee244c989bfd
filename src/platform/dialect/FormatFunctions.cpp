// Format and Str, the dialect's ways of showing a value as a text, as SQL functions. The
// patterns themselves are read and applied by JetFormat.h.

#include "platform/db/DateText.h"
#include "platform/dialect/FunctionGroups.h"
#include "platform/dialect/JetFormat.h"
#include "platform/dialect/SqlValues.h"
#include "platform/dialect/Weeks.h"

#include <sqlite3.h>

namespace {

using namespace SqlValues;

// Str(v): a number with a leading blank where the sign would stand (" 5", "-5"); a date
// as dateValueText; NULL for NULL and for a text that is neither.
void sqlStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        char date[19];
        const int n = DateText::shown(argBytes(argv[0]), date);
        if (n >= 0) return sqlite3_result_text(ctx, date, n, SQLITE_TRANSIENT);
    }
    const Value v = argValue(argv[0]);
    switch (v.kind) {
    case Value::Number: resultText(ctx, (v.number >= 0 ? QStringLiteral(" ") : QString()) + plainNumber(v.number)); return;
    case Value::Date: resultText(ctx, dateValueText(v.date)); return;
    default: sqlite3_result_null(ctx);
    }
}

// Format(v[, pattern[, firstday[, firstweek]]]): see JetFormat.h. A pattern that stays the
// same for every row is read once. Registered for any number of arguments, so that no
// other count reaches SQLite's own format() of that name (a printf, which would show the
// value unformatted).
void sqlFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 1 || argc > 4) return sqlite3_result_error(ctx, "wrong number of arguments to Format", -1);
    Weeks::Rule weeks;
    if (!Weeks::readRule(ctx, argc, argv, 2, weeks)) return;
    const bool patterned = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL;
    auto* pattern = patterned ? static_cast<JetFormat::Pattern*>(sqlite3_get_auxdata(ctx, 1)) : nullptr;
    const bool fresh = !pattern;
    if (fresh) pattern = JetFormat::newPattern(patterned ? argText(argv[1]) : QString());
    const JetFormat::Result r = JetFormat::format(argValue(argv[0]), *pattern, weeks);
    // Kept for the next rows (SQLite may also let it go at once).
    if (fresh && patterned) sqlite3_set_auxdata(ctx, 1, pattern, JetFormat::deletePattern);
    else if (fresh) JetFormat::deletePattern(pattern);
    switch (r.kind) {
    case JetFormat::Result::Text: return resultText(ctx, r.text);
    case JetFormat::Result::Null: return sqlite3_result_null(ctx);
    default: sqlite3_result_error(ctx, "unreadable format", -1);
    }
}

}  // namespace

namespace DialectFunctionGroups {

bool registerFormat(sqlite3* db) {
    const Function functions[] = {
        {"Str", 1, sqlStr},
        {"Format", -1, sqlFormat},
    };
    return registerAll(db, functions);
}

}  // namespace DialectFunctionGroups
