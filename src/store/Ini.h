#pragma once
// The settings file (IniPath): the four list orders, section "Tavo". Lines of the file
// that are not these four keys stay exactly as they are, whatever their encoding.

// Reads MiseOrder, KisyuOrder, AreaOrder and MakerOrder from one reading of the file; a
// missing file, section or key reads as the empty text (code order), and so does a key
// of a file that is no regular file or lies past the first MiB of it. Never creates the
// file. As it runs at start, it also removes the new files that killed saves left beside
// the file, unless a save of another copy is writing one now.
void Read_Ini();

// Writes the four orders in one rewrite of the file, each with blanks removed at both
// ends (the texts in memory stay as they are). True when the file holds all four; on
// false the file is byte for byte as it was, while the texts in memory already hold the
// new orders: a file that is no regular file, may not be written (read-only), has other
// names (hard links) or would grow past what a reading takes, a folder that takes no new
// file, a full disk. Of two programs saving at once the later save holds, whole. Left-over
// new files of killed saves are removed, as at start.
bool Write_Ini();
