#pragma once
// Renumbering: closes the gaps that deletions leave in the management numbers and in the
// code series of the masters and events.

#include <QString>

// Renumbers, in this order, the play records (1, 2, 3, ...; afterwards the next management
// number is the number of records plus 1), the areas, shops, makers, machine models and
// events ("00001", "00002", ...). Each code keeps its place in the order of its series, and
// every row that names a code is carried along with it (shops of the play records and of
// the event rules, areas of the shops, makers of the models, models of the play records).
// A code that such rows name but the master lacks is numbered along with the master's own:
// its rows keep a code of their own, which still names no entry ("00000" stays as it is),
// so the master keeps a gap there; such codes above the master's highest move down with
// it, at their distance from it, so that the next new entry takes none of them over. The
// rule numbers of an event never change. Everything
// is one transaction: 0 means it was committed, any other status means the file is exactly
// as it was. Statuses:
//   1 moving the management numbers        2 reading the play records     3 writing the next number
//   4 moving the shops' areas               5 moving the area codes        6 reading the areas
//   7 moving the play records' shops        8 moving the shop codes        9 reading the shops
//  10 moving the models' makers            11 moving the maker codes      12 reading the makers
//  13 moving the play records' models      14 moving the model codes      15 reading the models
//  16 moving the event codes               17 reading the events
//  18 the database could not be opened or no transaction begun
//  19 moving the event rules' shops
//  20 a series could not be queried (or the indexes of the play records not set aside)
//  21 the commit failed (or the indexes of the play records could not be made again)
//  22 a number or code outside its series (not a whole number from 1, or not five digits
//     from "00001"), which no renumbering can place
qint16 Mst_Seiri(const QString& DbPath);
