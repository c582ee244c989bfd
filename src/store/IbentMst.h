#pragma once
// Rows of the shop-event rules (IbentMst). An event is one event code; each of its
// rules is one row with its own rule number (EdaCd "00001", "00002", ...), and every
// row of an event carries the event's name, shop, rank and comment.
//
// The event register window saves an event inside a transaction of its own: the three
// writers take its open database and, inside it, never begin, commit or roll back; what they add
// stays only when the caller commits. That transaction must be a write transaction from
// its start (Txn): the next event code is read inside it, so that two copies adding at
// once never read the same code. (Called outside any transaction, the two adders run
// in one of their own.) They check the values before they write, so a
// non-zero status never leaves a row behind. Del_IbentMst opens the database itself.
// Every writer reports kBusyStatus (store/BusyStatus.h) when another program held the
// file, and refuses an event code with half of a character pair like a bad value.

#include "store/ColumnValues.h"
#include "store/FixedText.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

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

// The day of a rule: 1 when rec.Data, read as a number and rounded half to even, lies
// outside 1 to 31 (blank data and texts that are no day included), else 0.
qint16 Chk_Day(const IbentMstRec& rec);
