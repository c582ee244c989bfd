/*
 * Defines the shared paths and list-order settings, each an empty QString until assigned.
 */
#include "store/Globals.h"

QString MdbPath;
QString ConnectString;
QString IniPath;

QString MiseOrder;
QString KisyuOrder;
QString AreaOrder;
QString MakerOrder;
