#pragma once
// The dialect's functions in their groups, each registered by its own file; only
// DialectFunctions.cpp, which registers them all, and the groups themselves include this.

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace DialectFunctionGroups {

struct Function {
    const char* name;
    int args;
    void (*f)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic = true;  // false: its result changes with the clock
};

bool registerOne(sqlite3* db, const Function& f);
// Registers the functions of a table, each under its name and number of arguments.
template <int N>
bool registerAll(sqlite3* db, const Function (&functions)[N]) {
    for (const Function& f : functions)
        if (!registerOne(db, f)) return false;
    return true;
}

bool registerDates(sqlite3* db);    // DateFunctions.cpp
bool registerTexts(sqlite3* db);    // TextFunctions.cpp (with the collation JETTEXT)
bool registerNumbers(sqlite3* db);  // NumberFunctions.cpp
bool registerFormat(sqlite3* db);   // FormatFunctions.cpp

}  // namespace DialectFunctionGroups
