#pragma once
// Writers of single play records (MainTbl). Each opens the database itself, shows no
// message and returns a status: 0 done, otherwise the step that failed, or kBusyStatus
// (store/BusyStatus.h) when another program held the file and nothing was changed.
// The insert and the update refuse a shop or model code that names no entry of its master
// (-2 the shop, -3 the model: NoEntryStatus, store/EntryCode.h), or no entry of the name
// the window showed for it (`shown`: another copy may have moved the codes since), looked
// up in the transaction that would store the record; nothing is stored then.

#include "store/ColumnValues.h"
#include "store/Currency.h"
#include "store/EntryCode.h"
#include "store/FixedText.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

class Db;
class Stmt;

// One play record as the entry and correction windows hand it to the store.
// A value that was not entered is carried by a marker: 99999 in a number or amount,
// 1900/1/1 00:00:00 in a date; the store writes NULL for either. A new record holds
// the markers everywhere, so a window sets only what the user entered. The texts have
// their fixed width (blanks on the right); the store trims them before writing.
// KousinDate is the caller's to set (the time of the save).
struct MainTblRec {
    static constexpr qint32 NoNumber = kNotEnteredNumber;
    static constexpr Currency NoAmount = Currency::fromYen(kNotEnteredNumber);
    static QDateTime NoDate() { return NotEnteredDate(); }
    static constexpr int CodeWidth = 5;
    static constexpr int CommentWidth = 200;

    qint32 KanriNo = 0;  // read by the update to find the row; the insert assigns its own
    QDateTime WorkDate = NoDate();
    Currency Tousi = NoAmount;
    Currency Kaisyu = NoAmount;
    Currency Syusi = NoAmount;
    qint32 Kakutoku = NoNumber;
    QString MiseCd = FixedText(QString(), CodeWidth);
    QString KisyuCd = FixedText(QString(), CodeWidth);
    qint32 SouGame = NoNumber;
    qint32 BIG = NoNumber;
    qint32 REG = NoNumber;
    qint32 AT = NoNumber;
    qint32 CT = NoNumber;
    qint32 WorkTime = NoNumber;  // minutes
    QDateTime WorkTimeSt = NoDate();  // clock times stand on the day zero (DateText)
    QDateTime WorkTimeEd = NoDate();
    QString Comment = FixedText(QString(), CommentWidth);
    QDateTime KousinDate;
};

// Adds the record under the next management number and advances the counter, both or
// neither. 0 done; 1 the row was not stored (e.g. the counter names a stored record);
// 2 the counter could not be read (no row, NULL) or the play-record table cannot be
// written to; 3 the counter could not be advanced;
// 4 the database did not open.
qint16 Ins_MainTbl(const QString& DbPath, const MainTblRec& Rec);
// The same with the names the window showed for the shop and model codes (ShownName).
qint16 Ins_MainTbl(const QString& DbPath, const MainTblRec& Rec, const ShownNames& shown);

// Rewrites every column but KanriNo of the record numbered Rec.KanriNo.
// 0 done; 1 no such record; 2 the row was not written; 3 the record could not be
// looked up; 4 the database did not open.
qint16 Upd_MainTbl(const QString& DbPath, const MainTblRec& Rec);
// The same with the names shown for the codes, for the record the window read (`read`, its
// MainTblIdentity then; empty for any record of the number): another record that
// renumbering moved onto the number is "no such record" (1), and nothing is written.
qint16 Upd_MainTbl(const QString& DbPath, const MainTblRec& Rec, const ShownNames& shown,
                   const QVariantList& read = {});

// What tells the stored record numbered `kanriNo` from another, beyond its number: its
// columns but the number, the shop and the model (renumbering and swaps move those), as
// stored. Empty when there is no such record or it could not be read.
QVariantList MainTblIdentity(Db& db, qint32 kanriNo);
// The same of a row of a query that lists those columns of MainTbl under their own names
// (a window's list of records), to hand back with the record's number.
QVariantList MainTblIdentityOf(const Stmt& row);

// Deletes the record with that number (a number without a record is done too).
// 0 done; 1 the delete failed; 2 the database did not open.
qint16 Del_MainTbl(const QString& DbPath, qint32 KanriNo);
// The same for the record a window listed (`listed`, its MainTblIdentity as listed; empty
// for any record of the number): another record that renumbering moved onto the number is
// not deleted, 3; a number without a record is done, as above.
qint16 Del_MainTbl(const QString& DbPath, qint32 KanriNo, const QVariantList& listed);
