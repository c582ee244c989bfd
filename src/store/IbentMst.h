#pragma once
// Rows of the shop-event rules (IbentMst). An event is one event code; each of its
// rules is one row with its own rule number (EdaCd "00001", "00002", ...), and every
// row of an event carries the event's name, shop, rank and comment.
//
// Save_IbentMst is the save of the event register window: it takes the rows the window
// built from its panels and writes them all, or none, in one write transaction. It
// stores only rules that the rules allow (Ibent_RuleStatus in store/Ibento.h), whoever
// hands them in. It knows nothing of the window: not its controls, its messages or its
// mouse pointer; it shows nothing and returns a status, which the window turns into its
// message.
//
// The three row writers below it take an open database and, inside a transaction of the
// caller's, never begin, commit or roll back; what they add stays only when the caller
// commits. That transaction must be a write transaction from its start (Txn): the next
// event code is read inside it, so that two copies adding at once never read the same
// code. (Called outside any transaction, the two adders run in one of their own.) They
// check the values before they write, so a non-zero status never leaves a row behind.
// Del_IbentMst opens the database itself. Every writer reports kBusyStatus
// (store/BusyStatus.h) when another program held the file, and refuses an event code
// with half of a character pair like a bad value.

#include "store/ColumnValues.h"
#include "store/EntryCode.h"
#include "store/FixedText.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class Db;

struct IbentMstRec {
    QString IbentCd = FixedText(QString(), 5);  // read only by Upd_IbentMst
    QString EdaCd = FixedText(QString(), 5);  // not read: the writers choose the rule number
    QString MiseCd = FixedText(QString(), 5);  // written with all five characters, blanks kept
    QString IbentName = FixedText(QString(), 50);  // must not be blank
    QString Ptn = FixedText(QString(), 1);  // must not be blank
    QDateTime DataDate = NotEnteredDate();
    QString Data = FixedText(QString(), 5);
    qint32 Rank = kNotEnteredNumber;
    QString Comment = FixedText(QString(), 200);
    QDateTime KousinDate;
};

// Writes the rule rows of one event, as the register window built them, in one write
// transaction on the file at `dbPath`; every non-zero status leaves the file as it was.
// - `code` empty: a new event. The first row is added under the next event code with the
//   rule number "00001" (Ins_IbentMst), the others after it in their order
//   (Ins_IbentMst_Eda); `code` receives the new code once the event is saved.
// - `code` an event's code: the event's rules are replaced. Its old rows are deleted and
//   the rows written anew from "00001" (Upd_IbentMst, then Ins_IbentMst_Eda), also when
//   no row had the code. The event's one-time rules (pattern "6": the window can neither
//   show nor make them) are not lost: they are written again after the given rows, with
//   the first row's name, shop, rank, comment and save time.
// The rows' own IbentCd and EdaCd are not read.
//
//    0   saved
//  1-3   a row was refused: the status of the row writer that refused it (Ins_IbentMst
//        for a new event's first row, Upd_IbentMst for a replaced event's first row,
//        Ins_IbentMst_Eda for every further row; see each below). 1 also when no rows
//        were given or `code` holds half of a character pair, before the file is opened.
//    9   a row holds no rule that the rules allow (kIbentRuleUnfit, Ibent_RuleStatus in
//        store/Ibento.h): checked for every row before the file is opened
//   10   a yearly rule's month and day are no day of the year (kIbentRuleNoDayOfYear)
//   99   a row writer found the file held by another program (kBusyStatus)
//   -2   a row's shop names no shop (NoEntryStatus, store/EntryCode.h), or none of the
//        name the window showed for it (`shown`), looked up in the save's transaction
//   11   the rows of `code` are another event's than the one of the name the window showed
//        for it (`shownName`, IbentNameOf): another copy moved the event codes since
//        (kIbentNotShown); nothing changed. No rows under the code are no other event.
// The file around the rows (IsIbentSaveFileStatus):
//    4   the file did not open (also when another program keeps everyone out of it), or
//        the shops could not be read
//    5   the write transaction could not begin (another program holds the file, or it
//        cannot be written)
//    6   the event's one-time rules could not be read, or one of them holds a date in a
//        form it could not be written back in unchanged
//    7   the old rows could not be deleted
//    8   the transaction could not be committed
qint16 Save_IbentMst(const QString& dbPath, QString& code, std::vector<IbentMstRec> rows, const ShownNames& shown = {},
                     const std::optional<QString>& shownName = std::nullopt);

inline constexpr qint16 kIbentRuleUnfit = 9;
inline constexpr qint16 kIbentRuleNoDayOfYear = 10;
inline constexpr qint16 kIbentNotShown = 11;

// The name an event's item in a list shows: the largest name of its rule rows, without the
// blanks around it. Nothing when no row has the code or the rows could not be read.
std::optional<QString> IbentNameOf(Db& db, const QString& code);

// Whether a status of Save_IbentMst is a failure of the file, its transaction or the old
// rows (4 to 8) rather than of a row the save was writing.
constexpr bool IsIbentSaveFileStatus(qint16 status) { return status >= 4 && status <= 8; }

// Adds the first rule row ("00001") of a new event under the next event code and puts
// that code into newCd. 0 done; 1 the row could not be stored (newCd already holds the
// code); 2 the table could not be written (newCd holds the code); 3 no next event code
// (newCd unchanged).
qint16 Ins_IbentMst(Db& db, const IbentMstRec& rec, QString& newCd);

// Adds a rule row to the event `ibentCd` under the event's next rule number
// (rec.IbentCd is not read). Statuses as Ins_IbentMst, 3 meaning no next rule number.
qint16 Ins_IbentMst_Eda(Db& db, const IbentMstRec& rec, const QString& ibentCd);

// Writes the first rule row of the event rec.IbentCd: rewrites the event's first row
// (keeping its rule number), or adds the row "00001" when the event has none.
// 0 done; 1 looking the event up failed; 2 adding failed; 3 rewriting failed.
// `dbPath` is not used.
qint16 Upd_IbentMst(Db& db, const QString& dbPath, const IbentMstRec& rec);

// Deletes every row of the event `code`: 0 done (also when it had none), 1 the delete
// failed, 2 the database did not open.
qint16 Del_IbentMst(const QString& dbPath, const QString& code);
// The same for the event the window showed under `code` with the name `shownName`
// (IbentNameOf), in one write transaction: 3 when the rows of the code are another event's
// (kIbentNotShown of the save), and nothing is deleted.
qint16 Del_IbentMst(const QString& dbPath, const QString& code, const std::optional<QString>& shownName);

