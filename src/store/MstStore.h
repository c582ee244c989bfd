#pragma once
// The four master tables: shops (MiseMst), machine models (KisyuMst), areas (AreaMst)
// and makers (MakerMst). Each has an insert under the next free code, an insert-or-update
// under the caller's code, and a delete that refuses a code still in use. Every routine
// opens the database itself, shows nothing and returns a status:
//
//            insert                  insert-or-update             delete
//    0       added                   added or rewritten           done (also when no row had the code)
//   -1       -                       -                            in use, nothing deleted
//    1       adding failed, or the   adding failed                in-use query or delete failed,
//            area/maker unreadable                                or the write could not begin
//    2       table not writable      rewriting failed             database did not open
//    3       no next code            database did not open        -
//    4       database did not open   looking the code, the area   -
//                                    or the maker up failed, or
//                                    the write could not begin
//   99       another program holds the database file (kBusyStatus), nothing changed
//   -4 / -5  a shop's area / a model's maker names no area / maker (NoEntryStatus,
//            store/EntryCode.h), or none of the name the window showed for it (`shown`),
//            looked up in the write's own transaction; nothing stored
//   -2 .. -5 (insert-or-update, delete) the code is another entry's than the one of the
//            name the window showed for it (`shown` of the master itself, the delete's
//            `shownName`): another copy moved the codes since; nothing changed
//
// A reported failure leaves nothing stored: the values are checked before a row is written.
// A delete asks whether a row names the entry inside the write that deletes it, so a row
// another copy saves meanwhile is either seen (in use) or refused by that save's own check.
// A new entry's code is 1 plus the highest code that the master or any row naming its
// entries holds (NextEntryCode), so it takes over no rows of a deleted entry.
// A code with half of a character pair is refused like such a value (1), unlooked-up.
//
// Text fields have fixed widths (a new record holds blanks of each width): the store cuts
// or pads a field to its width and trims the blanks of what it writes; blank optional
// texts are written as NULL, and so are the markers of values not entered (99999,
// 1900-01-01 00:00:00). A new record holds the markers, so a window sets what was entered.

#include "store/ColumnValues.h"
#include "store/EntryCode.h"
#include "store/FixedText.h"
#include "store/MasterCodeList.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

struct MiseMstRec {
    QString MiseCd = FixedText(QString(), 5);  // read only by Upd_MiseMst
    QString MiseName = FixedText(QString(), 50);  // must not be blank
    QString AreaCd = FixedText(QString(), 5);  // blank for no area
    double PKankin = kNotEnteredNumber;
    double SKankin = kNotEnteredNumber;
    qint32 Rank = kNotEnteredNumber;
    QString Address1 = FixedText(QString(), 10);
    QString Address2 = FixedText(QString(), 100);
    QString Tel = FixedText(QString(), 20);
    QString Fax = FixedText(QString(), 20);
    qint32 Parking = kNotEnteredNumber;
    qint32 Resting = kNotEnteredNumber;
    QString Comment = FixedText(QString(), 200);
    QDateTime KousinDate;
};

struct KisyuMstRec {
    QString KisyuCd = FixedText(QString(), 5);  // read only by Upd_KisyuMst
    QString KisyuName = FixedText(QString(), 50);  // must not be blank
    QString MakerCd = FixedText(QString(), 5);  // blank for no maker
    QDateTime HatubaiDate = NotEnteredDate();
    qint32 Rank = kNotEnteredNumber;
    QString Type = FixedText(QString(), 10);
    QString Comment = FixedText(QString(), 200);
    QDateTime KousinDate;
};

struct AreaMstRec {
    QString AreaCd = FixedText(QString(), 5);  // read only by Upd_AreaMst
    QString AreaName = FixedText(QString(), 50);  // must not be blank
    qint32 Rank = kNotEnteredNumber;
    QString Comment = FixedText(QString(), 200);
    QDateTime KousinDate;
};

struct MakerMstRec {
    QString MakerCd = FixedText(QString(), 5);  // read only by Upd_MakerMst
    QString MakerName = FixedText(QString(), 50);  // must not be blank
    qint32 Rank = kNotEnteredNumber;
    QString Comment = FixedText(QString(), 200);
    QDateTime KousinDate;
};

// Shops: in use while a play record names the shop (event rules do not hold it back).
qint16 Ins_MiseMst(const QString& dbPath, const MiseMstRec& rec);
qint16 Upd_MiseMst(const QString& dbPath, const MiseMstRec& rec);
qint16 Del_MiseMst(const QString& dbPath, const QString& code);

// Machine models: in use while a play record names the model.
qint16 Ins_KisyuMst(const QString& dbPath, const KisyuMstRec& rec);
qint16 Upd_KisyuMst(const QString& dbPath, const KisyuMstRec& rec);
qint16 Del_KisyuMst(const QString& dbPath, const QString& code);

// Areas: in use while a shop names the area.
qint16 Ins_AreaMst(const QString& dbPath, const AreaMstRec& rec);
qint16 Upd_AreaMst(const QString& dbPath, const AreaMstRec& rec);
qint16 Del_AreaMst(const QString& dbPath, const QString& code);

// Makers: in use while a machine model names the maker.
qint16 Ins_MakerMst(const QString& dbPath, const MakerMstRec& rec);
qint16 Upd_MakerMst(const QString& dbPath, const MakerMstRec& rec);
qint16 Del_MakerMst(const QString& dbPath, const QString& code);

// The same, as the register windows call them, with the names the window showed (ShownName,
// store/EntryCode.h): for the codes of other masters the row names (a shop's area, a
// model's maker), and for the entry's own code where the window showed the entry under it
// (a rewrite: `shown` of the master itself; a delete: `shownName`). A code whose entry no
// longer bears the name shown is refused with NoEntryStatus of its master.
qint16 Ins_MiseMst(const QString& dbPath, const MiseMstRec& rec, const ShownNames& shown);
qint16 Upd_MiseMst(const QString& dbPath, const MiseMstRec& rec, const ShownNames& shown);
qint16 Ins_KisyuMst(const QString& dbPath, const KisyuMstRec& rec, const ShownNames& shown);
qint16 Upd_KisyuMst(const QString& dbPath, const KisyuMstRec& rec, const ShownNames& shown);
qint16 Upd_AreaMst(const QString& dbPath, const AreaMstRec& rec, const ShownNames& shown);
qint16 Upd_MakerMst(const QString& dbPath, const MakerMstRec& rec, const ShownNames& shown);
qint16 Del_Mst(Master m, const QString& dbPath, const QString& code, const std::optional<QString>& shownName);

namespace MstStoreTesting {
// Runs in a delete after it found the entry unused and before it deletes it, inside its
// write: a test has another copy save a row naming the entry there.
extern std::function<void(Master, const QString& code)> afterInUseCheck;
}  // namespace MstStoreTesting
