#pragma once
// The register flow that the shop, machine-model, area and maker register windows share.
//
// A register window edits one entry of a master. Its code list starts with "新規登録" and
// then lists the entries ("code name", in the order of the master's list-order setting);
// choosing an entry loads it into the inputs, choosing "新規登録" empties them. At every
// press of a button the text of the code list decides what happens: "新規登録" (blanks
// around it allowed) adds a new entry under the next free code; any other text names the
// code of the entry to write (the store adds it under exactly that code when there is none
// yet, else rewrites it) or to delete. Nothing is read again after a save or a delete: a
// new or removed entry shows in the code list at the next opening of the window.
//
// An entry chosen from the code list is written or deleted only while its code is still
// its own: when another copy of the program has moved the codes since (renumbered them,
// swapped two, given the code of a deleted entry to a new one), the store refuses, the
// window says "データが発見できません。" and reads its lists again, and nothing changes.
//
// The flow knows nothing of a window's other inputs: each window fills its own lists,
// empties and loads its inputs, checks them after the code checks, and builds and writes
// its record. The windows differ in their texts and in which actions show the hourglass.

#include "platform/ui/OpenWindow.h"
#include "store/EntryCode.h"
#include "store/MasterCodeList.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class Db;
class EditCombo;
class QLineEdit;
class Stmt;

class MasterRegister : public QDialog {
    Q_OBJECT
public:
    // The texts and pointer rules of one register window.
    struct Config {
        Master master = Master::Mise;
        const QString* order = nullptr;  // the list-order setting of the code list (MiseOrder, ...)
        QString codeNull;            // check 1: the code text is blank
        QString nameNull;            // check 2: the name is blank
        QString codeNotNumber;       // check 3: the code is no code of five digits
        QString badCodeOnChoice;     // a chosen entry whose first five characters are not digits
        QString deleteQuestionHead;  // "店コード ": the question names the code after it
        QString inUse;               // the delete was refused because the entry is in use
        QString insertFailed;        // "insert失敗！", "Insert失敗！"
        // Check 3 and the record take the code from the trimmed text (otherwise from the
        // text as it stands, so a leading blank makes no code).
        bool codeFromTrimmedText = true;
        // Which actions show the hourglass (the load always does).
        bool waitOnChoice = false;
        bool waitOnSave = false;
        bool waitOnDelete = false;
    };

    // The load step (run by OpenWindow before the window is shown): the code list and the
    // window's other lists are filled between the hourglass and the arrow.
    void Form_Load();

    // The three actions, run by the code list's choice and the two buttons.
    void codeChosen();
    void registerPressed();
    void deletePressed();

    // "新規登録", the first item of every register window's code list.
    static QString newEntryItem();

protected:
    MasterRegister(const Config& config, QWidget* parent, std::function<QDateTime()> now);

    // A failed check of the window's own inputs: the input that takes the focus (none for
    // checks that compare several inputs) and the message. `noEntry`: a code of another
    // master names no entry, or not the one the input shows; the lists are read again.
    struct Failure {
        QWidget* focus;
        QString message;
        bool noEntry = false;
    };

    // Hands the flow the controls it works on; called once by the window after it built them.
    void setFlowControls(EditCombo* codeList, QLineEdit* nameBox);

    // The window's part of the load: empties and fills its other lists after the code list
    // (`db` is open only when the code list was read; `errFlg` is set when a read failed,
    // and lists read from the database are then left out) and sets their starting texts.
    virtual void fillLists(Db& db, bool errFlg) = 0;
    // "新規登録" was chosen: every input but the code list becomes empty (or starts anew).
    virtual void clearInputs() = 0;
    // The columns read for a chosen entry (code column excluded), and their loading into
    // the inputs from the row of that query.
    // `db` is open for the names of the codes of other masters that the row holds (LoadCode).
    virtual QString loadColumns() const = 0;
    virtual void loadRow(const Stmt& row, Db& db) = 0;
    // The checks after the code checks, in their order; the first failure or nothing.
    virtual std::optional<Failure> checkInputs() = 0;
    // Builds the record from checked inputs, saved at now(), and writes it: added under the
    // next free code when `code` is empty, else added or rewritten under `code`, with `shown`
    // (the name of the entry chosen under `code`, when it was chosen) and the names the
    // window shows for the codes of other masters the record names. Returns the store's
    // status.
    virtual qint16 save(const QString& code, ShownNames shown) = 0;
    // The save was refused because a code of another master that the record names (a
    // shop's area, a model's maker) names no entry, or not the one the input shows: the
    // failure the window's check of that input gives a code of no entry (NoEntryMessage).
    // The store looks the code up again in the save's transaction, after the window's own
    // check, as another copy may delete the entry or move the codes in between. Nothing for
    // a status of any other failure (and always for the areas and makers, which name none).
    virtual std::optional<Failure> refusedCode(qint16 /*status*/) { return std::nullopt; }

    // The window's clock (the time of a save, the current release month).
    QDateTime now() const { return m_now(); }

    // The truth value the shared checks return for True.
    static constexpr qint16 True = -1;

    // Trimmed texts (ordinary and ideographic blanks), as the store trims them.
    static QString trimmed(const QString& s);

private:
    // Every list read again as the load reads it, every list keeping its text: after a
    // refusal for an entry that is gone or moved, the lists show the entries as they are.
    void readListsAgain();
    void fillCodeList(Db& db, bool& errFlg);
    bool isNewEntry() const;
    // The code that check 3 tests and the record carries: the first five characters.
    QString codeOfText() const;
    // The name of the entry chosen in the code list, while the list still shows the item
    // chosen: the entry a save or delete is for. Nothing for a code typed.
    std::optional<QString> chosenName() const;
    // The store refused the code of the code list: another copy moved the codes since the
    // entry was chosen. The window says it found no such entry, as for a chosen entry that
    // is gone, and reads its lists again.
    void chosenEntryMoved();
    void pointerWait(bool shown);
    void pointerArrow(bool shown);

    Config m_config;
    std::function<QDateTime()> m_now;
    EditCombo* m_codeList = nullptr;
    QLineEdit* m_nameBox = nullptr;
    // The item chosen in the code list and the name of its entry as loaded (or saved since).
    std::optional<LoadedCode> m_chosen;
};

// Small helpers of the register windows' loads and records.
namespace RegisterValues {

// A stored whole number in plain decimal form, "" for NULL and for what is no number.
QString wholeNumberText(const QVariant& v);
// True for a text the number checks let through: empty, or digits only spelling a number
// that a 32-bit field holds (a stored value may be longer than a box lets the user type).
bool isWholeNumber(const QString& trimmedText);
// A number that passed isWholeNumber, or the marker 99999 when blank.
qint32 wholeNumberOrMarker(const QString& trimmedText);

}  // namespace RegisterValues
