#pragma once
// Process-wide state: set by the main window's load step, read everywhere.

#include <QString>

extern QString MdbPath;        // the database file
extern QString ConnectString;  // connection text shown to data-bound windows
extern QString IniPath;        // the settings file

// List-order settings: "Rank", "Name", or anything else for code order.
extern QString MiseOrder;
extern QString KisyuOrder;
extern QString AreaOrder;
extern QString MakerOrder;
