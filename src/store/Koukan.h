#pragma once
// Code swap: two entries of one master exchange their codes, and every row that names
// either of them follows, so that each row still points at the same thing as before.

#include <QString>

// Statuses of Koukan_MiseCd, Koukan_KisyuCd, Koukan_AreaCd and Koukan_MakerCd:
//   0 swapped and committed
//   1, 2, 3 the referring rows (play records, or shops for areas, or models for makers):
//           A's rows to the temporary "99999", B's rows to A, the temporary rows to B
//   4, 5, 6 the same three moves on the master rows
//   7 the database could not be opened, no transaction begun, or the commit failed
//   8, 9, 10 (shops only) the same three moves on the shops of the event rules
//  11 refused: a code that is not five digits, the temporary "99999" itself, or "99999"
//     already named by a row that the swap would move through it
// Koukan_IbentCd: 1, 2, 3 the three moves on the event rule rows; 4 not opened, no
// transaction or no commit; 5 refused as 11 above.
// Any status but 0 leaves the database as it was. Swapping a code with itself changes
// nothing; a code that no row carries simply takes the other one's rows.
qint16 Koukan_MiseCd(const QString& DbPath, const QString& CodeA, const QString& CodeB);
qint16 Koukan_KisyuCd(const QString& DbPath, const QString& CodeA, const QString& CodeB);
qint16 Koukan_AreaCd(const QString& DbPath, const QString& CodeA, const QString& CodeB);
qint16 Koukan_MakerCd(const QString& DbPath, const QString& CodeA, const QString& CodeB);
qint16 Koukan_IbentCd(const QString& DbPath, const QString& CodeA, const QString& CodeB);
