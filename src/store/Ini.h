#pragma once
// The settings file (IniPath): the four list orders, section "Tavo".

// Reads MiseOrder, KisyuOrder, AreaOrder and MakerOrder; a missing file, section or key
// reads as the empty text (code order). Never creates the file.
void Read_Ini();

// Writes the four orders, each with blanks removed at both ends (the texts in memory
// stay as they are). True when all four were written; on false the file keeps what it
// could not be given, while the texts in memory already hold the new orders.
bool Write_Ini();
