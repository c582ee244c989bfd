#pragma once
// Codes of a master that other rows store: a play record names its shop and its model, a
// shop its area, a machine model its maker, an event rule its shop. Such a code must name
// an entry of its master: a code of no entry ties the row to nothing, keeps it out of every
// list of that master, and hands it to whatever entry is later given that code.
//
// One rule for all of them. The windows apply it where they check their inputs, so its
// message stands among their other checks; the writers apply it again inside their write
// transaction, so that an entry another copy of the program deleted in between is not
// named by what they store. A new entry is given a code that no row names, for the same
// reason: it must not inherit the rows of an entry deleted before it.
//
// A code the user took from a list stands for the entry the list showed under it, and the
// name is what tells that entry from another: a second copy may renumber the codes, swap two
// of them, or delete the entry and give its code to a new one between the list's reading and
// the save. So a window hands the store, with such a code, the name it showed for it
// (ShownName), and the code is stored only while its entry still bears that name. A code
// typed alone, with no entry shown, only has to name an entry. Two entries of one name are
// one entry to this rule: the lists show nothing else that tells them apart.
//
// Knows nothing of the windows: it reads the file and answers with statuses.

#include "store/MasterCodeList.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class ColumnValues;
class Db;

// A column of a table that names entries of a master.
struct CodeReference {
    const char* table;
    const char* column;
    Master master;
};
// Every such column: MainTbl's shop and model, IbentMst's shop, MiseMst's area and
// KisyuMst's maker.
const std::vector<CodeReference>& CodeReferences();

// A code that a window put into an input itself, from a stored row it read (the shop of the
// record it corrects, the area of the shop it shows), and the name its entry bore in that
// reading: nothing when the code named no entry then.
struct LoadedCode {
    QString code;
    std::optional<QString> name;
};

// The name of the entry that an input shows, from `text` as the window takes the code from
// it (trimmed or not, as its checks take it): a list item, the code, one blank and a name,
// shows that name; the bare code a window loaded (`loaded`, when the text still is that
// code) shows the name its entry bore then. Nothing for a code typed alone or followed by
// anything else, and for an item of no name: its code is only to name an entry.
std::optional<QString> ShownName(const QString& text, const std::optional<LoadedCode>& loaded = std::nullopt);

// The name `chosen` gives while the input still shows `text` as it was when the window put
// it in (the bare code it loaded, the item chosen in a register window's code list);
// nothing once anything else is typed there.
std::optional<QString> ChosenName(const QString& text, const std::optional<LoadedCode>& chosen);

// The name of the entry of `m` whose code is `code` (blanks trimmed, "" for none stored);
// nothing when no entry has the code or the master could not be read.
std::optional<QString> EntryNameOf(Db& db, Master m, const QString& code);
// A code of `m` that a window puts into an input from a stored row it reads on `db`, with
// the name of its entry read there too.
LoadedCode LoadCode(Db& db, Master m, const QString& code);

// Whether `code`, as a row would store it, names an entry of `m`: five digits that are the
// code of a row of its master, and, when a name is given, of the entry of that name
// (ShownName). Nothing when the master could not be read. This is the windows' check (see
// EntryCodeTesting).
std::optional<bool> NamesEntry(Db& db, Master m, const QString& code,
                               const std::optional<QString>& shownName = std::nullopt);
// The same on a connection of its own to the file at `dbPath`, closed before it returns;
// nothing when the file could not be opened.
std::optional<bool> NamesEntry(const QString& dbPath, Master m, const QString& code,
                               const std::optional<QString>& shownName = std::nullopt);

// The names a window showed for the codes of other masters that the row it saves names,
// by master (ShownName); a master left out has no name shown.
using ShownNames = std::map<Master, QString>;
// The map of one name, or of none.
ShownNames ShownNameOf(Master m, const std::optional<QString>& name);

// The windows' one message for a code of five digits that names no entry, whether their own
// check finds it (NamesEntry) or the writer refuses it in its write (NoEntryStatus): the
// input's name as the window's other checks give it, then 「未登録？」, as in
// "＜店＞　未登録？" for `inputName` "店". A text whose code is not five digits
// (IsFiveDigitCode of CodeOfItem) keeps the input's digit-check message.
QString NoEntryMessage(const QString& inputName);

// The status a writer returns when a code it was to store names no entry of `m`; nothing
// was stored. Negative, apart from every numbered step of the writers: -2 a shop, -3 a
// model, -4 an area, -5 a maker.
qint16 NoEntryStatus(Master m);
// The master whose code was refused, for a status made by NoEntryStatus; nothing for any
// other status.
std::optional<Master> NoEntryMaster(qint16 status);

// For a writer, inside its write transaction on `db`: 0 when every column of `row` that
// names an entry (CodeReferences of `table`) names one, of the name `shown` gives for its
// master where it gives one, or is NULL (no entry given); NoEntryStatus of the first that
// does not, and `unreadable` (kBusyStatus when another program held the file) when a master
// could not be read.
qint16 CheckEntryCodes(Db& db, const char* table, const ColumnValues& row, qint16 unreadable,
                       const ShownNames& shown = {});

// For a writer of the entry of `code` of `m` itself (a rewrite, a delete), inside its write
// transaction on `db`: 0 when `shown` gives no name for `m`, when no entry has the code, or
// when its entry bears the name given; NoEntryStatus(m) when another entry bears the code
// (another copy moved the codes since the window showed the entry), and `unreadable`
// (kBusyStatus when another program held the file) when the master could not be read.
qint16 CheckShownEntry(Db& db, Master m, const QString& code, const ShownNames& shown, qint16 unreadable);

// The code of a new entry of `m`, inside the writer's write transaction: 1 plus the highest
// code that the master or any column naming its entries holds ("00001" when none), so that
// the new entry names no row that an earlier entry left behind. Nothing when it could not
// be read or would pass `highest`.
std::optional<QString> NextEntryCode(Db& db, Master m, qint64 highest);

namespace EntryCodeTesting {
// Runs after each check a window makes (NamesEntry), once its read is done and before the
// save begins: a test deletes the entry there from another connection, as another copy of
// the program may.
extern std::function<void(Master, const QString& code)> afterWindowCheck;
}  // namespace EntryCodeTesting
