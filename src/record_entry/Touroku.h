#pragma once
// The check and save of one play record, shared by the entry page of the main window
// ("登録", a new record) and the correction window ("修正", the stored record). Both
// windows hold the same inputs under the same names; the save works through
// EntryFields, so it knows nothing else of either window.

#include "record_entry/EntryLists.h"
#include "store/EntryCode.h"
#include "store/MainTbl.h"
#include "store/MasterCodeList.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>

class QWidget;

// The inputs of one play record.
enum class EntryField {
    Mise, Kisyu, Year, Month, Day,
    Syusi, Kaisyu, Tousi,
    Kakutoku, SouGame, BIG, REG, AT, CT,
    KadouTotal, KadouStart, KadouEnd,
    Comment,
};

// What the save needs of a window: the text each input shows, the texts of start and
// end (it exchanges them when the start is later), the focus, the name of the entry a
// shop or model input shows, and the lists read again when a shown entry is gone.
class EntryFields {
public:
    virtual ~EntryFields() = default;
    virtual QString text(EntryField f) const = 0;
    virtual void setText(EntryField f, const QString& text) = 0;
    virtual void setFocus(EntryField f) = 0;
    // The name of the entry the shop or model input shows (ShownName of its text): the name
    // of a list item, nothing for a code typed alone.
    virtual std::optional<QString> shownName(EntryField f) const { return ShownName(text(f)); }
    // The shop or model shown names no entry any more: the lists are read again from the
    // masters, every input keeping its text.
    virtual void readListsAgain() {}
};

// The inputs of a window as the entry routines hold them (the entry page and the
// correction window each hand in their own controls).
class EntryControlFields : public EntryFields {
public:
    explicit EntryControlFields(const EntryControls& controls) : m_c(controls) {}
    QWidget* widget(EntryField f) const;

    QString text(EntryField f) const override;
    void setText(EntryField f, const QString& text) override;
    void setFocus(EntryField f) override;
    std::optional<QString> shownName(EntryField f) const override;
    void readListsAgain() override;

    // The shop or model code the window put into the input from the stored record: while the
    // input still shows it, it stands for the entry it named then.
    void setLoaded(EntryField f, const LoadedCode& code) { m_loaded[f] = code; }

private:
    EntryControls m_c;
    std::map<EntryField, LoadedCode> m_loaded;
};

// A failed check: its number (1 to 22, in the order they run), its message and the
// input that takes the focus (none for the checks that compare several inputs). Checks 1
// and 2 refuse an empty shop or model text with one message, with another a text that
// does not begin with a code of five digits ("＜店＞　コード？"), and with the store's one
// message for it a code that names no row of its master, or not the entry the input shows
// ("＜店＞　未登録？", NoEntryMessage; `noEntry` is set).
struct TourokuCheck {
    int number = 0;
    QString message;
    std::optional<EntryField> focus;
    bool noEntry = false;
};

// Whether `code` names a row of the master, of the name `shownName` when one is given
// (EntryFields::shownName): true or false, or nothing when the master could not be read
// (the check then leaves the code to the save).
using MasterCodeLookup =
    std::function<std::optional<bool>(Master, const QString& code, const std::optional<QString>& shownName)>;

// Runs the checks in order and returns the first that fails, or nothing when the
// inputs make a record that can be saved. The shop and model codes are looked up
// through `names`.
std::optional<TourokuCheck> Touroku_Check(const EntryFields& f, const MasterCodeLookup& names);

// Builds the record from inputs that passed Touroku_Check. When start and end are both
// given and the start is later, their texts are exchanged on screen first, so the
// stored start is never after the stored end. KanriNo stays 0; KousinDate is `now`.
MainTblRec Touroku_Record(EntryFields& f, const QDateTime& now);

// Which window saves: the entry page adds a record, the correction window rewrites
// the record numbered kanriNo, the one it read (`read`: its MainTblIdentity when read;
// another record that renumbering moved onto the number is not written over).
struct TourokuTarget {
    static TourokuTarget NewRecord() { return {false, 0, {}}; }
    static TourokuTarget Correction(qint32 kanriNo, const QVariantList& read = {}) { return {true, kanriNo, read}; }
    bool correction = false;
    qint32 kanriNo = 0;
    QVariantList read;
};

// The whole press of the button: the checks, with the codes looked up in the masters at
// MdbPath (the first failure moves the focus and shows its message), then the record is
// built and saved at MdbPath under the hourglass, the arrow comes back and "成功！" or the
// failure message is shown. Masters that could not be read save nothing and show the
// failure message of the save. The save looks the codes up again in its own transaction,
// with the names the inputs show; a shop or model deleted meanwhile, or whose code another
// copy gave to another entry, is refused as checks 1 and 2 refuse a code of no entry. On
// either refusal the lists are read again (EntryFields::readListsAgain), the texts kept,
// so that the entry can be chosen under its code of now.
// `now` is the time of the save (the record's KousinDate). True when the record was saved.
bool Cmd_Touroku_Click(EntryFields& f, TourokuTarget target, const QDateTime& now);
