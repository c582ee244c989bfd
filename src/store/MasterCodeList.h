#pragma once
// Drop-down lists of a master (shops, machine models, areas, makers): one query for the
// three list orders, one item text ("code name") and one rule to take the code back from
// an item, shared by every window that lists a master.

#include <QString>
#include <QStringList>

class Db;

enum class Master { Mise, Kisyu, Area, Maker };

struct MasterTable {
    const char* table;       // "MiseMst"
    const char* codeColumn;  // "MiseCd"
    const char* nameColumn;  // "MiseName"
};
const MasterTable& masterTable(Master m);

// The query of a master list in the order that `order` chooses: "Rank" by rank from high to
// low, "Name" by name, anything else (compared exactly, so "rank" too) by code; ties by
// code. With `filterColumn`, only rows whose column equals the bound parameter 1 are read.
QString MasterListQuery(Master m, const QString& order, const QString& filterColumn = QString());

// The item text of a master row: the code, one blank and the name (a missing name gives the
// code and the blank alone).
QString MasterItem(const QString& code, const QString& name);

// The code of an item: its first five characters, the code of a "code name" item or a bare
// code typed alone. Every window takes a code back from a list's text by this rule; a
// window whose checks trim the text first hands in the trimmed text.
QString CodeOfItem(const QString& item);

// Reads the items of a master list (see MasterListQuery; `filterValue` is bound to the filter
// column when one is given). `ok` becomes false when the read failed; the items read until
// then are returned.
QStringList ReadMasterItems(Db& db, Master m, const QString& order, bool* ok,
                            const QString& filterColumn = QString(), const QString& filterValue = QString());
