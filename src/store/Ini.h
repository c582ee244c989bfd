#pragma once
// The settings file (IniPath): the four list orders, section "Tavo". Lines of the file
// that are not these four keys stay exactly as they are, whatever their encoding.

// Reads MiseOrder, KisyuOrder, AreaOrder and MakerOrder from one reading of the file; a
// missing file, section or key reads as the empty text (code order), and so does a key
// of a file that is no regular file or lies past the first MiB of it. Never creates the
// file.
void Read_Ini();

// Writes the four orders in one rewrite of the file, each with blanks removed at both
// ends (the texts in memory stay as they are). True when the file holds all four; on
// false the file is as it was (also one that is no regular file or too large to be read
// whole), while the texts in memory already hold the new orders.
bool Write_Ini();
